/*
 * Connects the field names used in component data with the members of Task and TaskPanel, one
 * registration per type, whose callback fills a given instance.
 */
#include "game/tasks/TaskComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/FieldReaders.h"
#include "game/tasks/Task.h"
#include "game/tasks/TaskPanel.h"

using engine::ComponentFields;
using engine::ComponentRegistry;
using engine::Node;

void RegisterTaskComponents() {
  // Task::panel is not filled here. Until code sets it, owner() returns null and the row's button
  // keeps its sprite.
  ComponentRegistry::add<Task>("Task", [](Task& t, ComponentFields& f) {
    f.refComponent("Title", t.Title);
    f.refComponent("HbNum", t.HbNum);
    f.refComponent("Progress", t.Progress);
    f.refComponent("ProgressText", t.ProgressText);
    f.refComponent("button", t.button);
  });
  ComponentRegistry::add<TaskPanel>("TaskPanel", [](TaskPanel& p, ComponentFields& f) {
    f.ref("taskParent", [&p](Node* n) { p.taskParent = n; });
    SpriteField(f, "LockedSprite", p.LockedSprite);
    SpriteField(f, "UnLockedSprite", p.UnLockedSprite);
    SpriteField(f, "FinishedSprite", p.FinishedSprite);
    f.refComponent("Title", p.Title);
    f.refComponent("progress", p.progress);
    f.refComponent("progressBtn", p.progressBtn);
    f.ref("Hand", [&p](Node* n) { p.Hand = n; });
  });
}
