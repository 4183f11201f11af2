#pragma once
// `puzzle prefs ...`: read and write the player's store from the shell.
#include <string>
#include <vector>

namespace engine {
class PrefStore;
}

// Returns the process exit code; output on stdout, errors on stderr.
int runPrefsCommand(engine::PrefStore& store, const std::vector<std::string>& args);
