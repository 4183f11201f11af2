/*
 * Turns the first sheet of a workbook into a grid of strings, with libzip unpacking entries and
 * pugixml parsing them. readFirstSheet loads the shared strings, finds the sheet's entry through
 * the workbook's relationships, then places each cell by its reference or, lacking one, by its
 * position. The rows are ragged, and XlsxSheet hides that by answering an empty string for any
 * place without a cell. Failures are thrown as XlsxError naming the workbook.
 */
#include "engine/codec/Xlsx.h"

#include <pugixml.hpp>
#include <zip.h>

#include <charconv>
#include <memory>

namespace engine::codec {
namespace {

// text() returns a reference, so its empty answer must be an object that outlives the call.
const std::string kEmpty;

// zip_discard closes the archive without writing anything back. unique_ptr does not call it for
// null, so a failed open needs no special case.
struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// The entry's bytes, or false when the archive has no such entry.
bool readEntry(zip_t* archive, const std::string& name, std::string& out) {
  zip_stat_t st;
  zip_stat_init(&st);
  // The size must be known beforehand, because out is sized once and filled by a single read.
  if (zip_stat(archive, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
  zip_file_t* f = zip_fopen(archive, name.c_str(), 0);
  if (!f) return false;
  out.resize(st.size);
  zip_int64_t got = st.size ? zip_fread(f, out.data(), st.size) : 0;
  zip_fclose(f);
  // A short or failed read also gives false, so callers treat a damaged entry like an absent one.
  return got == static_cast<zip_int64_t>(st.size);
}

void parseXml(pugi::xml_document& doc, const std::string& bytes, const std::string& path,
              const std::string& entry) {
  // load_buffer makes its own copy, so the document does not depend on bytes afterwards.
  auto result = doc.load_buffer(bytes.data(), bytes.size());
  if (!result) {
    throw XlsxError("workbook " + path + ": " + entry + " is not valid XML (" +
                    result.description() + ")");
  }
}

// Concatenated text of every <t> below node: a plain string has one, a rich
// string one per run. Phonetic hints (<rPh>) are not part of the text.
std::string stringItemText(const pugi::xml_node& item) {
  std::string text;
  for (pugi::xml_node child : item.children()) {
    // Only direct children are looked at; <rPh> drops out because it matches neither name.
    std::string_view name = child.name();
    if (name == "t") {
      text += child.text().get();
    } else if (name == "r") {
      text += child.child("t").text().get();
    }
  }
  return text;
}

std::vector<std::string> readSharedStrings(zip_t* archive, const std::string& path) {
  std::vector<std::string> strings;
  std::string bytes;
  // A workbook may have no shared strings. The list is then empty, and a cell that refers to one
  // fails in cellText.
  if (!readEntry(archive, "xl/sharedStrings.xml", bytes)) return strings;
  pugi::xml_document doc;
  parseXml(doc, bytes, path, "xl/sharedStrings.xml");
  // Cells refer to strings by position, so an empty item must be kept too.
  for (pugi::xml_node si : doc.child("sst").children("si")) strings.push_back(stringItemText(si));
  return strings;
}

// The zip entry of the workbook's first sheet, following the workbook's
// relationships; the conventional name when they are missing.
std::string firstSheetEntry(zip_t* archive, const std::string& path) {
  std::string workbookXml, relsXml;
  if (!readEntry(archive, "xl/workbook.xml", workbookXml)) {
    throw XlsxError("workbook " + path + ": no xl/workbook.xml (not an .xlsx file?)");
  }
  pugi::xml_document wb;
  parseXml(wb, workbookXml, path, "xl/workbook.xml");
  // pugixml returns a null node for a missing child, so the chain needs just one check at its end.
  pugi::xml_node sheet = wb.child("workbook").child("sheets").child("sheet");
  if (!sheet) throw XlsxError("workbook " + path + ": has no sheet");
  std::string rid = sheet.attribute("r:id").value();
  if (!rid.empty() && readEntry(archive, "xl/_rels/workbook.xml.rels", relsXml)) {
    pugi::xml_document rels;
    parseXml(rels, relsXml, path, "xl/_rels/workbook.xml.rels");
    for (pugi::xml_node rel : rels.child("Relationships").children("Relationship")) {
      if (rid != rel.attribute("Id").value()) continue;
      std::string target = rel.attribute("Target").value();
      // A target with a leading slash starts at the archive's root, where entry names carry no
      // slash. Others are relative to xl/: "worksheets/sheet2.xml" becomes
      // "xl/worksheets/sheet2.xml".
      if (!target.empty() && target[0] == '/') return target.substr(1);
      return "xl/" + target;
    }
  }
  return "xl/worksheets/sheet1.xml";
}

// "C7" -> (6, 2); false when ref is not a cell reference.
bool parseCellRef(std::string_view ref, int& row, int& column) {
  size_t i = 0;
  int col = 0;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
    // Letters count from 1, not 0: "AB" is 1 * 26 + 2 = 28, which is column 27 once made 0-based.
    // The limit inside the loop also keeps a long run of letters from overflowing col.
    col = col * 26 + (ref[i] - 'A' + 1);
    if (col > 16384) return false;
    ++i;
  }
  if (i == 0 || i == ref.size()) return false;
  int r = 0;
  auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
  // The digits must reach the end of ref, so "C7x" is refused; "C-7" parses as a negative number
  // and fails the range check.
  if (ec != std::errc() || end != ref.data() + ref.size() || r < 1 || r > 1048576) return false;
  row = r - 1;
  column = col - 1;
  return true;
}

std::string cellText(const pugi::xml_node& c, const std::vector<std::string>& shared,
                     const std::string& path) {
  std::string_view type = c.attribute("t").value();
  // An inline string keeps its text under <is>, so <v> is not consulted.
  if (type == "inlineStr") return stringItemText(c.child("is"));
  std::string value = c.child("v").text().get();
  if (type == "s") {
    size_t index = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
    // An empty value fails here as well, since from_chars finds no digits.
    if (ec != std::errc() || end != value.data() + value.size() || index >= shared.size()) {
      throw XlsxError("workbook " + path + ": cell " + c.attribute("r").value() +
                      " refers to a missing shared string " + value);
    }
    return shared[index];
  }
  if (type == "b") return value == "1" ? "TRUE" : "FALSE";
  return value;  // numbers ("n" or no type), cached formula results ("str"), errors ("e")
}

}  // namespace

XlsxSheet::XlsxSheet(std::string workbook, std::vector<std::vector<std::string>> rows)
    : workbook_(std::move(workbook)), rows_(std::move(rows)) {
  // Reads the member rows_, since the parameter rows has been moved from.
  for (const auto& r : rows_) columns_ = std::max(columns_, static_cast<int>(r.size()));
}

const std::string& XlsxSheet::text(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0) return kEmpty;
  const auto& r = rows_[static_cast<size_t>(row)];
  // Each row is only as long as its last filled cell, so the column is checked against this row
  // and not against columnCount().
  if (column >= static_cast<int>(r.size())) return kEmpty;
  return r[static_cast<size_t>(column)];
}

bool XlsxSheet::isEmptyRow(int row, int columns) const {
  // A row outside the sheet counts as empty, and so does any row when columns is 0.
  for (int c = 0; c < columns; ++c) {
    if (!isEmpty(row, c)) return false;
  }
  return true;
}

int XlsxSheet::integer(int row, int column) const {
  const std::string& t = text(row, column);
  int value = 0;
  const char* begin = t.data();
  const char* end = t.data() + t.size();
  // from_chars accepts a minus sign but no plus, so a plus is skipped first.
  if (begin != end && *begin == '+') ++begin;
  auto [stop, ec] = std::from_chars(begin, end, value);
  // The whole text must be used up: "3.0" stops at the point and is refused.
  if (t.empty() || ec != std::errc() || stop != end) {
    throw XlsxError("workbook " + workbook_ + ": row " + std::to_string(row + 1) + ", column " +
                    columnName(column) + " (cell " + cellName(row, column) +
                    "): expected a whole number, found \"" + t + "\"");
  }
  return value;
}

std::string XlsxSheet::columnName(int column) {
  std::string letters;
  // The reverse of the letters in parseCellRef. Column 27 starts with c = 28: 27 % 26 = 1 gives
  // "B", then c = 27 / 26 = 1 puts "A" in front, making "AB".
  for (int c = column + 1; c > 0; c = (c - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  }
  return letters;
}

std::string XlsxSheet::cellName(int row, int column) {
  return columnName(column) + std::to_string(row + 1);
}

XlsxSheet readFirstSheet(const std::string& path) {
  int err = 0;
  ZipPtr archive(zip_open(path.c_str(), ZIP_RDONLY, &err));
  if (!archive) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    std::string why = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    throw XlsxError("workbook " + path + ": cannot open (" + why + ")");
  }
  std::vector<std::string> shared = readSharedStrings(archive.get(), path);
  std::string entry = firstSheetEntry(archive.get(), path);
  std::string bytes;
  if (!readEntry(archive.get(), entry, bytes)) {
    throw XlsxError("workbook " + path + ": sheet entry " + entry + " is missing");
  }
  pugi::xml_document doc;
  parseXml(doc, bytes, path, entry);

  std::vector<std::vector<std::string>> rows;
  int nextRow = 0;
  for (pugi::xml_node rowNode : doc.child("worksheet").child("sheetData").children("row")) {
    // A row without its own number follows the one before it.
    int rowIndex = nextRow;
    if (auto attr = rowNode.attribute("r")) {
      int r = attr.as_int(0);
      // as_int gives 0 for text that is not a number, so that is refused here too. The upper bound
      // also limits how far the resize below can grow.
      if (r < 1 || r > 1048576) throw XlsxError("workbook " + path + ": bad row number " + attr.value());
      rowIndex = r - 1;
    }
    if (rowIndex >= static_cast<int>(rows.size())) rows.resize(static_cast<size_t>(rowIndex) + 1);
    // This reference holds only until rows is resized, which happens no earlier than the next row.
    auto& cells = rows[static_cast<size_t>(rowIndex)];
    int nextColumn = 0;
    for (pugi::xml_node c : rowNode.children("c")) {
      // refRow merely receives the row part of the reference; the cell is stored in the row of its
      // enclosing element.
      int refRow = rowIndex, column = nextColumn;
      if (auto ref = c.attribute("r")) {
        if (!parseCellRef(ref.value(), refRow, column)) {
          throw XlsxError("workbook " + path + ": bad cell reference " + ref.value());
        }
      }
      // Advanced before empty cells are skipped, so an empty cell still takes up its column for
      // those after it.
      nextColumn = column + 1;
      std::string text = cellText(c, shared, path);
      // Empty cells do not lengthen the row, so a row with formatting alone stays empty and can be
      // dropped at the end.
      if (text.empty()) continue;
      if (column >= static_cast<int>(cells.size())) cells.resize(static_cast<size_t>(column) + 1);
      cells[static_cast<size_t>(column)] = std::move(text);
    }
    nextRow = rowIndex + 1;
  }
  // Rows that only carry formatting leave trailing empty rows; drop them so the
  // row count ends at the last row with content.
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return XlsxSheet(path, std::move(rows));
}

}  // namespace engine::codec
