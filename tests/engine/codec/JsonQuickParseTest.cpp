// The quick reader makes the very document nlohmann's parser makes, or
// declines and leaves the text to it.
#include "engine/codec/JsonQuickParse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Paths.h"

namespace engine::codec {
namespace {

using detail::quickParse;

// Equal values of equal kinds all the way down (nlohmann's == calls 1 and 1.0 equal).
bool same(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !same(it.value(), b[it.key()])) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!same(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

std::optional<Json> full(std::string_view text, bool comments) {
  try {
    return Json::parse(text.begin(), text.end(), nullptr, true, comments);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

TEST(JsonQuickParse, ReadsWhatTheFullParserReadsAndDeclinesTheRest) {
  struct Case {
    const char* text;
    bool comments;
    bool quick;  // read quickly (else left to the full parser)
  };
  const Case cases[] = {
      {R"({"a":1,"b":-2,"c":2.5,"d":[true,false,null],"e":"x\ty\u0041\/"})", false, true},
      {"  [ 1e3, -0, 0, 1E-2, -1.5e+2, 18446744073709551615, 18446744073709551616, -9223372036854775809 ] ", false,
       true},
      {R"({"k":1,"k":2})", false, true},  // the later key is kept, as the full parser keeps it
      {"// a note\n{ /* inline */ \"a\" : [1, 2] } // end", true, true},
      {"\"just text\"", false, true},
      {"{}", false, true},
      {"[[], {}]", false, true},
      // Faults and texts the quick reader leaves to the full parser.
      {"// a note\n{}", false, false},
      {"{\"a\":1,}", false, false},
      {"[01]", false, false},
      {"[1.]", false, false},
      {"[.5]", false, false},
      {"[+1]", false, false},
      {"[1e400]", false, false},
      {"{\"name\":\"\xE7\xBA\xA2\xE5\x8C\x85\"}", false, true},  // UTF-8
      {"[\"\\u7EA2\\u00e9\"]", false, true},
      {"[\"\\ud83c\\udf81\"]", false, false},  // a surrogate pair: left to the full parser
      {"[\"\xC0\xAF\"]", false, false},        // an overlong form
      {"[\"\xED\xA0\x80\"]", false, false},   // a surrogate in UTF-8
      {"[\"\xE7\xBA\"]", false, false},        // cut short
      {"[\"tab\there\"]", false, false},                          // a raw control character
      {"/* never closed", true, false},
      {"", false, false},
      {"[1] 2", false, false},
      {"tru", false, false},
  };
  for (const Case& c : cases) {
    auto quick = quickParse(c.text, {.comments = c.comments});
    EXPECT_EQ(quick.has_value(), c.quick) << c.text;
    if (!quick) continue;
    auto reference = full(c.text, c.comments);
    ASSERT_TRUE(reference) << c.text;
    EXPECT_TRUE(same(*quick, *reference)) << c.text << "\nquick: " << quick->dump() << "\nfull:  " << reference->dump();
  }
  // Too deep: declined, so the full parser refuses it with its reason.
  EXPECT_TRUE(quickParse("[[1]]", {.maxDepth = 2}));
  EXPECT_FALSE(quickParse("[[[1]]]", {.maxDepth = 2}));
}

TEST(JsonQuickParse, EveryContentFileReadsAsTheFullParserReadsIt) {
  int read = 0;
  for (const auto& root : paths::contentDirs()) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().extension() != ".json") continue;
      std::ifstream in(it->path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      auto quick = quickParse(s, {.comments = true});
      if (!quick) continue;  // left to the full parser
      auto reference = full(s, true);
      ASSERT_TRUE(reference) << it->path();
      EXPECT_TRUE(same(*quick, *reference)) << it->path();
      ++read;
    }
  }
  EXPECT_GT(read, 100) << "the stage files at least are plain ASCII JSON";
}

}  // namespace
}  // namespace engine::codec
