#pragma once
// The frame loop. One thread; each frame runs its phases in this order:
//   Input (poll input and SDK messages) -> Http (deliver completions) ->
//   Update (component start/update) -> Routines -> Tweens ->
//   Late (lateUpdate, layout, deferred destroys, scene loads) -> Render.
// Subsystems plug into a phase with a hook.
#include <functional>

namespace engine {

enum class Phase { Input, Messages, Http, Update, Routines, Tweens, Late, Render };

class Engine {
 public:
  using Hook = std::function<void()>;
  // Lower order runs first within a phase. Returns an id for removeHook.
  static int addHook(Phase phase, Hook hook, int order = 0);
  static void removeHook(int id);

  // Simulated time: frames advance time by their delta, without sleeping.
  static void setSimulated(bool simulated);
  // Runs one frame. dt is the simulated delta (ignored in real time).
  static void frame(double dt = 1.0 / 60.0);
  // Runs frames at 60 per simulated second until `seconds` have passed.
  static void advance(double seconds);

  static int targetFrameRate();
  static void setTargetFrameRate(int fps);

  static void requestQuit();
  static bool quitRequested();
  // Sends onApplicationQuit, destroys every node and routine, clears hooks
  // marked as owned by the scene. Leaves hooks in place.
  static void shutdown();
  // Back to a pristine state (tests): nodes, routines, time, quit flag, and
  // whatever the reset hooks put back.
  static void reset();
  // Runs at every reset: a subsystem with engine-wide state (the tweens)
  // registers how to put it back when it first keeps any.
  static void addResetHook(Hook hook);

  // Runs fn at the end of this frame's late phase (or of the next frame when
  // called after it).
  static void atEndOfFrame(Hook fn);
  // Runs fn after `seconds` of game time, in the late phase.
  static void after(double seconds, Hook fn);
};

}  // namespace engine
