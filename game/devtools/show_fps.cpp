#include "game/devtools/show_fps.h"

#include <imgui.h>

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/debugui/DebugOverlay.h"
#include "game/devtools/DevTools.h"

std::string show_fps::Text(float fps) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "FPS:%.2f", fps);
  return buf;
}

void show_fps::awake() {
  present_ = DevTools::Present();
  if (!present_) return;
  engine::Engine::setTargetFrameRate(60);
  prev_time = engine::Time::uptime();
  drawer_ = engine::debugui::addDrawer([this] { OnGUI(); }, 1);
}

void show_fps::update() {
  if (!present_) return;
  ++i_frames;
  const float now = engine::Time::uptime();
  if (now - prev_time >= time_delta) {
    fps = float(i_frames) / (now - prev_time);
    prev_time = now;
    i_frames = 0;
  }
}

void show_fps::OnGUI() {
  // A 200 x 200 box at the left edge, 60 pixels above the bottom of the screen.
  const ImVec2 at{0, engine::debugui::screenHeight() - 60};
  auto* list = ImGui::GetForegroundDrawList();
  const std::string text = Text(fps);
  list->PushClipRect(at, {at.x + 200, at.y + 200}, true);
  list->AddText(engine::debugui::largeFont(), FontSize, at, IM_COL32_WHITE, text.c_str());
  list->PopClipRect();
}

void show_fps::onDestroy() {
  if (drawer_) engine::debugui::removeDrawer(drawer_);
  drawer_ = 0;
}
