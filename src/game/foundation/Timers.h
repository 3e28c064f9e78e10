#pragma once

#include <array>
#include <functional>
#include <optional>

#include "game/Prelude.h"

// Gates, count-downs and easing on game time: they slow and stop with the time scale. The wall-clock
// cool-downs that run on while the game is closed are `UITick`'s.

// An interval gate: test `Ready`, act, then `Do`.
struct TimerInfo {
  float lastDoTime = 0;
  float interval = 0;

  void Set(float interval, bool doAtStart);
  void Do() { lastDoTime = Time::Now(); }
  bool Ready() const { return interval < Time::Now() - lastDoTime; }
};

class Timer {
 public:
  // `doAtStart` opens the gate at once; otherwise it opens `interval` seconds from now.
  void SetTimer(float interval, bool doAtStart);
  void Do() { info.Do(); }
  // Never ready before `SetTimer`.
  bool Ready() const { return start && info.Ready(); }

  std::string Name;
  TimerInfo info;
  bool start = false;
};

// The run's numbered gates, by the slots of `Kestrune::TimerName`.
class TimerManager {
 public:
  static constexpr int kSlots = 100;

  static TimerManager& GetInstance();

  void SetTimer(int index, float interval, bool doAtStart);
  // The slot must have been set.
  void Do(int index);
  bool Ready(int index) const;

 private:
  TimerInfo& Slot(int index);
  const TimerInfo& Slot(int index) const;

  std::array<std::optional<TimerInfo>, kSlots> timerInfos;
};

// A count-down that its owner ticks: `cb` every `interval` seconds of `DoUpdate` time while `condition`
// holds (or always, without one). The first call can be set to come sooner or later with `counter`.
class TimeScheduler {
 public:
  TimeScheduler(float interval, std::function<void()> callback, std::function<bool()> condition = {});
  TimeScheduler(float interval, float counter, std::function<void()> callback,
                std::function<bool()> condition = {});

  void DoUpdate(float dt);
  void ResetCounter() { counter = interval; }

  float interval = 0;
  float counter = 0;
  std::function<void()> cb;
  std::function<bool()> condition;
};

// A value that moves linearly to a target over a time, after a delay, calling back once when it arrives.
class LerpClass {
 public:
  LerpClass() = default;
  explicit LerpClass(float curValue) : curValue(curValue) {}

  void Start(float endValue, float lerpTime, float delay, std::function<void()> callback = {});
  // One step; called once a frame while the value moves. The delay counts down by the frame time.
  float DoLerp();

  bool canStart = false;
  float endValue = 0;
  float curValue = 0;
  float startTime = 0;
  float lerpTime = 0;
  float delay = 0;
  float startValue = 0;
  std::function<void()> callback;
};
