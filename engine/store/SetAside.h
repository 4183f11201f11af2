#pragma once
// Moving a damaged database file out of the way without losing it: renamed
// beside itself with a timestamp ("prefs.db.damaged-20261223-130632"), its
// journal files with it, so a fresh file can start in its place.
#include <string>

namespace engine::store {

// "YYYYMMDD-HHMMSS" in UTC, for names of files kept aside.
std::string utcStamp();

// Answers the new name, or empty (with a log line) when it could not move.
std::string setAsideDamaged(const std::string& path);

// SQLite makes a database's "-wal" and "-shm" with the database's
// permissions, and a reader leaves them behind: a file that was read-only
// when they were made keeps read-only companions after it became writable,
// and no connection can write it. Gives a companion the write permissions
// the database has now (only adds them). Answers why it could not (a
// companion of another owner), empty when nothing stands in the way.
std::string matchCompanionWrites(const std::string& path);

}  // namespace engine::store
