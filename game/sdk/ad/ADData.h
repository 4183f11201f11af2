#pragma once
// The game's ad positions, as agreed with the SDK's configuration.
namespace ADData {
inline constexpr const char* gold_mfzs = "gold_mfzs";      // video of the multiplied receive
inline constexpr const char* extra_mfzs = "extra_mfzs";    // video of the special level
inline constexpr const char* extra_win = "extra_win";      // interstitial when the level packet shows
inline constexpr const char* extra_fail = "extra_fail";    // interstitial after a plain receive
inline constexpr const char* game_in = "game_in";          // after the timed packet's plain receive
inline constexpr const char* activity_win = "activity_win";  // after a task packet's plain receive
inline constexpr const char* game_pause = "game_pause";    // after idling on the game screen
inline constexpr const char* game_out = "game_out";
inline constexpr const char* world_mfzs = "world_mfzs";
inline constexpr const char* city_mfzs = "city_mfzs";
inline constexpr const char* gift_mfzs = "gift_mfzs";
inline constexpr const char* load_msg = "load_msg";        // native ad box
inline constexpr const char* Banner = "banner";
inline constexpr const char* Hutui = "Hutui";              // native cross-promotion box
}  // namespace ADData
