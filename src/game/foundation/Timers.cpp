/*
 * Implements time gates, a run-wide table of numbered gates, a repeating callback and a number
 * that glides to a target. Gates and glides take their start from the game clock, while the
 * scheduler counts down whatever frame time its caller passes in. A table slot must be set before
 * it is used, or the lookup throws.
 */
#include "game/foundation/Timers.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

namespace {
// So far back that a gate set to open at start is open whatever its interval.
constexpr float kLongAgo = -9999;
}  // namespace

void TimerInfo::Set(float interval, bool doAtStart) {
  lastDoTime = doAtStart ? kLongAgo : Time::Now();
  this->interval = interval;
}

void Timer::SetTimer(float interval, bool doAtStart) {
  info.Set(interval, doAtStart);
  start = true;
}

TimerManager& TimerManager::GetInstance() { return RunState<TimerManager>(); }

void TimerManager::SetTimer(int index, float interval, bool doAtStart) {
  if (index < 0 || index >= kSlots) throw std::out_of_range(fmt::format("there is no timer slot {}", index));
  timerInfos[index].emplace().Set(interval, doAtStart);
}

void TimerManager::Do(int index) { Slot(index).Do(); }

bool TimerManager::Ready(int index) const { return Slot(index).Ready(); }

TimerInfo& TimerManager::Slot(int index) {
  // Goes through the const overload so that the range and unset checks exist once; the cast is
  // sound because this object is not const here.
  return const_cast<TimerInfo&>(static_cast<const TimerManager&>(*this).Slot(index));
}

const TimerInfo& TimerManager::Slot(int index) const {
  if (index < 0 || index >= kSlots || !timerInfos[index]) {
    throw std::out_of_range(fmt::format("timer slot {} was never set", index));
  }
  return *timerInfos[index];
}

TimeScheduler::TimeScheduler(float interval, std::function<void()> callback, std::function<bool()> condition)
    : TimeScheduler(interval, interval, std::move(callback), std::move(condition)) {}

TimeScheduler::TimeScheduler(float interval, float counter, std::function<void()> callback,
                             std::function<bool()> condition)
    : interval(interval), counter(counter), cb(std::move(callback)), condition(std::move(condition)) {}

void TimeScheduler::DoUpdate(float dt) {
  // A false condition freezes the countdown without resetting it.
  if (condition && !condition()) return;
  counter -= dt;
  if (counter > 0) return;
  // Overshoot is dropped and a call fires at most once: with interval 1, counter 0.2 and dt 0.5
  // the counter reaches -0.3, then restarts at 1, not 0.7.
  counter = interval;
  if (cb) cb();
}

void LerpClass::Start(float endValue, float lerpTime, float delay, std::function<void()> callback) {
  startValue = curValue;
  this->endValue = endValue;
  this->lerpTime = lerpTime;
  this->delay = delay;
  this->callback = std::move(callback);
  startTime = Time::Now();
  canStart = true;
}

float LerpClass::DoLerp() {
  if (delay > 0) {
    delay -= Time::Delta();
    // Restarts the clock as the delay ends; otherwise a delay of 2 before a lerpTime of 1 would
    // jump straight to the end.
    if (delay <= 0) startTime = Time::Now();
    return curValue;
  }
  const float t = lerpTime > 0 ? Clamp01((Time::Now() - startTime) / lerpTime) : 1;
  // At the end of the time the value is set to the target exactly, so that rounding cannot hold it short.
  curValue = t >= 1 ? endValue : startValue + (endValue - startValue) * t;
  curValue = std::clamp(curValue, std::min(startValue, endValue), std::max(startValue, endValue));
  if (curValue == endValue) {
    canStart = false;
    // The callback is taken out before it runs, so it fires once per Start and may itself call
    // Start without its new settings being overwritten.
    if (auto done = std::exchange(callback, {})) done();
  }
  return curValue;
}
