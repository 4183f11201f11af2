#pragma once
// The engine's own commands, one registration function per file.
namespace engine::automation {
void addNodeCommands();   // tree, find
void addInputCommands();  // tap, drag, key
void addTimeCommands();   // advance, clock
void addPrefsCommands();  // prefs.list, prefs.get, prefs.set, prefs.delete
void addScreenCommands(); // screenshot
}  // namespace engine::automation
