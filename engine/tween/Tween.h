#pragma once
// Tweens: animated moves and scales of nodes over game time, driven by the
// tween phase of the frame loop.
//
//   Tween::localMove(shape, {0, 0, 0}, 0.2f);                    // out-quad by default
//   Tween::moveX(banner, -80, 6).setEase(Ease::Linear).onComplete([=] { hide(); });
//   Sequence::create()
//       .append(Tween::move(hand, end, 0.8f))
//       .insert(0.8f, Tween::move(hand, end, 0.5f))
//       .setLoops(-1);                                            // restart, without end
//
// A tween starts when it is made: the first frame after it moves it by that
// frame's delta, so a 1 s tween made before `advance(1)` ends in its 60th
// frame. Start values are read when the delay has passed. A tween whose node
// is destroyed ends silently (no completion callback). Handles are cheap
// copies; an empty handle ignores every call.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Node;

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenBody;
}

class Tween {
 public:
  Tween() = default;

  // World position.
  static Tween move(Node* node, Vec3 to, float duration);
  static Tween moveX(Node* node, float to, float duration);
  static Tween moveY(Node* node, float to, float duration);
  // Local position.
  static Tween localMove(Node* node, Vec3 to, float duration);
  static Tween localMoveX(Node* node, float to, float duration);
  static Tween localMoveY(Node* node, float to, float duration);
  // Local scale, whole or per axis.
  static Tween scale(Node* node, Vec3 to, float duration);
  static Tween scale(Node* node, float uniform, float duration);
  static Tween scaleX(Node* node, float to, float duration);
  static Tween scaleY(Node* node, float to, float duration);
  static Tween scaleZ(Node* node, float to, float duration);
  // Any float: set(value) each frame. With a link node it ends silently
  // when that node is destroyed.
  static Tween value(float from, float to, float duration, std::function<void(float)> set, Node* link = nullptr);

  Tween& setDelay(float seconds);
  Tween& setEase(Ease ease);
  // Total number of loops; -1 repeats without end.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  // Runs once when the last loop ends (not when killed or when its node dies).
  Tween& onComplete(std::function<void()> callback);

  // Stops it where it is; with complete, first jumps to the end and runs
  // the completion callback.
  void kill(bool complete = false);
  // Made and neither finished nor killed.
  bool active() const;
  bool finished() const;  // ended normally
  float duration() const;  // of one loop, without the delay
  float elapsed() const;   // game seconds since it was made, delay included

  explicit operator bool() const { return body_ != nullptr; }

 private:
  friend class Sequence;
  explicit Tween(std::shared_ptr<detail::TweenBody> b) : body_(std::move(b)) {}
  std::shared_ptr<detail::TweenBody> body_;
};

// Tweens on one timeline. Children are placed by append (after the current
// end) or insert (at a time); the sequence drives them, they no longer run
// on their own.
class Sequence {
 public:
  Sequence() = default;
  static Sequence create();

  Sequence& append(Tween tween);
  Sequence& insert(float atTime, Tween tween);
  Sequence& appendInterval(float seconds);
  Sequence& appendCallback(std::function<void()> callback);
  Sequence& insertCallback(float atTime, std::function<void()> callback);

  Sequence& setDelay(float seconds);
  Sequence& setLoops(int loops, LoopType type = LoopType::Restart);
  Sequence& onComplete(std::function<void()> callback);

  void kill(bool complete = false);
  bool active() const;
  bool finished() const;
  float duration() const;  // of one loop
  float elapsed() const;

  explicit operator bool() const { return body_ != nullptr; }

 private:
  explicit Sequence(std::shared_ptr<detail::TweenBody> b) : body_(std::move(b)) {}
  std::shared_ptr<detail::TweenBody> body_;
};

namespace Tweens {
// Running tweens and sequences (children of sequences not counted).
std::size_t count();
// Kills every tween that moves or scales node (with complete: ends them first).
int killTweensOf(Node* node, bool complete = false);
void killAll();
// The tween phase: advances everything by dt seconds (the frame loop calls it).
void tick(float dt);
}  // namespace Tweens

}  // namespace engine
