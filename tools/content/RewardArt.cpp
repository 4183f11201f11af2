// Art of the reward screens and the bars of the game screen, in red and
// gold: the opened red packet with its light rays, the small flying packet,
// the withdraw button, the goal bubble, the pointing hand, the timed-packet
// icon, the tab icons, the game page's shortcut cards and its word images.
// Everything is drawn from shapes and the CJK font.
#include <cairo.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "tools/content/CairoPng.h"
#include "tools/content/Generators.h"

namespace content {
namespace {


const Rgb kRedTop = hex(0xFF5A3C), kRed = hex(0xE8231B), kRedDeep = hex(0xA30E12);
const Rgb kGoldLight = hex(0xFFF1B0), kGold = hex(0xFFC83A), kGoldDeep = hex(0xD88A0A);
const Rgb kCream = hex(0xFFF8EC), kBrown = hex(0x8A4A1C);

// One sprite being drawn: a transparent surface and its context.
struct Canvas {
  int w, h;
  cairo_surface_t* s;
  cairo_t* cr;
  Canvas(int width, int height) : w(width), h(height) {
    s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  }
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
  void save(const ContentContext& ctx, const std::string& path, const int* border = nullptr) const {
    cairo_surface_flush(s);
    writePng(s, ctx.output(path, ".png"));
    if (border)
      writeFileIfChanged(ctx.output(path, ".sprite.json"),
                         nlohmann::json{{"border", {border[0], border[1], border[2], border[3]}}}.dump() + "\n");
  }
};

// A soft shadow under a rounded box: stacked translucent outlines.
void shadow(cairo_t* cr, double x, double y, double w, double h, double r, int spread, double alpha) {
  for (int k = spread; k >= 1; --k) {
    roundedRect(cr, x - k, y - k + spread * 0.6, w + 2 * k, h + 2 * k, r + k);
    cairo_set_source_rgba(cr, 0.35, 0.08, 0.02, alpha / spread);
    cairo_fill(cr);
  }
}

// A gold coin with a yuan sign.
void coin(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y + r * 0.08, r, 0, 2 * M_PI);
  rgb(cr, kGoldDeep);
  cairo_fill(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  verticalGradient(cr, y - r, y + r, kGoldLight, kGold);
  cairo_fill(cr);
  cairo_arc(cr, x, y, r * 0.78, 0, 2 * M_PI);
  rgb(cr, kGoldDeep, 0.7);
  cairo_set_line_width(cr, r * 0.08);
  cairo_stroke(cr);
  rgb(cr, kGoldDeep);
  yuanSign(cr, x, y, r);
}

// A red envelope standing up, its flap with a gold clasp.
void envelope(cairo_t* cr, double x, double y, double w, double h) {
  const double r = w * 0.12;
  roundedRect(cr, x, y, w, h, r);
  verticalGradient(cr, y, y + h, kRedTop, kRed);
  cairo_fill(cr);
  cairo_move_to(cr, x, y + h * 0.28);
  cairo_curve_to(cr, x + w * 0.2, y + h * 0.5, x + w * 0.8, y + h * 0.5, x + w, y + h * 0.28);
  cairo_line_to(cr, x + w, y + r);
  cairo_arc(cr, x + w - r, y + r, r, 0, -M_PI / 2);
  cairo_line_to(cr, x + r, y);
  cairo_arc_negative(cr, x + r, y + r, r, -M_PI / 2, M_PI);
  cairo_close_path(cr);
  rgb(cr, kRedDeep);
  cairo_fill(cr);
  cairo_arc(cr, x + w / 2, y + h * 0.42, w * 0.16, 0, 2 * M_PI);
  verticalGradient(cr, y + h * 0.3, y + h * 0.55, kGoldLight, kGold);
  cairo_fill(cr);
}

void text(cairo_t* cr, const std::string& s, double size, double cx, double baseline, Rgb fill, Rgb outline,
          double outlineWidth) {
  cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, baseline);
  cairo_text_path(cr, s.c_str());
  if (outlineWidth > 0) {
    rgb(cr, outline);
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_stroke_preserve(cr);
  }
  rgb(cr, fill);
  cairo_fill(cr);
}

// The opened red packet: a tall red card with the curved flap thrown back
// at the top, a gold rim and a coin on the seam.
void openPacket(const ContentContext& ctx) {
  Canvas c(600, 800);
  cairo_t* cr = c.cr;
  shadow(cr, 20, 40, 560, 740, 48, 14, 0.5);
  roundedRect(cr, 20, 40, 560, 740, 48);
  verticalGradient(cr, 40, 780, hex(0xF2392A), hex(0xC8141A));
  cairo_fill(cr);
  // a faint pattern of rings on the body, kept inside the card
  cairo_save(cr);
  roundedRect(cr, 20, 40, 560, 740, 48);
  cairo_clip(cr);
  for (int i = 0; i < 6; ++i) {
    cairo_arc(cr, 300, 900, 200 + i * 70, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 0.8, 0.5, 0.05);
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // the flap
  cairo_move_to(cr, 20, 88);
  cairo_arc(cr, 68, 88, 48, M_PI, -M_PI / 2);
  cairo_line_to(cr, 532, 40);
  cairo_arc(cr, 532, 88, 48, -M_PI / 2, 0);
  cairo_line_to(cr, 580, 250);
  cairo_curve_to(cr, 460, 330, 140, 330, 20, 250);
  cairo_close_path(cr);
  verticalGradient(cr, 40, 320, hex(0xFF6A48), hex(0xE4261E));
  cairo_fill_preserve(cr);
  rgb(cr, kGold);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // gold rim round the card
  roundedRect(cr, 34, 54, 532, 712, 38);
  rgb(cr, kGold, 0.85);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  coin(cr, 300, 300, 54);
  c.save(ctx, "Sprite/Reward/HbOpen");
}

// The backdrop of the red-packet panel, opaque so that it costs one copy: a
// deep wine-red glow with golden light rays behind the packet's top.
void backdrop(const ContentContext& ctx) {
  const int w = 750, h = 1334;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  const double cx = w / 2.0, cy = 360;
  cairo_pattern_t* bg = cairo_pattern_create_radial(cx, cy, 40, cx, cy, 1100);
  cairo_pattern_add_color_stop_rgb(bg, 0, 0.55, 0.10, 0.08);
  cairo_pattern_add_color_stop_rgb(bg, 0.5, 0.30, 0.05, 0.05);
  cairo_pattern_add_color_stop_rgb(bg, 1, 0.14, 0.03, 0.04);
  cairo_set_source(cr, bg);
  cairo_paint(cr);
  cairo_pattern_destroy(bg);
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 520);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.5, 0.55);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.75, 0.3, 0);
  for (int i = 0; i < 18; ++i) {
    const double a = i * M_PI / 9, d = M_PI / 30;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 900 * std::cos(a - d), cy + 900 * std::sin(a - d));
    cairo_line_to(cr, cx + 900 * std::cos(a + d), cy + 900 * std::sin(a + d));
    cairo_close_path(cr);
  }
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  // a scatter of gold sparkles
  const double spots[][3] = {{90, 240, 4}, {660, 200, 5}, {120, 1080, 3}, {640, 1150, 4}, {60, 700, 3},
                             {700, 640, 3}, {210, 120, 3}, {560, 1240, 3}};
  for (const auto& p : spots) {
    cairo_arc(cr, p[0], p[1], p[2], 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 0.85, 0.45, 0.8);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  writePng(s, ctx.output("Sprite/Reward/HbBackdrop", ".png"));
  cairo_surface_destroy(s);
}

