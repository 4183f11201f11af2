#pragma once
// The configuration table asset "ExcleData/ExcelALLData": the built-in task
// table and the local withdrawal tiers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/LocalAmountList.h"
#include "game/tasks/TaskData.h"

struct ExcelData {
  static constexpr const char* kResourcePath = "ExcleData/ExcelALLData";

  std::vector<TaskData> taskDatas;
  std::vector<LocalAmountList> LocalAmountLists;

  std::string ToJson() const;
  // Nothing (with the reason in *error) when text is not JSON of an object.
  static std::optional<ExcelData> FromJson(std::string_view text, std::string* error = nullptr);
};
