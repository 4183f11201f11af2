// Values the preference store holds while its file cannot take them: kept
// in memory, merged with what the file gained meanwhile when they are saved,
// written beside the file when the store closes and read back by the next.
#include "engine/store/PrefStoreImpl.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

// Carries values the file refused from the moment they are held until they are committed, across
// runs if need be. hold() keeps each with the file's value it was made from; saveHeld() merges
// them against the file's present values and commits them together. keepUnsavedAside() tries that
// once more at closing, else writes a set beside the file, which readBack() takes in at the next
// start. A non-empty trouble marks the holding state even when no value is held. A kept file is
// retired only once its values are committed or carried into a newer one.
void PrefStore::Impl::readBack() {
  const auto files = store::unsavedFilesBeside(path);
  if (files.empty()) return;
  std::vector<std::string> done = readJournal(kReadBackJournal, false);
  // All sets are read before any is used, because a later file may name an earlier one in its
  // replaces: if B replaces A, A must be skipped although it comes first.
  std::vector<store::UnsavedSet> sets(files.size());
  std::vector<bool> ok(files.size(), false);
  for (size_t n = 0; n < files.size(); ++n) {
    std::string why;
    ok[n] = store::readUnsaved(files[n], sets[n], &why);
    if (!ok[n]) log::error("preference store: cannot read back " + files[n] + " (" + why + "); left as it is");
    else done.insert(done.end(), sets[n].replaces.begin(), sets[n].replaces.end());
  }
  size_t values = 0;
  for (size_t n = 0; n < files.size(); ++n) {
    if (!ok[n]) continue;
    const std::string name = fs::path(files[n]).filename().string();
    if (std::find(done.begin(), done.end(), name) != done.end()) {
      store::retireUnsaved(files[n], "saved");  // read back before; only its renaming was left
      continue;
    }
    store::UnsavedSet& set = sets[n];
    // A set that deleted everything overrides the values taken from the files before it, but
    // journal entries already gathered stay.
    if (set.deleteAll) {
      held.clear();
      heldBase.clear();
      heldDeleteAll = true;
    }
    for (store::UnsavedValue& u : set.values) holdReadBack(u);
    for (auto& e : set.journal) heldJournal.push_back(std::move(e));
    values += set.values.size() + set.journal.size();
    readBackFiles.push_back(files[n]);
  }
  if (readBackFiles.empty()) return;
  log::info("preference store: read back " + std::to_string(values) + " value(s) kept beside " + path +
            " by an earlier run");
  if (!durable || !saveHeld()) startHolding(trouble.empty() ? "values kept by an earlier run are not saved yet" : trouble);
}

void PrefStore::Impl::holdReadBack(store::UnsavedValue& u) {
  std::optional<Held> now;
  // The value to merge with is the newest known one: what an earlier kept file left in held, else
  // "no such key" after a delete of everything, else the file's own.
  if (auto it = held.find(u.key); it != held.end()) now = it->second;
  else if (heldDeleteAll) now = Held{};
  else now = readFile(u.key);
  // The file cannot be read, so the old base stays with the value and the merge waits for
  // saveHeld().
  if (!now) {
    heldBase[u.key] = u.base;
    held[u.key] = std::move(u.value);
    return;
  }
  Held merged = store::mergeHeld(u.key, u.base, *now, u.value, mergeRule);
  // The merge has used up the old base, so the file's present value becomes the new one. A base
  // already there belongs to an earlier kept file's value for this key and stays.
  if (!heldBase.count(u.key)) heldBase[u.key] = fileBase(u.key);
  held[u.key] = std::move(merged);
}

const Held* PrefStore::Impl::heldFor(std::string_view key) const {
  if (transactionFailed)
    for (auto it = pendingValues.rbegin(); it != pendingValues.rend(); ++it)
      if (it->first == key) return &it->second;
  auto it = held.find(key);
  return it == held.end() ? nullptr : &it->second;
}

std::string PrefStore::Impl::heldText(const Held& v) const {
  return v.type == kTypeInt ? std::to_string(v.i) : v.type == kTypeFloat ? floatText(float(v.f)) : v.text;
}

void PrefStore::Impl::startHolding(const std::string& reason) {
  const bool fresh = trouble.empty();
  // An empty reason is replaced because holding() and the test for fresh both take an empty
  // trouble to mean that nothing is held. The listener hears only the first change, not later
  // reasons.
  trouble = reason.empty() ? "the file cannot take writes" : reason;
  if (fresh && listener) listener(true, trouble);
}

