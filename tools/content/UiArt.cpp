// Art of the screens in the game's red and gold: the loading background and
// title, the dialog card, buttons, the button-label images, the guide hand,
// the level-name ribbon, the red packet, coins and icons. Everything is drawn
// from shapes and the CJK font; 9-sliced sprites get a .sprite.json border.
#include <cairo.h>

#include <cmath>
#include <string>

#include "tools/content/CairoPng.h"
#include "tools/content/Generators.h"
#include "tools/content/Rng.h"

namespace content {
namespace {

// Paints the UI sprites with cairo and writes them as PNG files, some with a JSON border for
// slicing. GenerateUiArt calls one function per picture or group; such a function makes a Surface
// of the sprite's size, paints from back to front with the shared helpers, and saves it under its
// resource path. Shapes end in a fill or stroke that empties cairo's path, which the next shape
// relies on. The picture functions share just the context, palette, font and helpers, so their
// order is free.
constexpr const char* kFont = "WenQuanYi Micro Hei";


constexpr Rgb kDeepRed = hex(0xA50E16), kRed = hex(0xE1251B), kBrightRed = hex(0xFF4A3A);
constexpr Rgb kGold = hex(0xFFD45C), kLightGold = hex(0xFFF1B8), kDarkGold = hex(0xD98A12);
constexpr Rgb kCream = hex(0xFFF8EC), kBrown = hex(0x7A2A0A);

// Owns the image and its drawing context for one sprite. s must stay declared before cr, because
// members are initialised in that order and cr is created from s.
struct Surface {
  cairo_surface_t* s;
  cairo_t* cr;
  // Opaque pictures are written without alpha: less for the game to decode at start.
  Surface(int w, int h, cairo_format_t format = CAIRO_FORMAT_ARGB32)
      : s(cairo_image_surface_create(format, w, h)), cr(cairo_create(s)) {}
  ~Surface() {
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
  void save(const ContentContext& ctx, const std::string& path) const { writePng(s, ctx.output(path, ".png")); }
};

// A 9-slice border (left, bottom, right, top) beside the sprite.
void writeBorder(const ContentContext& ctx, const std::string& path, int l, int b, int r, int t) {
  // The order in the file is left, bottom, right, top; the dialog card, for example, gets
  // {"border":[70,70,70,126]}.
  writeFileIfChanged(ctx.output(path, ".sprite.json"),
                     "{\"border\":[" + std::to_string(l) + "," + std::to_string(b) + "," + std::to_string(r) + "," +
                         std::to_string(t) + "]}\n");
}

// A soft shadow under a rounded box: stacked translucent outlines.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha) {
  // The boxes shrink from the widest to one pixel of growth, and their overlap makes the shadow
  // densest next to the shape. With spread 6 and alpha 0.35 a layer has alpha 0.058, and six of
  // them add up to about 0.30. The shift of spread * 0.5 lowers the shadow by 3, so it reaches 3
  // above the box and 9 below.
  for (int k = int(spread); k >= 1; --k) {
    roundedRect(cr, x - k, y - k + spread * 0.5, w + 2 * k, h + 2 * k, r + k);
    cairo_set_source_rgba(cr, 0.25, 0.02, 0.0, alpha / spread);
    cairo_fill(cr);
  }
}

// A four-pointed star. Both control points of an edge sit at 0.12 r from the centre, which pulls
// the edge inwards and leaves thin tips at distance r.
void sparkle(cairo_t* cr, double x, double y, double r, double alpha) {
  cairo_move_to(cr, x, y - r);
  cairo_curve_to(cr, x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x + r, y);
  cairo_curve_to(cr, x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x, y + r);
  cairo_curve_to(cr, x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x - r, y);
  cairo_curve_to(cr, x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x, y - r);
  cairo_close_path(cr);
  rgb(cr, kLightGold, alpha);
  cairo_fill(cr);
}

// The dark disc, lowered by 0.12 r, shows as the coin's thickness, so a coin reaches 1.12 r below
// its centre. The path must be empty on entry, or cairo_arc would join the old point to the disc
// with a line.
void coin(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y + r * 0.12, r, 0, 2 * M_PI);
  rgb(cr, kDarkGold);
  cairo_fill(cr);
  // The inner circle lies up and to the left of the centre, which puts the highlight there.
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, r * 0.1, x, y, r);
  cairo_pattern_add_color_stop_rgb(g, 0, kLightGold.r, kLightGold.g, kLightGold.b);
  cairo_pattern_add_color_stop_rgb(g, 1, kGold.r, kGold.g, kGold.b);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_arc(cr, x, y, r * 0.72, 0, 2 * M_PI);
  cairo_set_line_width(cr, r * 0.1);
  rgb(cr, kDarkGold, 0.8);
  cairo_stroke(cr);
  yuanSign(cr, x, y, r);
}

