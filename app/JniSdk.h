#pragma once
// `puzzle --jni`: the whole game through the phone's JNI side. A VM is
// started in process with the Java bridge class of tests/jni; the game's
// bridge calls cross JNI into it, the class hands them on to the desktop SDK,
// and every answer comes back from a Java thread through sendMessage.
#include <memory>
#include <string>

#include "engine/native/NativeSide.h"

namespace sandbox {
class DesktopSdk;
}

// The native side to install behind the bridge, or null with the reason.
std::shared_ptr<engine::native::NativeSide> startJniSdk(std::shared_ptr<sandbox::DesktopSdk> sdk, std::string* error);
// Hands the bridge class back to its own answers (at the end of the run).
void stopJniSdk();
