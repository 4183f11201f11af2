#pragma once
// The on-screen error window: a "ShowError" button that shows or hides a
// movable window listing the lines of errorInfoList, and a "Clear" button.
// The buttons sit in the developer tools' row (DevtoolsDock.h); the window
// stays on the screen above it, however it is placed, moved or sized.
// Debug_ger copies every line here on a phone (and on the desktop with
// "devtools.screenLog"); Log adds one by hand.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

class DebugManager : public engine::Component {
 public:
  struct WindowRect {
    float x = 80, y = 20, width = 800, height = 2000;
    bool operator==(const WindowRect&) const = default;
  };

  static inline bool DebugInfo = false;
  static inline int DebugCount = 0;
  static inline std::vector<std::string> errorInfoList;
  // The list keeps the newest lines only, so a long session cannot fill
  // the memory with log lines.
  static constexpr size_t MaxLines = 1000;

  WindowRect errorInfoWindowRect;
  // Where "ShowError" was drawn in the last pass (GUI pixels: x, y, w, h), for
  // tests and automation.
  WindowRect showErrorButton{0, 0, 0, 0};
  engine::Vec2 errorInfoPos;

  static void Log(std::string str);
  // Shows or hides the window; each showing counts and starts the list anew
  // with the count as its first line.
  static void Switch();
  // Back to the start of a run (hidden, no count, no lines).
  static void ResetRunState();

  // The rectangle moved and shrunk as little as needed to lie on the screen
  // above the tools' row (GUI pixels).
  static WindowRect OnScreen(WindowRect r);

  // One pass of the overlay: the buttons and, when shown, the window.
  void OnGUI();

  void awake() override;
  void onDestroy() override;

 private:
  void showWindow();
  int drawer_ = 0;
  WindowRect placed_;  // where the window was last put or read back
  float scrollSet_ = -1;
};
