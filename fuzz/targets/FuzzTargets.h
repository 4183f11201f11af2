#pragma once
// The fuzz targets of the readers of outside input. Each takes any bytes,
// must never crash, hang or leak, and leaves the engine as it found it, so
// the same functions serve libFuzzer (`./dev fuzz`) and the corpus replay of
// `./dev test`.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;  // also the folder of its corpus and crashes
  Entry run;
};

const std::vector<Target>& targets();
const Target* find(std::string_view name);

// A property that does not hold: libFuzzer keeps the input as a crash; the
// replay reports it as a test failure (see setFailureHandler).
[[noreturn]] void fail(const std::string& what);
// Called instead of aborting (the replay test); it must not return normally,
// so it throws.
void setFailureHandler(void (*handler)(const std::string& what));

// The targets (one file each).
int templateFile(const std::uint8_t* data, std::size_t size);
int configFile(const std::uint8_t* data, std::size_t size);
int automationLine(const std::uint8_t* data, std::size_t size);
int sdkSwitches(const std::uint8_t* data, std::size_t size);
int bridgeMessage(const std::uint8_t* data, std::size_t size);
int storedRecords(const std::uint8_t* data, std::size_t size);
int imageBytes(const std::uint8_t* data, std::size_t size);
int httpAnswer(const std::uint8_t* data, std::size_t size);
int loopbackRequest(const std::uint8_t* data, std::size_t size);
int redPacketReply(const std::uint8_t* data, std::size_t size);
int cashReply(const std::uint8_t* data, std::size_t size);

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
