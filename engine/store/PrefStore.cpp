/*
 * Keeps typed preferences and journals in an SQLite file, with memory standing in while the file
 * cannot take writes. Reads look at the held values first, then at the in-memory mirror when it is
 * fresh, then at the file. Writes go to the file or are held for a later save; inside a
 * transaction they are also kept as pending, so that a failed commit can be held whole. Reads and
 * writes take one recursive mutex, so a transaction body may call back into the store on its own
 * thread.
 */
#include "engine/store/PrefStore.h"

#include <atomic>

#include "engine/store/PrefStoreImpl.h"

namespace engine {

namespace {
std::atomic<PrefStore*> currentStore{nullptr};
}  // namespace

// Ends the outermost transaction with a commit or a rollback. A commit gives true; a transaction
// the body took back is dropped with nothing held; after a failed write or commit, its values and
// journal entries move to the held state.
bool PrefStore::Impl::finishTransaction(bool ok) {
  // The pending state is taken out and reset first, so the next transaction starts empty however
  // this one ends.
  auto values = std::move(pendingValues);
  auto entries = std::move(pendingJournal);
  pendingValues.clear();
  pendingJournal.clear();
  const bool failed = transactionFailed;
  transactionFailed = false;
  if (ok && !failed && exec("COMMIT") == SQLITE_OK) return true;
  mirrorValid = false;  // it followed writes the file does not keep
  // Read before ROLLBACK, which would replace SQLite's last error message.
  std::string reason = failed ? transactionTrouble : ok ? std::string(sqlite3_errmsg(db)) : std::string();
  transactionTrouble.clear();
  exec("ROLLBACK");
  if (!ok) {  // the body took it back
    transactionTrouble.clear();
    return false;
  }
  // The file did not take it: all of it is held and saved later in one go.
  if (reason.empty()) reason = "the commit failed";
  log::error("preference store: a transaction could not be committed (" + reason + "); it is held");
  for (auto& [key, v] : values) hold(key, std::move(v), reason);
  for (auto& e : entries) heldJournal.push_back(std::move(e));
  startHolding(reason);
  return false;
}

PrefStore::PrefStore(const std::string& path, MergeRule rule) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  impl_->mergeRule = std::move(rule);
  impl_->open();
  impl_->readBack();
}

PrefStore::~PrefStore() {
  // Clears the current pointer only if it is still this store, so one made current since then is
  // left alone. self is a variable because compare_exchange_strong writes to it on failure.
  PrefStore* self = this;
  currentStore.compare_exchange_strong(self, nullptr);
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  impl_->keepUnsavedAside();
}

const std::string& PrefStore::path() const { return impl_->path; }
bool PrefStore::durable() const { return impl_->durable; }
bool PrefStore::readable() const {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->ready();
}

bool PrefStore::hasUnsaved() const {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->holding();
}

std::string PrefStore::unsavedReason() const {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->trouble;
}

bool PrefStore::retry() {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->saveHeld();
}

void PrefStore::setTroubleListener(TroubleListener listener) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  impl_->listener = std::move(listener);
  // A listener set while values are already held hears of it at once instead of waiting for the
  // next trouble. It runs with the mutex held.
  if (impl_->listener && impl_->holding()) impl_->listener(true, impl_->trouble);
}

void PrefStore::setCommitObserver(CommitObserver observer) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  impl_->commitObserver = std::move(observer);
}

bool PrefStore::hasKey(std::string_view key) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  // Held state wins over mirror and file. A null answer and an empty type both mean that the key
  // does not exist, the latter because it was deleted while held.
  if (impl_->answersFromHeld(key)) {
    const Held* h = impl_->heldFor(key);
    return h && !h->type.empty();
  }
  if (impl_->mirrorFresh()) return impl_->mirrored(key) != nullptr;
  bool found = false;
  impl_->lookup(key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

std::optional<PrefStore::Entry> PrefStore::entry(std::string_view key) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  if (impl_->answersFromHeld(key)) {
    const Held* h = impl_->heldFor(key);
    if (!h || h->type.empty()) return std::nullopt;
    return Entry{std::string(key), h->type, impl_->heldText(*h)};
  }
  if (impl_->mirrorFresh()) {
    const Mirrored* m = impl_->mirrored(key);
    if (!m) return std::nullopt;
    return Entry{std::string(key), m->type, impl_->mirroredText(*m)};
  }
  std::optional<Entry> out;
  impl_->lookup(key, [&](sqlite3_stmt* s) {
    Entry e{std::string(key), columnText(s, 0), {}};
    // Narrowed to float first, so the text is that of the stored float, without the extra digits
    // of its double.
    e.value = e.type == kTypeFloat ? floatText(float(sqlite3_column_double(s, 1))) : columnText(s, 1);
    out = std::move(e);
  });
  return out;
}

