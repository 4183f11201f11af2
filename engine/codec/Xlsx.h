#pragma once
// Reads the first sheet of an .xlsx workbook into a grid of cell texts.
// Shared strings, inline strings, numbers, booleans and cached formula
// results are read; styles, dates and other sheets are not.
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::codec {

// The workbook could not be opened or read, or a cell does not hold the
// kind of value its reader asked for. The message names the workbook and,
// for a cell, its row and column.
class XlsxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class XlsxSheet {
 public:
  XlsxSheet() = default;
  XlsxSheet(std::string workbook, std::vector<std::vector<std::string>> rows);

  // Rows are 0-based; row 0 is the first row of the sheet. Rows missing in
  // the file (blank rows between filled ones) are present here as empty rows.
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // The widest row's count of cells.
  int columnCount() const { return columns_; }

  // The cell's text ("" when empty or outside the sheet). Numbers read as the
  // text stored in the workbook ("3", "0.3").
  const std::string& text(int row, int column) const;
  bool isEmpty(int row, int column) const { return text(row, column).empty(); }
  // True when the first `columns` cells of the row are all empty.
  bool isEmptyRow(int row, int columns) const;

  // The cell as a whole decimal number; XlsxError naming the workbook, row and
  // column when it is empty or holds anything else.
  int integer(int row, int column) const;

  const std::string& workbook() const { return workbook_; }
  const std::vector<std::vector<std::string>>& rows() const { return rows_; }

  // "B3" for row 2, column 1; "B" for column 1.
  static std::string cellName(int row, int column);
  static std::string columnName(int column);

 private:
  std::string workbook_;
  std::vector<std::vector<std::string>> rows_;
  int columns_ = 0;
};

// Reads the first sheet of the workbook at path (opened read-only).
XlsxSheet readFirstSheet(const std::string& path);

}  // namespace engine::codec
