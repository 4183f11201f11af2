/*
 * Builds the task table and the withdrawal tiers from a workbook's first sheet. Both readers get
 * the sheet and its size from ReadExcel, step over empty rows and fill the fields by column
 * position, so moving a column in the workbook means changing the indexes here.
 */
#include "game/core/ExcelRead.h"

using engine::codec::XlsxSheet;

XlsxSheet ExcelRead::ReadExcel(const std::string& filePath, int& columnNum, int& rowNum) {
  XlsxSheet sheet = engine::codec::readFirstSheet(filePath);
  columnNum = sheet.columnCount();
  rowNum = sheet.rowCount();
  return sheet;
}

bool ExcelRead::IsEmptyRow(const XlsxSheet& sheet, int row, int columnNum) {
  return sheet.isEmptyRow(row, columnNum);
}

std::vector<TaskData> ExcelRead::ReadtaskDatas(const std::string& filePath) {
  int columnNum = 0, rowNum = 0;
  XlsxSheet sheet = ReadExcel(filePath, columnNum, rowNum);
  std::vector<TaskData> list;
  if (rowNum <= 1) return list;
  for (int i = 1; i < rowNum; ++i) {
    // A skipped row leaves no gap: with rows 1 and 3 filled and row 2 empty, the list holds two
    // entries, at 0 and 1.
    if (IsEmptyRow(sheet, i, columnNum)) continue;
    TaskData t;
    t.id = sheet.integer(i, 0);
    t.msg = sheet.text(i, 1);
    t.taskNum = sheet.integer(i, 2);
    t.type = sheet.text(i, 3);
    t.num = sheet.integer(i, 4);
    // The number becomes the enum value without a range check here, so the sheet has to use
    // LockStatu's own numbers.
    t.state = static_cast<LockStatu>(sheet.integer(i, 5));
    list.push_back(std::move(t));
  }
  return list;
}

std::vector<LocalAmountList> ExcelRead::ReadLocalAmount(const std::string& filePath) {
  int columnNum = 0, rowNum = 0;
  XlsxSheet sheet = ReadExcel(filePath, columnNum, rowNum);
  std::vector<LocalAmountList> list;
  if (rowNum <= 1) return list;
  for (int i = 1; i < rowNum; ++i) {
    if (IsEmptyRow(sheet, i, columnNum)) continue;
    LocalAmountList l;
    l.id = sheet.integer(i, 0);
    l.TxCondition = sheet.text(i, 1);
    l.amount = sheet.text(i, 2);
    l.type = sheet.text(i, 3);
    l.total_num = sheet.integer(i, 4);
    list.push_back(std::move(l));
  }
  return list;
}
