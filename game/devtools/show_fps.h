#pragma once
// The frame-rate read-out: "FPS:" with two decimals at the right end of the
// developer tools' row (DevtoolsDock.h), measured over half-second spans of real time. Setting it up asks
// for 60 frames a second.
#include <string>

#include "engine/core/Node.h"

class show_fps : public engine::Component {
 public:
  float time_delta = 0.5f;
  float prev_time = 0;
  float fps = 0;
  int i_frames = 0;

  // "FPS:" followed by the rate with two decimals.
  static std::string Text(float fps);
  void OnGUI();

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  int drawer_ = 0;
  bool present_ = false;
};
