/*
 * Counts frames and draws the rate as a small pill through the debug overlay. awake registers
 * OnGUI as a drawer, update refreshes fps once per span of time_delta seconds, and OnGUI shows the
 * latest value on each draw. Without the developer tools awake stops early, and update and
 * onDestroy then have nothing to do.
 */
#include "game/devtools/show_fps.h"

#include <imgui.h>

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/debugui/DebugOverlay.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/DevtoolsDock.h"

std::string show_fps::Text(float fps) {
  // The largest float has 39 digits before the point: 4 for "FPS:", 39, 3 for the decimals and the
  // terminator make 47, which fits.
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
  // Divides by the time really elapsed, not by time_delta, as a span ends on the first frame past
  // it: 31 frames in 0.51 s read 60.78.
  if (now - prev_time >= time_delta) {
    fps = float(i_frames) / (now - prev_time);
    prev_time = now;
    i_frames = 0;
  }
}

void show_fps::OnGUI() {
  // A dark pill at the right end of the tools' row: light text that reads on
  // every screen of the game, over no text or button of it.
  const float k = DevtoolsDock::GuiPerCanvas();
  const float rowHeight = DevtoolsDock::kRowHeight * k;
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  // The pivot {1, 0} makes this the window's top right corner, so a longer text grows to the left.
  ImGui::SetNextWindowPos({DevtoolsDock::kRight * k, DevtoolsDock::RowTop() * k}, ImGuiCond_Always, {1, 0});
  ImGui::PushFont(engine::debugui::textFont());
  // Needs the font pushed above, since the padding fills the row around the text: 18 high in a row
  // of 30 gives 6 above and below.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {rowHeight / 2, (rowHeight - ImGui::GetFontSize()) / 2});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, rowHeight / 2);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(24, 26, 34, 200));
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 255, 170, 255));
  if (ImGui::Begin("##FPS", nullptr, flags)) ImGui::TextUnformatted(Text(fps).c_str());
  // ImGui wants End after Begin whatever Begin returned, and the pops must match the pushes: two
  // colours, four variables, one font.
  ImGui::End();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(4);
  ImGui::PopFont();
}

// The drawer holds this component's pointer, so it must go before the component does.
void show_fps::onDestroy() {
  if (drawer_) engine::debugui::removeDrawer(drawer_);
  drawer_ = 0;
}
