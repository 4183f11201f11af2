#include "app/IdleTime.h"

#include <algorithm>

#include "engine/core/Due.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"

namespace {
// Loopback answers take well under a millisecond; a few are worth waiting
// for rather than moving game time on without them.
constexpr double kAnswerWait = 0.002;
constexpr double kSlack = 1e-9;
// How long a patient run waits for one answer before game time goes on.
constexpr int kPatientWaits = 2500;  // of kAnswerWait
// passUntil leaves this much (and what is due at its end) to the next frame.
constexpr double kEdge = 1e-6;

}  // namespace

// Real time for the answers under way; answers whether some still are.
bool IdleTime::answersUnderWay() {
  for (int k = 0; k < (patient_ ? kPatientWaits : 1); ++k) {
    if (engine::Http::pendingCount() == 0) return false;
    engine::Http::pollWait(kAnswerWait);
  }
  return engine::Http::pendingCount() > 0;
}

// One frame up to the next due moment, at most `most` seconds on from the
// time carried, answering the time run. With `carry`, when nothing is due
// within `most`, it runs no frame and carries `most` instead (answering it).
double IdleTime::jump(double most, bool carry) {
  const bool waiting = answersUnderWay();
  const double due = engine::Due::next() - (engine::Time::timePrecise() + carried_);
  if (carry && due > most + kSlack && !waiting) {
    carried_ += most;
    return most;
  }
  // While an answer comes in real time, game time goes on at the pace of
  // frame by frame.
  const double step = waiting ? kStep : std::clamp(std::min(due, most), kStep, kLongest);
  engine::Engine::frame(carried_ + step);
  carried_ = 0;
  return step;
}

double IdleTime::pass(double seconds) {
  double run = 0;
  while (run + kSlack < seconds && !engine::Engine::quitRequested()) {
    if (jumping_) {
      run += jump(seconds - run, true);
    } else {
      engine::Engine::frame(kStep);
      run += kStep;
    }
  }
  return run;
}

double IdleTime::passUntil(double at) {
  const double left = at - (engine::Time::timePrecise() + carried_);
  if (left <= kSlack) return 0;
  if (!jumping_ || left <= kEdge) return pass(left);
  const double run = pass(left - kEdge);
  carried_ += kEdge;
  return run + kEdge;
}

bool IdleTime::flush() {
  if (carried_ <= 0) return false;
  engine::Engine::frame(carried_);
  carried_ = 0;
  return true;
}

double IdleTime::untilDue() {
  if (jumping_) return jump(kLongest, false);
  engine::Engine::frame(kStep);
  return kStep;
}

void IdleTime::inputFrame(int frames) {
  engine::Engine::frame(frames * kStep + carried_);
  carried_ = 0;
}
