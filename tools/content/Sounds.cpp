// The game's sound clips, synthesised: a gentle looping background tune and
// short, soft effects (marimba-like tones with quick attacks and smooth
// decays, nothing clipped or shrill). 16-bit mono WAV at 44.1 kHz.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ContentTool.h"
#include "Generators.h"

namespace content {
namespace {

constexpr int kRate = 44100;

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Voice {
  double harmonic2 = 0.25, harmonic3 = 0.08;
  double attack = 0.008;  // seconds
  double decay = 0.35;    // exponential time constant, seconds
  double tail = 0.5;      // how long the note rings after its length
};

class Track {
 public:
  explicit Track(double seconds, bool loops = false)
      : samples_(static_cast<size_t>(seconds * kRate), 0.0), loops_(loops) {}

  // Adds a tone; in a looping track the ring-out wraps to the start so that
  // the loop point is seamless.
  void tone(double start, double length, double hz, double amp, const Voice& v,
            double glideToHz = 0.0) {
    const size_t n = samples_.size();
    const int count = static_cast<int>((length + v.tail) * kRate);
    const int first = static_cast<int>(start * kRate);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kRate;
      double f = hz;
      if (glideToHz > 0.0) f = hz + (glideToHz - hz) * std::min(1.0, t / length);
      phase += 2.0 * M_PI * f / kRate;
      double env = t < v.attack ? t / v.attack : std::exp(-(t - v.attack) / v.decay);
      const double end = length + v.tail;
      if (t > end - 0.02) env *= std::max(0.0, (end - t) / 0.02);  // no click at the cut
      const double s = std::sin(phase) + v.harmonic2 * std::sin(2 * phase) +
                       v.harmonic3 * std::sin(3 * phase);
      size_t at = static_cast<size_t>(first + i);
      if (at >= n) {
        if (!loops_) break;
        at %= n;
      }
      samples_[at] += amp * env * s;
    }
  }

  // Scales to the given peak, fades the ends of a one-shot, writes the file.
  void write(const std::filesystem::path& path, double peak) {
    double max = 0.0;
    for (double s : samples_) max = std::max(max, std::abs(s));
    const double gain = max > 0.0 ? peak / max : 0.0;
    std::string bytes = header();
    const size_t fade = loops_ ? 0 : std::min<size_t>(samples_.size() / 4, kRate / 200);
    for (size_t i = 0; i < samples_.size(); ++i) {
      double s = samples_[i] * gain;
      if (fade && i + fade >= samples_.size()) s *= double(samples_.size() - 1 - i) / fade;
      const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
      bytes.push_back(static_cast<char>(v & 0xff));
      bytes.push_back(static_cast<char>((v >> 8) & 0xff));
    }
    writeFileIfChanged(path, bytes);
  }

 private:
  std::string header() const {
    std::string h;
    auto u32 = [&h](uint32_t v) {
      for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&h](uint16_t v) {
      h.push_back(static_cast<char>(v & 0xff));
      h.push_back(static_cast<char>(v >> 8));
    };
    const uint32_t data = static_cast<uint32_t>(samples_.size() * 2);
    h += "RIFF";
    u32(36 + data);
    h += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    h += "data";
    u32(data);
    return h;
  }

