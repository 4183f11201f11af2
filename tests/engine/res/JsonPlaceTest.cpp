/*
 * Finds values in a JSON text by pointer and turns each offset into a line and column, with
 * comments, escaped quotes and stray brackets in the way.
 */
#include "engine/res/JsonPlace.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(JsonPlaceTest, FindsTheLineAndColumnOfAValueByItsPointer) {
  const std::string text =
      "{\n"
      "  \"name\": \"Exit\", // a comment with \"quotes\" and [brackets]\n"
      "  /* \"children\": [] */\n"
      "  \"note\": \"a \\\"quoted\\\" } text\",\n"
      "  \"children\": [\n"
      "    {\"name\": \"Bg\", \"components\": [{\"type\": \"Image\"}, {\"type\": \"Nope\", \"n\": [1, [2, 3], {}]}]},\n"
      "    {\"name\": \"Close\"}\n"
      "  ]\n"
      "}";
  struct Case {
    const char* pointer;
    const char* place;
  };
  const Case cases[] = {
      {"", "1:1"},
      {"/name", "2:11"},
      {"/children", "5:15"},
      {"/children/0", "6:5"},
      {"/children/0/components/1", "6:54"},
      {"/children/0/components/1/n/1", "6:80"},
      {"/children/1/name", "7:14"},
  };
  for (auto& c : cases) {
    auto offset = jsonValueOffset(text, c.pointer);
    ASSERT_TRUE(offset) << c.pointer;
    EXPECT_EQ(lineColumnOf(text, *offset), c.place) << c.pointer;
  }
  // An unknown name, an index past the end, a non-number as index, and a step into a string.
  for (const char* missing : {"/nothing", "/children/5", "/children/x", "/name/0"})
    EXPECT_FALSE(jsonValueOffset(text, missing)) << missing;
}

}  // namespace