// A pill button with a darker lip below and a glossy top, 9-sliced.
void pill(const ContentContext& ctx, const std::string& path, Rgb top, Rgb bottom, Rgb lip) {
  Canvas c(160, 100);
  cairo_t* cr = c.cr;
  roundedRect(cr, 4, 10, 152, 84, 42);
  rgb(cr, lip);
  cairo_fill(cr);
  roundedRect(cr, 4, 4, 152, 82, 41);
  verticalGradient(cr, 4, 86, top, bottom);
  cairo_fill(cr);
  roundedRect(cr, 20, 10, 120, 26, 13);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
  const int border[4] = {48, 40, 48, 40};
  c.save(ctx, path, border);
}

void flyingPacket(const ContentContext& ctx) {
  Canvas c(46, 56);
  envelope(c.cr, 3, 3, 40, 50);
  c.save(ctx, "Sprite/Reward/HbSmall");
}

// The withdraw button of the top bar: a red pill with a gold rim, a coin at
// its left end and room for the balance digits.
void withdrawButton(const ContentContext& ctx) {
  Canvas c(300, 96);
  cairo_t* cr = c.cr;
  shadow(cr, 6, 8, 288, 76, 38, 6, 0.35);
  roundedRect(cr, 6, 8, 288, 76, 38);
  verticalGradient(cr, 8, 84, kRedTop, kRedDeep);
  cairo_fill_preserve(cr);
  rgb(cr, kGold);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  coin(cr, 46, 46, 28);
  // the "withdraw" tag at the right end
  roundedRect(cr, 210, 22, 74, 48, 24);
  verticalGradient(cr, 22, 70, kGoldLight, kGold);
  cairo_fill(cr);
  text(cr, "提现", 26, 247, 56, kRedDeep, kGoldLight, 0);
  c.save(ctx, "Sprite/Reward/TxBtn");
}

