#pragma once
// Drawing helpers and PNG output for the generators that draw sprites.
#include <cairo.h>

#include <filesystem>
#include <string>

namespace content {

struct Rgb {
  double r, g, b;
};
// 0xRRGGBB as a colour.
constexpr Rgb hex(unsigned v) { return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0}; }
// Sets the source colour.
inline void rgb(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }
// Sets the source to a top-to-bottom gradient between y0 and y1.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);

// The surface encoded as PNG bytes.
std::string pngBytes(cairo_surface_t* surface);

// Writes the surface as PNG (only when the bytes changed).
void writePng(cairo_surface_t* surface, const std::filesystem::path& path);

// Adds a rounded rectangle to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Strokes a yuan sign centred on (x, y) for a coin of radius r, in the current colour.
void yuanSign(cairo_t* cr, double x, double y, double r);

}  // namespace content
