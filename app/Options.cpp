/*
 * Turns the command line into an Options value in one pass from left to right. Small parsers check
 * the numbers and the screen size, and the first bad argument ends the pass with an error text and
 * no options. Since a later argument overwrites an earlier one, "--seed 1 --seed 2" leaves 2; the
 * words after prefs are collected in order instead.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {
// The number must fill the whole text: "2.5" and "1e3" pass, "2.5s" stops before the s and is
// refused, and "-1" parses but fails the check for 0 or more. Since out may already be written
// when the answer is false, callers must not use it then.
bool toDouble(std::string_view s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}
// Same rule for whole numbers: "12" passes, while an empty text, "+5", "1.5" and a number too
// large for int are refused.
bool toInt(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}
// "1080x2400": both sides whole numbers from 1 to 10000.
bool toScreen(std::string_view s, int& w, int& h) {
  // Splits at the first x: "1080x2400" has it at index 4, giving "1080" and "2400". In
  // "1080x2400x3" the second part is "2400x3", which toInt refuses, and a capital X is not found
  // at all.
  const auto x = s.find('x');
  if (x == std::string_view::npos) return false;
  return toInt(s.substr(0, x), w) && toInt(s.substr(x + 1), h) && w >= 1 && h >= 1 && w <= 10000 && h <= 10000;
}
}  // namespace

const char* usageText() {
  // A raw string, so its line breaks and column spacing are printed as they stand here.
  return R"(usage: puzzle [options]
       puzzle prefs list|get KEY|set KEY TYPE VALUE|delete KEY|ledger [--check] [--data-dir DIR]
       puzzle simulate --players N --days D --profile NAME|FILE --seed S --out DIR [--jobs J] ...
                       (simulated players over days and a report; puzzle simulate --help)

Options:
  --help                 show this text
  --headless             run without a window, on simulated time
  --run-for SECONDS      (headless) run this many simulated seconds, then exit
  --data-dir DIR         the player's data folder (default: $XDG_DATA_HOME/puzzle)
  --config FILE          configuration file (default: config.json in the data folder)
  --scene NAME           open a developer scene instead of the game (gallery, devtools, tasks)
  --screenshot FILE      write a PNG of the last frame when the run ends
  --screen WxH           the phone screen the run stands for (1080x2400: a tall phone):
                         headless, its size; in a window, its shape
  --automation           read JSON commands on standard input, answer on standard output
  --autoplay N           (headless) play N levels through pointer input, one line each,
                         taking every red packet (plain or multiplied) as a player would
  --claims               (autoplay) between levels also take a ready timed red packet, a
                         finished task and the daily withdrawal's lucky wheel
  --seed S               fix the game's random draws and autoplay's choices and ad
                         outcomes, so two runs with one seed print the same lines
  --frame-by-frame       (autoplay) step idle time at 60 frames a second instead of in
                         longer steps (same outcome, many more frames)
  --demo                 the headless demo of ./dev play: autoplay a few levels
  --jni                  reach the desktop SDK through the phone's JNI side: a Java VM in
                         process with the desktop's Java bridge class in front of the SDK

prefs: read and write the player's store. TYPE is int, float or string. ledger prints
       every change of the balance: time, kind, yuan, tickets, balance after, level;
       ledger --check says whether the rows add up to the balance and lists every level
       paid more than once (exit code 1 when either fails).
)";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  int i = 1;
  // Only the very first argument can switch to prefs; argument 0 is the program's name, so reading
  // then starts at 2 instead of 1.
  if (argc > 1 && std::strcmp(argv[1], "prefs") == 0) {
    o.prefs = true;
    i = 2;
  }
  // Steps i onto the value, so the loop's own ++i then goes on to the next option. Whatever
  // follows is taken as the value, even if it begins with dashes. Null means the line ended, with
  // the error already set.
  auto needValue = [&](const char* flag) -> const char* {
    if (i + 1 >= argc) {
      error = std::string(flag) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  for (; i < argc; ++i) {
    std::string_view a = argv[i];
    // Help does not end the pass: a bad option after it still gives an error.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--automation") o.automation = true;
    else if (a == "--demo") o.demo = true;
    else if (a == "--jni") o.jni = true;
    else if (a == "--data-dir" || a == "--config" || a == "--scene" || a == "--screenshot" || a == "--sim-session") {
      // The step to the value moves i but not a, which still views the option's name, so the
      // comparisons below stay right.
      const char* v = needValue(argv[i]);
      if (!v) return std::nullopt;
      if (a == "--data-dir") o.dataDir = v;
      else if (a == "--sim-session") o.simSession = v;
      else if (a == "--config") o.config = v;
      else if (a == "--scene") o.scene = v;
      else o.screenshot = v;
    } else if (a == "--screen") {
      const char* v = needValue(argv[i]);
      if (!v) return std::nullopt;
      if (!toScreen(v, o.screenWidth, o.screenHeight)) {
        error = "--screen needs WIDTHxHEIGHT in pixels (as 1080x2400), not: " + std::string(v);
        return std::nullopt;
      }
    } else if (a == "--run-for") {
      const char* v = needValue(argv[i]);
      double d;
      if (!v) return std::nullopt;
      if (!toDouble(v, d)) {
        error = "--run-for needs a number of seconds, not: " + std::string(v);
        return std::nullopt;
      }
      // Kept as an optional, so that an asked-for 0 differs from no --run-for at all; autoplay and
      // seed work the same way.
      o.runFor = d;
    } else if (a == "--autoplay") {
      const char* v = needValue(argv[i]);
      int n;
      if (!v) return std::nullopt;
      if (!toInt(v, n)) {
        error = "--autoplay needs a number of levels, not: " + std::string(v);
        return std::nullopt;
      }
      o.autoplay = n;
    } else if (a == "--claims") {
      o.claims = true;
    } else if (a == "--frame-by-frame") {
      o.frameByFrame = true;
    } else if (a == "--seed") {
      const char* v = needValue(argv[i]);
      int n;
      if (!v) return std::nullopt;
      if (!toInt(v, n) || n < 0) {
        error = "--seed needs a whole number from 0, not: " + std::string(v);
        return std::nullopt;
      }
      o.seed = unsigned(n);
    } else if (o.prefs && (!a.starts_with("--") || a == "--check")) {
      // "puzzle prefs set volume int -5" collects set, volume, int and -5: only a double dash
      // marks an option here, so negative values get through. Known options such as --data-dir
      // were matched above and may stand among these words.
      o.prefsArgs.emplace_back(a);
    } else {
      error = "unknown option: " + std::string(a);
      return std::nullopt;
    }
  }
  return o;
}