void PrefStore::Impl::hold(std::string_view key, Held value, const std::string& reason) {
  if (trouble.empty())
    log::error("preference store: cannot save to " + path + " now (" + reason +
               "); progress is kept in memory and saved as soon as the file takes it");
  std::string name(key);
  // Only the first hold of a key records a base. If the file has 5 and the run holds 6, then 7,
  // the base stays 5, so the merge sees the run's whole change.
  if (!heldBase.count(name)) heldBase.emplace(name, fileBase(key));
  held[std::move(name)] = std::move(value);
  startHolding(reason);
}

bool PrefStore::Impl::writableNow(std::string& why) {
  why = store::matchCompanionWrites(path);
  sqlite3* probe = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  bool ok = rc == SQLITE_OK && sqlite3_db_readonly(probe, "main") == 0;
  if (ok) {
    sqlite3_busy_timeout(probe, 0);
    // Opening for writing does not show another program's lock; BEGIN IMMEDIATE asks for the write
    // lock at once, and with a timeout of 0 it fails instead of waiting.
    rc = sqlite3_exec(probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    ok = rc == SQLITE_OK;
    if (ok) sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (!ok && why.empty()) why = probe && rc != SQLITE_OK ? sqlite3_errmsg(probe) : "the file is read-only";
  if (!ok && rc != SQLITE_OK && (rc & 0xff) == SQLITE_READONLY && fileAndCompanionsWritable()) {
    // SQLite shares one mapping of the "-shm" between the connections of
    // a process: opened read-only by the reader, it stays so for the
    // probe. The file itself is writable now, so the reader makes way.
    ok = true;
  }
  sqlite3_close_v2(probe);
  return ok;
}

bool PrefStore::Impl::fileAndCompanionsWritable() const {
  for (const std::string& f : {path, path + "-shm", path + "-wal"}) {
    std::error_code ec;
    // A missing "-shm" or "-wal" is no obstacle, as SQLite creates them when needed; the file
    // itself must exist and be writable.
    if (f != path && !fs::exists(f, ec)) continue;
    if (::faccessat(AT_FDCWD, f.c_str(), W_OK, AT_EACCESS) != 0) return false;
  }
  return true;
}

bool PrefStore::Impl::saveHeld() {
  // With only trouble set there is nothing to write, yet the steps below still run: they reopen
  // the file if need be, then clear trouble and tell the listener.
  if (!holding()) return true;
  if (!db || readOnly || !durable) {
    // A reader keeps reading until the file takes writes.
    std::string why;
    if (ready() && readOnly && !writableNow(why)) {
      trouble = why;
      return false;
    }
    const bool wasReadable = ready();
    close();
    auto failure = tryOpen(path, 0);
    // Only damage moves the file aside; a lock or missing permission leaves it in place. If the
    // move fails, the first failure stands.
    if (failure && failure->damaged) {
      std::string moved = moveAside();
      if (!moved.empty()) log::error("preference store " + path + " is damaged (" + failure->reason + "); moved it to " + moved);
      failure = moved.empty() ? failure : tryOpen(path, 0);
    }
    if (failure) {
      // Keep reading what can be read meanwhile; when nothing can be, the
      // values made from now on are made without the file's.
      close();
      // tryOpen() answers nothing on success, so readOnly becomes true exactly when the file could
      // be opened for reading.
      readOnly = !tryOpen(path, 0, true);
      if (!readOnly && wasReadable) log::error("preference store " + path + " cannot be read now (" + failure->reason + ")");
      trouble = failure->reason;
      return false;
    }
    durable = true;
    readOnly = false;
  }
  sqlite3_busy_timeout(db, 0);
  mirrorValid = false;  // the held values go in past the mirror
  // The copy has to be made before BEGIN, as VACUUM cannot run inside a transaction. If it cannot
  // be made, nothing is merged and the values stay held.
  bool saved = !fileMovedOnAny() || keepCopyBeforeMerge();
  saved = saved && exec("BEGIN IMMEDIATE") == SQLITE_OK;
  if (saved && heldDeleteAll) saved = stepOnce(delAll, [](sqlite3_stmt*) {});
  for (auto it = held.begin(); saved && it != held.end(); ++it) {
    const std::string& key = it->first;
    // Merging works on a copy: after a rollback, held and heldBase are unchanged and the next try
    // merges from the same starting point.
    Held v = it->second;
    if (!heldDeleteAll) {
      // Inside the commit: what the file holds now decides, never a stale look.
      const std::optional<Held> now = readFile(key);
      // An unreadable value is not an absent key (that one has an empty type), so the save stops
      // rather than write blindly.
      if (!now) {
        saved = false;
        break;
      }
      v = store::mergeHeld(key, baseOf(key), *now, v, mergeRule);
      if (v == *now) continue;
    }
    // An empty type stands for a deleted key, whether the run deleted it or the merge answered no
    // value.
    if (v.type.empty()) {
      saved = stepOnce(del, [&](sqlite3_stmt* s) { bindText(s, 1, key); });
    } else {
      saved = stepOnce(set, [&](sqlite3_stmt* s) {
        bindText(s, 1, key);
        sqlite3_bind_text(s, 2, v.type.c_str(), -1, SQLITE_TRANSIENT);
        if (v.type == kTypeInt) sqlite3_bind_int(s, 3, v.i);
        else if (v.type == kTypeFloat) sqlite3_bind_double(s, 3, v.f);
        else bindText(s, 3, v.text);
      });
    }
  }
  for (auto it = heldJournal.begin(); saved && it != heldJournal.end(); ++it) saved = insertJournal(it->first, it->second);
  // The names go into the same commit as the values. If the process dies before the files are
  // renamed, the next readBack() finds the names in the journal and only retires the files.
  for (auto it = readBackFiles.begin(); saved && it != readBackFiles.end(); ++it)
    saved = insertJournal(kReadBackJournal, fs::path(*it).filename().string());
  saved = saved && exec("COMMIT") == SQLITE_OK;
  if (!saved) {
    // The message is taken before ROLLBACK, which would replace it on the connection.
    trouble = sqlite3_errmsg(db);
    exec("ROLLBACK");
    sqlite3_busy_timeout(db, 2000);
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
  log::info("preference store: saved " + std::to_string(held.size() + heldJournal.size()) +
            " value(s) held in memory to " + path);
  held.clear();
  heldBase.clear();
  heldJournal.clear();
  heldDeleteAll = false;
  trouble.clear();
  for (const std::string& f : readBackFiles) store::retireUnsaved(f, "saved");
  readBackFiles.clear();
  // Called after the held state is cleared, so a listener that asks the store finds nothing
  // unsaved.
  if (listener) listener(false, {});
  return true;
}

bool PrefStore::Impl::fileMovedOnAny() {
  // After a delete of everything the file's values no longer count, so there is nothing to merge
  // with.
  if (heldDeleteAll) return false;
  for (const auto& [key, v] : held) {
    const std::optional<Held> now = readFile(key);
    // A value that cannot be read counts as moved on, which leads to a copy rather than to a save
    // without one.
    if (!now || store::fileMovedOn(baseOf(key), *now, v)) return true;
  }
  return false;
}

bool PrefStore::Impl::keepCopyBeforeMerge() {
  std::string copy = path + ".before-merge-" + store::utcStamp();
  sqlite3_stmt* s = nullptr;
  bool ok = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &s, nullptr) == SQLITE_OK;
  if (ok) {
    bindText(s, 1, copy);
    ok = sqlite3_step(s) == SQLITE_DONE;
  }
  sqlite3_finalize(s);
  if (ok) log::info("preference store: kept " + path + " as it was in " + copy + " before saving this run's values");
  else log::error("preference store: cannot keep a copy of " + path + " before saving this run's values");
  return ok;
}

void PrefStore::Impl::keepUnsavedAside() {
  if (!holding() || saveHeld()) return;
  if (held.empty() && heldJournal.empty() && !heldDeleteAll && readBackFiles.empty()) return;  // nothing was written
  store::UnsavedSet set;
  set.deleteAll = heldDeleteAll;
  // Each value travels with its base, so that the next run can still tell whether the file changed
  // in between.
  for (const auto& [key, v] : held) set.values.push_back({key, v, baseOf(key)});
  set.journal = heldJournal;
  // The new set already contains what these files held. Naming them keeps the next start from
  // applying them twice if the renaming below does not happen.
  for (const std::string& f : readBackFiles) set.replaces.push_back(fs::path(f).filename().string());
  std::string file = store::unsavedFileName(path);
  std::string why;
  if (store::writeUnsaved(file, set, &why)) {
    log::error("preference store: " + path + " never took this run's last " + std::to_string(held.size()) +
               " value(s) (" + trouble + "); they are kept in " + file + " and read back at the next start");
    // Retired only after the new file is written; when writing fails, the earlier files stay and
    // are found again at the next start.
    for (const std::string& f : readBackFiles) store::retireUnsaved(f, "carried");
  } else {
    std::string keys;
    for (const auto& [key, v] : held) keys += (keys.empty() ? "" : ", ") + key;
    log::error("preference store: " + path + " never took this run's values (" + trouble + ") and " + file +
               " cannot be written (" + why + "); lost: " + keys);
  }
}

}  // namespace engine
