#pragma once
// The shared secrets of a red-packet server the sandbox plays: the
// request-signing key (8 characters), the response-signing key (7) and the
// IP-location access key (32). Made fresh for each sandbox run or read from
// a key file of the developer's; never written into logs.
#include <filesystem>
#include <optional>
#include <string>

namespace sandbox {

struct RedPacketKeys {
  std::string requestKey;
  std::string responseKey;
  std::string locationKey;

  static RedPacketKeys Generate();
  // {"requestKey": ..., "responseKey": ..., "locationKey": ...}; nothing when
  // the file cannot be read or a key is missing.
  static std::optional<RedPacketKeys> ReadFile(const std::filesystem::path& file);
  // Written readable by its owner only.
  bool WriteFile(const std::filesystem::path& file) const;
};

// Letters and digits from the system's random source.
std::string randomKey(int length);

}  // namespace sandbox
