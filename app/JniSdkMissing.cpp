// A build without a JDK has no JNI side.
#include "app/JniSdk.h"

std::shared_ptr<engine::native::NativeSide> startJniSdk(std::shared_ptr<sandbox::DesktopSdk>, std::string* error) {
  *error = "this build has no JNI side (no JDK with jni.h was found when it was configured)";
  return nullptr;
}

void stopJniSdk() {}
