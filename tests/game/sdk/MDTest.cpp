/*
 * Checks what the AddMd overloads send and log. Each event passes through MdRecorder, whose record
 * the tests read with sent(), and also goes to a sender when one is set. The fixture empties the
 * record before and after each test and keeps the log lines and their levels in two vectors of
 * equal length.
 */
#include "game/sdk/MD.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/sdk/MDData.h"
#include "game/sdk/MdRecorder.h"

namespace {

using Kind = MdEvent::Kind;

class MDTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MdRecorder::clear();
    hook = engine::log::addHook([this](engine::log::Level level, const std::string& line) {
      lines.push_back(line);
      levels.push_back(level);
    });
  }
  void TearDown() override {
    engine::log::removeHook(hook);
    MdRecorder::clear();
  }
  const std::deque<MdEvent>& sent() const { return MdRecorder::events(); }

  int hook = 0;
  std::vector<std::string> lines;
  std::vector<engine::log::Level> levels;
};

TEST_F(MDTest, ThreeStringFormSendsAMapALabelABareEventOrNothing) {
  struct Case {
    std::optional<std::string> key, value;
    std::string log;
    std::optional<MdEvent> event;
  };
  // Key and value give a map, a key alone a label, and neither a bare event. A value without a key
  // sends and logs nothing, which the empty log and event stand for.
  const std::vector<Case> cases = {
      {"level_id", "12", "Md:eventId:level_enter+key:level_idvalue:12",
       MdEvent{"level_enter", Kind::Attributes, "", {{"level_id", "12"}}}},
      {"level_id", std::nullopt, "Md:eventId:level_enter+key:level_id",
       MdEvent{"level_enter", Kind::Label, "level_id", {}}},
      {std::nullopt, std::nullopt, "Md:eventId:level_enter", MdEvent{"level_enter", Kind::Bare, "", {}}},
      {std::nullopt, "12", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    // The record is shared by the cases, so it is emptied to let each expect its one event at
    // index 0.
    MdRecorder::clear();
    lines.clear();
    MD::AddMd(MDData::Event_level_enter, c.key, c.value);
    if (c.event) {
      ASSERT_EQ(sent().size(), 1u);
      EXPECT_EQ(sent()[0], *c.event);
      EXPECT_EQ(lines, std::vector<std::string>{c.log});
    } else {
      EXPECT_TRUE(sent().empty());
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST_F(MDTest, PairFormTakesExtrasAsPairsLaterKeysWinAndAnOddTailIsIgnored) {
  // The extras pair up as b=2, and "c" is left over without a value. In the next call a=2 replaces
  // the a=1 given before it.
  MD::AddMd("e", "a", "1", {"b", "2", "c"});
  MD::AddMd("e", "a", "1", {"a", "2"});
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_EQ(sent()[0].attributes, (engine::native::StringMap{{"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(sent()[1].attributes, (engine::native::StringMap{{"a", "2"}}));
  EXPECT_EQ(lines, (std::vector<std::string>{"eventId:e", "eventId:e"}));
  EXPECT_EQ(levels[0], engine::log::Level::Error);
}

TEST_F(MDTest, MapFormValidatesKeysAndSendsMissingValuesAsEmpty) {
  MD::AddMd("e", MdMap{{"a", "1"}, {"b", std::nullopt}});
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0], (MdEvent{"e", Kind::Attributes, "", {{"a", "1"}, {"b", ""}}}));
  EXPECT_EQ(lines.back(), "=======> CustomEvent e - a:1,b:");

  // One blank key rejects the whole event, including its valid pair: the line is logged with the
  // invalid mark, and the count of sent events stays at 1.
  for (std::string badKey : {" ", "", "\t"}) {
    MD::AddMd("e", MdMap{{"a", "1"}, {badKey, "2"}});
    EXPECT_EQ(lines.back(), "=======> [Invliad] CustomEvent e - a:1," + badKey + ":2");
  }
  size_t logged = lines.size();
  MD::AddMd("e", MdMap{});
  EXPECT_EQ(lines.size(), logged);
  EXPECT_EQ(sent().size(), 1u);
}

TEST_F(MDTest, SenderGetsEveryEventBesidesTheRecorder) {
  std::vector<std::string> forwarded;
  MD::SetSender([&](const MdEvent& e) { forwarded.push_back(e.eventId); });
  MD::AddMd(MDData::Event_slef_list_analysis);
  MD::AddMd(MDData::Event_self_chb_analysiss, MdMap{{MDData::Key_chb_show, "1"}});
  // With the sender removed, the third event reaches the recorder alone.
  MD::SetSender(nullptr);
  MD::AddMd("after");
  EXPECT_EQ(forwarded, (std::vector<std::string>{"slef_list_analysis", "self_chb_analysis"}));
  EXPECT_EQ(sent().size(), 3u);
}

// A long session sends events without end: the record keeps the newest, the
// sender still gets every one.
TEST_F(MDTest, RecordKeepsTheNewestEventsAndTheSenderGetsAll) {
  MdRecorder::keepNewest(2);
  int forwarded = 0;
  MD::SetSender([&](const MdEvent&) { ++forwarded; });
  for (const char* id : {"a", "b", "c", "d"}) MD::AddMd(id);
  MD::SetSender(nullptr);
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_EQ(sent()[0].eventId, "c");
  EXPECT_EQ(sent()[1].eventId, "d");
  // count goes on counting dropped events: four were sent, two are kept.
  EXPECT_EQ(MdRecorder::count(), 4u);
  EXPECT_EQ(forwarded, 4);
}

}  // namespace
