/*
 * Fills dialogs by path. The setters go through part(), which finds the node and warns when it is
 * missing, so callers need no checks of their own and one bad path does not stop the rest.
 */
#include "game/screens/DialogParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Debug_ger.h"

namespace dialog {

engine::Node* part(engine::Node* root, std::string_view path) {
  // A null root is skipped without a warning, having no name to report.
  if (!root) return nullptr;
  engine::Node* n = path.empty() ? root : root->find(path);
  if (!n) Debug_ger::LogWarning("dialog " + root->name() + " has no " + std::string(path));
  return n;
}

void setText(engine::Node* root, std::string_view path, const std::string& text) {
  engine::Node* n = part(root, path);
  if (!n) return;
  if (auto* t = n->getComponent<engine::ui::Text>()) t->setText(text);
  else Debug_ger::LogWarning("dialog " + root->name() + ": " + std::string(path) + " is not a text");
}

void show(engine::Node* root, std::string_view path, bool shown) {
  if (engine::Node* n = part(root, path)) n->setActive(shown);
}

void setImage(engine::Node* root, std::string_view path, const engine::SpritePtr& sprite, bool nativeSize) {
  engine::Node* n = part(root, path);
  auto* img = n ? n->getComponent<engine::ui::Image>() : nullptr;
  // A node without an image is passed over silently, unlike setText(), which warns.
  if (!img) return;
  img->sprite = sprite;
  // A null sprite clears the image but leaves its size alone.
  if (sprite && nativeSize) img->setNativeSize();
}

void onClick(engine::Node* root, std::string_view path, std::function<void()> handler) {
  engine::Node* n = part(root, path);
  auto* b = n ? n->getComponent<engine::ui::Button>() : nullptr;
  if (!b) return;
  b->onClick.removeAllListeners();
  b->onClick.addListener(std::move(handler));
}

void setInteractable(engine::Node* root, std::string_view path, bool interactable) {
  engine::Node* n = part(root, path);
  if (auto* b = n ? n->getComponent<engine::ui::Button>() : nullptr) b->setInteractable(interactable);
}

void relayout(engine::Node* root, std::string_view path) {
  // Call it after the texts and images are set; the layout uses the sizes they have now.
  if (engine::Node* n = part(root, path)) engine::ui::rebuildLayoutImmediate(n);
}

void setTitle(engine::Node* root, const std::string& title) { setText(root, "Bg/Title/TitleText", title); }

}  // namespace dialog