  std::vector<double> samples_;
  bool loops_;
};

// Eight bars of C - Am - F - G at 100 beats a minute, melody on a marimba
// voice over a round bass and quiet chord plucks.
void backgroundTune(const ContentContext& ctx) {
  const double beat = 0.6, eighth = beat / 2;
  Track t(32 * beat, true);
  struct Note { int bar, pos, len, midi; };  // pos and len in eighths
  const Note melody[] = {
      {0, 0, 2, 76}, {0, 2, 2, 79}, {0, 4, 1, 81}, {0, 5, 1, 79}, {0, 6, 2, 76},
      {1, 0, 2, 74}, {1, 2, 2, 76}, {1, 4, 4, 72},
      {2, 0, 2, 72}, {2, 2, 2, 76}, {2, 4, 2, 81}, {2, 6, 2, 79},
      {3, 0, 4, 76}, {3, 4, 2, 74}, {3, 6, 2, 72},
      {4, 0, 2, 69}, {4, 2, 2, 72}, {4, 4, 2, 77}, {4, 6, 2, 76},
      {5, 0, 2, 74}, {5, 2, 2, 72}, {5, 4, 4, 69},
      {6, 0, 2, 71}, {6, 2, 2, 74}, {6, 4, 2, 79}, {6, 6, 2, 74},
      {7, 0, 4, 74}, {7, 4, 2, 71}, {7, 6, 2, 67},
  };
  Voice marimba;
  for (const Note& n : melody) {
    t.tone((n.bar * 8 + n.pos) * eighth, n.len * eighth * 0.9, midiHz(n.midi), 0.22, marimba);
  }
  const int roots[] = {48, 48, 45, 45, 41, 41, 43, 43};  // C3 C3 A2 A2 F2 F2 G2 G2
  Voice bass{0.15, 0.0, 0.02, 0.6, 0.6};
  Voice pluck{0.1, 0.0, 0.005, 0.18, 0.3};
  for (int bar = 0; bar < 8; ++bar) {
    const double at = bar * 4 * beat;
    t.tone(at, 2 * beat * 0.9, midiHz(roots[bar]), 0.18, bass);
    t.tone(at + 2 * beat, 2 * beat * 0.9, midiHz(roots[bar] + 7), 0.14, bass);
    const bool minor = roots[bar] == 45;
    for (double b : {1.0, 3.0}) {
      for (int interval : {12, minor ? 15 : 16, 19}) {
        t.tone(at + b * beat, beat * 0.5, midiHz(roots[bar] + interval), 0.045, pluck);
      }
    }
  }
  t.write(ctx.output("Music/bg", ".wav"), 0.5);
}

void effects(const ContentContext& ctx) {
  {  // a soft tick for buttons
    Track t(0.08);
    Voice tick{0.2, 0.0, 0.002, 0.012, 0.05};
    t.tone(0, 0.01, 1480, 0.4, tick);
    t.tone(0, 0.01, 2220, 0.1, tick);
    t.write(ctx.output("Music/click", ".wav"), 0.35);
  }
  {  // a red packet appears: three rising bell notes
    Track t(0.7);
    Voice bell{0.3, 0.12, 0.004, 0.18, 0.4};
    t.tone(0.00, 0.06, midiHz(79), 0.3, bell);
    t.tone(0.07, 0.06, midiHz(84), 0.3, bell);
    t.tone(0.14, 0.10, midiHz(88), 0.3, bell);
    t.write(ctx.output("Music/hb", ".wav"), 0.42);
  }
  {  // coins arrive in the balance: the classic two-note pickup
    Track t(0.5);
    Voice coin{0.35, 0.1, 0.003, 0.12, 0.3};
    t.tone(0.00, 0.07, midiHz(83), 0.3, coin);
    t.tone(0.07, 0.12, midiHz(88), 0.3, coin);
    t.write(ctx.output("Music/gethb", ".wav"), 0.42);
  }
  {  // a piece snaps into place: a rounded pop and a bright fifth
    Track t(0.4);
    Voice pop{0.0, 0.0, 0.002, 0.04, 0.08};
    Voice chime{0.25, 0.05, 0.004, 0.12, 0.25};
    t.tone(0.00, 0.05, 520, 0.35, pop, 880);
    t.tone(0.03, 0.08, midiHz(84), 0.22, chime);
    t.tone(0.03, 0.08, midiHz(91), 0.15, chime);
    t.write(ctx.output("Music/block_correct-rev", ".wav"), 0.42);
  }
  {  // a wrong place: a low, soft falling bonk
    Track t(0.4);
    Voice bonk{0.2, 0.0, 0.006, 0.12, 0.2};
    t.tone(0.00, 0.16, 330, 0.35, bonk, 200);
    t.tone(0.00, 0.16, 165, 0.15, bonk, 100);
    t.write(ctx.output("Music/block_wrong-rev", ".wav"), 0.4);
  }
  {  // the level is won: an arpeggio into a ringing major chord
    Track t(1.6);
    Voice bell{0.28, 0.08, 0.005, 0.45, 0.9};
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) t.tone(i * 0.1, 0.12, midiHz(notes[i]), 0.25, bell);
    for (int n : {72, 76, 79, 84}) t.tone(0.45, 0.3, midiHz(n), 0.14, bell);
    t.write(ctx.output("Music/success", ".wav"), 0.45);
  }
}

}  // namespace

void GenerateSounds(const ContentContext& ctx) {
  backgroundTune(ctx);
  effects(ctx);
}

}  // namespace content