// A red envelope standing up, its flap with the gold clasp.
void redPacket(cairo_t* cr, double x, double y, double w, double h) {
  softShadow(cr, x, y, w, h, w * 0.12, 6, 0.35);
  roundedRect(cr, x, y, w, h, w * 0.12);
  verticalGradient(cr, y, y + h, kBrightRed, kDeepRed);
  cairo_fill(cr);
  // The flap follows the envelope's top edge with the same corner radius, 0.12 w. Its right corner
  // is drawn from angle 0 back to -90 degrees and the left from -90 to -180, hence the negative
  // arcs.
  cairo_move_to(cr, x, y + h * 0.3);
  cairo_curve_to(cr, x + w * 0.3, y + h * 0.46, x + w * 0.7, y + h * 0.46, x + w, y + h * 0.3);
  cairo_line_to(cr, x + w, y + w * 0.12);
  cairo_arc_negative(cr, x + w - w * 0.12, y + w * 0.12, w * 0.12, 0, -M_PI / 2);
  cairo_line_to(cr, x + w * 0.12, y);
  cairo_arc_negative(cr, x + w * 0.12, y + w * 0.12, w * 0.12, -M_PI / 2, -M_PI);
  cairo_close_path(cr);
  verticalGradient(cr, y, y + h * 0.45, hex(0xFF6A4A), kRed);
  cairo_fill(cr);
  // The flap's curve has its lowest point halfway across, at (0.3 + 3 * 0.46 + 3 * 0.46 + 0.3) / 8
  // = 0.42 of the height, so the clasp is centred on the flap's edge. Change the curve and this
  // factor together.
  coin(cr, x + w / 2, y + h * 0.42, w * 0.2);
}

// Text with a heavy outline and a drop shadow: the look of game titles.
void outlinedText(cairo_t* cr, const std::string& text, double size, double cx, double baseline, Rgb top, Rgb bottom,
                  Rgb outline, double outlineWidth) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Centres the visible ink, not the advance width. With width 100, bearing 4 and cx 320, x is 266
  // and the ink runs from 270 to 370.
  const double x = cx - e.width / 2 - e.x_bearing;
  // Round joins keep the wide outline from growing spikes at sharp glyph corners.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // shadow
  cairo_new_path(cr);
  cairo_move_to(cr, x, baseline + size * 0.07);
  cairo_text_path(cr, text.c_str());
  cairo_set_line_width(cr, outlineWidth * 2);
  cairo_set_source_rgba(cr, 0.2, 0.0, 0.0, 0.35);
  cairo_stroke(cr);
  // outline, then the face with a gradient and a thin stroke that fattens it
  cairo_new_path(cr);
  cairo_move_to(cr, x, baseline);
  cairo_text_path(cr, text.c_str());
  // A stroke is centred on the glyph's edge, so half its width falls inside and is covered by the
  // face later. Doubling it leaves outlineWidth outside.
  cairo_set_line_width(cr, outlineWidth * 2);
  rgb(cr, outline);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - size * 0.85, 0, baseline);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  // This stroke adds half its width to the face: at size 104 it is 3.64 wide, so 1.82 of a 9 pixel
  // outline is covered and about 7.2 stays visible.
  cairo_set_line_width(cr, size * 0.035);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
}

