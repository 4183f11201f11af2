/*
 * Turns a string into a pixel image in two passes. layOut splits it into styled runs, measures
 * each code point, breaks lines and sums the block size. measureText stops there, while
 * rasteriseText renders each same-style stretch of a line and blends it into the image. Sharing
 * the layout makes the measured size match the drawn one, up to the side limit. Several styles can
 * hold the same font handle, so a style set on it is put back to normal after use.
 */
#include "engine/ui/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/codec/Utf.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

namespace {
struct Glyph {
  char32_t cp;
  // An index stays valid while the styles vector grows; a pointer into it would not.
  int style;  // index into styles
  float advance;
};

struct Line {
  std::vector<Glyph> glyphs;
  float width = 0;
  float ascent = 0, height = 0;
};

struct Styled {
  TTF_Font* font;
  int ttfStyle;
  Color color;
  int pixelSize;
};

bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x3000 && c <= 0x303F);
}

struct Layout {
  std::vector<Styled> styles;
  std::vector<Line> lines;
  Vec2 size;
  bool ok = false;
};

float advanceOf(const Styled& st, char32_t cp) {
  int minx, maxx, miny, maxy, adv = 0;
  // Bold and italic are state on the font handle and can change the advance, so they are set
  // before measuring.
  TTF_SetFontStyle(st.font, st.ttfStyle);
  if (cp > 0xFFFF) cp = 0xFFFD;
  if (TTF_GlyphMetrics32(st.font, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
  TTF_SetFontStyle(st.font, TTF_STYLE_NORMAL);
  return float(adv);
}

// The tallest font on the line decides its height: line skips of 30 and 48 at spacing 1.5 give 72.
// An empty line has no glyph to ask, so the base font gives it height and blank lines keep their
// space.
void finishLine(Line& line, const Layout& lay, const Styled& base, float spacing) {
  float asc = 0, skip = 0;
  if (line.glyphs.empty()) {
    asc = float(TTF_FontAscent(base.font));
    skip = float(TTF_FontLineSkip(base.font));
  }
  for (auto& g : line.glyphs) {
    asc = std::max(asc, float(TTF_FontAscent(lay.styles[g.style].font)));
    skip = std::max(skip, float(TTF_FontLineSkip(lay.styles[g.style].font)));
  }
  line.ascent = asc;
  line.height = skip * spacing;
  line.width = 0;
  for (auto& g : line.glyphs) line.width += g.advance;
}

Layout layOut(const TextParams& p) {
  Layout lay;
  int baseSize = std::max(1, int(std::lround(p.fontSize)));
  auto* baseFont = static_cast<TTF_Font*>(Fonts::font(baseSize));
  // ok stays false here, which rasteriseText takes as nothing to draw.
  if (!baseFont) return lay;
  Styled base{baseFont, TTF_STYLE_NORMAL, Color{p.color.r, p.color.g, p.color.b, 1}, baseSize};
  auto runs = parseRichText(p.text, p.richText);
  std::vector<Line> lines(1);
  for (auto& run : runs) {
    Styled st = base;
    if (run.style.size) {
      st.pixelSize = std::max(1, int(std::lround(*run.style.size)));
      st.font = static_cast<TTF_Font*>(Fonts::font(st.pixelSize));
      // Only the font and size fall back to the base; the run's colour, bold and italic are
      // applied afterwards and still count.
      if (!st.font) st = base;
    }
    if (run.style.color) st.color = *run.style.color;
    st.ttfStyle = (run.style.bold ? TTF_STYLE_BOLD : 0) | (run.style.italic ? TTF_STYLE_ITALIC : 0);
    int si = int(lay.styles.size());
    lay.styles.push_back(st);
    for (char32_t cp : utf::decodeUtf8(run.text)) {
      if (cp == '\n') {
        lines.emplace_back();
        continue;
      }
      if (cp == '\t') cp = ' ';
      Glyph g{cp, si, advanceOf(st, cp)};
      Line& line = lines.back();
      float w = 0;
      for (auto& x : line.glyphs) w += x.advance;
      // A space never triggers a wrap and may hang past the edge. The first glyph of a line always
      // stays, so a width narrower than one character still makes progress.
      if (p.wrapWidth > 0 && !line.glyphs.empty() && w + g.advance > p.wrapWidth + 0.5f && cp != ' ') {
        // Break after the last space or around the last CJK character; a long
        // Latin word with neither breaks where it is.
        size_t brk = 0;
        // Searches backwards for the break. With "ab cd" on the line and "e" overflowing, the
        // space at k = 2 gives brk = 3: "ab" stays once its space is trimmed, and "cd" moves down
        // to be joined by "e". If the new character is CJK, the last glyph matches at once and the
        // whole line stays.
        for (size_t k = line.glyphs.size(); k-- > 0;) {
          char32_t c = line.glyphs[k].cp;
          if (c == ' ' || isCjk(c) || isCjk(cp)) {
            brk = k + 1;
            break;
          }
        }
        if (brk == 0 || brk > line.glyphs.size()) brk = line.glyphs.size();
        Line next;
        next.glyphs.assign(line.glyphs.begin() + brk, line.glyphs.end());
        line.glyphs.resize(brk);
        while (!line.glyphs.empty() && line.glyphs.back().cp == ' ') line.glyphs.pop_back();
        while (!next.glyphs.empty() && next.glyphs.front().cp == ' ') next.glyphs.erase(next.glyphs.begin());
        lines.push_back(std::move(next));
      }
      // The push above may reallocate lines and leave the line reference dangling, so the glyph
      // goes in through lines.back(), which after a wrap is the new line.
      lines.back().glyphs.push_back(g);
    }
  }
  for (auto& l : lines) finishLine(l, lay, base, p.lineSpacing);
  // The last line takes its full height without the extra spacing.
  float w = 0, h = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    w = std::max(w, lines[i].width);
    // Dividing undoes the spacing applied in finishLine: two lines with a skip of 40 at spacing
    // 1.5 give 60 + 40 = 100. The floor of 0.01 avoids dividing by zero.
    h += i + 1 < lines.size() ? lines[i].height : lines[i].height / std::max(p.lineSpacing, 0.01f);
  }
  lay.lines = std::move(lines);
  lay.size = {std::ceil(w), std::ceil(h)};
  lay.ok = true;
  return lay;
}

// Draws white glyphs tinted with c over the image ("over" compositing).
void blend(PixelImage& img, SDL_Surface* glyphs, int dx, int dy, Color c) {
  // This format has its bytes in R, G, B, A order on any endianness, which the indexing below
  // relies on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) return;
  SDL_LockSurface(s);
  const float cr = c.r * 255, cg = c.g * 255, cb = c.b * 255;
  for (int y = 0; y < s->h; ++y) {
    int ty = dy + y;
    // Glyphs can reach outside the image, above all when the layout was cut to the side limit, so
    // rows and columns are clipped.
    if (ty < 0 || ty >= img.height()) continue;
    const auto* src = static_cast<const std::uint8_t*>(s->pixels) + size_t(y) * s->pitch;
    std::uint8_t* dst = img.data() + size_t(ty) * img.pitch();
    for (int x = 0; x < s->w; ++x) {
      int tx = dx + x;
      if (tx < 0 || tx >= img.width()) continue;
      float sa = src[x * 4 + 3] / 255.f * c.a;
      // Skipping empty coverage also keeps oa above zero for the division in mix.
      if (sa <= 0) continue;
      std::uint8_t* d = dst + tx * 4;
      float da = d[3] / 255.f;
      float oa = sa + da * (1 - sa);
      auto mix = [&](float sc, std::uint8_t dc) {
        // Dividing by oa keeps the stored colour free of alpha: on an empty pixel the result is
        // the source colour itself. White at sa 0.5 over opaque black gives 127.5, stored as 127.
        return std::uint8_t(std::clamp((sc * sa + dc * da * (1 - sa)) / oa, 0.f, 255.f));
      };
      d[0] = mix(cr, d[0]);
      d[1] = mix(cg, d[1]);
      d[2] = mix(cb, d[2]);
      d[3] = std::uint8_t(std::clamp(oa * 255.f, 0.f, 255.f));
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
}
}  // namespace

Vec2 measureText(const TextParams& p) {
  if (p.text.empty()) return {0, 0};
  return layOut(p).size;
}

TextRaster rasteriseText(const TextParams& p) {
  TextRaster out;
  if (p.text.empty()) return out;
  Layout lay = layOut(p);
  if (!lay.ok || lay.size.x <= 0 || lay.size.y <= 0) return out;
  // A runaway label (a whole file in one line) is cut rather than made into
  // a texture no renderer takes.
  constexpr float kMaxSide = 4096;
  if (lay.size.x > kMaxSide || lay.size.y > kMaxSide) {
    static bool warned = false;
    if (!warned) log::warning("text: a label of " + std::to_string(int(lay.size.x)) + " x " +
                              std::to_string(int(lay.size.y)) + " px is cut to 4096 px");
    warned = true;
    // Cut before the image is made, so alignment uses the cut width too: a centred line of 5000
    // starts at -452 and loses both ends.
    lay.size = {std::min(lay.size.x, kMaxSide), std::min(lay.size.y, kMaxSide)};
  }
  out.size = lay.size;
  out.lines = int(lay.lines.size());
  out.image = PixelImage(int(lay.size.x), int(lay.size.y));
  float top = 0;
  const int h = horizontalPart(p.alignment);
  for (auto& line : lay.lines) {
    float x = h == 0 ? 0 : h == 1 ? (lay.size.x - line.width) * 0.5f : lay.size.x - line.width;
    size_t i = 0;
    while (i < line.glyphs.size()) {
      // Glyphs of one style share a font and colour, so the stretch from i to j is rendered as a
      // single string.
      size_t j = i;
      std::string seg;
      float segAdvance = 0;
      while (j < line.glyphs.size() && line.glyphs[j].style == line.glyphs[i].style) {
        utf::appendUtf8(line.glyphs[j].cp, seg);
        segAdvance += line.glyphs[j].advance;
        ++j;
      }
      const Styled& st = lay.styles[line.glyphs[i].style];
      TTF_SetFontStyle(st.font, st.ttfStyle);
      SDL_Surface* s = TTF_RenderUTF8_Blended(st.font, seg.c_str(), SDL_Color{255, 255, 255, 255});
      TTF_SetFontStyle(st.font, TTF_STYLE_NORMAL);
      if (s) {
        // Lowers smaller fonts to the shared baseline: a line ascent of 40 and a font ascent of 25
        // put the surface 15 px below the line's top.
        int y = int(std::lround(top + line.ascent - TTF_FontAscent(st.font)));
        blend(out.image, s, int(std::lround(x)), y, st.color);
        SDL_FreeSurface(s);
      }
      // Moves by the advances from the layout, not the surface width, so the line ends where
      // alignment expects, even if rendering failed.
      x += segAdvance;
      i = j;
    }
    top += line.height;
  }
  return out;
}

}  // namespace engine::ui
