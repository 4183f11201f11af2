// prefs.list / get / set / delete on the player's store.
#include <cmath>
#include <limits>

#include "engine/automation/BuiltinCommands.h"
#include "engine/automation/CommandFields.h"
#include "engine/core/Secrets.h"
#include "engine/store/PrefStore.h"

namespace engine::automation {

namespace {

// Looks the store up afresh on each call and turns a missing one into a CommandError, so callers
// use the reference without a null check.
PrefStore& store() {
  PrefStore* s = PrefStore::current();
  if (!s) throw CommandError("no preference store in this run");
  return *s;
}

// The store hands out values as text; stoll and stod throw on text that is no number or is out of
// range, and the raw text is then answered instead.
Json typedValue(const PrefStore::Entry& e) {
  try {
    if (e.type == "int") return Json(std::stoll(e.value));
    if (e.type == "float") return Json(std::stod(e.value));
  } catch (const std::exception&) {
    // fall through: answer the stored text
  }
  return Json(e.value);
}

// Returns a copy, so the entry stays valid after the list it was found in is gone.
std::optional<PrefStore::Entry> entryOf(const std::string& key) {
  for (auto& e : store().list())
    if (e.key == key) return e;
  return std::nullopt;
}

}  // namespace

void addPrefsCommands() {
  addCommand("prefs.list", [](const Json&, Json& answer) {
    Json keys = Json::array(), entries = Json::array();
    for (auto& e : store().list()) {
      keys.push_back(e.key);
      // A token shows masked here; prefs.get of its key answers it.
      const Json value = isSecretName(e.key) && e.type == "string" ? Json(shownValue(e.key, e.value)) : typedValue(e);
      entries.push_back({{"key", e.key}, {"type", e.type}, {"value", value}});
    }
    answer["keys"] = std::move(keys);
    answer["entries"] = std::move(entries);
  });

  addCommand("prefs.get", [](const Json& cmd, Json& answer) {
    std::string key = requireString(cmd, "key");
    auto e = entryOf(key);
    // An unknown key is not an error: both "value" and "type" come back null.
    answer["value"] = e ? typedValue(*e) : Json(nullptr);
    answer["type"] = e ? Json(e->type) : Json(nullptr);
  });

  addCommand("prefs.set", [](const Json& cmd, Json& answer) {
    std::string key = requireString(cmd, "key");
    if (!cmd.contains("value")) throw CommandError("missing \"value\"");
    const Json& v = cmd["value"];
    // Without "type" the JSON value decides: 5 gives int, 5.0 gives float, "5" gives string, and
    // true gives an empty type that ends in the error below. An explicit type wins, so 5 can be
    // stored as a float.
    std::string type = optionalString(cmd, "type").value_or(
        v.is_number_integer() ? "int" : v.is_number() ? "float" : v.is_string() ? "string" : "");
    bool ok = false;
    if (type == "int") {
      // Going through double lets 5.0 pass as an int while 5.5 fails the floor test. The range is
      // tested before the cast below, which would be undefined for a value such as 2147483648.
      double d = v.is_number() ? v.get<double>() : std::numeric_limits<double>::quiet_NaN();
      if (!v.is_number() || d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min() ||
          d > std::numeric_limits<std::int32_t>::max())
        throw CommandError("an int value should be a whole number in 32 bits");
      ok = store().setInt(key, std::int32_t(d));
    } else if (type == "float") {
      if (!v.is_number()) throw CommandError("a float value should be a number");
      // Tested as a double, before narrowing: 1e39 is refused here.
      if (std::abs(v.get<double>()) > double(std::numeric_limits<float>::max()))
        throw CommandError("a float value should fit in 32 bits");
      ok = store().setFloat(key, v.get<float>());
    } else if (type == "string") {
      if (!v.is_string()) throw CommandError("a string value should be a text");
      ok = store().setString(key, v.get<std::string>());
    } else {
      throw CommandError("\"type\" should be \"int\", \"float\" or \"string\"");
    }
    // A value the file cannot take now is held by the store and saved later.
    if (!ok && !store().hasUnsaved()) throw CommandError("the store did not take " + key);
    answer["saved"] = ok;
    // Read back instead of echoed, so the answer shows what the store now holds.
    auto e = entryOf(key);
    answer["value"] = e ? typedValue(*e) : Json(nullptr);
  });

  addCommand("prefs.delete", [](const Json& cmd, Json& answer) {
    std::string key = requireString(cmd, "key");
    answer["deleted"] = store().hasKey(key) && store().deleteKey(key);
  });
}

}  // namespace engine::automation
