// The preference store's rows in memory, so that a read needs no query.
#include "engine/store/PrefStoreImpl.h"

namespace engine {
bool PrefStore::Impl::mirrorFresh() {
  if (!mirrorWanted()) return false;
  if (mirrorValid && watch.untouched()) return true;
  const store::ChangeWatch::Mark mark = watch.mark();
  // The version and the rows come from one read transaction (or from the
  // store's own transaction when one is open).
  const bool ownRead = sqlite3_get_autocommit(db) != 0;
  if (ownRead && exec("BEGIN") != SQLITE_OK) return false;
  const std::optional<std::int64_t> version = watch.dataVersion();
  bool ok = version.has_value();
  if (ok && (!mirrorValid || *version != mirrorVersion)) ok = loadMirror();
  if (ownRead && exec("COMMIT") != SQLITE_OK) exec("ROLLBACK");
  if (!ok) {
    mirrorValid = false;
    watch.forget();
    return false;
  }
  mirrorVersion = *version;
  mirrorValid = true;
  watch.settle(mark);
  return true;
}

bool PrefStore::Impl::loadMirror() {
  std::map<std::string, Mirrored, std::less<>> rows;
  int rc;
  {
    StatementUse use(all);
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
      if (sqlite3_column_int(all, 3) != 1) {
        // A key kept as a number or blob (a hand-edited file) compares
        // unlike text: such a file is read by queries alone.
        log::warning("preference store " + path + " has a key that is not text; reading it key by key");
        mirrorOff = true;
        return false;
      }
      Mirrored m;
      m.type = columnText(all, 1);
      m.storage = sqlite3_column_type(all, 2);  // before any conversion
      m.i = sqlite3_column_int64(all, 2);
      m.d = sqlite3_column_double(all, 2);
      m.text = columnText(all, 2);
      rows.emplace(columnText(all, 0), std::move(m));
    }
  }
  if (rc != SQLITE_DONE) return false;
  mirror = std::move(rows);
  return true;
}

const Mirrored* PrefStore::Impl::mirrored(std::string_view key) const {
  auto it = mirror.find(key);
  return it == mirror.end() ? nullptr : &it->second;
}

bool PrefStore::Impl::mirrorHolds(std::string_view key, const Held& v) {
  if (holding() || !mirrorFresh()) return false;
  const Mirrored* m = mirrored(key);
  if (!m || m->type != v.type) return false;
  if (v.type == kTypeInt) return m->storage == SQLITE_INTEGER && m->i == v.i;
  if (v.type == kTypeFloat) return m->storage == SQLITE_FLOAT && std::memcmp(&m->d, &v.f, sizeof v.f) == 0;
  return m->storage == SQLITE_TEXT && m->text == v.text;
}

void PrefStore::Impl::mirrorPut(std::string_view key, const Held& v) {
  if (!mirrorValid) return;
  Mirrored m;
  m.type = v.type;
  if (v.type == kTypeInt) {
    m.storage = SQLITE_INTEGER;
    m.i = v.i;
    m.text = std::to_string(v.i);
  } else if (v.type == kTypeFloat) {
    m.storage = SQLITE_FLOAT;
    m.d = v.f;
  } else {
    m.storage = SQLITE_TEXT;
    m.text = v.text;
  }
  auto it = mirror.find(key);
  if (it == mirror.end()) mirror.emplace(std::string(key), std::move(m));
  else it->second = std::move(m);
}

}  // namespace engine
