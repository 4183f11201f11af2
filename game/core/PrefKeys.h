#pragma once
// Keys of the preference store that the screens, the guide and the audio
// keep (the player record's own keys are declared with its properties in
// UserData and UserInfo). Per-object keys are a prefix + the object's name.
namespace PrefKeys {
inline constexpr const char* ConditionTxTime = "ConditionTxTime";        // date-time text; deleted when it expires
inline constexpr const char* PendingWithdrawal = "PendingWithdrawal";    // JSON of a withdrawal being confirmed
inline constexpr const char* PendingBalanceReport = "PendingBalanceReport";  // int: a last balance report not answered
inline constexpr const char* TimeHb = "TimeHb";                          // + object name: int 0/1, open
inline constexpr const char* TimeHb_OpenTime = "TimeHb_OpenTime";        // + object name: date-time text
inline constexpr const char* TimeHb_SetTime = "TimeHb_SetTime";          // + object name: int minutes
inline constexpr const char* EveryDayTX100 = "EveryDayTX100";            // bool
inline constexpr const char* EveryDayTX200 = "EveryDayTX200";            // bool
inline constexpr const char* EveryDayTX = "EveryDayTX";                  // entries separated by '#'
inline constexpr const char* TurntableAmountList = "TurntableAmountList";  // JSON
inline constexpr const char* TaskDatas = "TaskDatas";                    // JSON of AllTaskData
inline constexpr const char* Guide = "Guide";                            // bool
inline constexpr const char* guide_ShowConditionTxObj = "guide_ShowConditionTxObj";  // bool
inline constexpr const char* guide_ShowTimeTxObj = "guide_ShowTimeTxObj";            // bool
inline constexpr const char* ShowNewPlayerCanTx = "ShowNewPlayerCanTx";              // bool
// Presence marks ("0") of first-time analytics events.
inline constexpr const char* fst_play3_show = "fst_play3_show";
inline constexpr const char* fst_play3_click = "fst_play3_click";
inline constexpr const char* fst_play5_show = "fst_play5_show";
inline constexpr const char* fst_play5_click = "fst_play5_click";
inline constexpr const char* fst_play6_show = "fst_play6_show";
inline constexpr const char* fst_play6_click = "fst_play6_click";
inline constexpr const char* fst_play6_close_click = "fst_play6_close_click";
// Audio and vibration switches, int 0/1.
inline constexpr const char* music_muted = "music_muted";
inline constexpr const char* sound_muted = "sound_muted";
inline constexpr const char* Vibrate_muted = "Vibrate_muted";
}  // namespace PrefKeys
