#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/Prelude.h"

// Tries a worker thread beside the frame: both write one shared point under one lock. The worker stops
// when asked, and always before its component goes.
class ThreadScript : public Component {
 public:
  static void Reflect(Schema<ThreadScript>&) {}
  static constexpr auto kPause = std::chrono::milliseconds(3000);
  static constexpr auto kHeld = std::chrono::milliseconds(100);
  static constexpr float kFrameValue = 800;

  ThreadScript() = default;
  ThreadScript(const ThreadScript&) = delete;
  ~ThreadScript() override { StopThread(); }

  // Asks the worker to stop and waits for it.
  void StopThread();
  bool IsWorking() const { return t.joinable(); }
  // The shared point, read under the lock.
  static Vec3 Point();
  // How many times the worker has finished writing the point.
  int Rounds() const { return rounds_.load(); }

  std::thread t;
  static inline Vec3 p{0};
  static inline float lastTime = 0;
  static inline std::mutex o;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override { StopThread(); }
  void Work(uint64_t seed);

  std::mutex wakeLock_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::atomic<int> rounds_{0};
  // Lines the worker wrote, handed to the log on the main thread.
  std::vector<std::string> lines_;
};
