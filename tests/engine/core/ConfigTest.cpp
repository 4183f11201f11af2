/*
 * Checks how settings are read from JSON text or a file by dotted keys, and what gets logged when
 * that fails. A Config that could not be loaded still answers each getter with the caller's
 * default, so the tests look at both the answers and the log lines. LogLines gathers those lines
 * while it is in scope, and a recognisable value in the input shows whether messages quote the
 * file's content.
 */
#include "engine/core/Config.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/ScratchDir.h"

using engine::Config;

namespace {

// Records log messages from construction to destruction. The hook holds this object's address, so
// it must not be copied or moved, and the destructor has to remove the hook before the list goes
// away.
struct LogLines {
  std::vector<std::pair<engine::log::Level, std::string>> lines;
  int id;
  LogLines() {
    id = engine::log::addHook([this](engine::log::Level l, const std::string& m) { lines.emplace_back(l, m); });
  }
  ~LogLines() { engine::log::removeHook(id); }
  bool anyContains(const std::string& text) const {
    for (auto& [l, m] : lines)
      if (m.find(text) != std::string::npos) return true;
    return false;
  }
};

// The temporary stream is closed on return, so a load right after sees the whole text.
void write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Several entries are there to be awkward: "big" is above the int maximum of 2147483647, "mixed"
// has a number among strings, and "dotted.name" is one member whose name contains the separator.
const char* kSample = R"({
  "time": { "urls": ["https://a.example/getTime", "https://b.example/getTime", "http://c.example/"],
            "timeoutSeconds": 5 },
  "redpacket": { "host": "rp.example", "requestKey": "k3y-s3cr", "test": false },
  "sandbox": true,
  "ratio": 1.5,
  "big": 3000000000,
  "mixed": ["one", 2, "three"],
  "dotted.name": "whole"
})";

}  // namespace

TEST(Config, DottedKeysReachMembersAndArrayItems) {
  Config c = Config::parse(kSample, "test");
  EXPECT_TRUE(c.loaded());
  EXPECT_EQ(c.getString("time.urls.0", ""), "https://a.example/getTime");
  EXPECT_EQ(c.getString("time.urls.2", ""), "http://c.example/");
  EXPECT_EQ(c.getStringList("time.urls").size(), 3u);
  EXPECT_EQ(c.getInt("time.timeoutSeconds", 0), 5);
  EXPECT_EQ(c.getString("redpacket.requestKey", ""), "k3y-s3cr");
  EXPECT_FALSE(c.getBool("redpacket.test", true));
  EXPECT_TRUE(c.getBool("sandbox", false));
  EXPECT_DOUBLE_EQ(c.getDouble("ratio", 0), 1.5);
  EXPECT_DOUBLE_EQ(c.getDouble("time.timeoutSeconds", 0), 5.0);
  // A member with the full dotted name is found even though there is no "dotted" object to step
  // into.
  EXPECT_EQ(c.getString("dotted.name", ""), "whole");
  EXPECT_TRUE(c.has("time.urls.1"));
}

TEST(Config, AbsentOrOtherKindAnswersTheDefaultWithoutQuotingValues) {
  Config c = Config::parse(kSample, "test");
  // Starts after the parse, so it holds only what the getters log.
  LogLines log;
  // Absent paths: no member, index past the end, not an index, path through a leaf.
  for (const char* key : {"nope", "time.urls.3", "time.urls.x", "sandbox.deeper", "time.", ".time", ""}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(c.has(key));
    EXPECT_EQ(c.getString(key, "def"), "def");
    EXPECT_EQ(c.getInt(key, -7), -7);
    EXPECT_TRUE(c.getBool(key, true));
    EXPECT_TRUE(c.getStringList(key).empty());
  }
  // Present, of another kind.
  EXPECT_EQ(c.getInt("redpacket.requestKey", 4), 4);
  EXPECT_EQ(c.getString("time.timeoutSeconds", "d"), "d");
  // 1.5 is not cut to 1: a number with a fraction counts as another kind, and the default is
  // given.
  EXPECT_EQ(c.getInt("ratio", 9), 9);
  EXPECT_EQ(c.getInt("big", 9), 9);
  EXPECT_TRUE(c.getBool("time.timeoutSeconds", true));
  EXPECT_TRUE(c.getStringList("redpacket.host").empty());
  // The list keeps the strings in order and drops the 2, rather than refusing the whole array.
  EXPECT_EQ(c.getStringList("mixed"), (std::vector<std::string>{"one", "three"}));
  EXPECT_FALSE(log.anyContains("k3y-s3cr"));
}

