/*
 * Checks the workbook reader against real files that libxlsxwriter produces on the spot. Each test
 * fills a Book, closes it so that the file gets written, and then reads the path back with
 * readFirstSheet. Rows and columns are zero-based in calls, while error messages and cell names
 * use the spreadsheet's own form, such as "row 2, column C".
 */
#include "engine/codec/Xlsx.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <fstream>
#include <string>

#include "support/ScratchDir.h"

using engine::codec::readFirstSheet;
using engine::codec::XlsxError;
using engine::codec::XlsxSheet;

namespace {

// Writes the cells with libxlsxwriter; in constant-memory mode it stores
// strings inline instead of in the shared-string table.
struct Book {
  // The library frees the workbook in workbook_close, so neither pointer may be used after
  // close().
  lxw_workbook* wb;
  lxw_worksheet* ws;
  Book(const std::string& path, bool inlineStrings) {
    lxw_workbook_options options{};
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    wb = workbook_new_opt(path.c_str(), &options);
    ws = workbook_add_worksheet(wb, "tasks");
  }
  void text(int r, int c, const char* t) { worksheet_write_string(ws, r, c, t, nullptr); }
  void number(int r, int c, double n) { worksheet_write_number(ws, r, c, n, nullptr); }
  // A failed ASSERT leaves only this method; the calling test carries on.
  void close() { ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR); }
};

}  // namespace

TEST(Xlsx, ReadsStringsAndNumbersOfTheFirstSheet) {
  for (bool inlineStrings : {false, true}) {
    testsupport::ScratchDir dir;
    std::string path = dir.file("tasks.xlsx");
    Book b(path, inlineStrings);
    // Cells go in row by row from the top. Constant-memory mode flushes a row once a later one
    // begins, so going back to an earlier row would lose the data.
    b.text(0, 0, "id");
    b.text(0, 1, "msg");
    b.number(1, 0, 7);
    b.text(1, 1, "通关3关");
    b.number(1, 2, 0.3);
    b.number(2, 3, 42);  // row 2 starts with blanks
    // a second sheet is never read
    worksheet_write_string(workbook_add_worksheet(b.wb, "other"), 0, 0, "ignored", nullptr);
    b.close();

    XlsxSheet sheet = readFirstSheet(path);
    SCOPED_TRACE(inlineStrings ? "inline strings" : "shared strings");
    EXPECT_EQ(sheet.rowCount(), 3);
    // Sizes reach the last filled cell: row index 2 gives 3 rows, and column index 3 gives 4
    // columns, though only one row is that wide.
    EXPECT_EQ(sheet.columnCount(), 4);
    EXPECT_EQ(sheet.text(0, 1), "msg");
    EXPECT_EQ(sheet.integer(1, 0), 7);
    EXPECT_EQ(sheet.text(1, 1), "通关3关");
    EXPECT_EQ(sheet.text(1, 2), "0.3");
    EXPECT_TRUE(sheet.isEmpty(2, 0));
    EXPECT_EQ(sheet.integer(2, 3), 42);
    // A cell outside the sheet reads as empty text, not as an error.
    EXPECT_EQ(sheet.text(9, 9), "");
  }
}

TEST(Xlsx, BlankRowsBetweenFilledOnesAreEmptyRows) {
  testsupport::ScratchDir dir;
  std::string path = dir.file("gaps.xlsx");
  Book b(path, false);
  b.text(0, 0, "header");
  b.number(3, 1, 5);
  b.close();
  XlsxSheet sheet = readFirstSheet(path);
  // Only rows 0 and 3 were written, and the gap still counts, so row indexes match the
  // spreadsheet.
  ASSERT_EQ(sheet.rowCount(), 4);
  EXPECT_TRUE(sheet.isEmptyRow(1, sheet.columnCount()));
  EXPECT_TRUE(sheet.isEmptyRow(2, sheet.columnCount()));
  EXPECT_FALSE(sheet.isEmptyRow(3, 2));
  EXPECT_TRUE(sheet.isEmptyRow(3, 1));  // only the first columns count
}

TEST(Xlsx, ANonNumberWhereANumberBelongsNamesWorkbookRowAndColumn) {
  testsupport::ScratchDir dir;
  std::string path = dir.file("bad.xlsx");
  Book b(path, false);
  b.text(0, 0, "id");
  b.number(1, 2, 1.5);
  b.text(2, 2, "three");
  b.close();
  XlsxSheet sheet = readFirstSheet(path);
  struct Case { int row, col; const char* where; };
  // Three ways to fail as an integer: the fraction 1.5, the word "three" and a cell never written.
  for (Case c : {Case{1, 2, "row 2, column C"}, Case{2, 2, "row 3, column C"},
                 Case{2, 0, "row 3, column A"}}) {
    try {
      sheet.integer(c.row, c.col);
      // Reached only when integer() did not throw; without it a missing error would pass
      // unnoticed.
      ADD_FAILURE() << "no error for " << c.where;
    } catch (const XlsxError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find(path), std::string::npos) << m;
      EXPECT_NE(m.find(c.where), std::string::npos) << m;
    }
  }
}

TEST(Xlsx, UnreadableFilesAreErrorsNamingTheWorkbook) {
  testsupport::ScratchDir dir;
  std::string missing = dir.file("missing.xlsx");
  std::string notZip = dir.file("plain.xlsx");
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read.
  std::ofstream(notZip) << "id,msg\n1,hello\n";
  for (const std::string& path : {missing, notZip}) {
    try {
      readFirstSheet(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const XlsxError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

TEST(Xlsx, CellNames) {
  EXPECT_EQ(XlsxSheet::cellName(0, 0), "A1");
  EXPECT_EQ(XlsxSheet::cellName(2, 25), "Z3");
  EXPECT_EQ(XlsxSheet::cellName(9, 26), "AA10");
  // Column names have no zero digit: 26 one-letter and 676 two-letter names cover indexes 0 to
  // 701, so 702 is the first with three letters.
  EXPECT_EQ(XlsxSheet::columnName(701), "ZZ");
  EXPECT_EQ(XlsxSheet::columnName(702), "AAA");
}
