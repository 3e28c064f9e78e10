#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/Prelude.h"

class SDKGetterInf;

// The hosting activity, handed to the publisher's account service at start. Released after the call.
struct JavaActivity {
  int id = 0;
};

// One argument or result of a static call into the publisher's SDK: nothing, int, float, bool, text, a text
// array, the activity or the getter through which the SDK asks the game for player data.
using JavaValue = std::variant<std::monostate, int, float, bool, std::string, std::vector<std::string>,
                               JavaActivity, std::shared_ptr<SDKGetterInf>>;

// The way out to the publisher's SDK: static calls on its classes, by class and method name.
//
// The way back is `JavaMessages::Post`: the SDK answers by naming a receiver object, one of its methods and
// one text, and the game hears it on the main thread in a later frame, never inside the call that asked.
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // False when the class is not there; then no call on it is made.
  virtual bool FindClass(std::string_view className) = 0;
  // The result is `std::monostate` for a void method.
  virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                               std::vector<JavaValue> arguments) = 0;
  // The activity that hosts the game.
  virtual JavaActivity CurrentActivity() { return {}; }
  virtual void ReleaseActivity(JavaActivity /*activity*/) {}

  // The bridge of this run; none until one is installed, and then every call is logged and answers nothing.
  static JavaBridge* Current();
  // Installed before the publisher service starts; kept for the run.
  static void Install(std::unique_ptr<JavaBridge> bridge);
};

// Messages from the SDK to the game's receiver objects.
namespace JavaMessages {

// Queues a message for the receiver object `objectName`. It is delivered at the start of the next frame; one
// posted during delivery waits for the frame after. `delivered`, when given, runs right after the receiver's
// method in the same frame, and also when no such receiver is there.
void Post(std::string_view objectName, std::string_view method, std::string_view argument,
          Action delivered = {});
// Messages waiting for the next frame.
int Pending();
// Called by a receiver's method: takes the message's `delivered` action, so that the receiver runs it itself
// once it has acted on the message, perhaps frames later. Empty outside delivery or when there was none.
Action HoldDelivered();

}  // namespace JavaMessages

// Makes its object a receiver of SDK messages under the object's name. Receiver classes list the methods that
// the SDK may call as handlers taking one text.
class JavaReceiver : public Component {
 public:
  // Names from the clock, strictly increasing: the current local time in 100 ns ticks since 1 January of year
  // 1, in decimal, raised past the last name given.
  static std::string Ticks();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

// The receiver object of that name, if one is alive.
Object* FindJavaReceiver(std::string_view name);
