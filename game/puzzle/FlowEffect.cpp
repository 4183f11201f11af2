/*
 * Simulates and draws a burst of specks around the picture's border. Play replaces the specks with
 * a new set, update moves and ages them and drops the expired ones, and draw fades and shrinks
 * them by age.
 */
#include "game/puzzle/FlowEffect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace {
// A linear congruential step that relies on unsigned wrap-around; the upper 24 bits fit a float
// exactly, giving 0 up to but not including 1.
float rnd(unsigned& s) {
  s = s * 1664525u + 1013904223u;
  return float(s >> 8) / float(1u << 24);
}
}  // namespace

void FlowEffect::Play() {
  particles_.clear();
  const engine::Color palette[] = {{1, 0.95f, 0.6f, 1}, {1, 1, 1, 1}, {1, 0.8f, 0.4f, 1}, {0.8f, 0.95f, 1, 1}};
  for (int i = 0; i < count; ++i) {
    Particle q;
    // Start on the picture's border, drift outwards and up.
    const float t = rnd(seed_) * 4;
    const float hx = area.x / 2, hy = area.y / 2;
    if (t < 1) q.p = {-hx + t * area.x, -hy};
    else if (t < 2) q.p = {hx, -hy + (t - 1) * area.y};
    else if (t < 3) q.p = {hx - (t - 2) * area.x, hy};
    else q.p = {-hx, hy - (t - 3) * area.y};
    const float len = std::sqrt(q.p.x * q.p.x + q.p.y * q.p.y) + 1e-3f;
    const float speed = 4 + rnd(seed_) * 10;
    q.v = {q.p.x / len * speed, q.p.y / len * speed + 6};
    q.life = seconds * (0.5f + rnd(seed_) * 0.5f);
    q.size = 0.5f + rnd(seed_) * 1.1f;
    q.c = palette[i % 4];
    particles_.push_back(q);
  }
}

void FlowEffect::update() {
  const float dt = engine::Time::deltaTime();
  for (auto& q : particles_) {
    q.age += dt;
    q.p = q.p + q.v * dt;
    q.v = {q.v.x * 0.98f, q.v.y * 0.98f - 2 * dt};
  }
  std::erase_if(particles_, [](const Particle& q) { return q.age >= q.life; });
}

void FlowEffect::draw(engine::DrawList& out) const {
  if (particles_.empty()) return;
  out.setKey(sortKey());
  out.setClip(std::nullopt);
  for (const auto& q : particles_) {
    // Opacity climbs to full at a fifth of the life, then falls to zero: k = 0.6 gives 0.5.
    const float k = q.age / q.life;
    engine::Color c = q.c;
    c.a = k < 0.2f ? k / 0.2f : 1 - (k - 0.2f) / 0.8f;
    const float s = q.size * (1 - 0.5f * k);
    // A four-pointed sparkle: a diamond drawn as a quad.
    const engine::Vec2 corners[4] = {toScreen({q.p.x, q.p.y + s}), toScreen({q.p.x + s * 0.6f, q.p.y}),
                                     toScreen({q.p.x, q.p.y - s}), toScreen({q.p.x - s * 0.6f, q.p.y})};
    out.quad(nullptr, corners, {0, 0}, {1, 1}, c);
  }
}