// There is no conversion between types: a key stored as float 2.5 makes getInt(key, 7) answer 7.
std::int32_t PrefStore::getInt(std::string_view key, std::int32_t def) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  std::int32_t out = def;
  if (impl_->answersFromHeld(key)) {
    const Held* h = impl_->heldFor(key);
    return h && h->type == kTypeInt ? h->i : def;
  }
  if (impl_->mirrorFresh()) {
    const Mirrored* m = impl_->mirrored(key);
    return m && m->type == kTypeInt ? std::int32_t(m->i) : def;
  }
  impl_->lookup(key, [&](sqlite3_stmt* s) {
    if (columnIs(s, 0, kTypeInt)) out = std::int32_t(sqlite3_column_int64(s, 1));
  });
  return out;
}

float PrefStore::getFloat(std::string_view key, float def) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  float out = def;
  if (impl_->answersFromHeld(key)) {
    const Held* h = impl_->heldFor(key);
    return h && h->type == kTypeFloat ? float(h->f) : def;
  }
  if (impl_->mirrorFresh()) {
    const Mirrored* m = impl_->mirrored(key);
    return m && m->type == kTypeFloat ? float(m->d) : def;
  }
  impl_->lookup(key, [&](sqlite3_stmt* s) {
    if (columnIs(s, 0, kTypeFloat)) out = float(sqlite3_column_double(s, 1));
  });
  return out;
}

std::string PrefStore::getString(std::string_view key, std::string_view def) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  std::string out(def);
  if (impl_->answersFromHeld(key)) {
    const Held* h = impl_->heldFor(key);
    return h && h->type == kTypeString ? h->text : out;
  }
  if (impl_->mirrorFresh()) {
    const Mirrored* m = impl_->mirrored(key);
    return m && m->type == kTypeString ? m->text : out;
  }
  impl_->lookup(key, [&](sqlite3_stmt* s) {
    if (columnIs(s, 0, kTypeString)) out = columnText(s, 1);
  });
  return out;
}

bool PrefStore::setInt(std::string_view key, std::int32_t value) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  // The value is passed in two forms: a Held for the case that it has to be kept in memory, and a
  // binder that fills the statement's third parameter.
  return impl_->setValue(key, kTypeInt, Held{kTypeInt, value, 0, {}},
                         [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

bool PrefStore::setFloat(std::string_view key, float value) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  // A finite float fits a double exactly, so the narrowing in getFloat() gives back the same
  // value.
  return impl_->setValue(key, kTypeFloat, Held{kTypeFloat, 0, double(value), {}},
                         [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, double(value)); });
}

bool PrefStore::setString(std::string_view key, std::string_view value) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->setValue(key, kTypeString, Held{kTypeString, 0, 0, std::string(value)},
                         [&](sqlite3_stmt* s) { bindText(s, 3, value); });
}

bool PrefStore::deleteKey(std::string_view key) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  // Held{} with its empty type is the form of a deletion. The mirror drops the key only after the
  // write succeeded.
  if (!impl_->write(&Impl::del, [&](sqlite3_stmt* s) { bindText(s, 1, key); }, key, Held{})) return false;
  if (auto it = impl_->mirror.find(key); it != impl_->mirror.end()) impl_->mirror.erase(it);
  return true;
}

bool PrefStore::deleteAll() {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  // Deleting everything makes earlier held values and their bases pointless, so one flag replaces
  // them. Held journal entries are not touched.
  if (impl_->holding()) {
    impl_->held.clear();
    impl_->heldBase.clear();
    impl_->heldDeleteAll = true;
    return false;
  }
  if (impl_->write(&Impl::delAll, [](sqlite3_stmt*) {}, {}, Held{})) {
    impl_->mirror.clear();
    return true;
  }
  // Held as "every key deleted", not as a deleted key named "".
  impl_->held.clear();
  impl_->heldBase.clear();
  impl_->heldDeleteAll = true;
  return false;
}

std::vector<PrefStore::Entry> PrefStore::list() {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  std::vector<Entry> out;
  // Stays SQLITE_DONE when the mirror answers or the file is not ready, so that neither counts as
  // a failed listing.
  int rc = SQLITE_DONE;
  if (impl_->mirrorFresh()) {
    for (const auto& [key, m] : impl_->mirror) out.push_back(Entry{key, m.type, impl_->mirroredText(m)});
  } else if (impl_->ready()) {
    StatementUse use(impl_->list);
    sqlite3_stmt* s = impl_->list;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      Entry e{columnText(s, 0), columnText(s, 1), {}};
      if (e.type == kTypeFloat) {
        e.value = floatText(float(sqlite3_column_double(s, 2)));
      } else {
        e.value = columnText(s, 2);
      }
      out.push_back(std::move(e));
    }
  }
  if (rc != SQLITE_DONE) {
    log::error("preference store: listing failed: " + std::string(sqlite3_errstr(rc)));
    impl_->recover(rc);
  }
  if (!impl_->holding() && !impl_->transactionFailed) return out;
  // What is held stands above the file, and a failed transaction's own
  // writes above that.
  std::map<std::string, Entry> merged;
  if (!impl_->heldDeleteAll)
    for (auto& e : out) merged[e.key] = std::move(e);
  auto apply = [&](const std::string& key, const Held& v) {
    if (v.type.empty()) merged.erase(key);
    else merged[key] = Entry{key, v.type, impl_->heldText(v)};
  };
  // Later layers win: with 1 in the file, 2 held and 3 pending from a failed transaction, the list
  // shows 3.
  for (const auto& [key, v] : impl_->held) apply(key, v);
  if (impl_->transactionFailed)
    for (const auto& [key, v] : impl_->pendingValues) apply(key, v);
  out.clear();
  for (auto& [key, e] : merged) out.push_back(std::move(e));
  return out;
}