// The goal bubble: cream with an orange rim and a pointer on its left,
// towards the withdraw button.
void bubble(const ContentContext& ctx) {
  Canvas c(120, 96);
  cairo_t* cr = c.cr;
  roundedRect(cr, 18, 4, 98, 88, 22);
  cairo_move_to(cr, 20, 36);
  cairo_line_to(cr, 3, 48);
  cairo_line_to(cr, 20, 60);
  cairo_close_path(cr);
  rgb(cr, kCream);
  cairo_fill_preserve(cr);
  rgb(cr, hex(0xF29A3A));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  roundedRect(cr, 20, 6, 94, 84, 20);
  rgb(cr, kCream);
  cairo_fill(cr);
  const int border[4] = {44, 40, 40, 40};
  c.save(ctx, "Sprite/Reward/Bubble", border);
}

// A white hand pointing up with its index finger.
void hand(const ContentContext& ctx) {
  Canvas c(80, 100);
  cairo_t* cr = c.cr;
  auto shape = [cr] {
    roundedRect(cr, 28, 6, 20, 58, 10);       // index finger
    roundedRect(cr, 14, 44, 50, 46, 16);      // palm and folded fingers
    roundedRect(cr, 4, 52, 18, 30, 9);        // thumb
  };
  shape();
  rgb(cr, kBrown);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  shape();
  rgb(cr, hex(0xFFFFFF));
  cairo_fill(cr);
  c.save(ctx, "Sprite/Reward/Hand");
}

// The timed red packet's icon: an envelope with a little clock.
void timedIcon(const ContentContext& ctx) {
  Canvas c(96, 104);
  cairo_t* cr = c.cr;
  envelope(cr, 8, 6, 70, 88);
  cairo_arc(cr, 70, 76, 22, 0, 2 * M_PI);
  rgb(cr, kCream);
  cairo_fill_preserve(cr);
  rgb(cr, kGoldDeep);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_move_to(cr, 70, 76);
  cairo_line_to(cr, 70, 62);
  cairo_move_to(cr, 70, 76);
  cairo_line_to(cr, 80, 80);
  cairo_stroke(cr);
  c.save(ctx, "Sprite/Reward/TimeHbIcon");
}

// Tab icons in two looks: quiet brown, and red and gold when selected.
void tabIcons(const ContentContext& ctx) {
  for (int selected = 0; selected < 2; ++selected) {
    const Rgb ink = selected ? kRed : hex(0xB49A86);
    const Rgb fill = selected ? kGold : hex(0xEFE4DA);
    const std::string look = selected ? "On" : "Off";
    {
      Canvas c(80, 80);  // tasks: a clipboard with ticks
      cairo_t* cr = c.cr;
      roundedRect(cr, 14, 12, 52, 62, 10);
      rgb(cr, fill);
      cairo_fill_preserve(cr);
      rgb(cr, ink);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      roundedRect(cr, 28, 6, 24, 12, 5);
      rgb(cr, ink);
      cairo_fill(cr);
      for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 24, 32 + k * 14);
        cairo_line_to(cr, 29, 37 + k * 14);
        cairo_line_to(cr, 36, 28 + k * 14);
        cairo_move_to(cr, 42, 33 + k * 14);
        cairo_line_to(cr, 56, 33 + k * 14);
      }
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      c.save(ctx, "Sprite/Reward/TabTask" + look);
    }
    {
      Canvas c(80, 80);  // game: a puzzle piece
      cairo_t* cr = c.cr;
      cairo_move_to(cr, 14, 24);
      cairo_line_to(cr, 30, 24);
      cairo_arc(cr, 40, 20, 10, M_PI * 0.8, M_PI * 0.2);
      cairo_line_to(cr, 66, 24);
      cairo_line_to(cr, 66, 40);
      cairo_arc(cr, 70, 50, 10, -M_PI * 0.7, M_PI * 0.7);
      cairo_line_to(cr, 66, 72);
      cairo_line_to(cr, 14, 72);
      cairo_close_path(cr);
      rgb(cr, fill);
      cairo_fill_preserve(cr);
      rgb(cr, ink);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      c.save(ctx, "Sprite/Reward/TabGame" + look);
    }
    {
      Canvas c(80, 80);  // mine: a person with a coin
      cairo_t* cr = c.cr;
      cairo_arc(cr, 40, 26, 14, 0, 2 * M_PI);
      rgb(cr, fill);
      cairo_fill_preserve(cr);
      rgb(cr, ink);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      cairo_move_to(cr, 14, 72);
      cairo_curve_to(cr, 14, 44, 66, 44, 66, 72);
      cairo_close_path(cr);
      rgb(cr, fill);
      cairo_fill_preserve(cr);
      rgb(cr, ink);
      cairo_stroke(cr);
      c.save(ctx, "Sprite/Reward/TabMine" + look);
    }
  }
}

