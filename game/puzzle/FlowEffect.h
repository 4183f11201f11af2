#pragma once
// The sparkle effect over a finished picture (Eff_flow): bright specks that
// rise and swirl out from the picture's edge and fade.
#include <vector>

#include "engine/render/WorldRenderer.h"

class FlowEffect : public engine::WorldRenderer {
 public:
  int count = 70;
  float seconds = 1.6f;
  engine::Vec2 area{62, 68};  // the picture's size (world units), centred on the node

  void Play();
  bool playing() const { return !particles_.empty(); }
  void update() override;
  void draw(engine::DrawList& out) const override;

 private:
  struct Particle {
    engine::Vec2 p, v;
    float age = 0, life = 1, size = 1;
    engine::Color c;
  };
  std::vector<Particle> particles_;
  unsigned seed_ = 12345;
};
