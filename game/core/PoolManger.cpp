/*
 * Lends out instances by key and takes them back for reuse. CreateObject pops the head of the
 * key's queue or, when that is empty, instantiates the template. CollectObject starts DelayedPut,
 * which after the wait calls Put to hide the object and append it again. All of them share the
 * pool map, whose queues hold node references that turn null once a node is destroyed, so a
 * reference is tested before use.
 */
#include "game/core/PoolManger.h"

#include <vector>

#include "engine/core/Routine.h"
#include "game/core/Debug_ger.h"
#include "game/core/IResetable.h"

engine::Node* PoolManger::CreateObject(const std::string& key, const engine::TemplatePtr& prefab) {
  return CreateObject(key, prefab, {0, 0, 0}, {0, 0, 0}, nullptr, CoordinateSys::World);
}

engine::Node* PoolManger::CreateObject(const std::string& key, const engine::TemplatePtr& prefab,
                                       engine::Node* parent, CoordinateSys coordinateSys) {
  return CreateObject(key, prefab, {0, 0, 0}, {0, 0, 0}, parent, coordinateSys);
}

engine::Node* PoolManger::CreateObject(const std::string& key, const engine::TemplatePtr& prefab,
                                       engine::Vec3 position, engine::Vec3 rotation, engine::Node* parent,
                                       CoordinateSys coordinateSys) {
  // Creates the key if it is new. CollectObject and Put look the key up without creating it, so an
  // object whose key never passed through here or PreLoad is destroyed instead of pooled.
  auto& queue = pool[key];
  // An instance destroyed by someone else while queued cannot be reused.
  while (!queue.empty() && !queue.front()) {
    queue.pop_front();
    Debug_ger::LogWarning("PoolManger: a destroyed instance of " + key + " was dropped from the pool");
  }
  if (!queue.empty()) {
    engine::Node* go = queue.front().get();
    queue.pop_front();
    if (parent) go->setParent(parent, true);
    go->setActive(true);
    // The reset comes before the placement, so a component that moves its object while resetting
    // cannot undo the position asked for. Newly made instances are not reset.
    ResetGameObject(go);
    TransformObject(position, rotation, go, coordinateSys);
    return go;
  }
  if (!prefab) {
    Debug_ger::LogError("PoolManger: no template to make " + key);
    return nullptr;
  }
  engine::Node* go = prefab->instantiate(parent);
  TransformObject(position, rotation, go, coordinateSys);
  // The name is the key, which lets CollectObject find the queue when it is called with an empty
  // name.
  go->setName(key);
  queue.push_back(engine::NodeRef(go));
  return go;
}

void PoolManger::CollectObject(engine::Node* go, float t, const std::string& name) {
  if (!go) return;
  const std::string lookup = name.empty() ? go->name() : name;
  auto it = pool.find(lookup);
  if (it == pool.end()) {
    engine::Node::destroy(go, t);
    Debug_ger::LogError("对象池中没有：" + lookup);
    return;
  }
  // The length includes instances in use that still have an entry. With a maximum of 0 each object
  // handed back is destroyed after t seconds.
  if (int(it->second.size()) < maxCount) {
    engine::Routines::start(node(), DelayedPut(this, engine::NodeRef(go), t, name));
  } else {
    engine::Node::destroy(go, t);
  }
}

void PoolManger::Put(engine::Node* go, const std::string& name) {
  std::string key;
  if (name.empty()) {
    go->setParent(nullptr, true);
    go->setParent(node(), true);
    go->setActive(false);
    key = go->name();
  } else {
    Debug_ger::Log("Name:" + name);
    go->setParent(node(), true);
    go->setActive(false);
    key = name;
  }
  auto it = pool.find(key);
  if (it == pool.end()) {
    // The key was cleared while the hand-back waited: the object goes with it.
    Debug_ger::LogError("对象池中没有：" + key);
    engine::Node::destroy(go);
    return;
  }
  // Appended at the back, so the instance that has waited longest is reused first.
  it->second.push_back(engine::NodeRef(go));
}

// A lookup only: an unknown key is not created. The answer can also be null for a queue that is
// not empty, when its head has been destroyed.
engine::Node* PoolManger::GetObj(const std::string& key) {
  auto it = pool.find(key);
  if (it == pool.end()) return nullptr;
  if (!it->second.empty()) {
    Debug_ger::LogError("game.Count>0");
    return it->second.front().get();
  }
  Debug_ger::LogError("game.Count<=0");
  return nullptr;
}

void PoolManger::PreLoad(const engine::TemplatePtr& prefab, int number) {
  if (!prefab) {
    Debug_ger::LogError("PoolManger: PreLoad without a template");
    return;
  }
  // The instances are found again only if CreateObject is called with the template's name as its
  // key.
  auto& queue = pool[prefab->name()];
  for (int i = 0; i < number; ++i) {
    engine::Node* go = prefab->instantiate(nullptr);
    go->setName(prefab->name());
    go->setActive(false);
    queue.push_back(engine::NodeRef(go));
  }
}

// In World mode the position and the z angle go through the world setters, while x and y are
// written as local angles.
void PoolManger::TransformObject(engine::Vec3 position, engine::Vec3 rotation, engine::Node* obj,
                                 CoordinateSys coordinateSys) {
  if (!obj) return;
  switch (coordinateSys) {
    case CoordinateSys::Local:
      obj->localPosition = position;
      obj->localRotation = rotation;
      break;
    case CoordinateSys::World:
      obj->setPosition(position);
      obj->localRotation.x = rotation.x;
      obj->localRotation.y = rotation.y;
      obj->setRotationZ(rotation.z);
      break;
    default: break;
  }
}

void PoolManger::ResetGameObject(engine::Node* obj) {
  if (!obj) return;
  for (IResetable* r : obj->getComponents<IResetable>()) r->ResetGameObject();
}

// Objects on screen are destroyed too if they have an entry in the queue. One that was taken out
// for reuse has none and survives until it is handed back, when the missing key gets it destroyed.
void PoolManger::Clear(const std::string& key) {
  auto it = pool.find(key);
  if (it == pool.end()) return;
  for (auto& ref : it->second)
    if (engine::Node* go = ref.get()) engine::Node::destroy(go);
  pool.erase(key);
}

void PoolManger::ClearAll() {
  // The keys are copied first because Clear erases from the map, which would invalidate the
  // iterator of a loop running over it.
  std::vector<std::string> keys;
  for (auto& [key, queue] : pool) keys.push_back(key);
  for (auto& key : keys) Clear(key);
}

// Counts entries, not distinct live objects: an instance queued twice counts twice, and a
// destroyed one counts until its entry is dropped.
int PoolManger::QueueLength(const std::string& key) const {
  auto it = pool.find(key);
  return it == pool.end() ? 0 : int(it->second.size());
}

// Holds a reference rather than a bare pointer, because the object may be destroyed during the
// wait; the hand-back is then skipped. The name is copied since the coroutine outlives the call.
engine::Routine PoolManger::DelayedPut(PoolManger* self, engine::NodeRef go, float t, std::string name) {
  co_await engine::wait(t);
  if (engine::Node* n = go.get()) self->Put(n, name);
}
