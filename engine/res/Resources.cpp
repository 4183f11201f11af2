/*
 * Turns content paths into files and reads them. The loaders go through locate(), which tries the
 * roots in order, and report a miss through reportMissing(), which logs each kind and path once.
 * Parsed templates are cached, failures included. Roots, cache and the record of reported misses
 * live in one shared State, and changing the roots clears the other two because they were found
 * under the old ones.
 */
#include "engine/res/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace detail {
// Called by clearCache(), so that sprites are dropped together with the templates.
void clearSpriteCache();
}

namespace {
struct State {
  // Filled on the first call of state(), so the content folders are looked up then and not again
  // until setRoots() replaces the list.
  std::vector<std::string> roots = Resources::defaultRoots();
  std::map<std::string, TemplatePtr, std::less<>> templates;
  std::set<std::string, std::less<>> reported;
};
State& state() {
  static State s;
  return s;
}

// Refuses empty paths, a leading slash or backslash, and ".." as a whole part: "a/../b" is turned
// down, while "a..b/c" passes.
bool safeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  for (auto& part : fs::path(std::string(path)))
    if (part == "..") return false;
  return true;
}

std::optional<std::string> readFile(const std::string& file) {
  std::string why;
  auto text = files::readRegular(file, files::kDefaultReadCap, &why);
  if (!text) log::error("resources: cannot read " + file + ": " + why);
  return text;
}

// The error_code form does not throw on a file system error; such an error counts as no file.
bool isFile(const std::string& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}
}  // namespace

std::vector<std::string> Resources::defaultRoots() {
  // Each content folder's templates first, then the folder itself.
  std::vector<std::string> roots;
  for (const auto& dir : paths::contentDirs()) {
    std::error_code ec;
    // A content folder "c" gives "c/templates" and then "c", so a template wins over a file of the
    // same name directly in the folder. The subfolder is listed only if it exists at this moment.
    if (fs::is_directory(fs::path(dir) / "templates", ec)) roots.push_back((fs::path(dir) / "templates").string());
    roots.push_back(dir);
  }
  return roots;
}

void Resources::setRoots(std::vector<std::string> roots) {
  state().roots = std::move(roots);
  clearCache();
}

const std::vector<std::string>& Resources::roots() { return state().roots; }

void Resources::clearCache() {
  state().templates.clear();
  state().reported.clear();
  detail::clearSpriteCache();
}

void Resources::reportMissing(std::string_view kind, std::string_view path) {
  // The line break keeps kind and path apart, so two different pairs do not merge into one key.
  std::string key = std::string(kind) + "\n" + std::string(path);
  // insert() answers false in second when the key was there already, which means the miss has been
  // logged.
  if (!state().reported.insert(key).second) return;
  log::warning("Resources: no " + std::string(kind) + " at \"" + std::string(path) + "\"");
}

std::optional<std::string> Resources::locate(std::string_view path, std::string_view suffix) {
  if (!safeRelative(path)) {
    // A refused path is reported under a kind of its own, in addition to the miss that the calling
    // loader reports.
    reportMissing("resource (the path must stay inside the content folder)", path);
    return std::nullopt;
  }
  for (auto& root : roots()) {
    std::string file = root + "/" + std::string(path) + std::string(suffix);
    if (isFile(file)) return file;
  }
  return std::nullopt;
}

// A null result in the cache means an earlier attempt failed. It is answered without touching the
// disk until clearCache() or forgetTemplate() removes it.
TemplatePtr Resources::loadTemplate(std::string_view path) {
  auto& cache = state().templates;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  TemplatePtr result;
  if (auto file = locate(path, ".json")) {
    if (auto text = readFile(*file)) {
      std::string error;
      result = Template::parse(*text, std::string(path) + ".json", &error);
      if (!result) log::error("Resources: template " + error);
    }
  } else {
    reportMissing("template", path);
  }
  // A failure is kept too, so it is not read and reported again.
  cache.emplace(std::string(path), result);
  return result;
}

// Also drops a remembered failure, so a file added since then is found on the next load.
void Resources::forgetTemplate(std::string_view path) {
  auto& cache = state().templates;
  if (auto it = cache.find(path); it != cache.end()) cache.erase(it);
}

Node* Resources::instantiate(std::string_view path, Node* parent) {
  auto t = loadTemplate(path);
  return t ? t->instantiate(parent) : nullptr;
}

// A file that exists but cannot be read gets an error from readFile() and then counts as missing
// here.
std::optional<std::string> Resources::loadText(std::string_view path) {
  if (auto file = locate(path, ".txt"))
    if (auto text = readFile(*file)) return text;
  reportMissing("text", path);
  return std::nullopt;
}

std::optional<std::string> Resources::loadAssetText(std::string_view path) {
  if (auto file = locate(path, ".asset.json"))
    if (auto text = readFile(*file)) return text;
  reportMissing("asset", path);
  return std::nullopt;
}

std::optional<std::string> Resources::audioClipFile(std::string_view path) {
  // The extension is the outer loop, so a .wav in a later root wins over an .ogg in an earlier
  // one.
  for (const char* ext : {".wav", ".ogg"})
    if (auto file = locate(path, ext)) return file;
  reportMissing("audio clip", path);
  return std::nullopt;
}

std::optional<Resources::ImageFiles> Resources::spriteFiles(std::string_view path) {
  if (auto png = locate(path, ".png")) {
    // Cuts the four characters of ".png", so "c/ui/ok.png" leads to "c/ui/ok.sprite.json" beside
    // it. The description therefore comes from the picture's own root.
    std::string base = png->substr(0, png->size() - 4);
    std::string meta = base + ".sprite.json";
    return ImageFiles{*png, isFile(meta) ? meta : std::string()};
  }
  reportMissing("sprite", path);
  return std::nullopt;
}

std::optional<Resources::ImageFiles> Resources::sheetFiles(std::string_view path) {
  if (auto png = locate(path, ".png")) {
    std::string meta = png->substr(0, png->size() - 4) + ".sheet.json";
    // Only the first picture found is considered. If it has no list beside it, later roots are not
    // tried and the sheet counts as missing.
    if (isFile(meta)) return ImageFiles{*png, meta};
  }
  reportMissing("sprite sheet", path);
  return std::nullopt;
}

}  // namespace engine
