#pragma once
// RGBA colour with float channels in 0..1, and the HTML forms the game's
// rich text and templates use ("#RGB", "#RRGGBB", "#RRGGBBAA", "white", ...).
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBBAA
  static constexpr Color rgba(std::uint32_t v) {
    return {((v >> 24) & 255) / 255.f, ((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f};
  }
  std::uint8_t r8() const { return channel(r); }
  std::uint8_t g8() const { return channel(g); }
  std::uint8_t b8() const { return channel(b); }
  std::uint8_t a8() const { return channel(a); }

 private:
  static std::uint8_t channel(float v) { return std::uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.f + 0.5f); }
};

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a common colour name. Anything
// else (such as the five-digit "#fffff") answers nothing.
std::optional<Color> parseHtmlColor(std::string_view text);

}  // namespace engine
