/*
 * Turns the pointer's state in each frame into down, drag, up and click calls on UI handlers. One
 * shared press record lives from beginPress through movePress to endPress, so a single pointer is
 * followed at a time. The nodes to call are chosen when the press begins and held as NodeRefs,
 * because any handler may destroy them before the next call. A click needs a release over the same
 * click node and no drag taken by another node.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {
// The raw handler pointers are used only within beginPress to find their nodes; later calls go
// through the NodeRefs and look the handler up again.
struct Press {
  bool active = false;
  bool onUi = false;
  PointerEventData data;
  NodeRef target;           // raycast hit
  NodeRef downNode;         // node of the component that took the down (gets the up)
  IPointerDownHandler* down = nullptr;
  NodeRef clickNode;
  IPointerClickHandler* click = nullptr;
  NodeRef dragNode;
  IDragHandler* drag = nullptr;
  bool eligibleForClick = false;
  bool dragStarted = false;
};

Press press;
bool installed = false;
float threshold = 10;

// Climbs from the hit node to the one holding the handler. dynamic_cast to void* gives the address
// of the whole object, so a handler interface and its component base compare equal although they
// sit at different offsets.
Node* ownerOf(void* handler, Node* from) {
  for (Node* n = from; n; n = n->parent())
    for (auto& c : n->components())
      if (dynamic_cast<void*>(c.get()) == handler) return n;
  return nullptr;
}

template <class H>
Node* nodeOf(H* h, Node* from) {
  return h ? ownerOf(dynamic_cast<void*>(h), from) : nullptr;
}

// Handlers may destroy or deactivate nodes; every call re-checks its node.
template <class H, class F>
void send(Node* node, F&& f) {
  if (!node || !node->activeInHierarchy()) return;
  if (auto* h = EventSystem::handlerFor<H>(node)) {
    // An exception is logged and goes no further, so endPress still reaches the reset of the
    // press.
    try {
      f(h);
    } catch (const std::exception& e) {
      log::error(std::string("exception in a pointer handler: ") + e.what());
    }
  }
}

Node* hitNode(Vec2 p) {
  Graphic* g = raycast(p);
  return g ? g->node() : nullptr;
}

void beginPress(Vec2 p) {
  press = {};
  press.active = true;
  press.data.position = press.data.pressPosition = p;
  Node* hit = hitNode(p);
  press.onUi = hit != nullptr;
  // A press on empty space stays active without nodes: its moves are tracked but no handler is
  // called.
  if (!hit) return;
  press.target = hit;
  press.data.pressTarget = hit;
  press.down = EventSystem::handlerFor<IPointerDownHandler>(hit);
  press.click = EventSystem::handlerFor<IPointerClickHandler>(hit);
  press.drag = EventSystem::handlerFor<IDragHandler>(hit);
  press.downNode = nodeOf(press.down, hit);
  press.clickNode = nodeOf(press.click, hit);
  press.dragNode = nodeOf(press.drag, hit);
  press.eligibleForClick = press.click != nullptr;
  if (press.downNode.get())
    send<IPointerDownHandler>(press.downNode.get(), [&](auto* h) { h->onPointerDown(press.data); });
  // Without a down handler the up goes to the click handler.
  if (!press.downNode.get()) press.downNode = press.clickNode.get();
}

void movePress(Vec2 p) {
  if (!press.active) return;
  Vec2 delta = p - press.data.position;
  if (delta.x == 0 && delta.y == 0) return;
  press.data.delta = delta;
  press.data.position = p;
  Node* dragNode = press.dragNode.get();
  if (!dragNode) return;
  if (!press.dragStarted) {
    // Measured straight from the press point, not along the path: with a threshold of 10, moving
    // to (6, 0) does nothing yet, and going on to (6, 8) is exactly 10 and starts the drag. That
    // first onDrag carries only the last step, (0, 8), as its delta.
    if (distance(p, press.data.pressPosition) < threshold) return;
    press.dragStarted = true;
    press.data.dragging = true;
    // A drag taken by another component (a scroll view under a button)
    // cancels the press: the button lets go and will not click.
    if (press.downNode.get() != dragNode) {
      send<IPointerUpHandler>(press.downNode.get(), [&](auto* h) { h->onPointerUp(press.data); });
      press.downNode = nullptr;
      press.eligibleForClick = false;
    }
    send<IBeginDragHandler>(dragNode, [&](auto* h) { h->onBeginDrag(press.data); });
  }
  send<IDragHandler>(dragNode, [&](auto* h) { h->onDrag(press.data); });
}

void endPress(Vec2 p) {
  if (!press.active) return;
  // Delivers the last movement first, so a flick that passes the threshold only in the release
  // frame still counts as a drag and can cancel the click.
  movePress(p);
  press.data.position = p;
  send<IPointerUpHandler>(press.downNode.get(), [&](auto* h) { h->onPointerUp(press.data); });
  if (press.eligibleForClick && press.clickNode.get()) {
    Node* over = hitNode(p);
    // Compares the nodes that own the click handler, not the graphics hit, so releasing over
    // another child of the same button still clicks.
    if (over && nodeOf(EventSystem::handlerFor<IPointerClickHandler>(over), over) == press.clickNode.get())
      send<IPointerClickHandler>(press.clickNode.get(), [&](auto* h) { h->onPointerClick(press.data); });
  }
  if (press.dragStarted)
    send<IEndDragHandler>(press.dragNode.get(), [&](auto* h) { h->onEndDrag(press.data); });
  bool wasOnUi = press.onUi;
  press = {};
  press.onUi = wasOnUi;  // still answers for the rest of this frame
}
}  // namespace

void EventSystem::install() {
  if (installed) return;
  installed = true;
  Engine::addHook(Phase::Update, [] { process(); }, -1000);
}

void EventSystem::process() {
  // The order down, move, up lets a press and release within one frame run as a full click.
  Vec2 p = Input::pointerPosition();
  if (Input::pointerDown()) beginPress(p);
  if (Input::pointerHeld() || Input::pointerDown()) movePress(p);
  if (Input::pointerUp()) endPress(p);
  if (!press.active && !Input::pointerUp()) press.onUi = false;
}

bool EventSystem::pointerOverUi() { return hitNode(Input::pointerPosition()) != nullptr; }
bool EventSystem::pressStartedOnUi() { return press.onUi; }
float EventSystem::dragThreshold() { return threshold; }
// Zero or less, and NaN, become 0, where any movement starts a drag.
void EventSystem::setDragThreshold(float px) { threshold = px > 0 ? px : 0; }
// Drops the press without sending an up or an end of drag.
void EventSystem::reset() { press = {}; }

}  // namespace engine::ui
