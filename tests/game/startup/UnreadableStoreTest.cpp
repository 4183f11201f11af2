// A player's store that exists but cannot be read at start (another
// program's exclusive lock, no permission to read it): the loading screen
// tells the player and waits, trying again, and never starts a fresh player;
// once the file can be read the game goes on from the saved progress, and
// the new-player reward is not paid again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>

#include "../screens/ScreenFixture.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Inspect.h"
#include "game/core/LedgerKind.h"
#include "game/core/MoneyLedger.h"
#include "game/core/UserData.h"
#include "game/screens/HbPanel.h"
#include "game/screens/UiManager.h"
#include "game/startup/GameContral.h"
#include "game/startup/LoadManager.h"
#include "game/startup/SaveTrouble.h"
#include "support/ExclusiveHolder.h"
#include "support/OrdinaryUser.h"

namespace {

struct OutOfReach {
  const char* name;
  bool byPermissions;  // needs file permissions that bite
  std::function<void(const std::string& file)> take;
  std::function<void(const std::string& file)> giveBack;
};

class UnreadableStoreTest : public ScreenFixture {
 protected:
  void waitsForTheSavedProgress(const OutOfReach& c);
  bool inGame() { return engine::SceneManager::activeScene() == 1 && !LoadManager::Registered(); }
  std::string tip() {
    GameContral* gc = GameContral::Registered();
    return gc && gc->TipInfos ? engine::ui::textOf(*gc->TipInfos).value_or("") : "";
  }
  int newPlayerRows() {
    int n = 0;
    for (const auto& row : MoneyLedger::Rows()) n += row.kind == LedgerKind::NewPlayer;
    return n;
  }
};


}  // namespace

// The loading screen waits for the saved progress and pays no new-player reward again.
void UnreadableStoreTest::waitsForTheSavedProgress(const OutOfReach& c) {
  {
    // An earlier run: the new-player reward paid, level 6 to play.
    UserData::IsNewPlayer = 1;
    UserData::LevelNum = 5;
    MoneyLedger::Record(38.8f, LedgerKind::NewPlayer, [] { UserData::redTicket = 388000; });
    const std::string file = (dataDir() / "prefs.db").string();
    testsupport::OrdinaryUser user(dataDir());
    if (c.byPermissions && !user.unavailable().empty()) GTEST_SKIP() << "permissions cannot bite here: " << user.unavailable();
    reopenPrefs([&] { c.take(file); });
    ASSERT_FALSE(prefs().readable());
    SaveTrouble::Watch(prefs());

    ASSERT_TRUE(loadScene(0));
    runUntil([] { return false; }, 2 * SaveTrouble::kRetrySeconds + 1);
    EXPECT_FALSE(inGame());
    ASSERT_NE(LoadManager::Registered(), nullptr);
    EXPECT_EQ(LoadManager::Registered()->progress(), 0);
    EXPECT_EQ(tip(), SaveTrouble::kReadTip) << "still in sight after the tries";
    EXPECT_TRUE(prefs().list().empty()) << "nothing was written from a fresh player's values";

    c.giveBack(file);
    ASSERT_TRUE(runUntil([&] { return inGame(); }, 20));
    EXPECT_EQ(UserData::LevelNum, 5);
    EXPECT_EQ(UserData::redTicket, 388000);
    // The next won level opens its red packet: the new-player reward stays paid once.
    GameContral::This()->PassLevel();
    settle();
    HbPanel* hb = UiManager::This()->hbPanel;
    ASSERT_NE(hb, nullptr);
    EXPECT_TRUE(hb->node()->activeSelf() && hb->isPassLevel());
    EXPECT_EQ(UserData::redTicket, 388000);
    EXPECT_EQ(newPlayerRows(), 1);
    SaveTrouble::Stop();
  }
}

TEST_F(UnreadableStoreTest, AStoreAnotherProgramLocksExclusivelyIsWaitedForNotReplacedByANewPlayer) {
  std::unique_ptr<testsupport::ExclusiveHolder> holder;
  waitsForTheSavedProgress({"another program's exclusive lock", false,
                            [&](const std::string& f) { holder = std::make_unique<testsupport::ExclusiveHolder>(f); },
                            [&](const std::string&) { holder.reset(); }});
}

TEST_F(UnreadableStoreTest, AStoreWithoutReadPermissionIsWaitedForNotReplacedByANewPlayer) {
  waitsForTheSavedProgress({"no permission to read it", true, [](const std::string& f) { ::chmod(f.c_str(), 0); },
                            [](const std::string& f) { ::chmod(f.c_str(), 0644); }});
}

TEST_F(UnreadableStoreTest, ALevelWonWhileTheStoreCannotBeReadWaitsForItBeforeItsReward) {
  UserData::IsNewPlayer = 1;
  MoneyLedger::Record(38.8f, LedgerKind::NewPlayer, [] { UserData::redTicket = 388000; });
  SaveTrouble::Watch(prefs());
  ASSERT_TRUE(loadScene(0));
  ASSERT_TRUE(runUntil([&] { return inGame(); }, 20));
  // Another program takes the file while the game runs (as a new open of the store sees it).
  std::unique_ptr<testsupport::ExclusiveHolder> holder;
  SaveTrouble::Stop();  // before its store goes, as at the app's exit
  reopenPrefs([&] { holder = std::make_unique<testsupport::ExclusiveHolder>((dataDir() / "prefs.db").string()); });
  SaveTrouble::Watch(prefs());
  ASSERT_FALSE(prefs().readable());
  HbPanel* hb = UiManager::This()->hbPanel;
  ASSERT_NE(hb, nullptr);

  GameContral::This()->PassLevel();
  advance(2 * SaveTrouble::kRetrySeconds);
  EXPECT_FALSE(hb->node()->activeSelf()) << "no reward while the saved progress is unknown";
  EXPECT_EQ(tip(), SaveTrouble::kReadTip);

  holder.reset();
  advance(2 * SaveTrouble::kRetrySeconds);
  EXPECT_TRUE(hb->node()->activeSelf() && hb->isPassLevel()) << "the level's own red packet, not a second new-player reward";
  EXPECT_EQ(UserData::redTicket, 388000);
  EXPECT_EQ(newPlayerRows(), 1);
  SaveTrouble::Stop();
}
