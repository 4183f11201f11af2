/*
 * Checks the text form of the task queue by writing it, reading it back and feeding the reader
 * incomplete and damaged text. The writer's output is also parsed on its own, so the stored member
 * names and numbers are pinned apart from the round trip. The reader returns an optional, with the
 * reason for a refusal passed out through its second argument.
 */
#include "game/tasks/TaskDataJson.h"

#include <gtest/gtest.h>

TEST(TaskDataJson, WritesTheStoredShape) {
  AllTaskData data;
  data.taskDatas = {{1, 3, "通过3关", "Pass", 1, LockStatu::unLock},
                    {2, 2, "观看2次视频", "Video", 1, LockStatu::Finish}};
  data.DoingTask = {{1, true}, {2, false}};
  auto j = nlohmann::json::parse(AllTaskDataToJson(data));
  // States are stored as numbers, unLock as 1 and Finish as 2; saved queues keep their meaning
  // only while these numbers hold.
  EXPECT_EQ(j["taskDatas"][0]["state"], 1);
  EXPECT_EQ(j["taskDatas"][1]["state"], 2);
  EXPECT_EQ(j["taskDatas"][0]["type"], "Pass");
  EXPECT_EQ(j["taskDatas"][0]["taskNum"], 3);
  EXPECT_EQ(j["DoingTask"]["1"], true);
  EXPECT_EQ(j["DoingTask"]["2"], false);
  EXPECT_EQ(AllTaskDataFromJson(AllTaskDataToJson(data)), data);
}

TEST(TaskDataJson, ReadsStoredTextWithMissingMembersAsDefaults) {
  auto data = AllTaskDataFromJson(R"({"taskDatas":[{"id":7,"type":"AllPass"}],"DoingTask":{"7":true,"x":true}})");
  ASSERT_TRUE(data);
  ASSERT_EQ(data->taskDatas.size(), 1u);
  EXPECT_EQ(data->taskDatas[0], (TaskData{7, 0, "", "AllPass", 0, LockStatu::Locked}));
  // The key "x" is no integer id, so that entry is dropped and the rest still loads.
  EXPECT_EQ(data->DoingTask, (std::map<int, bool>{{7, true}}));
  EXPECT_EQ(AllTaskDataFromJson("{}"), AllTaskData{});
}

TEST(TaskDataJson, DamagedTextIsReportedNotThrown) {
  // "[1,2]" and "null" are valid JSON but not objects, so checking the syntax alone would not
  // refuse them.
  for (const char* bad : {"", "{\"taskDatas\":[", "[1,2]", "null", "not json"}) {
    std::string why;
    EXPECT_FALSE(AllTaskDataFromJson(bad, &why).has_value()) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
}

TEST(TaskType, NamesAreExactAndCaseSensitive) {
  EXPECT_EQ(TaskTypeFromName("ConPass"), TaskType::ConPass);
  EXPECT_EQ(TaskTypeFromName("AllVideo"), TaskType::AllVideo);
  EXPECT_FALSE(TaskTypeFromName("pass").has_value());
  EXPECT_STREQ(TaskTypeName(TaskType::AllPass), "AllPass");
}
