// Art of the task page, in the game's red and gold: the page header with
// its title, the card of a task row, the red packet beside each reward, the
// condition strip's card and the row button in its three looks (locked,
// running, claimable). Drawn from shapes and the CJK font.
#include <cairo.h>

#include <cmath>
#include <string>

#include "tools/content/CairoPng.h"
#include "tools/content/Generators.h"

namespace content {
namespace {


void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  verticalGradient(cr, y0, y1, top, bottom);
  cairo_fill(cr);
}

void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, int spread) {
  for (int k = spread; k >= 1; --k) {
    roundedRect(cr, x - k, y - k + spread * 0.5, w + 2 * k, h + 2 * k, r + k);
    cairo_set_source_rgba(cr, 0.45, 0.15, 0.05, 0.16 / spread);
    cairo_fill(cr);
  }
}

// Bold centred text with an outline under it.
void label(cairo_t* cr, const std::string& s, double size, double cx, double cy, Rgb fill, Rgb outline, double width) {
  cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, s.c_str());
  if (width > 0) {
    cairo_set_source_rgb(cr, outline.r, outline.g, outline.b);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
  }
  cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
  cairo_fill(cr);
}

struct Surface {
  cairo_surface_t* s;
  cairo_t* cr;
  Surface(int w, int h) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(s)) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  }
  ~Surface() {
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
  void save(const ContentContext& ctx, const char* path) {
    cairo_surface_flush(s);
    writePng(s, ctx.output(path, ".png"));
  }
};

const Rgb kRedTop = hex(0xFF6A45), kRed = hex(0xE8281E), kRedDeep = hex(0xA8120F);
const Rgb kGoldLight = hex(0xFFF3B8), kGold = hex(0xFFC93C), kGoldDeep = hex(0xD98A0B);
const Rgb kCream = hex(0xFFFBF2), kCreamDeep = hex(0xFFEFD6);

// A pill button 180 x 76 with its word; `lit` adds the gold rim and a shine.
void button(const ContentContext& ctx, const char* path, const std::string& word, Rgb top, Rgb bottom, Rgb deep,
            Rgb ink, Rgb inkOutline, bool lit) {
  Surface b(180, 76);
  cairo_t* cr = b.cr;
  roundedRect(cr, 4, 8, 172, 64, 32);  // the pressed-in base
  cairo_set_source_rgb(cr, deep.r, deep.g, deep.b);
  cairo_fill(cr);
  roundedRect(cr, 4, 3, 172, 62, 31);
  fillVertical(cr, 3, 65, top, bottom);
  if (lit) {
    roundedRect(cr, 5.5, 4.5, 169, 59, 29.5);
    cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  roundedRect(cr, 18, 8, 144, 20, 10);  // the shine along the top
  cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
  cairo_fill(cr);
  label(cr, word, 30, 90, 35, ink, inkOutline, 3);
  b.save(ctx, path);
}

// A red packet 76 x 88 with a gold clasp.
void packet(const ContentContext& ctx) {
  Surface p(76, 88);
  cairo_t* cr = p.cr;
  roundedRect(cr, 6, 6, 64, 78, 10);
  fillVertical(cr, 6, 84, kRedTop, kRed);
  cairo_move_to(cr, 6, 28);
  cairo_curve_to(cr, 20, 46, 56, 46, 70, 28);
  cairo_line_to(cr, 70, 16);
  cairo_arc(cr, 60, 16, 10, 0, -M_PI / 2);
  cairo_line_to(cr, 16, 6);
  cairo_arc_negative(cr, 16, 16, 10, -M_PI / 2, M_PI);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, kRedDeep.r, kRedDeep.g, kRedDeep.b);
  cairo_fill(cr);
  cairo_arc(cr, 38, 40, 11, 0, 2 * M_PI);
  fillVertical(cr, 29, 51, kGoldLight, kGold);
  label(p.cr, "¥", 14, 38, 40, kRedDeep, kRedDeep, 0);
  p.save(ctx, "Sprite/Task/Packet");
}

// A card of w x h with its shadow inside a sprite of the same size.
void card(const ContentContext& ctx, const char* path, int w, int h, bool goldEdge) {
  Surface c(w, h);
  cairo_t* cr = c.cr;
  const double x = 8, y = 6, cw = w - 16, ch = h - 16, r = 22;
  softShadow(cr, x, y, cw, ch, r, 6);
  roundedRect(cr, x, y, cw, ch, r);
  fillVertical(cr, y, y + ch, kCream, kCreamDeep);
  roundedRect(cr, x + 1.5, y + 1.5, cw - 3, ch - 3, r - 1.5);
  cairo_set_source_rgba(cr, goldEdge ? kGold.r : 1, goldEdge ? kGold.g : 0.85, goldEdge ? kGold.b : 0.7, 0.9);
  cairo_set_line_width(cr, goldEdge ? 3 : 2);
  cairo_stroke(cr);
  c.save(ctx, path);
}

// The page header 750 x 280: a red band with light rays that runs on under
// the top bar, and the gold title with coins below the bar. A tall screen's
// header is `extra` pixels taller at the top, where its top bar sits lower.
void header(const ContentContext& ctx, const char* path, int extra) {
  const int w = 750, h = 280 + extra;
  Surface s(w, h);
  cairo_t* cr = s.cr;
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, 0);
  cairo_line_to(cr, w, h - 40);
  cairo_curve_to(cr, w * 0.7, h, w * 0.3, h, 0, h - 40);
  cairo_close_path(cr);
  fillVertical(cr, 0, h, kRedTop, kRed);
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, 180 + extra);
  for (int i = 0; i < 16; ++i) {  // soft light rays behind the title
    cairo_rotate(cr, M_PI / 8);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 420, -40);
    cairo_line_to(cr, 420, 40);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.07);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  const double coins[][3] = {{110, 176, 26}, {180, 226, 16}, {640, 176, 26}, {570, 226, 16}};
  for (const auto& c : coins) {
    const double y = c[1] + extra;
    cairo_arc(cr, c[0], y + 3, c[2], 0, 2 * M_PI);
    cairo_set_source_rgb(cr, kGoldDeep.r, kGoldDeep.g, kGoldDeep.b);
    cairo_fill(cr);
    cairo_arc(cr, c[0], y, c[2], 0, 2 * M_PI);
    fillVertical(cr, y - c[2], y + c[2], kGoldLight, kGold);
    label(cr, "¥", c[2], c[0], y, kGoldDeep, kGoldDeep, 0);
  }
  label(cr, "任务中心", 58, w / 2.0, 180 + extra, kGoldLight, kRedDeep, 8);
  s.save(ctx, path);
}

}  // namespace

void GenerateTaskArt(const ContentContext& ctx) {
  header(ctx, "Sprite/Task/Header", 0);
  header(ctx, "Sprite/Task/HeaderTall", 80);
  packet(ctx);
  card(ctx, "Sprite/Task/RowBg", 706, 176, false);
  card(ctx, "Sprite/Task/StripBg", 706, 196, true);
  button(ctx, "Sprite/Task/BtnLocked", "未解锁", hex(0xE4DCD4), hex(0xC9BEB4), hex(0xA2968C), hex(0xFFFFFF),
         hex(0x968A80), false);
  button(ctx, "Sprite/Task/BtnGo", "去完成", hex(0xFFB347), hex(0xFF8A1E), hex(0xC85F08), hex(0xFFFFFF),
         hex(0xC2570A), false);
  button(ctx, "Sprite/Task/BtnClaim", "领取", kRedTop, kRed, kRedDeep, kGoldLight, kRedDeep, true);
}

}  // namespace content
