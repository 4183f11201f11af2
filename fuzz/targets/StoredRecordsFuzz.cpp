// Records kept as JSON in the player's store (the task list, the wheel's
// amounts): damaged text is refused with a reason, and what is read writes
// back to the same record.
#include "fuzz/targets/FuzzTargets.h"
#include "game/cash/TurntableAmountList.h"
#include "game/tasks/TaskDataJson.h"

namespace fuzz {

int storedRecords(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = textOf(data, size);
  std::string error;
  if (auto tasks = AllTaskDataFromJson(text, &error)) {
    const std::string again = AllTaskDataToJson(*tasks);
    auto reread = AllTaskDataFromJson(again);
    if (!reread || AllTaskDataToJson(*reread) != again) fail("the task list does not read back as written");
  } else if (error.empty()) {
    fail("a refused task list gives no reason");
  }
  error.clear();
  if (auto wheel = TurntableAmountList::FromJson(text, &error)) {
    auto reread = TurntableAmountList::FromJson(wheel->ToJson());
    if (!reread || !(*reread == *wheel)) fail("the wheel's amounts do not read back as written");
  } else if (error.empty()) {
    fail("a refused wheel list gives no reason");
  }
  return 0;
}

}  // namespace fuzz
