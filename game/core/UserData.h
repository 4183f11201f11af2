#pragma once
// The player record. Its properties are views of stored keys (each read goes
// to the store, each assignment writes and flushes); its plain fields hold
// the state of the current run; its reward functions draw red-packet
// amounts by the balance tier (up to 100, 200, 298 yuan, and above).
#include <string>
#include <vector>

#include "game/cash/TXConfigsInfo.h"
#include "game/cash/TurntableAmountList.h"
#include "game/core/StoredProperty.h"
#include "game/core/UserInfo.h"
#include "game/tasks/TaskData.h"

// The network clock's current time as date-time text.
std::string NetClockNowText();

class UserData {
 public:
  // ---- stored
  static inline PrefInt redTicket{"UserInfo.redTicket", 0};  // balance; only GameContral.AddMoney writes it
  static inline PrefString openid{"UserInfo.openid", ""};
  static inline PrefInt LevelNum{"LevelNum", 0};
  static inline PrefInt IsNewPlayer{"IsNewPlayer", 0};
  // Absent: the network clock's current time, not stored.
  static inline PrefString LastLoginTime{"LastLoginTime", &NetClockNowText};
  static inline PrefString CurLoginTime{"CurLoginTime", &NetClockNowText};
  static inline PrefInt Task_Pass{"Task_Pass", 0};
  static inline PrefInt Task_AllPass{"Task_AllPass", 0};
  static inline PrefInt Task_Video{"Task_Video", 0};
  static inline PrefInt Task_AllVideo{"Task_AllVideo", 0};
  static inline PrefInt Task_ConPass{"Task_ConPass", 0};
  static inline PrefInt ConditionTxMaxNum{"ConditionTxMaxNum", 10};
  static inline PrefInt ConditionTxNum{"ConditionCurTxNum", 0};
  static inline PrefInt EveryDayTXTaskNum{"EveryDayTXTaskNum", 0};
  static inline PrefInt BackFlowVideoTimes{"BackFlowVideoTimes", 0};
  static inline PrefFloat BackFlowVideoHbNum{"BackFlowVideoHbNum", 0.0f};

  // ---- this run only
  static inline UserInfo userInfo;
  static inline TXConfigsInfo TXConfigsInfos;
  static inline AllTaskData AllTaskDatas;
  static inline std::string ConditionTxTime = "0";
  static inline std::vector<std::string> EveryDayTX;
  static inline bool reallyTx_fenhongshen = false;
  static inline bool reallyTx_lottery = false;
  static inline bool reallyTx_pass = false;
  static inline bool reallyTx_redpass = false;
  static inline bool reallyTx_sign = false;
  static inline bool reallyTx_video = false;
  static inline TurntableAmountList turntableAmountList;
  static inline int CurGamePassLevelTimes = 0;  // 0..3; a level entered at 3 is special
  static inline int LXSuccessTimes = 0;
  static inline float NewPlayerHb = 38.8f;
  static inline int curShowBackFlowVideoLevel = 0;
  // Back to the start-of-run values (a fresh run, tests).
  static void ResetRunFields();

  // ---- rewards, in yuan rounded to two decimals
  static float PassLevelHbNum();
  static float PassLevelMoreHbNum(float award);
  static float timeHbNum();
  static float timeMoreHbNum(float award);
  static float TaskHbNum();
  static float TaskMoreHbNum();
  static float GetTurnTableReward();
  // Consecutive-success bonus percentage from LXSuccessTimes.
  static int LDPercentage();
  // Caps the stored back-flow reward by the balance tier; answers it.
  static float LimitBackFlowVideoHbNum();

  // The balance tier of the current balance: 0 (up to 100 yuan), 1 (up to
  // 200), 2 (up to 298) or 3 (above).
  static int BalanceTier();
  // A uniform draw from the closed range [low, high].
  static float RandomRange(float low, float high);

  // The reward formulas' inputs, for the economy simulator's report: each
  // table's range by balance tier (yuan, or a factor of the plain amount
  // where `factor` is set).
  struct RewardTable {
    const char* name;
    bool factor;
    float low[4], high[4];
  };
  static std::vector<RewardTable> RewardTables();
};
