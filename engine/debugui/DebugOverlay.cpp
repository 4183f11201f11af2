#include "engine/debugui/DebugOverlay.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <deque>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceCanvas.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine::debugui {

namespace {

constexpr float kGuiWidth = 1080;
constexpr float kTextSize = 30;
// Above every sorting layer of the game.
constexpr int kOverlayLayer = 1 << 20;

float guiPerCanvas() { return kGuiWidth / ReferenceCanvas::kWidth; }

struct Entry {
  int order;
  Drawer fn;
};

struct State {
  ImGuiContext* context = nullptr;
  std::shared_ptr<Texture> fontTexture;
  ImFont* text = nullptr;
  std::map<int, Entry> drawers;
  int nextId = 1;
  int hook = 0;
  int inputHook = 0;
  std::vector<WindowInfo> windows;  // the overlay's windows in the last pass, canvas pixels
  int collector = 0;
  bool wantsPointer = false;
  // The last pass's triangles in canvas pixels, one command per ImGui draw command.
  bool inPass = false;
  // Pointer presses still to hand to ImGui, oldest first (see feedInput).
  std::deque<bool> presses{false};
  struct Command {
    std::uint32_t firstVertex, vertexCount;  // the vertices of its ImGui list
    std::uint32_t firstIndex, indexCount;    // indices into those vertices
    ClipRect clip;
    Texture* texture;
  };
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Command> commands;
  // Glyphs. The atlas holds the common Chinese set and every other character
  // of the font that a text handed to needGlyphs() used: the whole font (some
  // 30,000 glyphs) would take a texture of hundreds of megabytes.
  std::vector<bool> known;  // in the atlas, or asked for; made on first use
  std::vector<ImWchar> extraGlyphs;  // beyond the common set, in the font
  bool atlasStale = false;
  ImVector<ImWchar> textRanges;
} g;

const ImWchar* commonRanges() {
  static ImFontAtlas ranges;  // only its static tables are read
  return ranges.GetGlyphRangesChineseSimplifiedCommon();
}

std::vector<bool>& knownGlyphs() {
  if (g.known.empty()) {
    g.known.assign(0x10000, false);
    for (const ImWchar* r = commonRanges(); r[0]; r += 2)
      for (unsigned c = r[0]; c <= r[1]; ++c) g.known[c] = true;
  }
  return g.known;
}

void buildFonts() {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  ImFontGlyphRangesBuilder ranges;
  ranges.AddRanges(commonRanges());
  for (ImWchar c : g.extraGlyphs) ranges.AddChar(c);
  g.textRanges.clear();
  ranges.BuildRanges(&g.textRanges);
  g.atlasStale = false;
  const std::string& file = Fonts::fontFile();
  ImFontConfig cfg;
  cfg.OversampleH = 1;  // the atlas holds thousands of CJK glyphs: keep it small
  cfg.OversampleV = 1;
  if (!file.empty()) {
    g.text = io.Fonts->AddFontFromFileTTF(file.c_str(), kTextSize, &cfg, g.textRanges.Data);
  }
  if (!g.text) {
    log::warning("debug overlay: no CJK font; Chinese lines show as boxes");
    ImFontConfig plain;
    plain.SizePixels = kTextSize;
    g.text = io.Fonts->AddFontDefault(&plain);
  }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  PixelImage img(w, h);
  std::copy(pixels, pixels + size_t(w) * size_t(h) * 4, img.data());
  g.fontTexture = Texture::make(std::move(img));
  io.Fonts->SetTexID(static_cast<ImTextureID>(g.fontTexture.get()));
  io.FontDefault = g.text;
  io.Fonts->ClearTexData();
}

void feedInput() {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {screenWidth(), screenHeight()};
  io.DeltaTime = std::max(Time::deltaTime(), 1e-4f);
  Vec2 p = Input::pointerPosition();
  io.MousePos = {p.x * guiPerCanvas(), p.y * guiPerCanvas()};
  // Presses reach ImGui a frame late: a finger lands and presses at once,
  // and ImGui must see it over a button before the press to take it. A press
  // and its release within one frame still count as a tap.
  g.presses.push_back(Input::rawPointerHeld() || Input::rawPointerDown());
  if (Input::rawPointerDown() && !Input::rawPointerHeld()) g.presses.push_back(false);
  io.MouseDown[0] = g.presses.front();
  g.presses.pop_front();
}

Color colorOf(ImU32 c) {
  return {float(c & 255) / 255.f, float((c >> 8) & 255) / 255.f, float((c >> 16) & 255) / 255.f,
          float((c >> 24) & 255) / 255.f};
}

// "Debug Error Window###1" -> "Debug Error Window", "##FPS" -> "FPS".
std::string shownName(const char* imguiName) {
  std::string name(imguiName);
  const size_t hashes = name.find("##");
  if (hashes == std::string::npos) return name;
  if (hashes > 0) return name.substr(0, hashes);
  return name.substr(name.find_first_not_of('#'));
}

void keepWindows() {
  g.windows.clear();
  const float k = 1 / guiPerCanvas();
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
    if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_ChildWindow)) continue;
    if (w->Flags & ImGuiWindowFlags_Tooltip) continue;
    if (std::string_view(w->Name) == "Debug##Default") continue;  // ImGui's own, holds nothing here
    g.windows.push_back({shownName(w->Name), {w->Pos.x * k, w->Pos.y * k, w->Size.x * k, w->Size.y * k},
                         !(w->Flags & ImGuiWindowFlags_NoMouseInputs), !(w->Flags & ImGuiWindowFlags_NoBackground)});
  }
}

