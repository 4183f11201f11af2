#include "game/tasks/TaskComponents.h"

#include <string>

#include "engine/res/ComponentRegistry.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/tasks/Task.h"
#include "game/tasks/TaskPanel.h"

using engine::ComponentFields;
using engine::ComponentRegistry;
using engine::Node;

namespace {

void spriteField(ComponentFields& f, const char* name, engine::SpritePtr& out) {
  std::string path;
  if (!f.read(name, path)) return;
  out = engine::Resources::loadSprite(path);
  if (!out) f.warn(std::string("field \"") + name + "\": no sprite at \"" + path + "\"");
}

}  // namespace

void RegisterTaskComponents() {
  ComponentRegistry::add<Task>("Task", [](Task& t, ComponentFields& f) {
    f.refComponent("Title", t.Title);
    f.refComponent("HbNum", t.HbNum);
    f.refComponent("Progress", t.Progress);
    f.refComponent("ProgressText", t.ProgressText);
    f.refComponent("button", t.button);
  });
  ComponentRegistry::add<TaskPanel>("TaskPanel", [](TaskPanel& p, ComponentFields& f) {
    f.ref("taskParent", [&p](Node* n) { p.taskParent = n; });
    spriteField(f, "LockedSprite", p.LockedSprite);
    spriteField(f, "UnLockedSprite", p.UnLockedSprite);
    spriteField(f, "FinishedSprite", p.FinishedSprite);
    f.refComponent("Title", p.Title);
    f.refComponent("progress", p.progress);
    f.refComponent("progressBtn", p.progressBtn);
    f.ref("Hand", [&p](Node* n) { p.Hand = n; });
  });
}