// Nothing is drawn here; the tiny surface exists because cairo measures text through a context.
// Font, weight and size handling must match outlinedText, or the label images sized from this
// would no longer fit their text.
double textWidth(const std::string& text, double size) {
  Surface probe(8, 8);
  cairo_select_font_face(probe.cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(probe.cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(probe.cr, text.c_str(), &e);
  return e.width;
}

void loadingBackground(const ContentContext& ctx) {
  const int w = 750, h = 1334;
  Surface p(w, h, CAIRO_FORMAT_RGB24);
  cairo_t* cr = p.cr;
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h * 0.36, 40, w / 2.0, h * 0.45, h * 0.75);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.42, 0.26);
  cairo_pattern_add_color_stop_rgb(g, 0.45, kRed.r, kRed.g, kRed.b);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.5, 0.02, 0.05);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // sunburst behind the title
  const double cx = w / 2.0, cy = h * 0.36;
  // The 24 rays start 15 degrees apart and are 7.5 degrees wide, so gaps and rays are equal. They
  // run to 1100, but their colour has faded to nothing at 700, so their outer ends don't show.
  for (int i = 0; i < 24; ++i) {
    const double a0 = i * M_PI / 12, a1 = a0 + M_PI / 24;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a0) * 1100, cy + std::sin(a0) * 1100);
    cairo_line_to(cr, cx + std::cos(a1) * 1100, cy + std::sin(a1) * 1100);
    cairo_close_path(cr);
    cairo_pattern_t* ray = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 700);
    cairo_pattern_add_color_stop_rgba(ray, 0, 1, 0.85, 0.45, 0.22);
    cairo_pattern_add_color_stop_rgba(ray, 1, 1, 0.85, 0.45, 0);
    cairo_set_source(cr, ray);
    cairo_fill(cr);
    cairo_pattern_destroy(ray);
  }
  // Positions, coin sizes and the sparkles below draw from this one generator, so adding or
  // removing a call changes the values the later ones get.
  Rng rng(11);
  // falling coins and red packets, kept off the title and off the band of the
  // progress bar, its texts and the login button
  for (int i = 0; i < 16; ++i) {
    double x = rng.range(30, w - 30), y = rng.range(60, h - 60);
    // Pushes a piece out of the title's column by 250 to its own side: x = 300 becomes 50 and is
    // kept, while x = 200 becomes -50 and is dropped by the next test. The 16 passes are therefore
    // an upper limit, not the number of pieces drawn.
    if (std::abs(x - cx) < 250 && y > 260 && y < 1150) x = x < cx ? x - 250 : x + 250;
    if (x < 30 || x > w - 30) continue;
    if (y > 930 && y < 1300) continue;
    // redPacket takes a top left corner and coin a centre, so half of 60 x 76 is subtracted to
    // centre the packet on the same point.
    if (i % 3 == 0) redPacket(cr, x - 30, y - 38, 60, 76);
    else coin(cr, x, y, rng.range(16, 30));
  }
  for (int i = 0; i < 40; ++i) sparkle(cr, rng.range(0, w), rng.range(0, h), rng.range(4, 12), rng.range(0.3, 0.8));
  // a warm floor glow where the progress bar sits
  cairo_pattern_t* floor = cairo_pattern_create_linear(0, h * 0.7, 0, h);
  // The gradient extends its first, fully transparent stop upwards, so painting the whole picture
  // leaves the upper 70 percent as it was and darkens the rest towards the bottom.
  cairo_pattern_add_color_stop_rgba(floor, 0, 0.35, 0.0, 0.02, 0);
  cairo_pattern_add_color_stop_rgba(floor, 1, 0.35, 0.0, 0.02, 0.55);
  cairo_set_source(cr, floor);
  cairo_paint(cr);
  cairo_pattern_destroy(floor);
  p.save(ctx, "Sprite/UI/LoadingBg");
}

void title(const ContentContext& ctx) {
  const int w = 640, h = 330;
  Surface p(w, h);
  cairo_t* cr = p.cr;
  redPacket(cr, 36, 40, 110, 140);
  // Mirrors the left packet: it spans 494 to 604, which leaves the same 36 pixels at the edge.
  redPacket(cr, w - 146, 40, 110, 140);
  outlinedText(cr, "拼图赚红包", 104, w / 2.0, 170, kLightGold, kGold, kBrown, 9);
  // the subtitle on a ribbon
  roundedRect(cr, 140, 214, w - 280, 70, 35);
  verticalGradient(cr, 214, 284, kGold, kDarkGold);
  cairo_fill(cr);
  // The red pill is 6 pixels smaller on each side than the gold one under it, which leaves the
  // ribbon's rim.
  roundedRect(cr, 146, 220, w - 292, 58, 29);
  verticalGradient(cr, 220, 278, kBrightRed, kDeepRed);
  cairo_fill(cr);
  outlinedText(cr, "过关领红包 · 轻松提现", 38, w / 2.0, 263, hex(0xFFFFFF), kLightGold, kDeepRed, 2);
  const double sparkles[][3] = {{110, 30, 14}, {530, 26, 12}, {600, 200, 10}, {40, 210, 9}};
  for (const auto& s : sparkles) sparkle(cr, s[0], s[1], s[2], 0.95);
  p.save(ctx, "Sprite/UI/Title");
}

