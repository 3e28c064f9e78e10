/*
 * Keeps the run's bridge to the SDK and carries the SDK's messages back to named receiver objects.
 * `Post` only queues; in the input phase the mailbox finds each receiver by name, sends it the
 * message and then runs the `delivered` action. Receivers enter the name table when created and
 * leave it when destroyed.
 */
#include "game/publisher/JavaBridge.h"

#include <deque>
#include <map>

#include "engine/core/Frame.h"
#include "engine/core/WallClock.h"

namespace {

struct Message {
  std::string objectName;
  std::string method;
  std::string argument;
  Action delivered;
};

struct Receivers {
  std::map<std::string, Ref<Object>, std::less<>> byName;
};

struct Bridge {
  std::unique_ptr<JavaBridge> bridge;
};

struct Mailbox {
  void Start() {
    During(Phase::Input).Subscribe(owner, [this] { Deliver(); });
  }

  void Deliver() {
    // Whatever arrives while these are handled waits for the next frame.
    std::deque<Message> due;
    due.swap(queue);
    for (auto& message : due) {
      current = &message;
      Object* receiver = FindJavaReceiver(message.objectName);
      if (!receiver) {
        Log::Warning("No receiver \"{}\" for {}({})", message.objectName, message.method, message.argument);
      } else if (!receiver->Send(message.method, message.argument)) {
        Log::Warning("The receiver \"{}\" has no method {}", message.objectName, message.method);
      }
      // Cleared before the action runs, so `HoldDelivered` finds a message only while its receiver
      // is handling it. If the receiver took the action, `delivered` is now empty and is skipped.
      current = nullptr;
      if (message.delivered) message.delivered();
    }
  }

  Referable owner;
  Message* current = nullptr;
  std::deque<Message> queue;
};

// 100 ns ticks from 1 January of year 1 to 1 January 1970.
constexpr int64_t kTicksAtUnixEpoch = 621355968000000000;
constexpr int64_t kTicksPerMillisecond = 10000;

struct TickNames {
  int64_t last = 0;
};

}  // namespace

JavaBridge* JavaBridge::Current() { return RunState<Bridge>().bridge.get(); }

void JavaBridge::Install(std::unique_ptr<JavaBridge> bridge) {
  RunState<Bridge>().bridge = std::move(bridge);
}

void JavaMessages::Post(std::string_view objectName, std::string_view method, std::string_view argument,
                        Action delivered) {
  RunState<Mailbox>().queue.push_back(
      {std::string(objectName), std::string(method), std::string(argument), std::move(delivered)});
}

int JavaMessages::Pending() { return static_cast<int>(RunState<Mailbox>().queue.size()); }

Action JavaMessages::HoldDelivered() {
  Message* current = RunState<Mailbox>().current;
  return current ? std::exchange(current->delivered, {}) : Action{};
}

std::string JavaReceiver::Ticks() {
  const LocalTime now = WallClock::Now();
  const int64_t localMilliseconds = WallClock::NowMilliseconds() + int64_t{now.utcOffsetSeconds} * 1000;
  // One second after midnight on 1 January 1970, local time, gives 621355968010000000.
  int64_t ticks = kTicksAtUnixEpoch + localMilliseconds * kTicksPerMillisecond;
  auto& names = RunState<TickNames>();
  // Two names within one millisecond, or a clock set back, would otherwise repeat or fall; the
  // last name plus 1 keeps them rising.
  if (ticks <= names.last) ticks = names.last + 1;
  names.last = ticks;
  return std::to_string(ticks);
}

void JavaReceiver::OnCreate() {
  RunState<Mailbox>();
  // A newer object of the same name takes over the entry.
  RunState<Receivers>().byName[Owner().Name()] = &Owner();
}

void JavaReceiver::OnDestroy() {
  auto& receivers = RunState<Receivers>().byName;
  const auto found = receivers.find(Owner().Name());
  // If another object has taken over the name, its entry must outlive this one.
  if (found != receivers.end() && found->second.Get() == &Owner()) receivers.erase(found);
}

Object* FindJavaReceiver(std::string_view name) {
  auto& receivers = RunState<Receivers>().byName;
  const auto found = receivers.find(name);
  if (found == receivers.end()) return nullptr;
  if (Object* object = found->second.Get()) return object;
  // Drops an entry whose object is gone.
  receivers.erase(found);
  return nullptr;
}
