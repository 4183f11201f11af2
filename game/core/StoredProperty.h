#pragma once
// A stored property: a view of one key of the preference store. Reading it
// reads the store, assigning writes (and flushes) it; nothing is cached.
//   UserData::redTicket = UserData::redTicket + n;
// Assigning one property to another writes the value, never the key.
#include <functional>
#include <string>
#include <type_traits>

#include "game/core/DataPrefabs.h"

// A stored number (int or float): the same view for both kinds.
template <class T>
class PrefNumber {
 public:
  constexpr PrefNumber(const char* key, T def) : key_(key), def_(def) {}
  PrefNumber(const PrefNumber&) = default;
  operator T() const {
    if constexpr (std::is_same_v<T, int>) return DataPrefabs::GetInt(key_, def_);
    else return DataPrefabs::GetFloat(key_, def_);
  }
  T get() const { return *this; }
  PrefNumber& operator=(T v) {
    if constexpr (std::is_same_v<T, int>) DataPrefabs::SetInt(key_, v);
    else DataPrefabs::SetFloat(key_, v);
    return *this;
  }
  PrefNumber& operator=(const PrefNumber& o) { return *this = o.get(); }
  PrefNumber& operator+=(T n) { return *this = get() + n; }
  PrefNumber& operator-=(T n) { return *this = get() - n; }
  PrefNumber& operator++() { return *this += 1; }
  const char* key() const { return key_; }
  T defaultValue() const { return def_; }

 private:
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "the store keeps int and float numbers");
  const char* key_;
  T def_;
};
using PrefInt = PrefNumber<int>;
using PrefFloat = PrefNumber<float>;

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
