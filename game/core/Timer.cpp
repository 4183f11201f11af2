#include "game/core/Timer.h"

#include <algorithm>
#include <utility>

#include "game/core/Debug_ger.h"

namespace {

engine::NodeRef sharedHost;
std::map<std::string, engine::RoutineId> canStopTaskDic;
std::vector<std::string> stopKeys;

void removeStopKey(const std::string& key) {
  auto it = std::find(stopKeys.begin(), stopKeys.end(), key);
  if (it != stopKeys.end()) stopKeys.erase(it);
}

// Starts r under host. A missing, inactive or destroyed host runs nothing.
engine::RoutineId startUnder(engine::Node* host, engine::Routine r) {
  if (!host) {
    Debug_ger::LogWarning("Timer: no live host, the task is not scheduled");
    return 0;
  }
  return engine::Routines::start(host, std::move(r));
}

engine::Routine delayed(double delay, bool realTime, Timer::Task task) {
  if (realTime) co_await engine::waitRealtime(delay);
  else co_await engine::wait(delay);
  if (task) task();
}

engine::Routine until(std::function<bool()> predicate, Timer::Task task) {
  // The predicate runs inside the routine, so a throwing one ends only this
  // routine.
  do {
    co_await engine::nextFrame();
  } while (predicate && !predicate());
  if (task) task();
}

engine::Routine cycle(double delay, Timer::Task task, std::string key);

void armCycle(double delay, Timer::Task task, const std::string& key) {
  // The registration stands even when the shared host cannot run the
  // routine (id 0): the key still counts as armed until it is stopped.
  canStopTaskDic[key] = startUnder(sharedHost.get(), cycle(delay, std::move(task), key));
}

engine::Routine cycle(double delay, Timer::Task task, std::string key) {
  co_await engine::wait(delay);
  if (!canStopTaskDic.contains(key)) co_return;
  if (std::find(stopKeys.begin(), stopKeys.end(), key) != stopKeys.end()) {
    canStopTaskDic.erase(key);
    removeStopKey(key);
    co_return;
  }
  if (task) task();
  armCycle(delay, std::move(task), key);
}

}  // namespace

void Timer::Schedule(engine::Node* host, float delay, Task task, bool IsUnscaleTime) {
  sharedHost = host;
  startUnder(host, delayed(delay, IsUnscaleTime, std::move(task)));
}

void Timer::Schedile_Untils(engine::Node* host, std::function<bool()> predicate, Task task) {
  sharedHost = host;
  startUnder(host, until(std::move(predicate), std::move(task)));
}

void Timer::StartSchedule(engine::Node* host, float delay, Task task, const std::string& key, bool isLool) {
  sharedHost = host;
  removeStopKey(key);
  if (isLool) {
    armCycle(delay, std::move(task), key);
  } else {
    canStopTaskDic[key] = startUnder(sharedHost.get(), delayed(delay, false, std::move(task)));
  }
}

void Timer::StopSchedule(engine::Node* host, const std::string& key) {
  auto it = canStopTaskDic.find(key);
  if (it == canStopTaskDic.end()) return;
  sharedHost = host;
  engine::RoutineId id = it->second;
  canStopTaskDic.erase(it);
  stopKeys.push_back(key);
  if (id) engine::Routines::stop(sharedHost.get(), id);
}

const std::map<std::string, engine::RoutineId>& Timer::CanStopTaskDic() { return canStopTaskDic; }
const std::vector<std::string>& Timer::StopKeys() { return stopKeys; }
engine::Node* Timer::SharedHost() { return sharedHost.get(); }

void Timer::Reset() {
  sharedHost = engine::NodeRef();
  canStopTaskDic.clear();
  stopKeys.clear();
}