bool PrefStore::transaction(const std::function<bool()>& body) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  Impl& m = *impl_;
  if (m.transactionDepth > 0) {  // nested: joins the outer one
    ++m.transactionDepth;
    bool ok = false;
    try {
      ok = body();
    } catch (...) {
      --m.transactionDepth;
      // Where a database transaction is open, all levels share it and a nested part cannot be
      // undone alone: this mark makes the outermost call roll everything back, even when its own
      // body returns true.
      m.transactionAbandoned = true;
      throw;
    }
    --m.transactionDepth;
    if (!ok) m.transactionAbandoned = true;
    // True here means only that nothing has failed so far; the commit is left to the outermost
    // call.
    return ok && !m.transactionFailed && !m.transactionAbandoned;
  }
  // BEGIN IMMEDIATE takes the write lock right away, so a file busy with another writer shows up
  // here, before the body has run.
  if (!m.holding() && (!m.ready() || m.exec("BEGIN IMMEDIATE") != SQLITE_OK)) {
    const std::string why = m.ready() ? sqlite3_errmsg(m.db) : "the file is not open";
    log::error("preference store: cannot begin a transaction (" + why + ")");
    m.startHolding(why);
  }
  if (m.holding()) {
    // The file takes nothing now: everything the body writes is held, and
    // saved later in one commit.
    ++m.transactionDepth;
    try {
      body();
    } catch (...) {
      --m.transactionDepth;
      throw;
    }
    --m.transactionDepth;
    return false;
  }
  m.transactionDepth = 1;
  bool ok = false;
  try {
    ok = body();
  } catch (...) {
    // An exception drops the transaction whole: its pending writes are not held, the mirror is
    // marked stale because it may contain writes now rolled back, and the caller gets the
    // exception.
    m.transactionDepth = 0;
    m.mirrorValid = false;
    m.pendingValues.clear();
    m.pendingJournal.clear();
    m.transactionFailed = false;
    m.transactionAbandoned = false;
    m.transactionTrouble.clear();
    m.exec("ROLLBACK");
    throw;
  }
  m.transactionDepth = 0;
  const bool abandoned = m.transactionAbandoned;
  m.transactionAbandoned = false;
  return m.finishTransaction(ok && !abandoned);
}

bool PrefStore::appendJournal(std::string_view journal, std::string_view entry) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  Impl& m = *impl_;
  std::pair<std::string, std::string> e{std::string(journal), std::string(entry)};
  if (m.holding()) {
    m.heldJournal.push_back(std::move(e));
    return false;
  }
  if (m.transactionDepth > 0) {
    // Recorded before the insert is tried, so the entry is still at hand if the insert or the
    // commit fails.
    m.pendingJournal.push_back(e);
    if (m.transactionFailed || !m.ready() || !m.insertJournal(e.first, e.second)) {
      // Only the first failure sets the reason; after it no more inserts are tried, and later
      // entries are just collected.
      if (!m.transactionFailed) m.transactionTrouble = m.ready() ? sqlite3_errmsg(m.db) : "the file is not open";
      m.transactionFailed = true;
      return false;
    }
    return true;
  }
  // Outside a transaction the insert commits by itself; when it fails, the entry joins the held
  // ones for a later save.
  if (m.ready() && m.insertJournal(e.first, e.second)) return true;
  const std::string reason = m.ready() ? sqlite3_errmsg(m.db) : "the file is not open";
  m.heldJournal.push_back(std::move(e));
  m.startHolding(reason);
  return false;
}

std::vector<std::string> PrefStore::journal(std::string_view journal) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->readJournal(journal, false);
}

std::optional<std::string> PrefStore::lastJournalEntry(std::string_view journal) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  auto last = impl_->readJournal(journal, true);
  if (last.empty()) return std::nullopt;
  return last.back();
}

PrefStore* PrefStore::current() { return currentStore.load(); }
// The store is not owned: the caller keeps it alive, and its destructor clears the pointer.
void PrefStore::setCurrent(PrefStore* store) { currentStore.store(store); }

}  // namespace engine