// The dialog card: a gold rim, a red header band for the title, a cream body.
void dialogCard(const ContentContext& ctx) {
  // The band ends at y = 118 and the top slice at 126, so stretching the card affects just the
  // plain body under the band.
  const int w = 240, h = 320, m = 14, header = 118;
  Surface p(w, h);
  cairo_t* cr = p.cr;
  softShadow(cr, m, m, w - 2 * m, h - 2 * m, 40, 12, 0.5);
  roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 40);
  verticalGradient(cr, m, h - m, kLightGold, kDarkGold);
  cairo_fill(cr);
  roundedRect(cr, m + 7, m + 7, w - 2 * m - 14, h - 2 * m - 14, 34);
  rgb(cr, kCream);
  cairo_fill(cr);
  // header band (inside the top slice, so it keeps its height)
  cairo_save(cr);
  roundedRect(cr, m + 7, m + 7, w - 2 * m - 14, h - 2 * m - 14, 34);
  // The clip gives the square band the card's rounded top corners. A cairo clip can only shrink,
  // so the save and restore around it are what lift it again.
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w, header);
  verticalGradient(cr, 0, header, kBrightRed, kRed);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, header - 6, w, 6);
  rgb(cr, kGold);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, m + 7, w, 18);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
  cairo_fill(cr);
  cairo_restore(cr);
  p.save(ctx, "Sprite/UI/DialogCard");
  writeBorder(ctx, "Sprite/UI/DialogCard", 70, 70, 70, header + 8);
}

// A pill button with a darker lip below and a glossy top.
void pillButton(const ContentContext& ctx, const std::string& path, Rgb top, Rgb bottom, Rgb lip) {
  // The face spans y 6 to 90 and the lip has the same shape 8 pixels lower, so that much of it
  // shows below.
  const int w = 200, h = 104, m = 6;
  Surface p(w, h);
  cairo_t* cr = p.cr;
  softShadow(cr, m, m + 4, w - 2 * m, h - 2 * m - 8, 44, 5, 0.35);
  roundedRect(cr, m, m + 8, w - 2 * m, h - 2 * m - 8, 44);
  rgb(cr, lip);
  cairo_fill(cr);
  roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 8, 44);
  verticalGradient(cr, m, h - m - 8, top, bottom);
  cairo_fill(cr);
  roundedRect(cr, m + 14, m + 6, w - 2 * m - 28, 24, 12);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
  p.save(ctx, path);
  // The margin of 6 plus the corner radius of 44 ends at 50, so the side slices hold the round
  // ends whole and the middle stretches.
  writeBorder(ctx, path, 50, 50, 50, 50);
}

// A label image for a dialog's main button: white text with a warm outline.
void buttonLabel(const ContentContext& ctx, const std::string& path, const std::string& text) {
  const double size = 44;
  // Adds 12 pixels on each side of the measured ink, room for the 3 pixel outline; a width of
  // 176.4 gives an image 200 wide.
  const int w = int(textWidth(text, size)) + 24, h = 64;
  Surface p(w, h);
  outlinedText(p.cr, text, size, w / 2.0, 47, hex(0xFFFFFF), hex(0xFFF4D8), hex(0xB3370A), 3);
  p.save(ctx, path);
}

void closeButton(const ContentContext& ctx) {
  const int s = 84;
  Surface p(s, s);
  cairo_t* cr = p.cr;
  cairo_arc(cr, s / 2.0, s / 2.0 + 3, 36, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.3, 0.0, 0.0, 0.35);
  cairo_fill(cr);
  cairo_arc(cr, s / 2.0, s / 2.0, 36, 0, 2 * M_PI);
  // The gradient's ends are the disc's own top and bottom, 42 - 36 and 42 + 36; the red disc does
  // the same with radius 30, leaving a gold ring 6 wide.
  verticalGradient(cr, 6, 78, kLightGold, kDarkGold);
  cairo_fill(cr);
  cairo_arc(cr, s / 2.0, s / 2.0, 30, 0, 2 * M_PI);
  verticalGradient(cr, 12, 72, kBrightRed, kDeepRed);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 7);
  rgb(cr, hex(0xFFFFFF));
  cairo_move_to(cr, 30, 30);
  cairo_line_to(cr, 54, 54);
  // Starts a second subpath, so one stroke draws both bars of the cross without joining them.
  cairo_move_to(cr, 54, 30);
  cairo_line_to(cr, 30, 54);
  cairo_stroke(cr);
  p.save(ctx, "Sprite/UI/Close");
}

