/*
 * Serves the files of one folder through the loopback server, reading each from disk again on
 * every request. The route keeps its own copy of the folder path, so the caller's string may go
 * away. The URL builder and the route's pattern must keep the same /xyx/ prefix.
 */
#include "sandbox/services/PromoMedia.h"

#include <httplib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Paths.h"
#include "sandbox/services/LoopbackHttp.h"

namespace sandbox {

namespace {
bool plainName(const std::string& name) {
  // No slash is allowed, so an accepted name is a single path component; the first-character rule
  // also refuses "." and "..".
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

const char* contentType(const std::string& name) {
  if (name.ends_with(".png")) return "image/png";
  if (name.ends_with(".mp4")) return "video/mp4";
  return "application/octet-stream";
}
}  // namespace

std::optional<std::string> promoMediaFolder() {
  for (const auto& root : engine::paths::contentDirs()) {
    auto dir = std::filesystem::path(root) / "sandbox" / "xyx";
    // With an error code, a root that cannot be examined is passed over instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return dir.string();
  }
  return std::nullopt;
}

void addPromoMedia(LoopbackHttp& http, const std::string& folder) {
  http.server().Get(R"(/xyx/([^/]+))", [folder](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    std::ifstream in;
    // A refused name leaves the stream closed, so it shares the 404 of a missing file.
    if (plainName(name)) in.open(std::filesystem::path(folder) / name, std::ios::binary);
    if (!in.is_open()) {
      res.status = 404;
      res.set_content("no such media", "text/plain");
      return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    res.set_content(bytes.str(), contentType(name));
  });
}

std::string promoMediaUrl(const LoopbackHttp& http, const std::string& file) { return http.url("/xyx/" + file); }

}  // namespace sandbox
