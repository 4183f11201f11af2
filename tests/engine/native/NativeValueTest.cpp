/*
 * Checks how C++ values are tagged with a type when they become call arguments or results, and how
 * they are written out as text. It also checks the message queue, which hands over what was
 * waiting when the drain began and keeps later posts for the next drain.
 */
#include "engine/native/NativeMessageQueue.h"
#include "engine/native/NativeValue.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine::native;

TEST(NativeValue, EachArgumentKeepsItsJavaType) {
  // Each type is spelled out because the C++ type alone picks the tag: 1.5f becomes Float and 2.5
  // Double.
  Args args{"text", std::string("s"), std::int32_t(3), 1.5f, std::int64_t(7), 2.5, true,
            StringMap{{"k", "v"}}, std::optional<StringMap>()};
  std::vector<ArgType> types;
  for (auto& a : args) types.push_back(a.type());
  EXPECT_EQ(types, (std::vector<ArgType>{ArgType::String, ArgType::String, ArgType::Int, ArgType::Float,
                                         ArgType::Long, ArgType::Double, ArgType::Bool, ArgType::Map,
                                         ArgType::Map}));
  EXPECT_EQ(args[0].asString(), "text");  // a literal never becomes a bool
  // An absent map is still tagged as a map, and is written as null.
  EXPECT_FALSE(args[8].asMap().has_value());
  EXPECT_EQ(describe(args), "(\"text\", \"s\", 3, 1.5f, 7L, 2.5, true, {k: v}, null)");
}

TEST(NativeValue, ResultsCarryTheirKind) {
  EXPECT_EQ(Result().kind(), ResultKind::Void);
  EXPECT_EQ(Result(true).kind(), ResultKind::Bool);
  EXPECT_EQ(Result(std::int32_t(4)).kind(), ResultKind::Int);
  EXPECT_EQ(Result("x").kind(), ResultKind::String);
  EXPECT_EQ(describe(Result("x")), "\"x\"");
}

TEST(NativeMessageQueue, DeliversInOrderAndDefersMessagesPostedDuringDelivery) {
  NativeMessageQueue q;
  q.post({"A", "m", "1"});
  q.post({"B", "m", "2"});
  std::vector<std::string> seen;
  // The first message posts a third and the second makes the receiver throw. The exception does
  // not leave drain, and the failed message still counts as delivered: 2 are handled and 1 is
  // left.
  size_t n = q.drain([&](const NativeMessage& m) {
    seen.push_back(m.receiver + m.message);
    if (m.message == "1") q.post({"C", "m", "3"});
    if (m.message == "2") throw std::runtime_error("receiver failed");
  });
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(seen, (std::vector<std::string>{"A1", "B2"}));
  EXPECT_EQ(q.pending(), 1u);
  q.drain([&](const NativeMessage& m) { seen.push_back(m.receiver + m.message); });
  EXPECT_EQ(seen.back(), "C3");
}
