#include "game/core/DataPrefabs.h"

#include "engine/store/PrefStore.h"
#include "game/core/Debug_ger.h"

namespace {
engine::PrefStore* store() {
  engine::PrefStore* s = engine::PrefStore::current();
  if (!s) {
    static bool told = false;
    if (!told) Debug_ger::LogError("DataPrefabs: no preference store is open; values are not kept");
    told = true;
  }
  return s;
}

void failedWrite(std::string_view name) {
  Debug_ger::LogError("DataPrefabs: could not store the key " + std::string(name));
}
}  // namespace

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
  return GetInt(name, defaultValue ? 1 : 0) == 1;
}

void DataPrefabs::SetInt(std::string_view name, int value) {
  auto* s = store();
  if (s && !s->setInt(name, value)) failedWrite(name);
}

void DataPrefabs::SetFloat(std::string_view name, float value) {
  auto* s = store();
  if (s && !s->setFloat(name, value)) failedWrite(name);
}

void DataPrefabs::SetString(std::string_view name, std::string_view value) {
  auto* s = store();
  if (s && !s->setString(name, value)) failedWrite(name);
}

void DataPrefabs::SetBool(std::string_view name, bool value) { SetInt(name, value ? 1 : 0); }

void DataPrefabs::DeleteKey(std::string_view name) {
  if (auto* s = store()) s->deleteKey(name);
}

void DataPrefabs::DeleteAll() {
  if (auto* s = store()) s->deleteAll();
}
