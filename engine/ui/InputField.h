#pragma once
// A one-line text field: a tap focuses it, typed text and Backspace edit it,
// Return (or a tap elsewhere) ends the editing and tells the end-edit
// listeners the text. The value shows in its Text child (textComponent), the
// placeholder while it is empty.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber };

  NodeRef textComponent;  // a Text
  NodeRef placeholder;    // shown while empty
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: none
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the value without ending an edit.
  void setText(std::string text);
  bool isFocused() const { return focused_; }
  void activate();
  // Ends the editing (if any) and tells the listeners.
  void deactivate();

  void onPointerClick(const PointerEventData& e) override;
  void onPointerDown(const PointerEventData& e) override;
  void update() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  void refresh();
  bool accepts(char c) const;
  std::string text_;
  bool focused_ = false;
  bool pressedThisFrame_ = false;
  float caretTime_ = 0;
};

}  // namespace engine::ui
