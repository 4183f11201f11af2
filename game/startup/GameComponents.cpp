#include "game/startup/GameComponents.h"

#include "engine/ui/UiComponents.h"
#include "game/devtools/DevtoolsComponents.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/sdk/SdkComponents.h"

void RegisterGameComponents() {
  engine::ui::registerUiComponents();
  Zt::RegisterSdkComponents();
  RegisterPuzzleComponents();
  RegisterDevtoolsComponents();
  RegisterScreenComponents();
}
