#pragma once
// What a frame draws: textured (or plain) triangles in reference-canvas
// pixels, each command with a sort key. The renderer sorts commands by sorting
// layer, then order, then depth (farther first: a larger z is farther from the
// camera), keeping submission order among equal keys, so a canvas submits its
// widgets in hierarchy order under one key.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Component;

struct Vertex {
  Vec2 position;  // reference-canvas pixels
  Color color;
  Vec2 uv;  // 0..1 of the texture, from its top-left
};

struct ClipRect {
  float x = 0, y = 0, w = 0, h = 0;  // reference-canvas pixels
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  ClipRect intersect(const ClipRect& o) const;
};

// What a command comes from, for capture filters.
enum DrawTag : unsigned { kDrawUntagged = 0, kDrawWorld = 1, kDrawUi = 2 };

struct SortKey {
  int layer = 0;
  int order = 0;
  float depth = 0;
};

class DrawList {
 public:
  struct Command {
    SortKey key;
    Texture* texture = nullptr;  // nullptr: plain colour
    std::uint32_t firstIndex = 0, indexCount = 0;
    std::optional<ClipRect> clip;
    unsigned tag = 0;  // free for filters (e.g. captures of some layers only)
    // The component that drew it (a UI graphic, a world renderer), for tools
    // that ask what is drawn where; nullptr when nobody said.
    const Component* source = nullptr;
    // An upright quad of one colour: the renderer blits it (much faster than
    // triangles on the software renderer).
    bool upright = false;
    ClipRect box;  // its screen rectangle
    Vec2 uvMin, uvMax;
    Color color;
  };

  void clear();
  void setKey(SortKey key) { key_ = key; }
  const SortKey& key() const { return key_; }
  void setClip(std::optional<ClipRect> clip) { clip_ = clip; }
  void setTag(unsigned tag) { tag_ = tag; }
  void setSource(const Component* source) { source_ = source; }
  const std::optional<ClipRect>& clip() const { return clip_; }

  // Triangles (index triples into `vertices`). The texture must outlive the frame.
  void triangles(Texture* texture, const Vertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                 std::size_t indexCount);
  // A quad from its corners in order top-left, top-right, bottom-right, bottom-left.
  void quad(Texture* texture, const Vec2 corners[4], Vec2 uvMin, Vec2 uvMax, Color color);

  const std::vector<Command>& commands() const { return commands_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  // Command indices in draw order.
  std::vector<std::uint32_t> sortedOrder() const;

 private:
  SortKey key_;
  std::optional<ClipRect> clip_;
  unsigned tag_ = kDrawUntagged;
  const Component* source_ = nullptr;
  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
