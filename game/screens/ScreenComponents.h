#pragma once
// Registers the game screen's component types by name (the bars, the
// red-packet panel and its flight, the timed buttons, the screen manager and
// the slots that place the panels' templates), so that the game scene and
// the panel templates can use them.
void RegisterScreenComponents();
