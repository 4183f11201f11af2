#pragma once
// The preference store: typed values (int, float, string) under string keys,
// kept in one SQLite file. Every setter is committed to disk before it
// returns, so a value written just before the process dies is there at the
// next start. Reading a key with another type than the stored one answers
// the caller's default.
//
// Reads are answered from memory: every row is kept after opening and read
// again as soon as another connection (another process, `puzzle prefs set`)
// has committed, so a value written elsewhere is read at once. Setting the
// value a key already holds commits nothing.
//
// A file that is damaged or is not a database is moved aside (renamed with a
// timestamp, never deleted) and a fresh store is started in its place.
//
// A file that cannot be opened or read now (another program's exclusive
// lock, no permission) is never taken for damaged: it is left as it is and
// tried again. A file that cannot take a write now (read-only, locked by
// another program, a full disk) loses nothing: the value is held in memory,
// read back from there, and saved by retry() as soon as the file takes it,
// without replacing what the file gained meanwhile (the merge rule). The
// listener hears when the store starts and stops holding unsaved values (the
// game tells the player). Values still unsaved when the store closes are
// written beside the file ("prefs.db.unsaved-<time>.json") with a log line
// and read back by the next store that opens it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefStore {
 public:
  struct Entry {
    std::string key;
    std::string type;   // "int", "float" or "string"
    std::string value;  // the value as text
  };

  // How a held value goes into a file whose value of the key moved on since
  // the run held it: another program wrote it, values kept from an earlier
  // run come back, or the run began without the file. Answers the value to
  // save (nothing: no value). The owner of the values knows which of them
  // may never go back; without a rule the held value is saved.
  struct MergeCase {
    std::string_view key;
    bool baseKnown = false;     // false: the held value was made without the file's
    std::optional<Entry> base;  // the file's value it was made from
    std::optional<Entry> file;  // the file's value now
    std::optional<Entry> held;  // the held value (nothing: deleted)
  };
  using MergeRule = std::function<std::optional<Entry>(const MergeCase&)>;

  // Opens the file (see above) and reads back the values an earlier store
  // kept beside it, merged by the rule.
  explicit PrefStore(const std::string& path, MergeRule rule = {});
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  const std::string& path() const;
  // False while the file is not open for writing (locked, read-only, or not
  // openable at all); values written meanwhile are held until retry() saves them.
  bool durable() const;
  // False while the file's values cannot be read at all (another program's
  // exclusive lock, no permission to read it): reads answer the defaults
  // then, and the caller should not take them for the player's progress.
  // retry() tries it again.
  bool readable() const;

  // Whether values are held in memory that the file has not taken yet, and why.
  bool hasUnsaved() const;
  std::string unsavedReason() const;
  // Opens the file again if need be and saves the held values; answers
  // whether nothing is left unsaved. Does not wait on another program's lock.
  bool retry();
  // Called with true when values start being held and false once they are
  // saved; called at once when the store already holds some.
  using TroubleListener = std::function<void(bool unsaved, const std::string& reason)>;
  void setTroubleListener(TroubleListener listener);

  // Called just before each commit reaches the file (every setter outside a
  // transaction, every transaction): a crash test stops the process there.
  using CommitObserver = std::function<void()>;
  void setCommitObserver(CommitObserver observer);

  bool hasKey(std::string_view key);
  // The key's entry (its type and value text), if it has one.
  std::optional<Entry> entry(std::string_view key);
  std::int32_t getInt(std::string_view key, std::int32_t def = 0);
  float getFloat(std::string_view key, float def = 0.0f);
  std::string getString(std::string_view key, std::string_view def = {});

  // Each answers whether the value was committed to the file (false: held
  // in memory, or refused).
  bool setInt(std::string_view key, std::int32_t value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);

  bool deleteKey(std::string_view key);
  bool deleteAll();
  // Every entry, ordered by key.
  std::vector<Entry> list();

  // Runs body as one commit: every setter and journal append inside it lands
  // on disk together or not at all (a killed process never leaves half of
  // it). body answers false to roll back; an exception rolls back too. When
  // the file cannot take the commit now, all of it is held and saved later,
  // again in one commit. Answers whether it was committed to the file.
  // Nested calls join the outer one.
  bool transaction(const std::function<bool()>& body);

  // Journals: append-only lists of text entries (one JSON line each, say)
  // under a name, kept in the same file as the keys, so that an entry and
  // the values it explains are committed together inside a transaction.
  bool appendJournal(std::string_view journal, std::string_view entry);
  // The entries in the order appended; the last one alone.
  std::vector<std::string> journal(std::string_view journal);
  std::optional<std::string> lastJournalEntry(std::string_view journal);

  // The process-wide store the game reads through (not owned).
  static PrefStore* current();
  static void setCurrent(PrefStore* store);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
