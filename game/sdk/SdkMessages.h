#pragma once
// The native side behind the bridge and the delivery of its answers: each
// frame, in the engine's message phase, the native side is polled and every
// waiting message goes to the scene object named by its receiver, to the
// MessageReceiver components there, by method name.
#include <memory>
#include <string>

#include "game/sdk/NativeSide.h"

namespace Zt::SdkMessages {

// Installs the native side (the phone's JNI side, or the desktop SDK) and the
// per-frame delivery. Null removes it.
void SetNativeSide(std::shared_ptr<NativeSide> side);
NativeSide* GetNativeSide();

// Queues a message as the native side would (thread-safe).
void Post(std::string receiver, std::string method, std::string message);
// Delivers everything waiting now; the frame loop does this each frame.
size_t DeliverPending();
size_t Pending();

// Delivers one message at once: finds the active object named receiver and
// hands the message to its receivers. Logs and drops it when nobody takes it.
void Deliver(const NativeMessage& m);

}  // namespace Zt::SdkMessages
