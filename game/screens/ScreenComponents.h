#pragma once
// Registers the screens' component types by name (the screen manager, the
// pop-up layer, the panels) with the scene fields they read.
void RegisterScreenComponents();

