#pragma once
// The "devtools" developer scene (`puzzle --scene devtools`): the game scene
// with the developer tools switched on (the error window, the frame-rate
// read-out, the test panel) whatever the build and its settings.
bool openDevtoolsScene();
