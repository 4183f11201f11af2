// The money ledger as a shell user and an automation script read it.
#include <gtest/gtest.h>

#include "engine/store/PrefStore.h"
#include "game/core/MoneyLedger.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "support/RunPuzzle.h"
#include "support/ScratchDir.h"

TEST(LedgerCommand, PrefsLedgerAndTheAutomationCommandListTheRows) {
  testsupport::ScratchDir dir;
  {
    engine::PrefStore store(dir.file("prefs.db"));
    engine::PrefStore::setCurrent(&store);
    // At 10000 tickets to the yuan, 38.8 credits 388000 and -0.3 takes back 3000, which leaves the
    // 385000 expected below.
    for (float yuan : {38.8f, -0.3f}) {
      MoneyLedger::Record(yuan, yuan > 0 ? LedgerKind::NewPlayer : LedgerKind::Withdrawal,
                          [yuan] { UserData::redTicket = UserData::redTicket + Utils::YuanToHB(yuan); });
    }
    // The current store is a plain pointer to a local, so it is cleared before the store is
    // destroyed. The block then ends before the game opens the same file in its own process.
    engine::PrefStore::setCurrent(nullptr);
  }
  const std::string d = " --data-dir " + dir.path().string();
  testsupport::PuzzleRun r = testsupport::runPuzzle("prefs ledger" + d);
  EXPECT_EQ(r.code, 0);
  // The columns checked here run from the kind through yuan and tickets to the balance after that
  // row.
  EXPECT_NE(r.out.find("\tnewplayer\t38.8\t388000\t388000\t0\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\twithdrawal\t-0.3\t-3000\t385000\t0\n"), std::string::npos) << r.out;

  // The second argument goes in front of the command, so here it pipes one request into the game's
  // standard input.
  testsupport::PuzzleRun a =
      testsupport::runPuzzle("--headless --automation" + d, R"(echo '{"cmd":"ledger","id":1}' |)");
  EXPECT_NE(a.out.find(R"("kind":"withdrawal")"), std::string::npos) << a.out;
  EXPECT_NE(a.out.find(R"("balance":385000)"), std::string::npos) << a.out;
  EXPECT_NE(a.out.find(R"("ok":true)"), std::string::npos) << a.out;
}

TEST(LedgerCommand, CheckSaysWhetherTheRowsAddUpAndNamesLevelsPaidTwice) {
  testsupport::ScratchDir dir;
  // The same amount goes to the row and to the balance, so the two agree as long as every change
  // is made this way.
  auto pay = [](float yuan, LedgerKind kind) {
    MoneyLedger::Record(yuan, kind, [yuan] { UserData::redTicket = UserData::redTicket + Utils::YuanToHB(yuan); });
  };
  const std::string d = " --data-dir " + dir.path().string();
  {
    engine::PrefStore store(dir.file("prefs.db"));
    engine::PrefStore::setCurrent(&store);
    // Recorded while LevelNum is still 0 and the next packet at 1, so these count as rewards of
    // two different levels: 388000 + 25000 = 413000 tickets.
    pay(38.8f, LedgerKind::NewPlayer);
    UserData::LevelNum = 1;
    pay(2.5f, LedgerKind::LevelPacket);
    engine::PrefStore::setCurrent(nullptr);
  }
  testsupport::PuzzleRun clean = testsupport::runPuzzle("prefs ledger --check" + d);
  EXPECT_EQ(clean.code, 0) << clean.out;
  EXPECT_NE(clean.out.find("rows add up to 413000 tickets, the balance is 413000 tickets; 2 level rewards"),
            std::string::npos)
      << clean.out;
  EXPECT_NE(clean.out.find("ledger: clean"), std::string::npos) << clean.out;

  {
    // Level 2 paid again (its settlement lost), and a balance changed by hand.
    engine::PrefStore store(dir.file("prefs.db"));
    engine::PrefStore::setCurrent(&store);
    // LevelNum is still 1 in the reopened store, so this packet falls on the same level as the
    // earlier one.
    pay(2.5f, LedgerKind::LevelPacket);
    // Written past the ledger: the rows now add up to 438000 while the balance says 1, a second
    // and separate fault for the check to name.
    store.setInt("UserInfo.redTicket", 1);
    engine::PrefStore::setCurrent(nullptr);
  }
  testsupport::PuzzleRun broken = testsupport::runPuzzle("prefs ledger --check" + d);
  EXPECT_EQ(broken.code, 1) << broken.out;
  EXPECT_NE(broken.out.find("level 2 (LevelNum 1) paid 2 times"), std::string::npos) << broken.out;
  EXPECT_NE(broken.out.find("the balance is 1 tickets"), std::string::npos) << broken.out;
  EXPECT_NE(broken.out.find("ledger: NOT clean"), std::string::npos) << broken.out;
}
