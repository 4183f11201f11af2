/*
 * Registers the developer components with the engine's registry by name; TestPanel also gets a
 * reader that fills its members from the component's fields. Nothing here asks whether the tools
 * are present: DebugManager, for one, checks that in awake.
 */
#include "game/devtools/DevtoolsComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "game/devtools/DebugManager.h"
#include "game/devtools/TestPanel.h"
#include "game/devtools/show_fps.h"
#include "game/devtools/test.h"

void RegisterDevtoolsComponents() {
  engine::ComponentRegistry::add<DebugManager>("DebugManager");
  engine::ComponentRegistry::add<show_fps>("show_fps");
  engine::ComponentRegistry::add<test>("test");
  engine::ComponentRegistry::add<TestPanel>("TestPanel", [](TestPanel& t, engine::ComponentFields& f) {
    // The quoted text is the lookup key, so renaming a member does not call for changing it.
    f.read("TestBtn", t.TestBtn);
    f.read("panel", t.panel);
    f.read("JumpLevel", t.JumpLevel);
    f.read("ConditionTx", t.ConditionTx);
    f.read("EveryDayTXTask", t.EveryDayTXTask);
    f.read("AddMoney", t.AddMoney);
    f.read("Task_Pass", t.Task_Pass);
    f.read("Task_AllPass", t.Task_AllPass);
    f.read("Task_Video", t.Task_Video);
    f.read("Task_AllVideo", t.Task_AllVideo);
    f.read("Task_ConPass", t.Task_ConPass);
  });
}
