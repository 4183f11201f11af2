#pragma once
// A label: rich text drawn with the CJK font, aligned in the node's rectangle.
// The rasterised image is kept until something that changes it changes.
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextRaster.h"

namespace engine::ui {

enum class Overflow { Wrap, Overflow };

class Text : public Graphic {
 public:
  Text();
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  float fontSize = 30;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Overflow horizontalOverflow = Overflow::Wrap;
  float lineSpacing = 1;
  bool richText = true;

  // The size the text takes without wrapping (layout groups, fitting), or,
  // with a width, wrapped at that width when the label wraps.
  Vec2 preferredSize(float width = 0) const;
  // Rasterisations so far (tests and benchmarks of the cache).
  unsigned rasterCount() const { return rasterCount_; }

  void draw(UiDrawContext& ctx) override;
  // Brings the cached image up to date now (draw does it too).
  void rebuild();

 private:
  TextParams params() const;
  std::string text_;
  // Layout asks for sizes every frame: the last two answers are kept.
  struct Measured {
    TextParams params;
    Vec2 size;
  };
  mutable Measured measured_[2];
  mutable int measuredNext_ = 0;
  TextParams cachedParams_;
  bool cached_ = false;
  std::shared_ptr<Texture> texture_;
  Vec2 rasterSize_;
  unsigned rasterCount_ = 0;
};

// Reads an alignment name such as "MiddleCenter"; UpperLeft when unknown.
TextAnchor textAnchorFromName(const std::string& name);

}  // namespace engine::ui