TEST(Config, MissingFileGivesDefaultsWithAnInfoLine) {
  testsupport::ScratchDir dir;
  LogLines log;
  Config c = Config::load(dir.file("config.json"));
  EXPECT_FALSE(c.loaded());
  EXPECT_EQ(c.getString("time.urls.0", "fallback"), "fallback");
  // Exactly one line, at Info level: an absent file is a normal case, unlike the damaged files
  // below, which log an Error.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].first, engine::log::Level::Info);
  EXPECT_NE(log.lines[0].second.find(dir.file("config.json")), std::string::npos);
}

TEST(Config, MalformedFileNamesFileAndPositionButNotItsText) {
  testsupport::ScratchDir dir;
  struct Case {
    const char* name;
    std::string text;
    const char* where;  // expected position text, or "" for none
  };
  // Positions count from 1. On the third line two spaces, "x", the colon and a space fill columns
  // 1 to 7, so the bare word starts at column 8.
  const Case cases[] = {
      {"bad literal", "{\n  \"key\": \"k3y-s3cr\",\n  \"x\": k3y-s3cr-bare\n}", "line 3, column 8"},
      {"cut short", "{\"key\": \"k3y-s3cr\"", "line 1"},
      {"not an object", "[\"k3y-s3cr\"]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.file("config.json");
    write(file, c.text);
    LogLines log;
    Config cfg = Config::load(file);
    EXPECT_FALSE(cfg.loaded());
    EXPECT_EQ(cfg.getString("key", "def"), "def");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::log::Level::Error);
    EXPECT_NE(log.lines[0].second.find(file), std::string::npos) << log.lines[0].second;
    // An empty position text is found in any string, so the "not an object" case passes here
    // without a position.
    EXPECT_NE(log.lines[0].second.find(c.where), std::string::npos) << log.lines[0].second;
    // Looks for just the start of the value, so a partly quoted one fails as well.
    EXPECT_FALSE(log.anyContains("k3y"));
  }
}

TEST(Config, OnlyARegularFileOfAPageIsReadAndNumbersNoDoubleHoldsAreRefused) {
  testsupport::ScratchDir dir;
  const std::string fifo = dir.file("fifo.json");
  // A FIFO without a writer would block an ordinary open for reading, so a load that did not turn
  // it away would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  write(dir.file("huge.json"), "{\"pad\": \"" + std::string(2u << 20, 'x') + "\"}");
  write(dir.file("overflow.json"), "{\"sdk\": {\"adSeconds\": 1e400}, \"key\": \"k3y-s3cr\"}");
  write(dir.file("deep.json"), "{\"sdk\": {\"set\": " + std::string(70000, '[') + std::string(70000, ']') + "}}");
  struct Case {
    std::string file;
    const char* reason;
  };
  // In overflow.json the number starts at column 23. In deep.json the first [ is at column 17,
  // inside two objects; 254 brackets bring the depth to 256, so the 255th, at 17 + 254 = 271, is
  // the one refused.
  const Case cases[] = {
      {fifo, "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {dir.path().string(), "not a regular file"},
      {dir.file("huge.json"), "larger than"},
      {dir.file("overflow.json"), "(number overflow parsing) at line 1, column 23"},
      {dir.file("deep.json"), "(nested deeper than 256 levels) at line 1, column 271"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    LogLines log;
    Config cfg = Config::load(c.file);
    EXPECT_FALSE(cfg.loaded());
    EXPECT_EQ(cfg.getDouble("sdk.adSeconds", 3), 3);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::log::Level::Error);
    EXPECT_TRUE(log.anyContains(c.reason)) << log.lines[0].second;
    EXPECT_FALSE(log.anyContains("k3y")) << log.lines[0].second;
    // The number's own text must stay out of the message too; only the kind of fault and its
    // position are given.
    EXPECT_FALSE(log.anyContains("1e400")) << log.lines[0].second;
  }
}

TEST(Config, LoadedFileAndCurrentConfig) {
  testsupport::ScratchDir dir;
  write(dir.file("config.json"), kSample);
  LogLines log;
  Config c = Config::load(dir.file("config.json"));
  EXPECT_TRUE(c.loaded());
  // A successful load is silent.
  EXPECT_TRUE(log.lines.empty());
  Config copy = c;
  // c is not used after this; the copy made before must still answer by itself.
  Config moved = std::move(c);
  EXPECT_EQ(moved.getInt("time.timeoutSeconds", 0), 5);
  EXPECT_EQ(copy.getInt("time.timeoutSeconds", 0), 5);

  EXPECT_EQ(Config::current(), nullptr);
  Config::setCurrent(&moved);
  EXPECT_EQ(Config::current()->getString("redpacket.host", ""), "rp.example");
  // Cleared before moved goes out of scope, since setCurrent was given the address of a local. The
  // null check above also relies on no earlier test in the process leaving a config set.
  Config::setCurrent(nullptr);
}