// A press that begins on one of the overlay's windows is the overlay's: the
// game under the window does not see it.
void holdPressesOnWindows() {
  if (!Input::rawPointerDown()) return;
  if (!windowAt(Input::pointerPosition()).empty()) Input::holdPress();
}

void keepDrawData() {
  g.vertices.clear();
  g.indices.clear();
  g.commands.clear();
  ImDrawData* data = ImGui::GetDrawData();
  if (!data) return;
  const float k = 1 / guiPerCanvas();
  for (int l = 0; l < data->CmdListsCount; ++l) {
    const ImDrawList* list = data->CmdLists[l];
    const std::uint32_t base = std::uint32_t(g.vertices.size());
    for (const ImDrawVert& v : list->VtxBuffer)
      g.vertices.push_back({{v.pos.x * k, v.pos.y * k}, colorOf(v.col), {v.uv.x, v.uv.y}});
    for (const ImDrawCmd& c : list->CmdBuffer) {
      if (c.UserCallback || c.ElemCount == 0) continue;
      State::Command cmd;
      cmd.firstVertex = base;
      cmd.vertexCount = std::uint32_t(list->VtxBuffer.Size);
      cmd.firstIndex = std::uint32_t(g.indices.size());
      cmd.indexCount = c.ElemCount;
      cmd.clip = {c.ClipRect.x * k, c.ClipRect.y * k, (c.ClipRect.z - c.ClipRect.x) * k,
                  (c.ClipRect.w - c.ClipRect.y) * k};
      cmd.texture = static_cast<Texture*>(c.GetTexID());
      for (unsigned i = 0; i < c.ElemCount; ++i)
        g.indices.push_back(c.VtxOffset + list->IdxBuffer[int(c.IdxOffset + i)]);
      g.commands.push_back(cmd);
    }
  }
}

void stop() {
  if (!g.context) return;
  Engine::removeHook(g.hook);
  Engine::removeHook(g.inputHook);
  Renderer::removeCollector(g.collector);
  ImGui::DestroyContext(g.context);
  // A fresh state made in place: assigning one would copy ImGui's vectors,
  // which copy through memcpy even from an empty one (a null source).
  g.~State();
  new (&g) State();
}

