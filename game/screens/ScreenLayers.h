#pragma once
// Sorting orders of the game screen's layers that draw above the others
// (engine::ui::setDrawAbove): the board and the pages draw at 0.
namespace ScreenLayers {
inline constexpr int kTopBar = 50;                     // over the task page
inline constexpr int kHbPanel = 200;                   // the red-packet panel over everything of the page
inline constexpr int kWithdrawButtonOverPanel = 210;   // the withdraw button stays in reach
inline constexpr int kWithdrawalOverPanel = 220;       // the page that button opens
inline constexpr int kFlight = 230;                    // red packets flying to the balance
}  // namespace ScreenLayers
