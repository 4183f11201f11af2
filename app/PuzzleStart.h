#pragma once
// Until the reward flow exists, the app settles each won level shortly after
// its victory sequence so that play goes on.
void startPuzzle();
