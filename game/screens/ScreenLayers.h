#pragma once
// Sorting orders of the game screen's layers that draw above the others
// (engine::ui::setDrawAbove). The board draws at 0 with the game page, the
// promoted items and the first-play hints above it (30, 35), the task and
// withdrawal pages at 40 and the lucky wheel at 60 (their scene canvases).
// A finished level's dark cover lies at 55, over the top bar and the promoted
// items, with the finished picture at 56 (board::kFinishedPictureOrder) and
// the level's name plate at 57 above it (scene canvases too).
namespace ScreenLayers {
inline constexpr int kTopBar = 50;                     // over the task page
inline constexpr int kHbPanel = 200;                   // the red-packet panel over everything of the page
inline constexpr int kWithdrawalOverPanel = 205;       // the page the withdraw button opens
inline constexpr int kWithdrawButtonOverPanel = 210;   // the withdraw button (the balance) and its hints stay in sight
// The pop-up layer's dialogs (its canvas in both scenes) lie at 220, above all of these.
inline constexpr int kFlight = 230;                    // red packets flying to the balance
}  // namespace ScreenLayers
