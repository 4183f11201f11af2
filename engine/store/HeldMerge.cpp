/*
 * Decides what to save for a key whose value was held in memory. While the file's value still
 * equals the base or the held value, or when there is no rule, the held value wins; otherwise the
 * merge rule is shown all three and its answer is saved. An empty type stands for a deleted key,
 * and becomes an absent entry on the rule's side.
 */
#include "engine/store/HeldMerge.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/codec/FloatText.h"
#include "engine/core/Log.h"

namespace engine::store {

namespace {

std::optional<PrefStore::Entry> entryOf(std::string_view key, const Held& v) {
  if (v.type.empty()) return std::nullopt;
  std::string text = v.type == "int" ? std::to_string(v.i) : v.type == "float" ? floatText(float(v.f)) : v.text;
  return PrefStore::Entry{std::string(key), v.type, std::move(text)};
}

bool same(const std::optional<PrefStore::Entry>& a, const std::optional<PrefStore::Entry>& b) {
  if (!a || !b) return !a && !b;
  return a->type == b->type && a->value == b->value;
}

// A rule's answer that is neither side as it was: its text read by its type.
Held parsed(const PrefStore::Entry& e) {
  Held v;
  v.type = e.type;
  errno = 0;
  char* end = nullptr;
  if (e.type == "int") {
    const long long n = std::strtoll(e.value.c_str(), &end, 10);
    // Text that is no number, or lies outside 32 bits, is kept as a string instead of being lost.
    if (errno || end == e.value.c_str() || n < INT32_MIN || n > INT32_MAX) v.type = "string";
    else v.i = std::int32_t(n);
  } else if (e.type == "float") {
    v.f = std::strtod(e.value.c_str(), &end);
    if (errno || end == e.value.c_str()) v.type = "string";
  }
  if (v.type != "int" && v.type != "float") v.text = e.value;
  return v;
}

std::string described(const std::optional<PrefStore::Entry>& e) { return e ? e->value : std::string("none"); }

}  // namespace

bool fileMovedOn(const HeldBase& base, const Held& file, const Held& held) {
  if (file == held) return false;
  // With base 3 and held 4, a file value of 3 has not moved on and 5 has; an unknown base counts
  // as moved.
  return !base.known || !(base.value == file);
}

Held mergeHeld(std::string_view key, const HeldBase& base, const Held& file, const Held& held,
               const PrefStore::MergeRule& rule) {
  if (!fileMovedOn(base, file, held) || !rule) return held;
  PrefStore::MergeCase c;
  c.key = key;
  c.baseKnown = base.known;
  c.base = base.known ? entryOf(key, base.value) : std::nullopt;
  c.file = entryOf(key, file);
  c.held = entryOf(key, held);
  const std::optional<PrefStore::Entry> out = rule(c);
  log::info("preference store: " + std::string(key) + " moved on in the file (" +
            (base.known ? "from " + described(c.base) + " " : std::string("made without the file, ")) + "to " +
            described(c.file) + ") while this run held " + described(c.held) + "; saving " + described(out));
  // An answer that matches a side returns that side's own value, so a float is not read back from
  // its text.
  if (same(out, c.held)) return held;
  if (same(out, c.file)) return file;
  return out ? parsed(*out) : Held{};
}

}  // namespace engine::store
