#pragma once
// Reads the two configuration tables from .xlsx workbooks (the authoring
// path of the table asset). First sheet only; row 0 is a header; rows whose
// cells are all empty are skipped; columns by position:
//   tasks:       id | msg | taskNum | type | num | state
//   local tiers: id | TxCondition | amount | type | total_num
// A cell that should hold a whole number and does not is an
// engine::codec::XlsxError naming the workbook, row and column.
#include <string>
#include <vector>

#include "engine/codec/Xlsx.h"
#include "game/core/LocalAmountList.h"
#include "game/tasks/TaskData.h"

class ExcelRead {
 public:
  static std::vector<TaskData> ReadtaskDatas(const std::string& filePath);
  static std::vector<LocalAmountList> ReadLocalAmount(const std::string& filePath);

  // The first sheet, with its column and row counts.
  static engine::codec::XlsxSheet ReadExcel(const std::string& filePath, int& columnNum, int& rowNum);
  // True when the row's first columnNum cells are all empty.
  static bool IsEmptyRow(const engine::codec::XlsxSheet& sheet, int row, int columnNum);
};
