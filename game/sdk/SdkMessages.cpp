/*
 * Carries text messages from the native side to scene objects. The native side's sink, or Post,
 * puts a message in the run's queue; once per frame pump polls the native side and drains the
 * queue through Deliver, which looks up the object and offers it the message. Queue and native
 * side belong to the current GameRun, while the frame hook is shared by all runs.
 */
#include "game/sdk/SdkMessages.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/native/NativeMessageQueue.h"
#include "game/core/GameRun.h"
#include "game/sdk/MessageReceiver.h"
#include "game/sdk/extend/Sys.h"

namespace Zt::SdkMessages {

namespace {
// This run's native side and the messages it sent that wait for a frame. The
// native side posts through a weak link, so a message sent after the run
// ended is dropped instead of reaching a queue that is gone.
struct MessagesState {
  std::shared_ptr<engine::native::NativeMessageQueue> queue = std::make_shared<engine::native::NativeMessageQueue>();
  std::shared_ptr<NativeSide> nativeSide;
  // The native side is shared and may outlive the run, so it is left with a sink that discards
  // messages.
  ~MessagesState() {
    if (nativeSide) nativeSide->setMessageSink([](engine::native::NativeMessage) {});
  }
};
MessagesState& state() { return GameRun::current().get<MessagesState>(); }
engine::native::NativeMessageQueue& queue() { return *state().queue; }
int hookId = 0;  // the frame hook stays installed; it serves whichever run is current

// Does nothing without an active run or message state. Polling comes before delivery so that
// messages posted during the poll go out in the same frame.
void pump() {
  GameRun* run = GameRun::active();
  MessagesState* s = run ? run->find<MessagesState>() : nullptr;
  if (!s) return;
  if (s->nativeSide) s->nativeSide->poll(engine::Time::timePrecise());
  DeliverPending();
}

// Looks for an active root of that name first, then below each active root, so a root wins over a
// nested object of the same name. An inactive match below one root moves the search on to the next
// root.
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
  MessagesState& s = state();
  // A side being replaced must stop posting into this run's queue; installing the same side again
  // skips this.
  if (s.nativeSide && s.nativeSide != side) s.nativeSide->setMessageSink([](engine::native::NativeMessage) {});
  s.nativeSide = std::move(side);
  if (s.nativeSide) {
    std::weak_ptr<engine::native::NativeMessageQueue> target = s.queue;
    s.nativeSide->setMessageSink([target](engine::native::NativeMessage m) {
      if (auto q = target.lock()) q->post(std::move(m));
    });
  }
  // Added once, even for a null side, because messages queued with Post need the frame delivery
  // too.
  if (!hookId) hookId = engine::Engine::addHook(engine::Phase::Messages, pump);
}

NativeSide* GetNativeSide() {
  GameRun* run = GameRun::active();
  MessagesState* s = run ? run->find<MessagesState>() : nullptr;
  return s ? s->nativeSide.get() : nullptr;
}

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
    // The call stands before the || so that each receiver gets the message; with the operands
    // swapped, the first taker would keep it from the rest.
    taken = r->ReceiveMessage(m.method, m.message) || taken;
  }
  if (!taken) engine::log::warning("SendMessage: " + m.receiver + " has no method " + m.method);
}

}  // namespace Zt::SdkMessages
