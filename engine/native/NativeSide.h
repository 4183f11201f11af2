#pragma once
// The native side of the platform behind the game's SDK bridge: static methods
// of one bridge class (or instance methods of the current activity) called by
// name with typed positional arguments, and answers sent back as string
// messages addressed to a receiver object and a method.
//
// On a phone this is JNI (engine/native/jni/JniNativeSide): the argument
// types and the expected result kind give the method signature (string ->
// Ljava/lang/String;, int -> I, float -> F, long -> J, double -> D, bool -> Z,
// map -> Ljava/util/HashMap;) and the CallStatic<Kind>Method variant; on the desktop and in tests it is the
// desktop SDK of the sandbox. Implementations may post messages from any thread; they are
// delivered on the main thread between frames (NativeMessageQueue).
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/native/NativeValue.h"

namespace engine::native {

struct NativeMessage {
  std::string receiver;  // name of the scene object that receives it
  std::string method;    // public method on that object
  std::string message;   // the message text (may be empty)
};

using MessageSink = std::function<void(NativeMessage)>;

class NativeSide {
 public:
  virtual ~NativeSide() = default;

  // Looks up the bridge class by its Java name; false when it is missing.
  virtual bool findBridgeClass(std::string_view javaClassName) = 0;
  // Whether the player's current activity is available.
  virtual bool hasCurrentActivity() = 0;

  // Static method `method` of the bridge class. `expect` tells the kind of
  // result the caller reads; Void calls answer an empty Result. A failure
  // inside the method is thrown as NativeCallError.
  virtual Result callStatic(std::string_view method, const Args& args, ResultKind expect) = 0;
  // Instance method of the current activity.
  virtual Result callActivity(std::string_view method, const Args& args, ResultKind expect) = 0;

  // Where the native side sends its answers. Set once by the bridge.
  virtual void setMessageSink(MessageSink sink) = 0;

  // Called once per frame before messages are drained, with the game time in
  // seconds; a native side that runs work on the frame loop (the desktop SDK)
  // does it here. The phone's side does nothing.
  virtual void poll(double gameTime) {}
};

// Thrown by a native side when the called method fails on its side (a Java
// exception); it propagates to the caller of the service operation.
struct NativeCallError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace engine::native
