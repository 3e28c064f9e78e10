/*
 * Runs a worker that rewrites a shared point after each timed wait, while every frame resets that
 * point and logs the worker's lines. `o` guards the point and `lines_`; `wakeLock_` guards just
 * the stop flag, so setting it need not wait for a write in progress.
 */
#include "game/devtools/ThreadScript.h"

REGISTER_COMPONENT(ThreadScript);

void ThreadScript::OnFirstFrame() {
  if (t.joinable()) return;
  {
    std::lock_guard lock(wakeLock_);
    stopping_ = false;
  }
  // The worker keeps its own generator: the game's draws stay the main thread's.
  t = std::thread([this, seed = static_cast<uint64_t>(Random().Range(0, 1 << 30))] { Work(seed); });
}

void ThreadScript::Work(uint64_t seed) {
  RandomSource random(seed);
  for (;;) {
    {
      std::unique_lock lock(wakeLock_);
      // True once `stopping_` is set, which ends the thread; a plain timeout gives false and
      // starts a round.
      if (wake_.wait_for(lock, kPause, [this] { return stopping_; })) return;
    }
    Vec3 written;
    {
      std::lock_guard lock(o);
      p.x = random.Range(0.f, 10.f);
      p.y = random.Range(0.f, 10.f);
      // Still under `o`, so no reader sees the new x and y beside the old z.
      std::this_thread::sleep_for(kHeld);
      p.z = random.Range(0.f, 10.f);
      written = p;
      lines_.push_back(fmt::format("({:.1f}, {:.1f}, {:.1f})", written.x, written.y, written.z));
    }
    ++rounds_;
  }
}

void ThreadScript::OnFrame() {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(o);
    p = Vec3{kFrameValue};
    lines.swap(lines_);
  }
  for (const std::string& line : lines) Log::Info("{}", line);
}

Vec3 ThreadScript::Point() {
  std::lock_guard lock(o);
  return p;
}

void ThreadScript::StopThread() {
  {
    std::lock_guard lock(wakeLock_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined after `wakeLock_` is released, because the worker must take it again to see the flag.
  if (t.joinable()) t.join();
}
