#pragma once
// The game's configuration: a JSON file of endpoints, keys and switches,
// read once at start. Values are found by dotted key, array items by their
// index: getString("time.urls.0", ""). A missing or malformed file leaves
// every value at the caller's default (with a log line); a value of another
// kind than asked for answers the default too.
//
// The file holds secrets (signing keys), so nothing here ever logs a value.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Config {
 public:
  // Empty: every accessor answers its default.
  Config();
  ~Config();
  Config(const Config&);
  Config& operator=(const Config&);
  Config(Config&&) noexcept;
  Config& operator=(Config&&) noexcept;

  static Config load(const std::string& path);
  // sourceName names the text in log lines (a file name, "--config", ...).
  static Config parse(std::string_view text, const std::string& sourceName);

  // Whether a file was read and parsed.
  bool loaded() const;
  const std::string& source() const;

  bool has(std::string_view key) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;
  int getInt(std::string_view key, int def = 0) const;
  double getDouble(std::string_view key, double def = 0) const;
  bool getBool(std::string_view key, bool def = false) const;
  // The strings of an array; empty when absent or not an array.
  std::vector<std::string> getStringList(std::string_view key) const;

  // The process-wide configuration (not owned); nullptr when none is set.
  static const Config* current();
  static void setCurrent(const Config* config);

 private:
  struct Impl;
  std::shared_ptr<const Impl> impl_;
};

}  // namespace engine
