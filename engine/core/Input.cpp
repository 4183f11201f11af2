/*
 * Turns pointer, key and text events, which may be injected at any moment, into a state that code
 * can query throughout a frame. The inject calls append to queues; beginFrame drains them into the
 * flags, position and strings that the queries read, so an event is invisible until the next
 * beginFrame. Only the touch count skips the queue and takes effect at once. The state is shared
 * by the whole program and has no lock.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <vector>

namespace engine::Input {
namespace {
struct Queued {
  PointerEvent event;
  Vec2 pos;
};
std::vector<Queued> pointerQueue;
std::vector<std::string> keyQueue, keysThisFrame;
std::string textQueue, textThisFrame;
bool down = false, up = false, held = false;
bool holding = false;  // the current press belongs to the overlay
Vec2 pos;
int extraTouches = 0;
}  // namespace

bool pointerDown() { return down && !holding; }
bool pointerHeld() { return held && !holding; }
bool pointerUp() { return up && !holding; }
bool rawPointerDown() { return down; }
bool rawPointerHeld() { return held; }
void holdPress() {
  if (down || held) holding = true;
}
bool pressHeld() { return holding; }
Vec2 pointerPosition() { return pos; }
// Extra fingers count only while the primary pointer is held. A tap that went down and up within
// one frame has down set and held clear, so it gives 1 whatever extraTouches says.
int touchCount() { return holding ? 0 : (held || down ? 1 : 0) + (held ? extraTouches : 0); }
bool keyDown(std::string_view key) {
  return std::find(keysThisFrame.begin(), keysThisFrame.end(), key) != keysThisFrame.end();
}

void injectPointer(PointerEvent event, Vec2 position) { pointerQueue.push_back({event, position}); }
void injectTouchCount(int count) { extraTouches = std::max(0, count - 1); }
void injectKey(std::string key) { keyQueue.push_back(std::move(key)); }
void injectText(std::string utf8) { textQueue += utf8; }
const std::string& textTyped() { return textThisFrame; }

void beginFrame() {
  // A held press ends with the frame after its release.
  if (holding && !held) holding = false;
  down = up = false;
  for (auto& q : pointerQueue) {
    pos = q.pos;
    // A Down while already held, or an Up with nothing held, only moves the position. Down and Up
    // queued for the same frame set both down and up and leave held false, so a quick tap is not
    // lost.
    if (q.event == PointerEvent::Down && !held) {
      down = true;
      held = true;
    } else if (q.event == PointerEvent::Up && held) {
      up = true;
      held = false;
    }
  }
  pointerQueue.clear();
  keysThisFrame = std::move(keyQueue);
  // A moved-from container has an unspecified value; clearing it makes sure no key is delivered
  // twice.
  keyQueue.clear();
  textThisFrame = std::move(textQueue);
  textQueue.clear();
}

void reset() {
  pointerQueue.clear();
  keyQueue.clear();
  keysThisFrame.clear();
  textQueue.clear();
  textThisFrame.clear();
  down = up = held = holding = false;
  pos = {};
  extraTouches = 0;
}

}  // namespace engine::Input
