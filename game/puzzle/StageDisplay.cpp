// Display side of the stage. The renderer's meshes are not wired yet: the
// board plays without drawing (headless), which is all the logic needs.
#include "game/puzzle/StageDisplay.h"

namespace board {

void buildMesh(engine::Node*) {}
void useTipsMaterial(engine::Node*) {}
bool copyDisplayComponent(engine::Component*, engine::Node*) { return false; }
bool captureFinishedPicture(engine::Node*, engine::Node*) { return false; }
void playEffect(engine::Node*) {}

}  // namespace board
