/*
 * Steers SDL's output into a raw file through environment variables and measures loudness by
 * reading that file back. Positions are byte offsets: a test notes written(), lets the game play,
 * and asks about a span from there. Both loudness searches rest on loudness(), which waits for the
 * file to grow far enough before it reads.
 */
#include "support/DiskAudio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"

namespace testsupport {

namespace {
constexpr auto kPatience = std::chrono::seconds(2);
}

DiskAudio::DiskAudio() : file_(dir_.file("output.raw")) {
  // SDL reads these variables when it opens a device, so an output that is already open must be
  // closed first.
  engine::audio::close();
  if (const char* d = std::getenv("SDL_AUDIODRIVER")) {
    hadDriver_ = true;
    // Copied because the setenv below may invalidate the pointer getenv returned.
    driverBefore_ = d;
  }
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  // One buffer of 1024 samples (23 ms) every 5 ms: the test waits less.
  setenv("SDL_DISKAUDIODELAY", "5", 1);
}

DiskAudio::~DiskAudio() {
  engine::audio::close();
  if (hadDriver_) setenv("SDL_AUDIODRIVER", driverBefore_.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
}

bool DiskAudio::open() { return engine::audio::ensureOpen() && engine::audio::driverName() == "disk"; }

long DiskAudio::written() const {
  std::error_code ec;
  // The error code form gives 0, not an exception, while the file does not exist yet.
  const auto n = std::filesystem::file_size(file_, ec);
  return ec ? 0 : long(n);
}

long DiskAudio::bytesFor(double seconds) const {
  const auto f = engine::audio::outputFormat();
  const long frame = long(f.channels) * f.bytesPerSample;
  // Truncates to whole frames before multiplying, so spans never split a frame: 0.05 s at 44100 Hz
  // in 16-bit stereo is 2205 * 4 = 8820 bytes.
  return frame > 0 ? long(seconds * f.rate) * frame : 0;
}

bool DiskAudio::waitFor(long bytes) const {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (written() < bytes) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

double DiskAudio::loudness(long from, double seconds) const {
  const auto f = engine::audio::outputFormat();
  if (f.bytesPerSample != 2) return -1;  // the mixer's 16-bit output
  // Rounds down to a frame start, or samples would be read from mismatched bytes; in stereo, 10
  // becomes 8.
  from -= from % (f.channels * 2);
  const long length = bytesFor(seconds);
  if (length <= 0 || !waitFor(from + length)) return -1;
  std::ifstream in(file_, std::ios::binary);
  in.seekg(from);
  std::vector<std::int16_t> samples(std::size_t(length / 2));
  in.read(reinterpret_cast<char*>(samples.data()), length);
  double sum = 0;
  for (std::int16_t s : samples) sum += double(s) * s;
  return std::sqrt(sum / double(samples.size())) / 32768.0;
}

double DiskAudio::loudest(long from, double seconds) const {
  constexpr double kSlice = 0.05;
  const long slice = bytesFor(kSlice);
  double best = -1;
  // Whole slices only: 0.12 s is measured as two, and the last 0.02 s is left out.
  for (long at = from; slice > 0 && at + slice <= from + bytesFor(seconds); at += slice) {
    const double l = loudness(at, kSlice);
    if (l < 0) return best;
    best = std::max(best, l);
  }
  return best;
}

bool DiskAudio::waitForQuiet(double seconds) const {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  const long span = bytesFor(seconds);
  while (std::chrono::steady_clock::now() < until) {
    const long end = written();
    if (end >= span) {
      const double l = loudness(end - span, seconds);
      // The -1 of a failed measurement is also below kSilence, so it has to be ruled out first.
      if (l >= 0 && l < kSilence) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace testsupport
