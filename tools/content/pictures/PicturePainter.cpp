/*
 * Picks a theme from the stage number, lets it paint a whole cairo image, lays a pale frame over
 * the border and returns PNG bytes. The stage number alone fixes the theme, its variant and the
 * random seed.
 */
#include "tools/content/pictures/PicturePainter.h"

#include <cairo.h>

#include "tools/content/CairoPng.h"
#include "tools/content/pictures/Themes.h"
#include "tools/content/stages/StageLayout.h"

namespace content {
namespace {

// The order must match the cases in paintPicture(), or the reported name and the painted picture
// disagree. City, the last entry, is reached through the default case.
constexpr const char* kThemes[] = {"village", "seaside", "animal", "garden", "still life", "balloons",
                                   "mountains", "underwater", "pattern", "winter", "space", "city"};
constexpr int kThemeCount = int(sizeof(kThemes) / sizeof(kThemes[0]));

}  // namespace

// The stage must not be negative, as the remainder would then index before the table.
const char* pictureTheme(int stage) { return kThemes[stage % kThemeCount]; }

std::string paintPicture(int stage) {
  using namespace layout;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kImageWidth, kImageHeight);
  cairo_t* cr = cairo_create(surface);
  Rng rng(std::uint64_t(stage) * 1000003 + 17);
  paint::Canvas canvas{cr, double(kImageWidth), double(kImageHeight), rng};
  // Counts full rounds through the themes: stage 26 is theme 2 (animal) with variant 2.
  const int variant = stage / kThemeCount;
  switch (stage % kThemeCount) {
    case 0: themes::village(canvas); break;
    case 1: themes::seaside(canvas); break;
    case 2: themes::animal(canvas, variant); break;
    case 3: themes::garden(canvas); break;
    case 4: themes::stillLife(canvas); break;
    case 5: themes::balloons(canvas); break;
    case 6: themes::mountains(canvas); break;
    case 7: themes::underwater(canvas); break;
    case 8: themes::pattern(canvas, variant); break;
    case 9: themes::winter(canvas); break;
    case 10: themes::space(canvas); break;
    default: themes::city(canvas); break;
  }
  // The thin frame between the image's edge and the picture the pieces cover.
  const double mx = (kImageWidth - kCols * kGrid * kPixelsPerUnit) / 2;
  const double my = (kImageHeight - kRows * kGrid * kPixelsPerUnit) / 2;
  // Even-odd leaves the inner rectangle unpainted; with the default winding rule the two
  // rectangles would fill the whole image. The frame comes last to cover what the theme painted
  // there, and is 5.4 px wide at the sides.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, kImageWidth, kImageHeight);
  cairo_rectangle(cr, mx, my, kImageWidth - 2 * mx, kImageHeight - 2 * my);
  cairo_set_source_rgb(cr, 0.99, 0.96, 0.88);
  cairo_fill(cr);
  // The surface holds its own reference count, so it outlives the context and can still be
  // encoded.
  cairo_destroy(cr);
  std::string png = pngBytes(surface);
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace content
