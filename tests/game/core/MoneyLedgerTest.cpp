// The money ledger: one row per change of the balance, committed with it.
#include "game/core/MoneyLedger.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/store/PrefStore.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "support/ScratchDir.h"

namespace {

// Each test starts with an empty store in its own scratch directory, made current because UserData
// and MoneyLedger are used here without being handed one.
class MoneyLedgerTest : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  void TearDown() override {
    engine::PrefStore::setCurrent(nullptr);
    store.reset();
  }
  // Stands for a restart on the same file. The old store is detached first so the current pointer
  // never dangles, and destroyed before the new one is built so that the two are never open on the
  // file together.
  void open() {
    engine::PrefStore::setCurrent(nullptr);
    store.reset();
    store = std::make_unique<engine::PrefStore>(file);
    engine::PrefStore::setCurrent(store.get());
  }
  // The balance is changed inside the callback, which lets Record commit it with its row. One yuan
  // is 10000 tickets, so 2.5 yuan adds 25000.
  static void credit(float yuan, LedgerKind kind = LedgerKind::Unknown) {
    MoneyLedger::Record(yuan, kind, [yuan] { UserData::redTicket = UserData::redTicket + Utils::YuanToHB(yuan); });
  }
  // The rows add up to the balance, and each row's balance is the running sum.
  void expectLedgerAddsUp() {
    long long sum = 0;
    for (const LedgerRow& r : MoneyLedger::Rows()) {
      sum += r.tickets;
      EXPECT_EQ(r.balance, sum);
    }
    // With no rows this asks for a balance of zero.
    EXPECT_EQ(sum, UserData::redTicket);
  }

  // Declared before file and store: file is made from it, and the store is closed before the
  // directory goes.
  testsupport::ScratchDir dir;
  std::string file = dir.file("prefs.db");
  std::unique_ptr<engine::PrefStore> store;
};

TEST_F(MoneyLedgerTest, RowsExplainEveryChangeIncludingOnesMadeOutside) {
  UserData::redTicket = 5000;  // a balance from before the ledger
  UserData::LevelNum = 7;
  credit(2.5f, LedgerKind::LevelPacket);
  credit(-0.3f, LedgerKind::Withdrawal);
  UserData::redTicket = UserData::redTicket + 100;  // changed by hand
  credit(1, LedgerKind::Task);

  auto rows = MoneyLedger::Rows();
  // Three credits give five rows, because the 5000 and the 100 set without Record get rows of
  // their own. The balance runs 5000, 30000, 27000, 27100, 37100.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].kind, LedgerKind::Opening);
  EXPECT_EQ(rows[0].tickets, 5000);
  EXPECT_EQ(rows[1].kind, LedgerKind::LevelPacket);
  EXPECT_FLOAT_EQ(rows[1].yuan, 2.5f);
  EXPECT_EQ(rows[1].tickets, 25000);
  EXPECT_EQ(rows[1].balance, 30000);
  EXPECT_EQ(rows[1].level, 7);
  EXPECT_FALSE(rows[1].time.empty());
  EXPECT_EQ(rows[2].tickets, -3000);
  EXPECT_EQ(rows[3].kind, LedgerKind::Outside);
  EXPECT_EQ(rows[3].tickets, 100);
  EXPECT_EQ(rows[4].kind, LedgerKind::Task);
  expectLedgerAddsUp();

  const std::string text = MoneyLedger::RowsText(rows);
  // The fields are tab separated: kind, yuan, tickets, balance after the row, and LevelNum.
  EXPECT_NE(text.find("\tlevel\t2.5\t25000\t30000\t7\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\twithdrawal\t-0.3\t-3000\t27000\t7\n"), std::string::npos) << text;
}

TEST_F(MoneyLedgerTest, KilledRunsNeverLeaveTheLedgerAndTheBalanceApart) {
  // The fixed seed repeats the amounts and the delays; where exactly a kill lands still depends on
  // the machine.
  std::mt19937 rng(20261223);
  for (int round = 0; round < 6; ++round) {
    // Closed before the fork, so that parent and child each open the file for themselves instead
    // of sharing one open store.
    engine::PrefStore::setCurrent(nullptr);
    store.reset();
    const unsigned seed = rng();
    // The child says when its first credit is committed, so the kill always lands
    // among writes however slowly a loaded machine starts it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(ready[0]);
      open();
      std::mt19937 r(seed);
      // From -2.00 to 5.00 yuan, so the balance moves both ways.
      std::uniform_int_distribution<int> cents(-200, 500);
      credit(cents(r) / 100.0f, LedgerKind::LevelPacket);
      const char one = 1;
      (void)!write(ready[1], &one, 1);
      close(ready[1]);
      // Only the kill ends this loop, so the child never gets back into the test framework or the
      // fixture's clean-up.
      for (;;) credit(cents(r) / 100.0f, LedgerKind::LevelPacket);
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 instead of blocking forever.
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 60));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the writer is gone before the file is opened again, and the status shows
    // that it died by a signal rather than by itself.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    open();
    ASSERT_FALSE(MoneyLedger::Rows().empty());
    expectLedgerAddsUp();
    credit(0.01f);  // this run goes on from where the killed one stopped
    EXPECT_NE(MoneyLedger::Rows().back().kind, LedgerKind::Outside);
    expectLedgerAddsUp();
  }
  // If a kill had parted the balance from the rows, the next credit would have entered the
  // difference as an Outside row.
  for (const LedgerRow& r : MoneyLedger::Rows()) EXPECT_NE(r.kind, LedgerKind::Outside);
}