// The guide's hand: a white glove pointing up-left with its index finger.
void hand(const ContentContext& ctx) {
  const int s = 150;
  Surface p(s, s);
  cairo_t* cr = p.cr;
  cairo_translate(cr, 78, 80);
  // A negative angle turns counter-clockwise on screen, which tilts the upright finger to the left
  // by about 29 degrees.
  cairo_rotate(cr, -0.5);
  // Builds the path without painting it, so the shadow and the glove get the same silhouette. The
  // path isn't part of the state that cairo_restore brings back, so the thumb stays in it while
  // its extra rotation is undone.
  auto shape = [&] {
    cairo_new_path(cr);
    roundedRect(cr, -14, -70, 28, 80, 14);   // index finger
    roundedRect(cr, -30, -12, 66, 70, 22);   // palm
    roundedRect(cr, 10, -20, 22, 40, 11);    // middle knuckle
    roundedRect(cr, 26, -12, 20, 38, 10);    // ring knuckle
    cairo_save(cr);
    cairo_rotate(cr, -0.7);
    roundedRect(cr, -52, -4, 42, 22, 11);    // thumb
    cairo_restore(cr);
  };
  cairo_save(cr);
  // The offset is applied in the tilted axes: (4, 6) lands about 6.4 to the right and 3.3 down in
  // the picture.
  cairo_translate(cr, 4, 6);
  shape();
  cairo_set_source_rgba(cr, 0.2, 0.05, 0.0, 0.3);
  cairo_fill(cr);
  cairo_restore(cr);
  shape();
  cairo_set_line_width(cr, 9);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  rgb(cr, kBrown);
  // Stroking before filling lets the fill hide the outlines where the parts overlap, so just the
  // outer contour remains, 4.5 pixels thick.
  cairo_stroke_preserve(cr);
  verticalGradient(cr, -70, 60, hex(0xFFFFFF), hex(0xFFE9D2));
  cairo_fill(cr);
  roundedRect(cr, -30, 44, 66, 16, 8);  // cuff
  rgb(cr, kRed);
  cairo_fill(cr);
  p.save(ctx, "Sprite/UI/Hand");
}

// The ribbon under the level name on the victory cover.
void namePlate(const ContentContext& ctx) {
  const int w = 300, h = 120;
  Surface p(w, h);
  cairo_t* cr = p.cr;
  // folded tails
  for (int side = 0; side < 2; ++side) {
    const double x = side ? w - 70 : 0, dir = side ? 1 : -1;
    // Side 0 puts the notch at x = 20 and its inner end at 70; side 1 mirrors this with 280 and
    // 230. The plate painted later spans 40 to 260 and covers the inner ends.
    cairo_move_to(cr, x + (side ? 0 : 70), 34);
    cairo_line_to(cr, x + (side ? 70 : 0), 34);
    cairo_line_to(cr, x + (side ? 50 : 20) + dir * 0, 66);
    cairo_line_to(cr, x + (side ? 70 : 0), 100);
    cairo_line_to(cr, x + (side ? 0 : 70), 100);
    cairo_close_path(cr);
    rgb(cr, kDeepRed);
    cairo_fill(cr);
  }
  softShadow(cr, 40, 14, w - 80, 82, 16, 6, 0.4);
  roundedRect(cr, 40, 14, w - 80, 82, 16);
  verticalGradient(cr, 14, 96, kLightGold, kDarkGold);
  cairo_fill(cr);
  roundedRect(cr, 46, 20, w - 92, 70, 12);
  verticalGradient(cr, 20, 90, kBrightRed, kRed);
  cairo_fill(cr);
  p.save(ctx, "Sprite/UI/NamePlate");
  // 90 pixels at each end hold the whole tail and the plate's rounded corner, so a longer name
  // stretches just the straight middle.
  writeBorder(ctx, "Sprite/UI/NamePlate", 90, 20, 90, 20);
}

