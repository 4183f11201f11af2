/*
 * Writes small workbooks with libxlsxwriter into a scratch directory and reads them back through
 * ExcelRead, so every expectation rests on a real file. The tests share writeBook and, for task
 * tables, kTaskHeader as the first row. They cover how columns map to fields, which rows are
 * skipped, and the error that a cell of the wrong kind raises.
 */
#include "game/core/ExcelRead.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <string>
#include <variant>
#include <vector>

#include "support/ScratchDir.h"

namespace {

using Cell = std::variant<std::monostate, double, std::string>;
using Rows = std::vector<std::vector<Cell>>;

// A monostate cell writes nothing, so an empty inner vector leaves a gap in the sheet while the
// rows after it keep their index.
std::string writeBook(const testsupport::ScratchDir& dir, const std::string& name, const Rows& rows) {
  std::string path = dir.file(name);
  lxw_workbook* wb = workbook_new(path.c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const Cell& cell = rows[r][c];
      if (auto* n = std::get_if<double>(&cell)) worksheet_write_number(ws, r, c, *n, nullptr);
      if (auto* s = std::get_if<std::string>(&cell)) worksheet_write_string(ws, r, c, s->c_str(), nullptr);
    }
  }
  // Closing is what writes the file and frees the workbook; before it there is nothing to read.
  // EXPECT is used since ASSERT cannot stand in a function that returns a value.
  EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
  return path;
}

const std::vector<Cell> kTaskHeader = {"id", "msg", "taskNum", "type", "num", "state"};

}  // namespace

TEST(ExcelRead, TaskTableColumnsByPositionSkippingHeaderAndEmptyRows) {
  testsupport::ScratchDir dir;
  std::string path = writeBook(dir, "tasks.xlsx",
                               {kTaskHeader,
                                {1.0, "通过3关", 3.0, "Pass", 1.0, 1.0},
                                {},
                                {std::monostate{}, std::string(), std::monostate{}},
                                {2.0, "观看2次视频", 2.0, "Video", 1.0, 0.0}});
  auto tasks = ExcelRead::ReadtaskDatas(path);
  // Four rows follow the header, but the missing one and the one with only blank cells are
  // dropped.
  ASSERT_EQ(tasks.size(), 2u);
  // The sheet has msg before taskNum while TaskData has them the other way round. State 1 reads as
  // unLock and 0 as Locked.
  EXPECT_EQ(tasks[0], (TaskData{1, 3, "通过3关", "Pass", 1, LockStatu::unLock}));
  EXPECT_EQ(tasks[1], (TaskData{2, 2, "观看2次视频", "Video", 1, LockStatu::Locked}));
}

TEST(ExcelRead, LocalTiersKeepTheAmountAsText) {
  testsupport::ScratchDir dir;
  std::string path = writeBook(dir, "tiers.xlsx",
                               {{"id", "TxCondition", "amount", "type", "total_num"},
                                {1.0, "满50元", "50", "Money", 1.0},
                                {2.0, "满0.3元", 0.3, "Money", 2.0}});
  auto tiers = ExcelRead::ReadLocalAmount(path);
  ASSERT_EQ(tiers.size(), 2u);
  // The amount may be a text cell ("50") or a number cell (0.3); both arrive as text.
  EXPECT_EQ(tiers[0], (LocalAmountList{1, "满50元", "50", "Money", 1}));
  EXPECT_EQ(tiers[1].amount, "0.3");
  EXPECT_EQ(tiers[1].total_num, 2);
}

TEST(ExcelRead, HeaderOnlyOrEmptyWorkbookGivesEmptyLists) {
  testsupport::ScratchDir dir;
  EXPECT_TRUE(ExcelRead::ReadtaskDatas(writeBook(dir, "header.xlsx", {kTaskHeader})).empty());
  // This sheet has no cells at all, not even a header.
  EXPECT_TRUE(ExcelRead::ReadLocalAmount(writeBook(dir, "empty.xlsx", {})).empty());
}

TEST(ExcelRead, CountsAndEmptyRowTest) {
  testsupport::ScratchDir dir;
  std::string path = writeBook(dir, "c.xlsx", {kTaskHeader, {}, {std::monostate{}, 5.0}});
  int columns = 0, rows = 0;
  auto sheet = ExcelRead::ReadExcel(path, columns, rows);
  EXPECT_EQ(columns, 6);
  EXPECT_EQ(rows, 3);
  // Row indexes start at 0 with the header, so 1 is the gap, which still counts among the 3 rows.
  EXPECT_TRUE(ExcelRead::IsEmptyRow(sheet, 1, columns));
  EXPECT_FALSE(ExcelRead::IsEmptyRow(sheet, 2, columns));
  // Only the first given number of columns is looked at: the 5 in column B is out of reach when
  // that number is 1.
  EXPECT_TRUE(ExcelRead::IsEmptyRow(sheet, 2, 1));
}

TEST(ExcelRead, ATextWhereANumberBelongsFailsNamingTheCell) {
  testsupport::ScratchDir dir;
  struct Case { std::vector<Cell> row; const char* where; };
  // Places are named as a spreadsheet shows them, so the first row under the header is row 2. A
  // fraction such as 1.5 fails too where a whole number is needed.
  const std::vector<Case> cases = {
      {{"one", "msg", 3.0, "Pass", 1.0, 1.0}, "row 2, column A"},
      {{1.0, "msg", "三", "Pass", 1.0, 1.0}, "row 2, column C"},
      {{1.0, "msg", 3.0, "Pass", 1.5, 1.0}, "row 2, column E"},
      {{1.0, "msg", 3.0, "Pass", 1.0}, "row 2, column F"},  // missing state
  };
  for (const Case& c : cases) {
    std::string path = writeBook(dir, "bad.xlsx", {kTaskHeader, c.row});
    try {
      ExcelRead::ReadtaskDatas(path);
      ADD_FAILURE() << "no error for " << c.where;
    } catch (const engine::codec::XlsxError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find("bad.xlsx"), std::string::npos) << m;
      EXPECT_NE(m.find(c.where), std::string::npos) << m;
    }
  }
}
