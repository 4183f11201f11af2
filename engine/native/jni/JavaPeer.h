#pragma once
// The desktop's way to play the whole game through the VM: the bridge class
// hands each call it gets on to another native side in this process (the
// desktop SDK), and that side's answers go back into Java, which sends them
// from its own thread through sendMessage, as a phone's SDK does. The bridge
// class takes part by declaring
//   static native Object peerCall(String method, String signature, Object[] args)
//   static void usePeer(boolean on)
//   static void postAnswer(String receiver, String method, String message)
// Main thread only (the peer is called on the thread that calls the bridge).
#include <jni.h>

#include <atomic>
#include <memory>

#include "engine/native/NativeSide.h"

namespace engine::native::jni {

class JavaPeer {
 public:
  // False, logged, when the class lacks one of the three methods.
  static bool install(jclass bridgeClass, std::shared_ptr<NativeSide> peer);
  // Switches the class back to answering by itself.
  static void uninstall();
  // Answers handed to Java that its thread has not sent back yet: a caller
  // that wants them in this frame waits until none is left. Any thread.
  static int answersInFlight();
  // Java sent a message into the game (JniNativeSide's sendMessage).
  static void noteMessageArrived();
};

}  // namespace engine::native::jni
