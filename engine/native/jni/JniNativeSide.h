#pragma once
// The phone's native side of the SDK bridge: JNI into the bridge class's
// static methods (or the activity's instance methods) with typed arguments
// and results, and the way back, the class's native method
//   static native void sendMessage(String receiver, String method, String message)
// registered here, through which Java sends its answers from any thread.
// Answers go to the message sink (the game's queue), which delivers them on
// the main thread between frames.
//
// Calls may come from any thread: one that is not attached to the VM yet is
// attached. A pending Java exception is cleared and logged, then thrown as
// NativeCallError; a missing class or method is logged and its call answers
// the expected kind's default (false, 0, "").
#include <jni.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/native/NativeSide.h"

namespace engine::native::jni {

class JniNativeSide : public NativeSide {
 public:
  static constexpr const char* MessageMethod = "sendMessage";
  static constexpr const char* MessageSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

  // `activity` is the player's current activity (a global reference is
  // kept), or null where there is none (the desktop without a stand-in).
  // Needs the VM (JavaVm) to be there.
  explicit JniNativeSide(jobject activity = nullptr);
  ~JniNativeSide() override;
  JniNativeSide(const JniNativeSide&) = delete;
  JniNativeSide& operator=(const JniNativeSide&) = delete;

  // Loads the class through the activity's class loader (without an
  // activity: the system class loader) and registers sendMessage on it.
  bool findBridgeClass(std::string_view javaClassName) override;
  bool hasCurrentActivity() override { return activity_ != nullptr; }
  Result callStatic(std::string_view method, const Args& args, ResultKind expect) override;
  Result callActivity(std::string_view method, const Args& args, ResultKind expect) override;
  // Messages from Java go here from now on (one side listens at a time).
  void setMessageSink(MessageSink sink) override;

  // The bridge class (a global reference), null until found.
  jclass bridgeClass() const { return bridge_; }
  const std::string& bridgeClassName() const { return bridgeName_; }

 private:
  Result call(JNIEnv* env, jclass cls, jobject target, const std::string& owner, std::string_view method,
              const Args& args, ResultKind expect);
  jmethodID methodId(JNIEnv* env, jclass cls, bool isStatic, const std::string& owner, const std::string& name,
                     const std::string& signature);

  jobject activity_ = nullptr;      // global reference
  jclass activityClass_ = nullptr;  // global reference
  jclass bridge_ = nullptr;         // global reference
  std::string bridgeName_;
  std::mutex idsMutex_;
  std::map<std::string, jmethodID> ids_;  // "S|name|sig" or "A|name|sig"
  std::set<std::string> missing_;         // looked up and absent: logged once
};

}  // namespace engine::native::jni
