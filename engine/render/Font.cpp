/*
 * Finds a font file once, then opens it on demand and caches one handle per pixel size, all in the
 * shared state g. Changing the file or calling closeAll() closes the cached handles, so a pointer
 * from font() must not be kept across either. closeAll() keeps the chosen file, which lets a later
 * font() start SDL_ttf and open it again.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace engine::Fonts {

namespace {
struct State {
  bool looked = false;
  bool warned = false;
  std::string file;
  std::map<int, TTF_Font*> bySize;
} g;

// Asks fontconfig for the first of the patterns that resolves to a real file.
std::string findFont() {
  if (!FcInit()) return {};
  const char* patterns[] = {"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "sans-serif:lang=zh-cn", "sans-serif"};
  std::string found;
  // Fontconfig answers with the nearest font even when the named one is not installed, hence the
  // glyph check on each match.
  for (const char* p : patterns) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(p));
    if (!pat) continue;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      // The string belongs to the match, so it is copied before the match is destroyed.
      found = reinterpret_cast<const char*>(file);
      // A CJK text needs a font that covers it: check one common character.
      FcCharSet* cs = nullptr;
      bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch && cs &&
                    FcCharSetHasChar(cs, 0x73B0 /* 现 */);
      // The last pattern is accepted without the glyph: some font is better than none.
      if (!covers && p != patterns[3]) found.clear();
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    if (!found.empty()) break;
  }
  return found;
}

void closeSizes() {
  for (auto& [size, f] : g.bySize) TTF_CloseFont(f);
  g.bySize.clear();
}
}  // namespace

void closeAll() {
  // Fonts must be closed while SDL_ttf is still running.
  closeSizes();
  if (TTF_WasInit()) TTF_Quit();
}

const std::string& fontFile() {
  if (!g.looked) {
    // Set before the search, so a failed one is neither repeated nor logged again.
    g.looked = true;
    g.file = findFont();
    if (g.file.empty()) log::error("text: no font found through fontconfig (install fonts-wqy-microhei)");
  }
  return g.file;
}

void setFontFile(std::string file) {
  closeSizes();
  // Counts as looked up, so fontFile() will not replace this choice with a search, even if it is
  // empty.
  g.looked = true;
  g.warned = false;
  g.file = std::move(file);
}

void* font(int pixelSize) {
  // Clamped before the lookup: 0 shares the entry of 1, and 600 that of 512.
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (auto it = g.bySize.find(pixelSize); it != g.bySize.end()) return it->second;
  const std::string& file = fontFile();
  if (file.empty()) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log::error(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
  // A failure is not cached: the next call tries again, but the log line appears once per font
  // file set.
  if (!f) {
    if (!g.warned) log::error("text: cannot open font " + file + ": " + TTF_GetError());
    g.warned = true;
    return nullptr;
  }
  g.bySize[pixelSize] = f;
  return f;
}

bool provides(char32_t codePoint) {
  auto* f = static_cast<TTF_Font*>(font(16));
  return f && TTF_GlyphIsProvided32(f, Uint32(codePoint));
}

}  // namespace engine::Fonts
