#pragma once
// Start-up of the puzzle for the app: the puzzle's component types, and
// (until the reward flow exists) settling each won level shortly after its
// victory sequence so that play goes on.
void startPuzzle();