TEST_F(MoneyLedgerTest, AChangeOfNothingWritesNoRow) {
  credit(0);
  EXPECT_TRUE(MoneyLedger::Rows().empty());
  credit(1.5f, LedgerKind::Task);
  credit(0);
  // The zero credits before and after leave no trace; only the 1.5 yuan has a row.
  EXPECT_EQ(MoneyLedger::Rows().size(), 1u);
}

TEST_F(MoneyLedgerTest, APaymentIsOneCommitAndItsRowsCarryTheLevelItWasFor) {
  UserData::LevelNum = 4;
  // Settled before the credit, as the multiplied receive does: the row still names level 4.
  MoneyLedger::Together([] {
    // LevelNum is already 5 when the credit runs, yet its row carries the 4 that held when
    // Together began.
    UserData::LevelNum = 5;
    credit(8.2f, LedgerKind::Multiplied);
  });
  // A payment taken back leaves neither the settlement nor the credit.
  store->transaction([] {
    MoneyLedger::Together([] {
      UserData::LevelNum = 6;
      credit(2.2f, LedgerKind::LevelPacket);
    });
    // Returning false rolls the outer transaction back, and the Together inside it goes along:
    // LevelNum 6 and the 2.2 yuan are both undone.
    return false;
  });
  // Opened again so that the checks see what reached the file.
  open();
  EXPECT_EQ(UserData::LevelNum, 5);
  auto rows = MoneyLedger::Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].level, 4);
  EXPECT_EQ(UserData::redTicket, 82000);
}

TEST_F(MoneyLedgerTest, TheCheckFindsABalanceTheRowsDoNotExplainAndLevelsPaidTwice) {
  // Sets just the fields these cases vary; time and yuan keep their defaults.
  auto row = [](LedgerKind kind, int tickets, int balance, int level) {
    LedgerRow r;
    r.kind = kind;
    r.tickets = tickets;
    r.balance = balance;
    r.level = level;
    return r;
  };
  using K = LedgerKind;
  struct Case {
    const char* what;
    std::vector<LedgerRow> rows;
    int balance;
    bool addsUp;
    std::vector<std::pair<int, int>> paidTwice;  // level, times
  };
  // LevelPacket and Multiplied rows count as payments of a level, while Timed and Task rows on the
  // same level do not. In the last case the final balance of 20 is right, but the second row says
  // 25 where 10 + 10 gives 20, so the rows still do not add up.
  const std::vector<Case> cases = {
      {"in order", {row(K::NewPlayer, 100, 100, 0), row(K::Timed, 5, 105, 1), row(K::Multiplied, 10, 115, 1),
                    row(K::SpecialLevel, 10, 125, 2)}, 125, true, {}},
      {"after the last stage the levels start again lower",
       {row(K::LevelPacket, 10, 10, 299), row(K::LevelPacket, 10, 20, 73), row(K::LevelPacket, 10, 30, 74)}, 30, true, {}},
      {"a level paid twice", {row(K::LevelPacket, 10, 10, 3), row(K::Task, 1, 11, 3), row(K::LevelPacket, 10, 21, 3)},
       21, true, {{3, 2}}},
      {"a level paid three times and another twice",
       {row(K::LevelPacket, 1, 1, 3), row(K::Multiplied, 1, 2, 3), row(K::LevelPacket, 1, 3, 3),
        row(K::LevelPacket, 1, 4, 4), row(K::LevelPacket, 1, 5, 4)}, 5, true, {{3, 3}, {4, 2}}},
      {"a balance above the rows", {row(K::LevelPacket, 10, 10, 0)}, 20, false, {}},
      {"a row whose balance is not the running sum", {row(K::Timed, 10, 10, 0), row(K::Timed, 10, 25, 0)}, 20, false, {}},
  };
  for (const Case& c : cases) {
    const MoneyLedger::Check check = MoneyLedger::CheckRows(c.rows, c.balance);
    EXPECT_EQ(check.addsUp(), c.addsUp) << c.what;
    std::vector<std::pair<int, int>> twice;
    for (auto& r : check.paidTwice) twice.emplace_back(r.level, r.times);
    EXPECT_EQ(twice, c.paidTwice) << c.what;
    EXPECT_EQ(check.clean(), c.addsUp && c.paidTwice.empty()) << c.what;
    EXPECT_NE(check.Text().find(check.clean() ? "ledger: clean" : "ledger: NOT clean"), std::string::npos) << c.what;
  }
  // The text names the level as one above the stored LevelNum, so LevelNum 3 is reported as level
  // 4.
  EXPECT_NE(MoneyLedger::CheckRows(cases[2].rows, 21).Text().find("level 4 (LevelNum 3) paid 2 times"),
            std::string::npos);
}

}  // namespace
