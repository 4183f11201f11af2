/*
 * Saves values a store could not write as a JSON array beside its file, and reads them back.
 * writeUnsaved makes one object for each value, journal entry or marker, and readUnsaved rebuilds
 * the set from the same shapes, so the two must change together. Naming and searching share the
 * ".unsaved-" and ".json" parts. Retiring a file adds text after ".json", which hides it from the
 * search.
 */
#include "engine/store/UnsavedFile.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "engine/codec/Json.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/store/SetAside.h"

namespace engine::store {

namespace fs = std::filesystem;
using codec::Json;

namespace {

constexpr const char* kMiddle = ".unsaved-";
constexpr const char* kEnd = ".json";
// Such a file is small; a larger one is not ours.
constexpr std::size_t kReadCap = 16u << 20;

// Types other than "int" and "float" are written as text, but takeValue accepts only "string" for
// text.
void putValue(Json& item, const Held& v) {
  item["type"] = v.type;
  if (v.type == "int") item["value"] = v.i;
  else if (v.type == "float") item["value"] = v.f;
  else item["value"] = v.text;
}

// A typed value of an item ({"type", "value"}); false when it is not one.
bool takeValue(const Json& item, Held& v) {
  auto type = item.find("type");
  auto value = item.find("value");
  if (type == item.end() || value == item.end() || !type->is_string()) return false;
  // Set before the value is checked, so v may be half filled when the answer is false.
  v.type = type->get<std::string>();
  if (v.type == "int") {
    auto n = codec::numberAs<std::int32_t>(*value);
    if (!n) return false;
    v.i = *n;
  } else if (v.type == "float") {
    auto n = codec::numberAs<double>(*value);
    if (!n) return false;
    v.f = *n;
  } else if (v.type == "string") {
    if (!value->is_string()) return false;
    v.text = value->get<std::string>();
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::string unsavedFileName(const std::string& path) {
  // Two closes in one second get "-02", "-03", ...: a stem sorts before its
  // longer names, so the order of the files stays the order they were made.
  const std::string stem = path + kMiddle + utcStamp();
  std::string name = stem + kEnd;
  std::error_code ec;
  // The padding keeps the order: "-02" sorts before "-10", while "-2" would sort after it.
  for (int n = 2; fs::exists(name, ec) && n < 100; ++n) name = stem + (n < 10 ? "-0" : "-") + std::to_string(n) + kEnd;
  return name;
}

bool writeUnsaved(const std::string& file, const UnsavedSet& set, std::string* why) {
  Json out = Json::array();
  if (!set.replaces.empty()) out.push_back({{"replaces", set.replaces}});
  if (set.deleteAll) out.push_back({{"deleteAll", true}});
  for (const UnsavedValue& u : set.values) {
    Json item = {{"key", u.key}};
    // An empty type stands for a deleted key and is written without a value.
    if (u.value.type.empty()) item["deleted"] = true;
    else putValue(item, u.value);
    // An unknown base is left out, while a key known to be missing from the file is written as
    // "absent"; the reader needs that difference.
    if (u.base.known) {
      Json base = Json::object();
      if (u.base.value.type.empty()) base["absent"] = true;
      else putValue(base, u.base.value);
      item["base"] = std::move(base);
    }
    out.push_back(std::move(item));
  }
  for (const auto& [name, entry] : set.journal) out.push_back({{"journal", name}, {"entry", entry}});
  // The replace handler puts U+FFFD in place of invalid UTF-8, where the default would throw and
  // lose the whole set.
  return files::writeWhole(file, out.dump(1, ' ', false, Json::error_handler_t::replace) + "\n", why);
}

// Fails only when the file cannot be read or is not a JSON array. A malformed item is counted and
// skipped, so that the others still come back.
bool readUnsaved(const std::string& file, UnsavedSet& out, std::string* why) {
  std::string error;
  auto text = files::readRegular(file, kReadCap, &error);
  if (!text) {
    if (why) *why = error;
    return false;
  }
  auto doc = codec::parseJson(*text, &error);
  if (!doc || !doc->is_array()) {
    if (why) *why = doc ? std::string("not a list of values") : error;
    return false;
  }
  // Cleared only once the document has parsed, so a failed read leaves the caller's set as it was.
  out = {};
  int skipped = 0;
  for (const Json& item : *doc) {
    if (!item.is_object()) {
      ++skipped;
      continue;
    }
    if (auto r = item.find("replaces"); r != item.end() && r->is_array()) {
      for (const Json& name : *r)
        if (name.is_string()) out.replaces.push_back(name.get<std::string>());
    } else if (auto d = item.find("deleteAll"); d != item.end()) {
      out.deleteAll = d->is_boolean() && d->get<bool>();
    } else if (auto j = item.find("journal"); j != item.end()) {
      auto entry = item.find("entry");
      if (!j->is_string() || entry == item.end() || !entry->is_string()) {
        ++skipped;
        continue;
      }
      out.journal.emplace_back(j->get<std::string>(), entry->get<std::string>());
    } else if (auto k = item.find("key"); k != item.end() && k->is_string()) {
      UnsavedValue u;
      u.key = k->get<std::string>();
      auto deleted = item.find("deleted");
      const bool isDeleted = deleted != item.end() && deleted->is_boolean() && deleted->get<bool>();
      // A deleted item skips takeValue and keeps the empty type that marks a deletion.
      if (!isDeleted && !takeValue(item, u.value)) {
        ++skipped;
        continue;
      }
      if (auto b = item.find("base"); b != item.end() && b->is_object()) {
        auto absent = b->find("absent");
        // A malformed base does not cost the value: it is kept with known false, and base.value is
        // then not to be relied on.
        u.base.known = (absent != b->end() && absent->is_boolean() && absent->get<bool>()) || takeValue(*b, u.base.value);
      }
      out.values.push_back(std::move(u));
    } else {
      ++skipped;
    }
  }
  if (skipped) log::warning("preference store: " + file + " has " + std::to_string(skipped) + " item(s) that are not values; left out");
  return true;
}

std::vector<std::string> unsavedFilesBeside(const std::string& path) {
  std::vector<std::string> out;
  const fs::path p(path);
  const std::string prefix = p.filename().string() + kMiddle;
  std::error_code ec;
  fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // 5 is the length of ".json"; the size test also demands at least one character between prefix
    // and ending.
    if (name.size() > prefix.size() + 5 && name.compare(0, prefix.size(), prefix) == 0 &&
        name.compare(name.size() - 5, 5, kEnd) == 0 && it->is_regular_file(ec))
      out.push_back((p.parent_path() / name).string());
  }
  // By name without ".json": the order the files were made in.
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    // With the ending left on, "-02.json" would sort before ".json", because '-' comes before '.',
    // and the second file of a second would be read first.
    return std::string_view(a).substr(0, a.size() - 5) < std::string_view(b).substr(0, b.size() - 5);
  });
  return out;
}

void retireUnsaved(const std::string& file, const std::string& how) {
  std::error_code ec;
  fs::rename(file, file + "." + how, ec);
  // The file keeps its name after a failed rename, so the next search finds it again.
  if (ec) log::error("preference store: cannot rename " + file + " after reading it back: " + ec.message());
}

}  // namespace engine::store
