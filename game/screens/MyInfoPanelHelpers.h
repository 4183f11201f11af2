#pragma once
// Small pieces the withdrawal page's files share: its one-time analytics
// events, the click sound, making, reading and retiring tier toggles, and
// the reading of amount texts.
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/res/Template.h"

namespace engine::ui {
class Toggle;
}  // namespace engine::ui

namespace myinfo {

// Sent once per install: the key of the same name marks it sent.
void firstTime(const char* event);
void click();
// A toggle made from its template under parent, named by its index.
engine::ui::Toggle* makeToggle(const engine::TemplatePtr& toggleTemplate, engine::Node* parent, int index);
// The index a tier toggle carries as its node's name (-1 when none).
int indexOf(const engine::Node* n);
// The listener of a tier or wheel toggle: onChosen when it is switched on. The
// group lets the page switch every toggle off, not the player: a tap on the
// chosen one keeps it chosen (what the withdraw button takes) and is heard.
void onToggle(engine::ui::Toggle* t, std::function<void()> onChosen);
// Removes a toggle from its group and its listeners before its node goes, so
// a group change in this frame reaches no dying toggle.
void retire(engine::ui::Toggle* t);
// An amount text as a float (0 with a warning when it is not a number).
float amountFloat(const std::string& text);
int amountInt(const std::string& text);

}  // namespace myinfo
