#include "game/core/Timer.h"

#include <algorithm>
#include <utility>

#include "game/core/Debug_ger.h"
#include "game/core/GameRun.h"

namespace {

// The scheduler's state in this run. Hosts are held weakly: a destroyed host
// reads as none.
struct TimerState {
  engine::NodeRef sharedHost;
  std::map<std::string, engine::RoutineId> canStopTaskDic;
  std::vector<std::string> stopKeys;
};
TimerState& state() { return GameRun::current().get<TimerState>(); }

void removeStopKey(const std::string& key) {
  auto& stopKeys = state().stopKeys;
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
  // A throwing predicate ends only this routine. A run that jumps over idle
  // time sees the condition too: its frame comes as soon as it holds.
  co_await engine::waitUntil(std::move(predicate));
  if (task) task();
}

engine::Routine cycle(double delay, Timer::Task task, std::string key, engine::NodeRef host);

void armCycle(double delay, Timer::Task task, const std::string& key) {
  // The registration stands even when the shared host cannot run the
  // routine (id 0): the key still counts as armed until it is stopped.
  engine::Node* host = state().sharedHost.get();
  engine::RoutineId id = startUnder(host, cycle(delay, std::move(task), key, host));
  state().canStopTaskDic[key] = id;
}

// One cycle of a repeating task. It keeps only a weak reference to the node
// it runs under (the engine ends it with that node anyway), and reads the
// keys of the run it finds itself in.
engine::Routine cycle(double delay, Timer::Task task, std::string key, engine::NodeRef host) {
  co_await engine::wait(delay);
  if (!host) co_return;
  TimerState& s = state();
  if (!s.canStopTaskDic.contains(key)) co_return;
  if (std::find(s.stopKeys.begin(), s.stopKeys.end(), key) != s.stopKeys.end()) {
    s.canStopTaskDic.erase(key);
    removeStopKey(key);
    co_return;
  }
  if (task) task();
  armCycle(delay, std::move(task), key);
}

}  // namespace

void Timer::Schedule(engine::Node* host, float delay, Task task, bool IsUnscaleTime) {
  state().sharedHost = host;
  startUnder(host, delayed(delay, IsUnscaleTime, std::move(task)));
}

void Timer::Schedile_Untils(engine::Node* host, std::function<bool()> predicate, Task task) {
  state().sharedHost = host;
  startUnder(host, until(std::move(predicate), std::move(task)));
}

void Timer::StartSchedule(engine::Node* host, float delay, Task task, const std::string& key, bool isLool) {
  TimerState& s = state();
  s.sharedHost = host;
  removeStopKey(key);
  if (isLool) {
    armCycle(delay, std::move(task), key);
  } else {
    engine::RoutineId id = startUnder(s.sharedHost.get(), delayed(delay, false, std::move(task)));
    s.canStopTaskDic[key] = id;
  }
}

void Timer::StopSchedule(engine::Node* host, const std::string& key) {
  TimerState& s = state();
  auto it = s.canStopTaskDic.find(key);
  if (it == s.canStopTaskDic.end()) return;
  s.sharedHost = host;
  engine::RoutineId id = it->second;
  s.canStopTaskDic.erase(it);
  s.stopKeys.push_back(key);
  if (id) engine::Routines::stop(s.sharedHost.get(), id);
}

const std::map<std::string, engine::RoutineId>& Timer::CanStopTaskDic() { return state().canStopTaskDic; }
const std::vector<std::string>& Timer::StopKeys() { return state().stopKeys; }
engine::Node* Timer::SharedHost() { return state().sharedHost.get(); }

void Timer::Reset() { GameRun::current().drop<TimerState>(); }