void icons(const ContentContext& ctx) {
  {
    Surface p(170, 200);
    redPacket(p.cr, 20, 14, 130, 168);
    p.save(ctx, "Sprite/UI/RedPacket");
  }
  {
    Surface p(96, 96);
    coin(p.cr, 48, 46, 40);
    p.save(ctx, "Sprite/UI/Coin");
  }
  {
    // no network: a wifi fan with a red slash
    Surface p(200, 200);
    cairo_t* cr = p.cr;
    cairo_arc(cr, 100, 100, 92, 0, 2 * M_PI);
    rgb(cr, hex(0xFFEBD6));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 14);
    rgb(cr, hex(0xC9A27A));
    for (double r : {30.0, 58.0, 86.0}) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, 100, 148, r, M_PI * 1.25, M_PI * 1.75);
      cairo_stroke(cr);
    }
    cairo_arc(cr, 100, 148, 9, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, 16);
    rgb(cr, kRed);
    cairo_move_to(cr, 50, 50);
    cairo_line_to(cr, 150, 150);
    cairo_stroke(cr);
    p.save(ctx, "Sprite/UI/NoNet");
  }
  {
    // rays of light behind an amount
    Surface p(420, 420);
    cairo_t* cr = p.cr;
    // The 16 rays collect in one path and are filled together below, so a single gradient serves
    // them all. It reaches zero alpha at radius 210, half the picture, so the edge shows no cut.
    for (int i = 0; i < 16; ++i) {
      const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
      cairo_move_to(cr, 210, 210);
      cairo_line_to(cr, 210 + std::cos(a0) * 210, 210 + std::sin(a0) * 210);
      cairo_line_to(cr, 210 + std::cos(a1) * 210, 210 + std::sin(a1) * 210);
      cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(210, 210, 20, 210, 210, 210);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.3, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    p.save(ctx, "Sprite/UI/Shine");
  }
  {
    // the progress bar's track and fill (9-sliced pills)
    Surface track(120, 48);
    // The inset of 2 leaves room for the rim, whose stroke of 3 reaches 1.5 beyond the pill's
    // edge.
    roundedRect(track.cr, 2, 2, 116, 44, 22);
    cairo_set_source_rgba(track.cr, 0.35, 0.02, 0.03, 0.75);
    cairo_fill(track.cr);
    roundedRect(track.cr, 2, 2, 116, 44, 22);
    cairo_set_line_width(track.cr, 3);
    rgb(track.cr, kGold, 0.9);
    cairo_stroke(track.cr);
    track.save(ctx, "Sprite/UI/BarTrack");
    // 24 is the inset of 2 plus the radius of 22, so the round ends keep their shape when the bar
    // is widened.
    writeBorder(ctx, "Sprite/UI/BarTrack", 24, 22, 24, 22);
    Surface fill(100, 36);
    roundedRect(fill.cr, 0, 0, 100, 36, 18);
    verticalGradient(fill.cr, 0, 36, kLightGold, kDarkGold);
    cairo_fill(fill.cr);
    roundedRect(fill.cr, 10, 5, 80, 9, 4.5);
    cairo_set_source_rgba(fill.cr, 1, 1, 1, 0.5);
    cairo_fill(fill.cr);
    fill.save(ctx, "Sprite/UI/BarFill");
    writeBorder(ctx, "Sprite/UI/BarFill", 18, 17, 18, 17);
  }
}

}  // namespace

// The three pill buttons differ just in their colours: top, bottom and lip.
void GenerateUiArt(const ContentContext& ctx) {
  loadingBackground(ctx);
  title(ctx);
  dialogCard(ctx);
  pillButton(ctx, "Sprite/UI/BtnGold", hex(0xFFE27A), hex(0xFFB020), hex(0xC46A08));
  pillButton(ctx, "Sprite/UI/BtnRed", hex(0xFF6A4A), hex(0xE0231B), hex(0x9A0C10));
  pillButton(ctx, "Sprite/UI/BtnGrey", hex(0xE4DAD0), hex(0xBFB2A6), hex(0x8C8076));
  buttonLabel(ctx, "Sprite/UI/JXGG", "继续过关");
  buttonLabel(ctx, "Sprite/UI/MSTX", "马上提现");
  buttonLabel(ctx, "Sprite/UI/KSGGZQ", "开始过关赚钱");
  closeButton(ctx);
  hand(ctx);
  namePlate(ctx);
  icons(ctx);
}

}  // namespace content
