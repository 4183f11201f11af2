#pragma once
// Every component type the game's scenes and templates name: the engine's
// widgets, the SDK layer's components and the puzzle's. Call once at
// start-up, before the first scene or template loads.
void RegisterGameComponents();
