/*
 * Names the cached media files and keeps both folders within a size bound. Key turns an address
 * into the text a file name is made from, Touch marks a file as just used, and Trim deletes by
 * that age. Use order lives only in the files' modification times, so it survives a restart
 * without an index.
 */
#include "game/sdk/xyx/PromoCache.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/Paths.h"
#include "game/core/Debug_ger.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultCapMB = 64, kMaxCapMB = 1024;
constexpr int kDefaultCacheMB = 256, kMaxCacheMB = 64 * 1024;
// A part file older than this belongs to no running download (they time out
// after 30 s): a run was killed while it downloaded.
constexpr auto kStalePart = std::chrono::minutes(10);

// Lower-cased first, so "LocalHost" matches too. The digits-and-dots test turns down names that
// merely begin with "127.".
bool isLoopbackHost(std::string_view host) {
  std::string h;
  for (char c : host) h.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  if (h == "localhost" || h == "[::1]") return true;
  if (!h.starts_with("127.")) return false;
  return std::all_of(h.begin(), h.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
}

// The limits themselves, 1 and max, are accepted. Without a loaded configuration the default is
// returned and nothing is logged.
int configuredMB(const char* key, int def, int max) {
  const engine::Config* c = engine::Config::current();
  if (!c) return def;
  const int v = c->getInt(key, def);  // not a whole number: logged, the default
  if (v < 1 || v > max) {
    Debug_ger::LogWarning(std::string("config: ") + key + " must be 1 to " + std::to_string(max) +
                          " (MB); using " + std::to_string(def));
    return def;
  }
  return v;
}

}  // namespace

namespace PromoCache {

std::string Folder(bool video) { return engine::paths::dataDir() + (video ? "/VideoCache/" : "/ImageCache/"); }

// For host and path "localhost:5000/a.png" the key keeps "localhost/a.png"; other hosts keep their
// port, since it may lead to different media.
std::string Key(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const std::size_t start = scheme + 3;
  const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
  std::string_view authority(url.data() + start, end - start);
  // User info before the last '@' may hold a colon of its own, so it is set aside before the port
  // is sought.
  const std::size_t at = authority.rfind('@');
  const std::size_t hostStart = at == std::string_view::npos ? 0 : at + 1;
  std::string_view hostPort = authority.substr(hostStart);
  std::size_t colon;
  // An IPv6 host contains colons, so its port can only follow the closing bracket.
  if (hostPort.starts_with('[')) {
    const std::size_t close = hostPort.find(']');
    if (close == std::string_view::npos || close + 1 == hostPort.size() || hostPort[close + 1] != ':') return url;
    colon = close + 1;
  } else {
    colon = hostPort.rfind(':');
    if (colon == std::string_view::npos) return url;
  }
  if (!isLoopbackHost(hostPort.substr(0, colon))) return url;
  return url.substr(0, start + hostStart + colon) + url.substr(end);
}

std::size_t DownloadCap() { return std::size_t(configuredMB("promo.mediaCapMB", kDefaultCapMB, kMaxCapMB)) << 20; }

std::uintmax_t SizeBound() {
  // Widened before the shift: 65536 MB shifted by 20 is 2^36 bytes, more than a 32-bit int holds.
  return std::uintmax_t(configuredMB("promo.cacheMB", kDefaultCacheMB, kMaxCacheMB)) << 20;
}

void Touch(const std::string& path) {
  std::error_code ec;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
}

// Sums both folders first, then deletes from the oldest. With a bound of 256 MB and three files of
// 100 MB, one goes and 200 MB stay.
void Trim(std::uintmax_t bound, const std::string& keep) {
  struct Entry {
    fs::path path;
    fs::file_time_type time;
    std::uintmax_t size;
  };
  std::vector<Entry> files;
  std::uintmax_t total = 0;
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  for (bool video : {false, true}) {
    for (fs::directory_iterator it(Folder(video), ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code e;
      if (!it->is_regular_file(e)) continue;
      Entry f{it->path(), it->last_write_time(e), it->file_size(e)};
      if (e) continue;
      if (f.path.extension() == ".part") {
        if (now - f.time > kStalePart) fs::remove(f.path, e);
        continue;  // a download in flight is not the cache's yet
      }
      total += f.size;
      // The kept file counts towards the total but is no candidate, so the folders can stay above
      // the bound when it alone exceeds it.
      if (f.path != fs::path(keep)) files.push_back(std::move(f));
    }
  }
  std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
  for (const auto& f : files) {
    if (total <= bound) break;
    std::error_code e;
    // Only a real removal lowers the total; otherwise the next oldest file is tried.
    if (fs::remove(f.path, e)) {
      Debug_ger::Log("PushItem: the media cache is full; removed " + f.path.string());
      total -= f.size;
    }
  }
}

}  // namespace PromoCache
