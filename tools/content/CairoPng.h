#pragma once
// PNG output of cairo surfaces for the generators that draw sprites.
#include <cairo.h>

#include <filesystem>
#include <string>

namespace content {

// The surface encoded as PNG bytes.
std::string pngBytes(cairo_surface_t* surface);

// Writes the surface as PNG (only when the bytes changed).
void writePng(cairo_surface_t* surface, const std::filesystem::path& path);

// Adds a rounded rectangle to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Strokes a yuan sign centred on (x, y) for a coin of radius r, in the current colour.
void yuanSign(cairo_t* cr, double x, double y, double r);

}  // namespace content
