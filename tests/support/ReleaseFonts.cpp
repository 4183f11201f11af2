// Tests that draw text without a renderer leave the cached font sizes open;
// closing them when the test program ends keeps leak checkers quiet about
// what the game itself releases at exit.
#include <gtest/gtest.h>

#include "engine/render/Font.h"

namespace {
struct ReleaseFonts : ::testing::Environment {
  void TearDown() override { engine::Fonts::closeAll(); }
};
[[maybe_unused]] auto* const kReleaseFonts = ::testing::AddGlobalTestEnvironment(new ReleaseFonts);
}  // namespace
