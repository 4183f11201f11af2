/*
 * Turns cairo surfaces into PNG files and supplies shapes and a gradient for drawing them. An
 * image is encoded completely in memory first, so that it can be compared with the existing file
 * before anything is written. The drawing helpers work on the caller's context: one only extends
 * the path, while the others also change its source or line settings.
 */
#include "CairoPng.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ContentTool.h"

namespace content {

std::string pngBytes(cairo_surface_t* surface) {
  std::string bytes;
  // Cairo delivers the PNG in pieces, and its C callback cannot capture, so the string travels
  // through the closure pointer.
  auto sink = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  if (cairo_surface_write_to_png_stream(surface, sink, &bytes) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("PNG encoding failed");
  }
  return bytes;
}

void writePng(cairo_surface_t* surface, const std::filesystem::path& path) {
  writeFileIfChanged(path, pngBytes(surface));
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corner arcs overlap.
  r = std::min(r, std::min(w, h) / 2);
  // Without a new sub-path, cairo would draw a line from the current point to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void yuanSign(cairo_t* cr, double x, double y, double r) {
  // a V on two bars and a stem
  cairo_set_line_width(cr, r * 0.14);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x - r * 0.3, y - r * 0.38);
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x + r * 0.3, y - r * 0.38);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y + r * 0.42);
  cairo_move_to(cr, x - r * 0.26, y + r * 0.06);
  cairo_line_to(cr, x + r * 0.26, y + r * 0.06);
  cairo_move_to(cr, x - r * 0.26, y + r * 0.24);
  cairo_line_to(cr, x + r * 0.26, y + r * 0.24);
  cairo_stroke(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so ours can go.
  cairo_pattern_destroy(p);
}

}  // namespace content
