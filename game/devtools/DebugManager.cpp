/*
 * Keeps a capped list of log lines and draws it with Dear ImGui in a window, along with two
 * buttons that toggle the window and empty the list. awake registers OnGUI as an overlay drawer
 * and onDestroy removes it; each pass draws the buttons first and then, while DebugInfo is set,
 * the window. The lines, the flag and the count are static, so Log and Switch need no instance.
 */
#include "game/devtools/DebugManager.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/debugui/DebugOverlay.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/DevtoolsDock.h"

void DebugManager::Log(std::string str) {
  // Rarer characters join the overlay's glyphs before the line is drawn.
  if (engine::debugui::active()) engine::debugui::needGlyphs(str);
  errorInfoList.push_back(std::move(str));
  // Each call adds one line, so dropping the single oldest one is enough to hold the limit.
  if (errorInfoList.size() > MaxLines) errorInfoList.erase(errorInfoList.begin());
}

void DebugManager::Switch() {
  DebugInfo = !DebugInfo;
  if (!DebugInfo) return;
  ++DebugCount;
  errorInfoList.clear();
  errorInfoList.push_back(std::to_string(DebugCount));
}

void DebugManager::ResetRunState() {
  DebugInfo = false;
  DebugCount = 0;
  errorInfoList.clear();
}

void DebugManager::awake() {
  // Without the tools drawer_ stays 0, and onDestroy then has nothing to remove.
  if (!DevTools::Present()) return;
  drawer_ = engine::debugui::addDrawer([this] { OnGUI(); });
  for (const auto& line : errorInfoList) engine::debugui::needGlyphs(line);
}

void DebugManager::onDestroy() {
  if (drawer_) engine::debugui::removeDrawer(drawer_);
  drawer_ = 0;
}

DebugManager::WindowRect DebugManager::OnScreen(WindowRect r) {
  const float k = DevtoolsDock::GuiPerCanvas();
  const float right = engine::debugui::screenWidth();
  const float bottom = (DevtoolsDock::RowTop() - DevtoolsDock::kWindowGap) * k;
  // The size is settled before the position, whose upper bound depends on it: a width of 800 on a
  // 600-pixel screen becomes 600, which forces x to 0. The inner min keeps the lower bound from
  // passing the upper one on a tiny screen, as std::clamp requires.
  r.width = std::clamp(r.width, std::min(200.f, right), right);
  r.height = std::clamp(r.height, std::min(200.f, bottom), bottom);
  r.x = std::clamp(r.x, 0.f, right - r.width);
  r.y = std::clamp(r.y, 0.f, bottom - r.height);
  return r;
}

void DebugManager::OnGUI() {
  const float k = DevtoolsDock::GuiPerCanvas();
  const float rowHeight = DevtoolsDock::kRowHeight * k;
  const ImGuiWindowFlags bare = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                ImGuiWindowFlags_AlwaysAutoResize;
  ImGui::SetNextWindowPos({DevtoolsDock::kLeft * k, DevtoolsDock::RowTop() * k});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  // Twice the vertical padding plus the font size adds up to rowHeight, so the buttons fill the
  // row exactly.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {rowHeight / 2, (rowHeight - ImGui::GetFontSize()) / 2});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, rowHeight / 2);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {10, 0});
  // The colours of the "测试" button: dark pills that read on the light game page.
  ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(51, 51, 64, 200));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(70, 70, 90, 220));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(90, 90, 115, 235));
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32_WHITE);
  if (ImGui::Begin("##DebugButtons", nullptr, bare)) {
    const bool flip = ImGui::Button("ShowError");
    // GetItemRectMin and GetItemRectMax refer to the last item drawn, so they must be read before
    // "Clear" is added.
    ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    showErrorButton = {a.x, a.y, b.x - a.x, b.y - a.y};
    ImGui::SameLine();
    const bool clear = ImGui::Button("Clear");
    if (flip) {
      DebugInfo = !DebugInfo;
    } else if (clear) {
      errorInfoList.clear();
    }
  }
  ImGui::End();
  // The counts must match the four colours and four style variables pushed above, or the style
  // would leak into other windows.
  ImGui::PopStyleColor(4);
  ImGui::PopStyleVar(4);
  if (!DebugInfo) return;
  showWindow();
  // The buttons stay above the window, so that it can always be hidden again.
  if (ImGuiWindow* buttons = ImGui::FindWindowByName("##DebugButtons")) ImGui::BringWindowToDisplayFront(buttons);
}

void DebugManager::showWindow() {
  // Placed where the rectangle says when it changed from outside, or when
  // it was moved or sized off the screen; moved by the player otherwise
  // (the rectangle follows the window).
  const WindowRect want = OnScreen(errorInfoWindowRect);
  // A negative scrollSet_ marks the first pass, when the rectangle must be applied even if it
  // equals the default in placed_.
  if (!(want == placed_) || scrollSet_ < 0) {
    ImGui::SetNextWindowPos({want.x, want.y});
    ImGui::SetNextWindowSize({want.width, want.height});
  }
  if (ImGui::Begin("Debug Error Window###1", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
    ImGui::BeginChild("errors", {0, 0}, false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
    // The scroll position follows the same scheme as the rectangle: a value set from outside
    // differs from the one read back last and is applied once.
    if (errorInfoPos.y != scrollSet_) ImGui::SetScrollY(errorInfoPos.y);
    ImGui::Dummy({0, 30});
    ImGui::PushTextWrapPos(0.0f);  // each line wraps inside the scroll view
    for (const auto& line : errorInfoList) ImGui::TextUnformatted(line.c_str());
    ImGui::PopTextWrapPos();
    errorInfoPos.y = ImGui::GetScrollY();
    scrollSet_ = errorInfoPos.y;
    ImGui::EndChild();
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    errorInfoWindowRect = {pos.x, pos.y, size.x, size.y};
    placed_ = errorInfoWindowRect;
  }
  ImGui::End();
}
