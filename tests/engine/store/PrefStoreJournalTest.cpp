// Transactions and journals of the preference store.
#include <gtest/gtest.h>

#include "engine/store/PrefStore.h"
#include "support/ScratchDir.h"

using engine::PrefStore;

TEST(PrefStoreJournal, ATransactionCommitsValuesAndEntriesTogetherOrNotAtAll) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  {
    PrefStore store(file);
    EXPECT_TRUE(store.transaction([&] {
      store.setInt("balance", 10);
      // A nested transaction joins the outer one.
      EXPECT_TRUE(store.transaction([&] { return store.appendJournal("book", "first"); }));
      return true;
    }));
    // A false from the body discards the value and the entry alike: the balance stays 10, and
    // "rolled back" is missing from the journal read at the end.
    EXPECT_FALSE(store.transaction([&] {
      store.setInt("balance", 99);
      store.appendJournal("book", "rolled back");
      return false;
    }));
    // A nested failure fails the whole.
    EXPECT_FALSE(store.transaction([&] {
      store.setInt("balance", 77);
      // The inner result is dropped and the outer body returns true, so the store itself must
      // remember the failure.
      store.transaction([] { return false; });
      return true;
    }));
    // The return type is spelled out because a lambda that only throws would be deduced as void.
    // The exception must undo the write and still reach the caller.
    EXPECT_THROW(store.transaction([&]() -> bool {
      store.setInt("balance", 55);
      throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.getInt("balance"), 10);
    store.appendJournal("book", "second");
    store.appendJournal("other", "elsewhere");
  }
  PrefStore store(file);
  EXPECT_EQ(store.getInt("balance"), 10);
  EXPECT_EQ(store.journal("book"), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(store.lastJournalEntry("book"), "second");
  // A journal without entries gives no value, which differs from an empty last entry.
  EXPECT_EQ(store.lastJournalEntry("none"), std::nullopt);
  EXPECT_TRUE(store.journal("none").empty());
  // Journals are not keys.
  EXPECT_EQ(store.list().size(), 1u);
}
