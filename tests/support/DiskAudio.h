#pragma once
// The game's audio output written to a file by SDL's disk driver, for tests
// that listen to what a player would hear: made before the game opens its
// output, it switches the output to a file in a scratch folder (running a few
// times faster than real time); destroyed, it closes the output and puts the
// silent dummy driver back for the tests after it.
#include <string>

#include "support/ScratchDir.h"

namespace testsupport {

class DiskAudio {
 public:
  DiskAudio();
  ~DiskAudio();
  DiskAudio(const DiskAudio&) = delete;
  DiskAudio& operator=(const DiskAudio&) = delete;

  // Whether the output is open on the disk driver (opened on first use).
  bool open();
  // Bytes the output has written so far.
  long written() const;
  long bytesFor(double seconds) const;
  // The loudness (root mean square, 0..1) of the output in [from, from + seconds),
  // waiting in real time until it is written (at most two seconds): -1 if it never is.
  double loudness(long from, double seconds) const;
  // The loudest 50 ms of [from, from + seconds), -1 if it is never written:
  // for a sound that starts a little after `from`, as the game's frames up to
  // its moment take real time while the output runs on.
  double loudest(long from, double seconds) const;
  // Waits in real time until the last `seconds` of the output were silent
  // (at most two seconds); answers whether they were.
  bool waitForQuiet(double seconds = 0.08) const;

 private:
  bool waitFor(long bytes) const;
  ScratchDir dir_;
  std::string file_;
  std::string driverBefore_;
  bool hadDriver_ = false;
};

// Below this the output counts as silent; every effect of the game is far above it.
inline constexpr double kSilence = 0.003;

}  // namespace testsupport
