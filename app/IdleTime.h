#pragma once
// The time of a headless run on simulated time. Frame by frame it is stepped
// at 60 frames a second. Jumping, an idle frame (no input pending) runs up to
// the next moment something is due (engine::Due): the same things happen in
// the same order as frame by frame, in far fewer frames. Idle time after the
// last due moment of a stretch goes with the next frame, whichever it is, and
// answers that come in real time (loopback HTTP) are given real time before
// game time moves on.
class IdleTime {
 public:
  static void setJumping(bool jumping) { jumping_ = jumping; }
  // Patient, game time waits for an answer under way (up to a few seconds
  // of real time) instead of going on without it: a run then repeats frame
  // for frame whatever the machine's load (the simulator's players).
  static void setPatient(bool patient) { patient_ = patient; }
  static bool jumping() { return jumping_; }
  // Runs `seconds` of idle game time; answers the time run.
  static double pass(double seconds);
  // Runs idle game time until the game time `at` (nothing when it is past).
  // Jumping, what is due at `at` itself comes in the next frame, after the
  // input that frame takes.
  static double passUntil(double at);
  // Runs the idle time carried in a frame of its own; answers whether there
  // was any (never frame by frame).
  static bool flush();
  // Runs one idle frame: up to the next due moment (at most kLongest), or
  // 1/60 s frame by frame. Answers the time run.
  static double untilDue();
  // Runs the frame that takes the input injected before it: `frames` times
  // 1/60 s and the idle time that goes with it.
  static void inputFrame(int frames = 1);

  static constexpr double kStep = 1.0 / 60;
  // Nothing is due for long when the game waits for the player; a frame now
  // and then keeps such a wait from being one frame of minutes.
  static constexpr double kLongest = 1.0;

 private:
  static double jump(double most, bool carry);
  static bool answersUnderWay();
  static inline bool jumping_ = true;
  static inline bool patient_ = false;
  static inline double carried_ = 0;  // idle time nothing was due in, for the next frame
};
