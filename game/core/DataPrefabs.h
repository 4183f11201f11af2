#pragma once
// The game's facade over the preference store. Setters are on disk before
// they return. A bool is an int: stored as 1 or 0, true only when it is 1.
// Without a store (nothing opened yet) reads answer the default and writes
// are dropped, with an error line. While the store's file cannot be read
// (another program locks it, no permission) reads answer the defaults too:
// Readable() tells, and nothing is taken for the player's progress then.
#include <string>
#include <string_view>

class DataPrefabs {
 public:
  // Whether the player's stored values can be read now (true without a
  // store: there is nothing saved to wait for).
  static bool Readable();
  static bool HasKey(std::string_view name);
  static int GetInt(std::string_view name, int defaultValue = 0);
  static float GetFloat(std::string_view name, float defaultValue = 0.0f);
  static std::string GetString(std::string_view name, std::string_view defaultValue = {});
  static bool GetBool(std::string_view name, bool defaultValue = false);
  static void SetInt(std::string_view name, int value);
  static void SetFloat(std::string_view name, float value);
  static void SetString(std::string_view name, std::string_view value);
  static void SetBool(std::string_view name, bool value);
  static void DeleteKey(std::string_view name);
  static void DeleteAll();
};
