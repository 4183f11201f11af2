#pragma once
// Small helpers the reward and withdrawal screens share: red tickets and
// yuan, two-decimal rounding, countdown texts and progress values, day
// comparisons, Unix timestamps; and the web loaders (text, texture, bytes)
// with the head-image loader and its file cache. The conversions are static;
// the loaders run as routines on the Utils scene object.
//
// Money: the balance is a whole number of red tickets; 10,000 tickets are
// one yuan.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class Texture;
namespace ui {
class Image;
}
}  // namespace engine

// A date or timestamp text that does not parse.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Utils : public SceneSingleton<Utils> {
 public:
  using DateTime = engine::DateTime;
  using TextCallback = std::function<void(const std::string&)>;
  using TextureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;
  using BytesCallback = std::function<void(const std::string&)>;  // raw bytes

  // ---- amounts
  // The whole tickets of cash as its default text writes it (7 significant
  // digits): floor(shown value * 10000). A two-decimal amount is exactly its
  // fen * 100: 2.37 -> 23700, 0.3 -> 3000, 1.2345 -> 12345. Clamped to int.
  static int YuanToHB(float cash);
  // Whole fen only: (hb / 100, truncating toward zero) / 100. 12345 -> 1.23.
  static float YuanFromHB(int hb);
  // Two decimals: the value at 7 significant digits, halves away from zero.
  static float SaveFloat_Two(float f);
  static bool canTixian() { return true; }

  // ---- amounts in whole fen, for texts and checks that compare the balance
  // with an amount: counted in integers, so no float noise reaches a text.
  // The balance's fen as it shows: tickets / 100, cut toward zero.
  static int FenOfHB(int hb) { return hb / 100; }
  // The fen a balance must show to cover yuan (its tickets, rounded up).
  static int FenToCover(float yuan);
  // The fen a balance of hb tickets still lacks for target; 0 or less once it
  // covers it.
  static int FenShort(float target, int hb) { return FenToCover(target) - FenOfHB(hb); }
  // The balance of hb tickets, as it shows, covers yuan: the one rule of the
  // withdrawal checks, the goal hints and the tiers hidden once reached.
  static bool Covers(int hb, float yuan) { return FenShort(yuan, hb) <= 0; }
  // fen / 100 yuan as the default decimal text of the amount, written from the
  // integer: 13 -> "0.13", 130 -> "1.3", 100 -> "1", -5 -> "-0.05".
  static std::string FenText(int fen);

  // ---- time spans (whole seconds, fractions cut off; hh:mm:ss two digits each)
  // ("0", MaxPro) when TwoTime - OneTime is not positive; otherwise (mm:ss of
  // the span, MaxPro - whole minutes - 1).
  static std::pair<std::string, int> Dis_ProTwoTime(DateTime OneTime, DateTime TwoTime, int MaxPro);
  // As Dis_ProTwoTime with the text hh:mm:ss.
  static std::pair<std::string, int> Dis_ProTwoTime_TimeHb(DateTime OneTime, DateTime TwoTime, int MaxPro);
  // "0" when not positive, else mm:ss.
  static std::string DisTwoTime(DateTime OneTime, DateTime TwoTime);
  // hh:mm:ss from now (the network clock) to 23:59:59 of today.
  static std::string DisNextDayTime();
  static std::string DisNextDayTime(DateTime now);
  // (DisNextDayTime text, 24 - whole hours left).
  static std::pair<std::string, int> NextDayTimeDis_Progress();
  static std::pair<std::string, int> NextDayTimeDis_Progress(DateTime now);
  // Same calendar day.
  static bool IsOneDay(DateTime today, DateTime last);
  // Fewer than 2 whole days from last to today; logs "IsLXDay" + the days.
  static bool IsLXDay(DateTime today, DateTime last);
  // A local date-time text ("YYYY-MM-DD HH:MM:SS") as a Unix timestamp in
  // seconds / milliseconds. FormatError when the text does not parse.
  static int GetSJcuo(const std::string& date);
  static long long GetLongSJcuo(const std::string& date);
  // A millisecond Unix timestamp text as the local date-time text of the
  // device's zone. FormatError when it is not a whole number.
  static std::string GetSJcuoToData(const std::string& SJcuo);

  // Span text helpers (also used by the countdowns of the screens).
  static std::string SpanText_mmss(long long milliseconds);
  static std::string SpanText_hhmmss(long long milliseconds);

  // ---- web loaders. Failures (network or HTTP error) log and skip the
  // callback. The request is released however the routine ends.
  void LoadWebText(const std::string& url, TextCallback callback);
  void LoadWebTexture(const std::string& url, TextureCallback callback);
  void LoadWebResource(const std::string& url, BytesCallback callback);
  static engine::Routine coLoadWebText(std::string url, TextCallback callback);
  static engine::Routine coLoadWebTexture(std::string url, TextureCallback callback);
  static engine::Routine coLoadWebResource(std::string url, BytesCallback callback);

  // Loads a head image into image (may be null) through the cache file
  // <data folder>/<name>.png, name = headPath without '/', its last 10
  // characters. StartDownLoadSprite runs it on the Utils object.
  static engine::Routine DownLoadSprite(std::string headPath, engine::ui::Image* image);
  void StartDownLoadSprite(const std::string& headPath, engine::ui::Image* image);
  // The cache name of a head path, or nothing when the name would be empty
  // or could leave the cache folder.
  static std::optional<std::string> HeadCacheName(const std::string& headPath);
};
