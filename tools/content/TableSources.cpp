// Writes the authored workbooks of content/tables/ (puzzle-content
// --author-tables DIR). Run once to make them; afterwards the .xlsx files in
// the repository are the source and may be edited in any spreadsheet program.
#include <xlsxwriter.h>

#include <stdexcept>
#include <string>

#include "Generators.h"

namespace content {
namespace {

// Writes two fixed tables into two xlsx workbooks through libxlsxwriter. AuthorTables makes the
// target directory, then for each table opens a workbook with one sheet, puts the column names in
// row 0 and one record per row below, and closes the workbook, which is the step that produces the
// file. Errors at creation and closing become std::runtime_error carrying the path, so a failure
// in the second block leaves the tasks workbook already written.
struct TaskRow { int id; const char* msg; int taskNum; const char* type; int num; int state; };

// Pass / Video reset when the task starts; AllPass / AllVideo count all time;
// ConPass counts the levels of this run.
const TaskRow kTasks[] = {
    {1, "通过3关", 3, "Pass", 1, 1},
    {2, "观看2次视频", 2, "Video", 1, 1},
    {3, "累计通过10关", 10, "AllPass", 2, 0},
    {4, "本次游戏通过5关", 5, "ConPass", 2, 0},
    {5, "观看3次视频", 3, "Video", 2, 0},
    {6, "通过8关", 8, "Pass", 3, 0},
    {7, "累计观看10次视频", 10, "AllVideo", 3, 0},
    {8, "累计通过20关", 20, "AllPass", 3, 0},
    {9, "观看5次视频", 5, "Video", 4, 0},
    {10, "本次游戏通过8关", 8, "ConPass", 4, 0},
    {11, "通过12关", 12, "Pass", 5, 0},
    {12, "累计通过35关", 35, "AllPass", 5, 0},
    {13, "累计观看20次视频", 20, "AllVideo", 5, 0},
    {14, "观看6次视频", 6, "Video", 6, 0},
    {15, "通过15关", 15, "Pass", 6, 0},
    {16, "累计通过50关", 50, "AllPass", 8, 0},
    {17, "本次游戏通过10关", 10, "ConPass", 8, 0},
    {18, "观看8次视频", 8, "Video", 8, 0},
    {19, "累计观看30次视频", 30, "AllVideo", 10, 0},
    {20, "通过20关", 20, "Pass", 10, 0},
    {21, "累计通过70关", 70, "AllPass", 10, 0},
    {22, "观看10次视频", 10, "Video", 12, 0},
    {23, "本次游戏通过12关", 12, "ConPass", 12, 0},
    {24, "累计观看45次视频", 45, "AllVideo", 12, 0},
    {25, "通过25关", 25, "Pass", 15, 0},
    {26, "累计通过100关", 100, "AllPass", 15, 0},
    {27, "观看12次视频", 12, "Video", 15, 0},
    {28, "本次游戏通过15关", 15, "ConPass", 18, 0},
    {29, "累计观看60次视频", 60, "AllVideo", 18, 0},
    {30, "通过30关", 30, "Pass", 20, 0},
    {31, "累计通过150关", 150, "AllPass", 20, 0},
    {32, "观看15次视频", 15, "Video", 20, 0},
    {33, "累计观看80次视频", 80, "AllVideo", 25, 0},
    {34, "通过40关", 40, "Pass", 25, 0},
    {35, "累计通过200关", 200, "AllPass", 30, 0},
    {36, "累计通过300关", 300, "AllPass", 50, 0},
};

// The amount is text, not a number: its column is written as strings, and the table converter
// parses it back and accepts just a complete positive number, so 50 passes while 50元 would not.
struct TierRow { int id; const char* condition; const char* amount; const char* type; int total; };

const TierRow kTiers[] = {
    {1, "余额满50元可提现", "50", "Money", 1},
    {2, "余额满100元可提现", "100", "Money", 1},
    {3, "余额满200元可提现", "200", "Money", 1},
    {4, "余额满300元可提现", "300", "Money", 1},
};

// Turns the library's status code into an exception, with the path first and the library's own
// text after it.
void check(lxw_error e, const std::string& what) {
  if (e != LXW_NO_ERROR) throw std::runtime_error(what + ": " + lxw_strerror(e));
}

}  // namespace

// Running this again replaces both workbooks, including changes made to them by hand since.
// Missing parent directories are created and an existing directory is accepted.
void AuthorTables(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  {
    const std::string path = (dir / "tasks.xlsx").string();
    lxw_workbook* wb = workbook_new(path.c_str());
    if (!wb) throw std::runtime_error("cannot create " + path);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "tasks");
    const char* header[] = {"id", "msg", "taskNum", "type", "num", "state"};
    // The position in header is the column number, so it must agree with the column passed in the
    // writes below; a new field needs an entry here, a larger loop bound and its own write call.
    for (int c = 0; c < 6; ++c) worksheet_write_string(ws, 0, c, header[c], nullptr);
    // Row 0 holds the names, so the first task goes to row 1, which a spreadsheet program shows as
    // row 2.
    int r = 1;
    for (const TaskRow& t : kTasks) {
      worksheet_write_number(ws, r, 0, t.id, nullptr);
      worksheet_write_string(ws, r, 1, t.msg, nullptr);
      worksheet_write_number(ws, r, 2, t.taskNum, nullptr);
      worksheet_write_string(ws, r, 3, t.type, nullptr);
      worksheet_write_number(ws, r, 4, t.num, nullptr);
      worksheet_write_number(ws, r, 5, t.state, nullptr);
      ++r;
    }
    // Closing assembles and writes the file and frees wb, so neither wb nor ws may be used
    // afterwards.
    check(workbook_close(wb), path);
  }
  {
    const std::string path = (dir / "local_tiers.xlsx").string();
    lxw_workbook* wb = workbook_new(path.c_str());
    if (!wb) throw std::runtime_error("cannot create " + path);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "tiers");
    const char* header[] = {"id", "TxCondition", "amount", "type", "total_num"};
    for (int c = 0; c < 5; ++c) worksheet_write_string(ws, 0, c, header[c], nullptr);
    int r = 1;
    for (const TierRow& t : kTiers) {
      worksheet_write_number(ws, r, 0, t.id, nullptr);
      worksheet_write_string(ws, r, 1, t.condition, nullptr);
      worksheet_write_string(ws, r, 2, t.amount, nullptr);
      worksheet_write_string(ws, r, 3, t.type, nullptr);
      worksheet_write_number(ws, r, 4, t.total, nullptr);
      ++r;
    }
    check(workbook_close(wb), path);
  }
}

}  // namespace content
