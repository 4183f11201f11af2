#pragma once
// The central game controller: login and the account check for the loading
// screen, the withdrawal configuration (retried until it arrives), the
// reward after each won level, and the only place money is credited. It
// lives on its own object across the scene change.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "game/core/LedgerKind.h"
#include "game/core/SceneSingleton.h"
#include "game/tasks/TaskData.h"

struct requires_;
namespace engine::ui {
class Text;
}

class GameContral : public SceneSingleton<GameContral> {
 public:
  // The next withdrawal tier as GetFirestNeedTX answers it.
  struct TxTier {
    bool reached = false;     // the balance covers the tier's amount
    float amount = 0;         // yuan
    bool ready = false;       // every requirement met (meaningful when reached)
    int missing = 0;          // how many more of the first unmet requirement
    std::string missingType;  // its type ("pass", "video", ...), or empty
  };
  // RequiresFinish's answer.
  struct RequireCheck {
    bool finished = true;
    int missing = 0;
    std::string missingType;
  };

  // The tip box, made with the first tip; the overlay that carries it
  // survives the scene change.
  engine::Node* Tips = nullptr;
  engine::Node* TipInfos = nullptr;  // its text
  bool IsLoginFinish = false;
  // A reply to the last configuration request arrived (either way).
  bool IsLoadTxConfigs = false;
  // Height / width (integer division) above 1; set when the controller starts.
  bool isFitScreen = false;

  void start() override;
  // Keeps a shown tip where it covers nothing as the screen changes under it.
  void update() override;
  // Saves the game (SaveGame) whenever it is disabled, at exit too.
  void onDisable() override;
  void onDestroy() override;

  // WeChat login through the cash account service.
  void Login();
  // Confirms the stored account; retries every 1 s of real time until it succeeds.
  void checkGetUserInfo();
  // Fetches the withdrawal configuration; action runs on success; a failure
  // repeats the request 5 s of real time later, without limit.
  void SendGetTixianConfigToServer(std::function<void()> action = nullptr);
  // Fetches the configuration again (its retries as above) unless a fetch
  // is under way already: overlapping fetches would share one answer.
  void RefreshTxConfig();
  // A configuration has arrived from the server in this run (not only a reply).
  bool TxConfigsKnown = false;
  // Shows info in the tip box for 3 s; a newer tip replaces it.
  void ShowTips(const std::string& info);
  // Takes the shown tip down now (a tip the next success makes untrue).
  void HideTips();
  // After a won level: the one-time new-player reward, or the level red packet.
  void PassLevel();
  // Credits money yuan (negative debits) and refreshes the withdrawal hints.
  // kind says what the money is for, for the ledger.
  void AddMoney(float money, LedgerKind kind = LedgerKind::Unknown);
  // Uploads one unit of progress of requirement type key; action on
  // success, onFailed (when given) on failure.
  void UpLoadTXTaskNum(const std::string& key, std::function<void()> action,
                       std::function<void()> onFailed = nullptr);
  // The first server tier with withdrawals left, else the local tiers.
  TxTier GetFirestNeedTX();
  static RequireCheck RequiresFinish(const std::vector<requires_>& Requires);

  // Stores the task states (UserData.AllTaskDatas) as JSON under "TaskDatas";
  // a given list first becomes the task queue. Without a list the JSON is
  // also logged.
  void SaveTaskDatas(std::optional<std::vector<TaskData>> TaskDatas = std::nullopt);
  void SaveGame() { SaveTaskDatas(); }
  // On tall screens moves transform down by 80 units, leaving room at the
  // top of the screen for the phone's status bar and notch.
  void FitScreen(engine::Node* transform);
  static constexpr float kFitScreenShift = 80;

  // Screen size rule of isFitScreen (height / width in integer division > 1).
  static bool IsTallScreen(int width, int height);
  // The scheduler key of the tip's hide.
  static constexpr const char* TipsKey = "ShowTips";
  static constexpr const char* kTipWaitingForConfig = "正在获取提现配置，请稍候";

 private:
  void NewPlayerReward();
  void PassFirstLevel();
  void MakeTips();
  // Sizes the shown tip to its text and stands it in its spot.
  void PlaceTips();
  float fitTipText(engine::ui::Text& text, float width, float room);
  // Hides label while the tip stands over it (nullptr: shows the last one again).
  void yieldToTip(engine::Node* label);
  // The tip box's own canvas; Tips and TipInfos are used only while it lives.
  std::weak_ptr<engine::Node> tipsOverlay_;
  bool configFetching_ = false;
  int firstLevelAttempt_ = 0;  // the first level's pass upload tries; a stale retry stands down  // a configuration fetch or its retry is under way
  float tipFontSize_ = 34;     // the box's own type size, the largest a tip takes
  engine::NodeRef tipYielded_;  // a label the tip stands in place of
  engine::Vec2 tipHome_;        // where the box stands off the game screen
  float tipLeastHeight_ = 110;  // the box's own height, kept for short tips where there is room
  struct TipFit {
    float width = -1, room = -1;  // what the text was fitted to
    std::string text;
    float fontSize = 0, height = 0;  // its type and the box's height
  };
  TipFit tipWanted_, tipFitted_;  // with all the room it wants, and in its spot
  bool TipsAlive() const { return !tipsOverlay_.expired(); }
};
