#pragma once
// Registers the puzzle's component types by name, so that the game scene and
// the stage templates instantiate into them (and the geometry types the
// stages use). Call once at start-up, before the first scene or stage loads.
void RegisterPuzzleComponents();