void pass() {
  g.inPass = true;
  ImGui::SetCurrentContext(g.context);
  // The last pass's triangles point at the old atlas until this pass replaces them.
  std::shared_ptr<Texture> previousAtlas;
  if (g.atlasStale) {
    previousAtlas = g.fontTexture;
    buildFonts();
  }
  feedInput();
  ImGui::NewFrame();
  std::vector<Entry> order;
  for (auto& [id, e] : g.drawers) order.push_back(e);
  std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (auto& e : order) {
    try {
      e.fn();
    } catch (const std::exception& ex) {
      log::error(std::string("debug overlay: a drawer failed: ") + ex.what());
      // Closes what the drawer left open, so the frame still ends well.
      ImGui::ErrorCheckEndFrameRecover(nullptr);
    }
  }
  ImGui::Render();
  g.wantsPointer = ImGui::GetIO().WantCaptureMouse;
  keepWindows();
  keepDrawData();
  g.inPass = false;
  if (g.drawers.empty()) stop();
}

void collect(DrawList& out) {
  out.setKey({kOverlayLayer, 0, 0});
  for (auto& c : g.commands) {
    out.setClip(c.clip);
    out.triangles(c.texture, g.vertices.data() + c.firstVertex, c.vertexCount, g.indices.data() + c.firstIndex,
                  c.indexCount);
  }
  out.setClip(std::nullopt);
}

void start() {
  IMGUI_CHECKVERSION();
  g.context = ImGui::CreateContext();
  ImGui::SetCurrentContext(g.context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing is written beside the game
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.ScaleAllSizes(2.0f);
  style.WindowRounding = 12;
  style.FrameRounding = 8;
  style.ScrollbarSize = 28;
  style.Colors[ImGuiCol_WindowBg].w = 0.97f;  // the game's bright texts must not show through
  buildFonts();
  g.hook = Engine::addHook(Phase::Late, pass, 1000);
  g.inputHook = Engine::addHook(Phase::Input, holdPressesOnWindows, -1000);
  g.collector = Renderer::addCollector(collect, 1000);
}


}  // namespace

int addDrawer(Drawer drawer, int order) {
  if (!g.context) start();
  int id = g.nextId++;
  g.drawers[id] = {order, std::move(drawer)};
  return id;
}

void removeDrawer(int id) {
  if (!g.drawers.erase(id) || !g.drawers.empty()) return;
  // Inside the pass the context is still in use: the pass stops it at its end.
  if (!g.inPass) stop();
}

void needGlyphs(std::string_view utf8) {
  std::vector<bool>& known = knownGlyphs();
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    unsigned c = 0;
    const int n = ImTextCharFromUtf8(&c, p, end);
    if (n <= 0) break;
    p += n;
    if (c >= known.size() || known[c]) continue;  // ImGui draws the basic plane only
    known[c] = true;
    if (!Fonts::provides(char32_t(c))) continue;
    g.extraGlyphs.push_back(ImWchar(c));
    g.atlasStale = true;
  }
}

bool hasGlyph(char32_t codePoint) {
  return g.text && codePoint < 0x10000 && g.text->FindGlyphNoFallback(ImWchar(codePoint)) != nullptr;
}

bool active() { return g.context != nullptr; }
float screenWidth() { return kGuiWidth; }
float screenHeight() { return kGuiWidth * ReferenceCanvas::height() / ReferenceCanvas::kWidth; }
ImFont* textFont() { return g.text; }
bool wantsPointer() { return g.wantsPointer; }
const std::vector<WindowInfo>& windows() { return g.windows; }

bool pageAt(Vec2 canvasPoint) {
  for (const auto& w : g.windows)
    if (w.takesPresses && w.hasBackground && w.rect.contains(canvasPoint)) return true;
  return false;
}

std::string windowAt(Vec2 canvasPoint) {
  // The front-most window first: ImGui keeps them back to front.
  for (auto it = g.windows.rbegin(); it != g.windows.rend(); ++it)
    if (it->takesPresses && it->rect.contains(canvasPoint)) return it->name;
  return {};
}

}  // namespace engine::debugui
