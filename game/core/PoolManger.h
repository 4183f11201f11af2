#pragma once
// The object pool: instances of templates kept for reuse, one first-in
// first-out queue per key. The pop-up dialogs take their instances from it
// and hand them back on close.
//
// A key's queue holds every instance made under the key, also the ones shown
// right now: an instance is appended when it is made and again each time it
// is handed back, so the same instance may sit in the queue more than once
// and the head may be in use. Handed-back instances are parked, hidden,
// under the pool's own object.
#include <climits>
#include <deque>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/res/Template.h"
#include "game/core/SceneSingleton.h"

enum class CoordinateSys { World = 0, Local = 1 };

class PoolManger : public SceneSingleton<PoolManger> {
 public:
  // Take the head of key's queue, or make a copy of the template (full form
  // below, at the origin without rotation; no parent, World).
  engine::Node* CreateObject(const std::string& key, const engine::TemplatePtr& prefab);
  engine::Node* CreateObject(const std::string& key, const engine::TemplatePtr& prefab, engine::Node* parent,
                             CoordinateSys coordinateSys);
  // rotation: Euler degrees.
  engine::Node* CreateObject(const std::string& key, const engine::TemplatePtr& prefab, engine::Vec3 position,
                             engine::Vec3 rotation, engine::Node* parent, CoordinateSys coordinateSys);

  // Hands go back after t seconds, to the queue `name` (empty: go's name).
  void CollectObject(engine::Node* go, float t, const std::string& name);
  // The head of key's queue without removing it, or nullptr.
  engine::Node* GetObj(const std::string& key);
  // `number` hidden instances under the key of the template's name.
  void PreLoad(const engine::TemplatePtr& prefab, int number);
  void TransformObject(engine::Vec3 position, engine::Vec3 rotation, engine::Node* obj, CoordinateSys coordinateSys);
  // ResetGameObject() on every IResetable component, in component order.
  void ResetGameObject(engine::Node* obj);
  // Destroys every object of key's queue and forgets the key.
  void Clear(const std::string& key);
  void ClearAll();

  int MaxCount() const { return maxCount; }
  void MaxCount(int value) { maxCount = value < 0 ? 0 : value; }

  // Queue length of key (0 when unknown): for tools and tests.
  int QueueLength(const std::string& key) const;

  std::map<std::string, std::deque<engine::NodeRef>> pool;

 private:
  // The delayed put of CollectObject, a routine on the pool's object.
  static engine::Routine DelayedPut(PoolManger* self, engine::NodeRef go, float t, std::string name);
  void Put(engine::Node* go, const std::string& name);
  int maxCount = INT_MAX;
};
