#pragma once
// The "devtools" developer scene (`puzzle --scene devtools`): the game scene
// with the developer tools switched on and laid over it: a cross-promotion
// icon and video item, the test panel, the error window and the frame-rate
// read-out.
bool openDevtoolsScene();