// The cards of the game page's two shortcuts and the restart button.
void shortcuts(const ContentContext& ctx) {
  {
    Canvas c(120, 100);
    cairo_t* cr = c.cr;
    shadow(cr, 6, 6, 108, 84, 24, 5, 0.3);
    roundedRect(cr, 6, 6, 108, 84, 24);
    verticalGradient(cr, 6, 90, hex(0xFFFDF6), hex(0xFFEBC8));
    cairo_fill_preserve(cr);
    rgb(cr, hex(0xF4B24A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const int border[4] = {40, 40, 40, 40};
    c.save(ctx, "Sprite/Reward/Card", border);
  }
  {
    Canvas c(96, 96);  // restart: a round arrow on a gold disc
    cairo_t* cr = c.cr;
    cairo_arc(cr, 48, 50, 42, 0, 2 * M_PI);
    rgb(cr, kGoldDeep);
    cairo_fill(cr);
    cairo_arc(cr, 48, 46, 42, 0, 2 * M_PI);
    verticalGradient(cr, 4, 88, kGoldLight, kGold);
    cairo_fill(cr);
    cairo_arc(cr, 48, 46, 22, -M_PI * 0.3, M_PI * 1.4);
    rgb(cr, kRedDeep);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_move_to(cr, 60, 16);
    cairo_line_to(cr, 76, 30);
    cairo_line_to(cr, 56, 36);
    cairo_close_path(cr);
    cairo_fill(cr);
    c.save(ctx, "Sprite/Reward/Restart");
  }
  {
    Canvas c(72, 72);  // daily withdrawal: a calendar with a coin
    cairo_t* cr = c.cr;
    roundedRect(cr, 6, 12, 60, 54, 10);
    rgb(cr, kCream);
    cairo_fill_preserve(cr);
    rgb(cr, kRed);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, 6, 12, 60, 16, 8);
    cairo_fill(cr);
    coin(cr, 36, 46, 14);
    c.save(ctx, "Sprite/Reward/Daily");
  }
  {
    Canvas c(72, 72);  // task shortcut: a gift box
    cairo_t* cr = c.cr;
    roundedRect(cr, 8, 28, 56, 38, 6);
    verticalGradient(cr, 28, 66, kRedTop, kRed);
    cairo_fill(cr);
    roundedRect(cr, 4, 20, 64, 14, 5);
    rgb(cr, kRedDeep);
    cairo_fill(cr);
    cairo_rectangle(cr, 31, 20, 10, 46);
    rgb(cr, kGold);
    cairo_fill(cr);
    cairo_arc(cr, 28, 16, 8, 0, 2 * M_PI);
    cairo_arc(cr, 44, 16, 8, 0, 2 * M_PI);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    c.save(ctx, "Sprite/Reward/Gift");
  }
}

// Word images of the task sentence ("累计通过 10 关"), in the game panel's
// red with a pale outline.
void words(const ContentContext& ctx) {
  const struct {
    const char* path;
    const char* word;
  } list[] = {{"Sprite/Reward/WordPass", "通过"},       {"Sprite/Reward/WordAllPass", "累计通过"},
              {"Sprite/Reward/WordConPass", "连续通过"}, {"Sprite/Reward/WordVideo", "观看"},
              {"Sprite/Reward/WordAllVideo", "累计观看"}, {"Sprite/Reward/WordLevel", "关"},
              {"Sprite/Reward/WordVideos", "个视频"}};
  for (const auto& w : list) {
    const int chars = int(std::string(w.word).size() / 3);
    Canvas c(chars * 28 + 8, 36);
    text(c.cr, w.word, 26, c.w / 2.0, 27, hex(0x9A3A10), kCream, 0);
    c.save(ctx, w.path);
  }
}

}  // namespace

void GenerateRewardArt(const ContentContext& ctx) {
  openPacket(ctx);
  backdrop(ctx);
  pill(ctx, "Sprite/Reward/BtnGold", kGoldLight, kGold, kGoldDeep);
  pill(ctx, "Sprite/Reward/BtnRed", hex(0xFF7A52), kRed, kRedDeep);
  flyingPacket(ctx);
  withdrawButton(ctx);
  bubble(ctx);
  hand(ctx);
  timedIcon(ctx);
  tabIcons(ctx);
  shortcuts(ctx);
  words(ctx);
}

}  // namespace content
