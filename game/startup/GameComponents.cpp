/*
 * Registers the component types by calling the registration function of the engine's widgets and
 * of each game module in turn, and adds the loading screen's LoadManager directly.
 */
#include "game/startup/GameComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/cash/CashComponents.h"
#include "game/devtools/DevtoolsComponents.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/sdk/SdkComponents.h"
#include "game/startup/LoadManager.h"
#include "game/tasks/TaskComponents.h"

void RegisterGameComponents() {
  engine::ui::registerUiComponents();
  Zt::RegisterSdkComponents();
  RegisterPuzzleComponents();
  RegisterDevtoolsComponents();
  RegisterScreenComponents();
  RegisterCashComponents();
  // Each quoted name is tied to its member by text, apart from the C++ name, so renaming a member
  // must leave the string as it is.
  engine::ComponentRegistry::add<LoadManager>("LoadManager", [](LoadManager& l, engine::ComponentFields& f) {
    f.refComponent("slider", l.slider);
    f.refComponent("ProgressText", l.ProgressText);
    f.refComponent("infoText", l.infoText);
    f.refComponent("LoginBtn", l.LoginBtn);
  });
  RegisterTaskComponents();
}
