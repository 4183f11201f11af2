/*
 * Holds the table that maps target names to their functions, and the single exit for a property
 * that fails.
 */
#include "fuzz/targets/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {
void (*failureHandler)(const std::string&) = nullptr;
}

const std::vector<Target>& targets() {
  static const std::vector<Target> all = {
      {"template", templateFile},       {"config", configFile},         {"automation", automationLine},
      {"sdk_switches", sdkSwitches},    {"bridge", bridgeMessage},      {"stored", storedRecords},
      {"image", imageBytes},            {"http", httpAnswer},           {"loopback_request", loopbackRequest},
      {"redpacket_reply", redPacketReply}, {"cash_reply", cashReply},
  };
  return all;
}

// Null for an unknown name; otherwise the pointer stays valid, as the table is static and
// constant.
const Target* find(std::string_view name) {
  for (const auto& t : targets())
    if (name == t.name) return &t;
  return nullptr;
}

void setFailureHandler(void (*handler)(const std::string&)) { failureHandler = handler; }

void fail(const std::string& what) {
  // A handler leaves by throwing. With none set, or if it returns, the abort below keeps the
  // noreturn promise.
  if (failureHandler) failureHandler(what);
  std::fprintf(stderr, "fuzz property failed: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz
