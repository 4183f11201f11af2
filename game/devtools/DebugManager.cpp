#include "game/devtools/DebugManager.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/debugui/DebugOverlay.h"
#include "game/devtools/DevTools.h"

void DebugManager::Log(std::string str) {
  errorInfoList.push_back(std::move(str));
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
  if (!DevTools::Present()) return;
  drawer_ = engine::debugui::addDrawer([this] { OnGUI(); });
}

void DebugManager::onDestroy() {
  if (drawer_) engine::debugui::removeDrawer(drawer_);
  drawer_ = 0;
}

void DebugManager::OnGUI() {
  const ImGuiWindowFlags bare = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                ImGuiWindowFlags_AlwaysAutoResize;
  ImGui::SetNextWindowPos({0, 0});
  if (ImGui::Begin("##DebugButtons", nullptr, bare)) {
    ImGui::Dummy({0, 40});
    bool flip = ImGui::Button("ShowError");
    ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    showErrorButton = {a.x, a.y, b.x - a.x, b.y - a.y};
    if (flip) {
      DebugInfo = !DebugInfo;
    } else if (ImGui::Button("Clear")) {
      errorInfoList.clear();
    }
  }
  ImGui::End();
  if (!DebugInfo) return;
  showWindow();
  // The buttons stay above the window, so that it can always be hidden again.
  if (ImGuiWindow* buttons = ImGui::FindWindowByName("##DebugButtons")) ImGui::BringWindowToDisplayFront(buttons);
}

void DebugManager::showWindow() {
  // Placed where the rectangle says when it changed from outside; moved by
  // the player otherwise (the rectangle follows the window).
  if (!(errorInfoWindowRect == placed_) || scrollSet_ < 0) {
    ImGui::SetNextWindowPos({errorInfoWindowRect.x, errorInfoWindowRect.y});
    ImGui::SetNextWindowSize({errorInfoWindowRect.width, errorInfoWindowRect.height});
  }
  if (ImGui::Begin("Debug Error Window###1", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
    ImGui::BeginChild("errors", {800, 600}, false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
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
