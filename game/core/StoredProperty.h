#pragma once
// A stored property: a view of one key of the preference store. Reading it
// reads the store, assigning writes (and flushes) it; nothing is cached.
//   UserData::redTicket = UserData::redTicket + n;
// Assigning one property to another writes the value, never the key.
#include <functional>
#include <string>

#include "game/core/DataPrefabs.h"

class PrefInt {
 public:
  constexpr PrefInt(const char* key, int def) : key_(key), def_(def) {}
  PrefInt(const PrefInt&) = default;
  operator int() const { return DataPrefabs::GetInt(key_, def_); }
  int get() const { return *this; }
  PrefInt& operator=(int v) {
    DataPrefabs::SetInt(key_, v);
    return *this;
  }
  PrefInt& operator=(const PrefInt& o) { return *this = o.get(); }
  PrefInt& operator+=(int n) { return *this = get() + n; }
  PrefInt& operator-=(int n) { return *this = get() - n; }
  PrefInt& operator++() { return *this += 1; }
  const char* key() const { return key_; }
  int defaultValue() const { return def_; }

 private:
  const char* key_;
  int def_;
};

class PrefFloat {
 public:
  constexpr PrefFloat(const char* key, float def) : key_(key), def_(def) {}
  PrefFloat(const PrefFloat&) = default;
  operator float() const { return DataPrefabs::GetFloat(key_, def_); }
  float get() const { return *this; }
  PrefFloat& operator=(float v) {
    DataPrefabs::SetFloat(key_, v);
    return *this;
  }
  PrefFloat& operator=(const PrefFloat& o) { return *this = o.get(); }
  PrefFloat& operator+=(float n) { return *this = get() + n; }
  const char* key() const { return key_; }

 private:
  const char* key_;
  float def_;
};

class PrefString {
 public:
  // def answers the default when the key is absent; the default is not stored.
  using DefaultFn = std::string (*)();
  constexpr PrefString(const char* key, const char* def) : key_(key), def_(def) {}
  constexpr PrefString(const char* key, DefaultFn def) : key_(key), defFn_(def) {}
  PrefString(const PrefString&) = default;
  operator std::string() const { return get(); }
  std::string get() const {
    if (defFn_ && !DataPrefabs::HasKey(key_)) return defFn_();
    return DataPrefabs::GetString(key_, def_);
  }
  PrefString& operator=(const std::string& v) {
    DataPrefabs::SetString(key_, v);
    return *this;
  }
  PrefString& operator=(const char* v) { return *this = std::string(v ? v : ""); }
  PrefString& operator=(const PrefString& o) { return *this = o.get(); }
  bool operator==(const std::string& v) const { return get() == v; }
  const char* key() const { return key_; }

 private:
  const char* key_;
  const char* def_ = "";
  DefaultFn defFn_ = nullptr;
};
