#pragma once
// The game's font: the system CJK font (WenQuanYi Micro Hei) found through
// fontconfig, opened with SDL2_ttf once per pixel size.
#include <string>

namespace engine::Fonts {

// The font file in use; empty when none could be found (texts then draw
// nothing and a line is logged once).
const std::string& fontFile();
void setFontFile(std::string file);
// The TTF_Font* for a pixel size (1..512), cached; nullptr without a font.
void* font(int pixelSize);
// Whether the font has a glyph for the code point (false without a font).
bool provides(char32_t codePoint);
// Closes every open size and SDL_ttf itself (the next font() opens them again).
void closeAll();

}  // namespace engine::Fonts
