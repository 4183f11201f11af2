// The digit sprite sheets of the money and counter displays: ten digits in
// one row per sheet, in three red-and-gold looks.
#include <cairo.h>
#include <nlohmann/json.hpp>

#include <string>

#include "CairoPng.h"
#include "Generators.h"

namespace content {
namespace {

struct DigitLook {
  const char* path;
  int cellW, cellH;
  double fontSize;
  Rgb top, middle, bottom;  // fill gradient
  Rgb outline;
  double outlineWidth;
  bool shadow;
};

void setRgb(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void drawSheet(const ContentContext& ctx, const DigitLook& look) {
  const int width = look.cellW * 10;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, look.cellH);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, look.fontSize);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  // One baseline for every digit, so that a number lines up.
  cairo_text_extents_t zero;
  cairo_text_extents(cr, "0", &zero);
  const double baseline = (look.cellH - zero.height) / 2.0 - zero.y_bearing;

  nlohmann::json sprites = nlohmann::json::array();
  for (int d = 0; d < 10; ++d) {
    const std::string digit(1, static_cast<char>('0' + d));
    cairo_text_extents_t ext;
    cairo_text_extents(cr, digit.c_str(), &ext);
    const double x0 = d * look.cellW;
    const double x = x0 + (look.cellW - ext.width) / 2.0 - ext.x_bearing;

    if (look.shadow) {
      cairo_move_to(cr, x + 1.0, baseline + 2.0);
      cairo_text_path(cr, digit.c_str());
      setRgb(cr, look.outline, 0.45);
      cairo_set_line_width(cr, look.outlineWidth * 2.0);
      cairo_stroke_preserve(cr);
      cairo_fill(cr);
    }
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, digit.c_str());
    setRgb(cr, look.outline);
    cairo_set_line_width(cr, look.outlineWidth * 2.0);  // half of the stroke hides under the fill
    cairo_stroke_preserve(cr);
    cairo_pattern_t* fill =
        cairo_pattern_create_linear(0, baseline + zero.y_bearing, 0, baseline);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, look.top.r, look.top.g, look.top.b);
    cairo_pattern_add_color_stop_rgb(fill, 0.5, look.middle.r, look.middle.g, look.middle.b);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, look.bottom.r, look.bottom.g, look.bottom.b);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);

    sprites.push_back({{"name", digit},
                       {"rect", {d * look.cellW, 0, look.cellW, look.cellH}},
                       {"pivot", {0.5, 0.5}},
                       {"ppu", 100}});
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  writePng(surface, ctx.output(look.path, ".png"));
  cairo_surface_destroy(surface);
  writeFileIfChanged(ctx.output(look.path, ".sheet.json"),
                     nlohmann::json{{"sprites", sprites}}.dump(1) + "\n");
}

}  // namespace

void GenerateDigitSheets(const ContentContext& ctx) {
  const DigitLook looks[] = {
      // balance of the top bar: bright gold on a deep red rim
      {"Sprite/TXNum", 30, 42, 38, hex(0xFFF6C2), hex(0xFFCB2E), hex(0xE08A00), hex(0x8E1414), 2.5,
       false},
      // reward and daily digits of the game panel: festive red with a pale gold rim
      {"Sprite/SZNun", 26, 36, 32, hex(0xFF7B5C), hex(0xF0302A), hex(0xB80E14), hex(0xFFE49A), 2.5,
       false},
      // task sentence and progress: orange gold with a soft shadow
      {"Sprite/SZNun2", 22, 30, 27, hex(0xFFE88A), hex(0xFFB830), hex(0xF07A10), hex(0x9E2A12), 2.0,
       true},
  };
  for (const DigitLook& look : looks) drawSheet(ctx, look);
}

}  // namespace content
