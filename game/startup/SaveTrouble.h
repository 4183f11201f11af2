#pragma once
// Tells the player when progress cannot be read or saved for now (the
// store's file is locked by another program, unreadable, read-only or on a
// full disk), and keeps trying while the game runs. A store that cannot be
// read is never taken for a new player's: the loading screen waits for it.
// One that cannot take writes holds what it could not save, so nothing is
// lost meanwhile; the tip says so.
namespace engine {
class PrefStore;
}

namespace SaveTrouble {

// The player's tip while values wait to be saved.
constexpr const char* kTip = "存档暂时无法保存，游戏会自动重试，进度不会丢失";
constexpr const char* kSavedAgain = "存档已恢复保存";
// The player's tip while the store cannot be read (shown again at each try).
constexpr const char* kReadTip = "存档暂时无法读取，正在自动重试";
constexpr const char* kReadAgain = "存档已恢复读取";
// How often the store is tried again, in seconds of play.
constexpr double kRetrySeconds = 3;

// Listens to the store and tries it again every kRetrySeconds while it holds
// unsaved values or cannot be read. One store at a time; Stop() ends it
// (before the store goes).
void Watch(engine::PrefStore& store);
void Stop();
// Whether the tip is due now (for screens that show it on their own).
bool Showing();

}  // namespace SaveTrouble
