#pragma once
// The process's one Java VM. On a phone the VM exists before the game starts
// and is adopted (JNI_OnLoad, or SDL's activity); on the desktop and in tests
// it is started in process. A process can hold only one VM, ever: start it
// once and share it.
#include <jni.h>

#include <string>
#include <vector>

namespace engine::native::jni {

class JavaVm {
 public:
  // Starts the VM in this process with `classPath` (folders or jars joined by
  // ':'), or answers the one already running (its class path stays as it
  // was). False, with the reason in `error`, when no VM can be had.
  static bool startInProcess(const std::string& classPath, std::string* error = nullptr);
  // Takes a VM that the platform made.
  static void adopt(JavaVM* vm);
  static JavaVM* vm();

  // The calling thread's JNI environment. A thread that is not attached yet
  // is attached (as a daemon, so it never holds the VM open) and detached
  // again when it ends. Null without a VM.
  static JNIEnv* env();
  // Whether the calling thread is attached (without attaching it).
  static bool attached();

  // The options startInProcess gives the VM besides the class path.
  static std::vector<std::string> defaultOptions();
};

}  // namespace engine::native::jni
