/*
 * Edits a UTF-8 string while focused and mirrors it into a Text. A click activates the field,
 * update applies typed bytes and keys, and lateUpdate compares this frame's press with the flag
 * set by onPointerDown. Each way of ending an edit goes through deactivate, which tells the
 * listeners once.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
// Bytes of the last UTF-8 character of s.
size_t lastCharLength(const std::string& s) {
  // Steps back over continuation bytes (10xxxxxx): a three-byte character gives 3, and an empty
  // string gives 0.
  size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[s.size() - n]) & 0xC0) == 0x80) ++n;
  return std::min(n, s.size());
}
size_t charCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

void InputField::setText(std::string text) {
  text_ = std::move(text);
  refresh();
}

bool InputField::accepts(char c) const {
  if (contentType != ContentType::IntegerNumber) return static_cast<unsigned char>(c) >= 0x20;
  return (c >= '0' && c <= '9') || (c == '-' && text_.empty());
}

void InputField::activate() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  focused_ = true;
  caretTime_ = 0;
  refresh();
}

void InputField::deactivate() {
  if (!focused_) return;
  // Cleared before the listeners run, so a listener that calls deactivate again returns at once.
  focused_ = false;
  refresh();
  onEndEdit.invoke(text_);
}

void InputField::onPointerClick(const PointerEventData&) { activate(); }

void InputField::onPointerDown(const PointerEventData& e) {
  Selectable::onPointerDown(e);
  pressedThisFrame_ = true;
}

void InputField::update() {
  Selectable::update();
  if (!focused_) return;
  bool changed = false;
  for (char c : Input::textTyped()) {
    // The limit stops only bytes that start a character. Continuation bytes pass, so the last
    // allowed character is never cut in half.
    if (characterLimit > 0 && int(charCount(text_)) >= characterLimit && (static_cast<unsigned char>(c) & 0xC0) != 0x80)
      break;
    if ((static_cast<unsigned char>(c) & 0x80) ? contentType == ContentType::Standard : accepts(c)) {
      text_.push_back(c);
      changed = true;
    }
  }
  if (Input::keyDown("Backspace") && !text_.empty()) {
    text_.erase(text_.size() - lastCharLength(text_));
    changed = true;
  }
  caretTime_ += Time::deltaTime();
  if (changed) caretTime_ = 0;
  refresh();
  if (Input::keyDown("Return") || Input::keyDown("Keypad Enter")) deactivate();
}

void InputField::lateUpdate() {
  // A press that began anywhere else ends the editing.
  if (focused_ && Input::pointerDown() && !pressedThisFrame_) deactivate();
  pressedThisFrame_ = false;
}

void InputField::onDisable() {
  Selectable::onDisable();
  deactivate();
}

// The caret exists only in the shown string, never in text_. It is on for half a second and off
// for half: 0.3 gives 0 (shown), 0.7 gives 1 (hidden).
void InputField::refresh() {
  if (auto* label = textComponent ? textComponent->getComponent<Text>() : nullptr) {
    // A blinking caret while focused.
    bool caret = focused_ && int(caretTime_ * 2) % 2 == 0;
    std::string shown = text_ + (caret ? "|" : "");
    if (label->text() != shown) label->setText(shown);
  }
  if (auto* hint = placeholder.get()) hint->setActive(text_.empty() && !focused_);
}

}  // namespace engine::ui
