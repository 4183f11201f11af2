#include "game/sdk/SdkMessages.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/native/NativeMessageQueue.h"
#include "game/sdk/MessageReceiver.h"
#include "game/sdk/extend/Sys.h"

namespace Zt::SdkMessages {

namespace {
engine::native::NativeMessageQueue& queue() {
  static engine::native::NativeMessageQueue q;
  return q;
}
std::shared_ptr<NativeSide> nativeSide;
int hookId = 0;

void pump() {
  if (nativeSide) nativeSide->poll(engine::Time::timePrecise());
  DeliverPending();
}

engine::Node* findReceiver(const std::string& name) {
  for (auto& root : engine::World::roots()) {
    if (!root->destroyed() && root->name() == name && root->activeInHierarchy()) return root.get();
  }
  for (auto& root : engine::World::roots()) {
    if (root->destroyed() || !root->activeInHierarchy()) continue;
    if (auto* n = Extend::Sys::FindChild(root.get(), name); n && n->activeInHierarchy()) return n;
  }
  return nullptr;
}
}  // namespace

void SetNativeSide(std::shared_ptr<NativeSide> side) {
  nativeSide = std::move(side);
  if (nativeSide) nativeSide->setMessageSink(queue().sink());
  if (!hookId) hookId = engine::Engine::addHook(engine::Phase::Messages, pump);
}

NativeSide* GetNativeSide() { return nativeSide.get(); }

void Post(std::string receiver, std::string method, std::string message) {
  queue().post({std::move(receiver), std::move(method), std::move(message)});
}

size_t DeliverPending() { return queue().drain(Deliver); }

size_t Pending() { return queue().pending(); }

void Deliver(const NativeMessage& m) {
  engine::Node* target = findReceiver(m.receiver);
  if (!target) {
    engine::log::warning("SendMessage: no object named " + m.receiver + " for " + m.method);
    return;
  }
  bool taken = false;
  for (auto* r : target->getComponents<MessageReceiver>()) {
    taken = r->ReceiveMessage(m.method, m.message) || taken;
  }
  if (!taken) engine::log::warning("SendMessage: " + m.receiver + " has no method " + m.method);
}

}  // namespace Zt::SdkMessages
