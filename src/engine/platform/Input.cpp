/*
 * Gathers raw input events and turns them, once per input phase, into the picture of the frame
 * that the game reads. The functions in `Input` all go to one `InputState`: the queueing ones only
 * append, and the reading ones look at what the last `Advance` built. `Advance` clears the
 * one-frame values, then applies events held back earlier, then the new ones. Between two
 * `Advance` calls nothing read changes, except that `TakeBack` clears the back press.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"

namespace Engine {
namespace {

// `F12` has to stay the last `Key`: the arrays below are sized by it, and the readers index them
// unchecked.
constexpr size_t kKeyCount = static_cast<size_t>(Key::F12) + 1;

struct PointerEvent {
  Input::PointerAction action;
  int64_t source;
  Vec2 position;
};
struct MouseMoveEvent {
  Vec2 position;
};
struct KeyEvent {
  Key key;
  bool down;
};
struct TextEvent {
  std::string utf8;
};
struct ScrollEvent {
  float steps;
};
struct BackEvent {};

using QueuedEvent = std::variant<PointerEvent, MouseMoveEvent, KeyEvent, TextEvent, ScrollEvent, BackEvent>;

// Turns the queued events into what the game reads during one frame.
//
// A finger or key shows one change a frame: once it has begun, ended, been pressed or been released, its
// later events wait for the next frame. So a tap queued whole still spans two frames, and none is lost.
class InputState : public Referable {
 public:
  void Start() {
    During(Phase::Input).Subscribe(*this, [this] { Advance(); });
  }

  void Queue(QueuedEvent event) { queued_.push_back(std::move(event)); }

  // The span looks into `touches_`, which `Advance` refills, so neither it nor a pointer from
  // `FindTouch` may be kept for the next frame.
  std::span<const Touch> Touches() const { return touches_; }

  const Touch* FindTouch(int fingerId) const {
    auto found = std::ranges::find(touches_, fingerId, &Touch::fingerId);
    return found == touches_.end() ? nullptr : &*found;
  }

  bool IsHeld(Key key) const { return held_[Index(key)]; }
  bool WasPressed(Key key) const { return pressed_[Index(key)]; }
  bool WasReleased(Key key) const { return released_[Index(key)]; }
  bool WasBackPressed() const { return back_; }
  bool TakeBack() { return std::exchange(back_, false); }
  std::string_view TypedText() const { return text_; }
  float Scroll() const { return scroll_; }
  Vec2 MousePosition() const { return mousePosition_; }

 private:
  static size_t Index(Key key) { return static_cast<size_t>(key); }

  void Advance() {
    BeginFrame();
    // Taken out first because `Apply` may put events back into `deferred_` during the loop. Older
    // events go before new ones, so the changes of a finger or key keep their order.
    std::vector<QueuedEvent> events = std::exchange(deferred_, {});
    std::ranges::move(queued_, std::back_inserter(events));
    queued_.clear();
    for (auto& event : events) {
      std::visit([this](auto& each) { Apply(std::move(each)); }, event);
    }
    // A new finger joins at the back but may take a low number: with 0 and 1 down, lifting 0 and
    // pressing again leaves 1, 0 in the list.
    std::ranges::sort(fingers_, {}, [](const Finger& finger) { return finger.touch.fingerId; });
    touches_.clear();
    for (const auto& finger : fingers_) touches_.push_back(finger.touch);
  }

  // An ended finger is kept through the frame that shows it and dropped here, which frees its
  // number. Held keys and the mouse position carry over.
  void BeginFrame() {
    std::erase_if(fingers_, [](const Finger& finger) {
      return finger.touch.phase == TouchPhase::Ended || finger.touch.phase == TouchPhase::Canceled;
    });
    for (auto& finger : fingers_) {
      finger.touch.phase = TouchPhase::Stationary;
      finger.touch.deltaPosition = {};
      // Movement is measured from here, so several moves add up: from x 100 to 104 and then 110
      // gives a delta of 10, not 6.
      finger.lastFrame = finger.touch.position;
    }
    busySources_.clear();
    busyKeys_ = {};
    pressed_ = {};
    released_ = {};
    back_ = false;
    text_.clear();
    scroll_ = 0;
  }

  struct Finger {
    int64_t source;
    Touch touch;
    Vec2 lastFrame;
  };

  Finger* FindFinger(int64_t source) {
    auto found = std::ranges::find(fingers_, source, &Finger::source);
    return found == fingers_.end() ? nullptr : &*found;
  }

  // With 0 and 2 taken this gives 1. A finger that ended this frame still holds its number.
  int LowestFreeFingerId() const {
    for (int id = 0;; ++id) {
      if (std::ranges::none_of(fingers_,
                               [id](const Finger& finger) { return finger.touch.fingerId == id; })) {
        return id;
      }
    }
  }

  bool IsBusy(int64_t source) const { return std::ranges::find(busySources_, source) != busySources_.end(); }

  void Apply(PointerEvent event) {
    // Moves wait too. For a down, move and up queued together, the first frame shows `Began`; the
    // next applies both the move and the up, and shows `Ended` with the whole delta.
    if (IsBusy(event.source)) {
      deferred_.emplace_back(event);
      return;
    }
    if (Input::IsMouseSource(event.source)) mousePosition_ = event.position;
    Finger* finger = FindFinger(event.source);
    using enum Input::PointerAction;
    switch (event.action) {
      case Down:
        // A second down for a finger that is already down counts as a move, so no second touch
        // begins.
        if (finger) {
          MoveTo(*finger, event.position);
          return;
        }
        fingers_.push_back(
            {event.source, {LowestFreeFingerId(), event.position, {}, TouchPhase::Began}, event.position});
        busySources_.push_back(event.source);
        return;
      case Move:
        if (finger) MoveTo(*finger, event.position);
        return;
      case Up:
      case Cancel:
        if (!finger) return;
        MoveTo(*finger, event.position);
        finger->touch.phase = event.action == Up ? TouchPhase::Ended : TouchPhase::Canceled;
        busySources_.push_back(event.source);
        return;
    }
  }

  static void MoveTo(Finger& finger, Vec2 position) {
    finger.touch.position = position;
    finger.touch.deltaPosition = position - finger.lastFrame;
    // Only a resting finger turns to `Moved`. If a later event takes it back to where it started,
    // it stays `Moved` with a delta of zero.
    if (finger.touch.phase == TouchPhase::Stationary && finger.touch.deltaPosition != Vec2{}) {
      finger.touch.phase = TouchPhase::Moved;
    }
  }

  // The mouse position follows at once, but a button that has just gone down or up puts its own
  // move off to the next frame.
  void Apply(const MouseMoveEvent& event) {
    mousePosition_ = event.position;
    std::vector<int64_t> buttons;
    for (const auto& finger : fingers_) {
      if (Input::IsMouseSource(finger.source)) buttons.push_back(finger.source);
    }
    for (int64_t source : buttons) Apply(PointerEvent{Input::PointerAction::Move, source, event.position});
  }

  // Down, up and down queued together take three frames: pressed, released, pressed.
  void Apply(KeyEvent event) {
    const size_t index = Index(event.key);
    if (index >= kKeyCount) return;
    if (busyKeys_[index]) {
      deferred_.emplace_back(event);
      return;
    }
    // A repeated down or a stray up changes nothing, so it shows no press or release and does not
    // make the key busy.
    if (held_[index] == event.down) return;
    held_[index] = event.down;
    (event.down ? pressed_ : released_)[index] = true;
    busyKeys_[index] = true;
    if (event.down && event.key == Key::Escape) back_ = true;
  }

  void Apply(const TextEvent& event) { text_ += event.utf8; }
  void Apply(ScrollEvent event) { scroll_ += event.steps; }
  void Apply(BackEvent) { back_ = true; }

  std::vector<QueuedEvent> queued_;
  // Events held back for a later frame, in the order they came.
  std::vector<QueuedEvent> deferred_;

  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::vector<int64_t> busySources_;
  std::array<bool, kKeyCount> busyKeys_{};
  std::array<bool, kKeyCount> held_{};
  std::array<bool, kKeyCount> pressed_{};
  std::array<bool, kKeyCount> released_{};
  bool back_ = false;
  std::string text_;
  float scroll_ = 0;
  Vec2 mousePosition_;
};

InputState& State() { return RunState<InputState>(); }

}  // namespace

namespace Input {

std::span<const Touch> Touches() { return State().Touches(); }
const Touch* FindTouch(int fingerId) { return State().FindTouch(fingerId); }
bool IsKeyHeld(Key key) { return State().IsHeld(key); }
bool WasKeyPressed(Key key) { return State().WasPressed(key); }
bool WasKeyReleased(Key key) { return State().WasReleased(key); }
bool WasBackPressed() { return State().WasBackPressed(); }
bool TakeBack() { return State().TakeBack(); }
std::string_view TypedText() { return State().TypedText(); }
float Scroll() { return State().Scroll(); }
Vec2 MousePosition() { return State().MousePosition(); }

void QueuePointer(PointerAction action, int64_t source, Vec2 position) {
  State().Queue(PointerEvent{action, source, position});
}
void QueueMouseMove(Vec2 position) { State().Queue(MouseMoveEvent{position}); }
void QueueKey(Key key, bool down) { State().Queue(KeyEvent{key, down}); }
void QueueText(std::string utf8) { State().Queue(TextEvent{std::move(utf8)}); }
void QueueScroll(float steps) { State().Queue(ScrollEvent{steps}); }
void QueueBack() { State().Queue(BackEvent{}); }

}  // namespace Input
}  // namespace Engine
