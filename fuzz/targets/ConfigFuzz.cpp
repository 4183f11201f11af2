// The configuration file: parsed, and its values read by dotted keys of
// every kind, as the game reads them.
#include "engine/core/Config.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz {

int configFile(const std::uint8_t* data, std::size_t size) {
  engine::Config c = engine::Config::parse(textOf(data, size), "fuzz");
  for (const char* key : {"time.urls", "time.urls.0", "sdk.adSeconds", "sdk.set", "a", "a.b", "a.0.b", "0", ""}) {
    (void)c.has(key);
    (void)c.getString(key, "d");
    (void)c.getInt(key, 1);
    (void)c.getDouble(key, 1);
    (void)c.getBool(key, true);
    (void)c.getStringList(key);
  }
  return 0;
}

}  // namespace fuzz
