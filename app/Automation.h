#pragma once
// `puzzle --automation`: the JSON-lines channel on standard input and output,
// with the desktop SDK's records and switches as extra commands.
#include <memory>

#include "app/Options.h"

namespace sandbox {
class DesktopSdk;
}

// Runs until quit or the end of input; headless on simulated time, or in a
// window that keeps drawing between commands. Answers the exit code.
int runAutomation(const Options& options, std::shared_ptr<sandbox::DesktopSdk> sdk);
