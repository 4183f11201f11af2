// Small pieces the withdrawal page's files share (MyInfoPanelHelpers.h).
#include "game/screens/MyInfoPanelHelpers.h"

#include <charconv>
#include <cstdlib>

#include "engine/ui/Toggle.h"
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/MusicManager.h"
#include "game/sdk/MD.h"

using engine::Node;

namespace myinfo {

void firstTime(const char* event) {
  // Only the presence of the key counts; the stored "0" is never read here.
  if (DataPrefabs::HasKey(event)) return;
  MD::AddMd(event);
  DataPrefabs::SetString(event, "0");
}

void click() { MusicManager::This()->playClickBtnSound(); }

engine::ui::Toggle* makeToggle(const engine::TemplatePtr& toggleTemplate, Node* parent, int index) {
  Node* n = toggleTemplate->instantiate(parent);
  n->setName(std::to_string(index));
  auto* t = n->getComponent<engine::ui::Toggle>();
  if (!t) t = n->addComponent<engine::ui::Toggle>();
  return t;
}

// Reads back the name that makeToggle wrote. from_chars leaves v untouched on failure, so a name
// without leading digits gives -1, while "3x" gives 3.
int indexOf(const Node* n) {
  int v = -1;
  const std::string& s = n->name();
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

void onToggle(engine::ui::Toggle* t, std::function<void()> onChosen) {
  t->onValueChanged.addListener([t, onChosen = std::move(onChosen)](bool on) {
    if (on) return onChosen();
    // Off with nothing else on: the player tapped the chosen one.
    if (engine::ui::ToggleGroup* g = t->group(); g && !g->anyTogglesOn()) {
      // Restored without notifying, since a notification would run onChosen again and refill the
      // rows for a tier that is already chosen. If another toggle of the group is on, this was an
      // ordinary change of choice and nothing is restored.
      t->setIsOnWithoutNotify(true);
      click();
    }
  });
}

void retire(engine::ui::Toggle* t) {
  t->onValueChanged.removeAllListeners();
  t->setGroup(nullptr);
  Node::destroy(t->node());
}

// strtof takes the leading number and ignores what follows: "12.5元" gives 12.5 without a warning.
float amountFloat(const std::string& text) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (text.empty() || end == text.c_str()) {
    Debug_ger::LogWarning("MyInfoPanel: amount \"" + text + "\" is not a number; counted as 0");
    return 0;
  }
  return v;
}
// The fraction is cut off, not rounded: "12.9" gives 12 and "0.3" gives 0.
int amountInt(const std::string& text) { return int(amountFloat(text)); }

}  // namespace myinfo
