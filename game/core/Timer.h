#pragma once
// The game's scheduler: a task after a delay, once a condition holds, or
// repeatedly under a string key that can be stopped. Every task runs as a
// routine under a host node and ends silently with it.
//
// Every operation first makes its host the shared host. A repeating task
// arms each next cycle under whatever the shared host is at that moment, and
// a stop only acts on a routine that runs under the host it is given: a stop
// that names another host leaves the current cycle running, and the loop ends
// at its next cycle because its key is no longer registered.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"

class Timer {
 public:
  using Task = std::function<void()>;

  // Runs task once after delay seconds (real seconds when IsUnscaleTime).
  static void Schedule(engine::Node* host, float delay, Task task, bool IsUnscaleTime = false);
  // Tests predicate once per frame; runs task once in the first frame it holds.
  static void Schedile_Untils(engine::Node* host, std::function<bool()> predicate, Task task);
  // Runs task after delay seconds, again every delay seconds when isLool,
  // under key. The routine registered before under key is not stopped.
  static void StartSchedule(engine::Node* host, float delay, Task task, const std::string& key, bool isLool);
  // Stops the routine registered under key (when it runs under host),
  // unregisters key and records it as stopped. Unknown key: nothing at all.
  static void StopSchedule(engine::Node* host, const std::string& key);

  static void Schedule(engine::Component* host, float delay, Task task, bool IsUnscaleTime = false) {
    Schedule(host ? host->node() : nullptr, delay, std::move(task), IsUnscaleTime);
  }
  static void Schedile_Untils(engine::Component* host, std::function<bool()> predicate, Task task) {
    Schedile_Untils(host ? host->node() : nullptr, std::move(predicate), std::move(task));
  }
  static void StartSchedule(engine::Component* host, float delay, Task task, const std::string& key, bool isLool) {
    StartSchedule(host ? host->node() : nullptr, delay, std::move(task), key, isLool);
  }
  static void StopSchedule(engine::Component* host, const std::string& key) {
    StopSchedule(host ? host->node() : nullptr, key);
  }

  // For inspection: the key -> routine most recently armed under it, the
  // keys stopped and not started since, and the shared host (nullptr when
  // none was set or it is gone).
  static const std::map<std::string, engine::RoutineId>& CanStopTaskDic();
  static const std::vector<std::string>& StopKeys();
  static engine::Node* SharedHost();
  // Forgets every key and the shared host (tests; running routines go on).
  static void Reset();
};
