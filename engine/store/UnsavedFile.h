#pragma once
// Values a store never managed to save, kept beside its file when it closed
// ("prefs.db.unsaved-<time>.json") and read back by the next store that opens
// the file. Each value carries the file's value it was made from, so that the
// next run can tell whether the file moved on since.
#include <string>
#include <utility>
#include <vector>

#include "engine/store/HeldValue.h"

namespace engine::store {

struct UnsavedValue {
  std::string key;
  Held value;
  HeldBase base;
};

struct UnsavedSet {
  bool deleteAll = false;
  std::vector<UnsavedValue> values;
  std::vector<std::pair<std::string, std::string>> journal;  // (name, entry), in order
  // Names of earlier such files whose values this one carries on.
  std::vector<std::string> replaces;
};

// "prefs.db.unsaved-20261223-130632.json" beside path.
std::string unsavedFileName(const std::string& path);
bool writeUnsaved(const std::string& file, const UnsavedSet& set, std::string* why);
// False, with the reason, for a file that is not such a set.
bool readUnsaved(const std::string& file, UnsavedSet& out, std::string* why);
// Such files beside path, oldest first (their names sort by time).
std::vector<std::string> unsavedFilesBeside(const std::string& path);
// Renames a file whose values went on (into the store, or into a newer
// file) so that it is not read again: "<file>.<how>".
void retireUnsaved(const std::string& file, const std::string& how);

}  // namespace engine::store
