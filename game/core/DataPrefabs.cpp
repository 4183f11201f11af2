/*
 * Passes typed reads and writes on to the current preference store, which is looked up again on
 * each call, so a store opened later is used from then on. A setter works in a fixed order:
 * keepOtherType sets aside a value of another type, the store takes the new one, and checkWrite
 * logs a refusal. Bools travel through the int functions.
 */
#include "game/core/DataPrefabs.h"

#include "engine/store/PrefStore.h"
#include "game/core/Debug_ger.h"

namespace {
engine::PrefStore* store() {
  engine::PrefStore* s = engine::PrefStore::current();
  if (!s) {
    // Static, so a missing store is reported once per process and not on each read or write.
    static bool told = false;
    if (!told) Debug_ger::LogError("DataPrefabs: no preference store is open; values are not kept");
    told = true;
  }
  return s;
}

// A value the file cannot take now is held by the store (and the player
// told); only a refused one is an error here.
void checkWrite(engine::PrefStore& s, bool committed, std::string_view name) {
  if (!committed && !s.hasUnsaved()) Debug_ger::LogError("DataPrefabs: could not store the key " + std::string(name));
}

// A key about to be written with another type than it holds (a damaged or
// hand-edited store) keeps its old value under "<key>.damaged", as damaged
// stored records do.
void keepOtherType(engine::PrefStore& s, std::string_view name, const char* type) {
  // Has to run before the new value is written, which would replace the old one. With "abc" stored
  // as a string under "k", SetInt("k", 5) first copies "abc" to "k.damaged"; the copy is kept as a
  // string whatever type the old value had.
  auto old = s.entry(name);
  if (!old || old->type == type) return;
  const std::string aside = std::string(name) + ".damaged";
  Debug_ger::LogWarning("DataPrefabs: " + std::string(name) + " held a " + old->type + " where a " + type +
                        " belongs; its value \"" + old->value + "\" is kept under " + aside);
  s.setString(aside, old->value);
}
}  // namespace

bool DataPrefabs::Readable() {
  auto* s = engine::PrefStore::current();
  // Asks PrefStore directly instead of through store(), so that checking before a store is open
  // logs no error and does not use up the single report.
  return !s || s->readable();
}

bool DataPrefabs::HasKey(std::string_view name) {
  auto* s = store();
  return s && s->hasKey(name);
}

int DataPrefabs::GetInt(std::string_view name, int defaultValue) {
  auto* s = store();
  return s ? s->getInt(name, defaultValue) : defaultValue;
}

float DataPrefabs::GetFloat(std::string_view name, float defaultValue) {
  auto* s = store();
  return s ? s->getFloat(name, defaultValue) : defaultValue;
}

std::string DataPrefabs::GetString(std::string_view name, std::string_view defaultValue) {
  auto* s = store();
  return s ? s->getString(name, defaultValue) : std::string(defaultValue);
}

bool DataPrefabs::GetBool(std::string_view name, bool defaultValue) {
  // The default goes in as 1 or 0 and comes back through the same comparison, so a missing key
  // answers the default; a stored 2 reads as false.
  return GetInt(name, defaultValue ? 1 : 0) == 1;
}

void DataPrefabs::SetInt(std::string_view name, int value) {
  auto* s = store();
  if (!s) return;
  keepOtherType(*s, name, "int");
  checkWrite(*s, s->setInt(name, value), name);
}

void DataPrefabs::SetFloat(std::string_view name, float value) {
  auto* s = store();
  if (!s) return;
  keepOtherType(*s, name, "float");
  checkWrite(*s, s->setFloat(name, value), name);
}

void DataPrefabs::SetString(std::string_view name, std::string_view value) {
  auto* s = store();
  if (!s) return;
  keepOtherType(*s, name, "string");
  checkWrite(*s, s->setString(name, value), name);
}

// Written as an int, so switching a key between SetBool and SetInt is no change of type and sets
// nothing aside.
void DataPrefabs::SetBool(std::string_view name, bool value) { SetInt(name, value ? 1 : 0); }

void DataPrefabs::DeleteKey(std::string_view name) {
  if (auto* s = store()) s->deleteKey(name);
}

void DataPrefabs::DeleteAll() {
  if (auto* s = store()) s->deleteAll();
}
