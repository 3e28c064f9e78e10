/*
 * The frame's touches become down, up, click, drag and scroll calls on interface components. Route
 * first lets go of presses whose objects went inactive, then passes each touch to Begin, Move or
 * End by its phase. Begin picks the handlers by raycast and stores them in a Press, so up and drag
 * calls go to the components chosen at the down, whatever lies under the finger later. The
 * functions in Pointers act on the same router, so handlers may release presses or move the focus
 * while an event is being sent.
 */
#include "engine/ui/Events.h"

#include "engine/core/Frame.h"
#include "engine/core/RunState.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// The nearest enabled component from `object` up that implements `Handler`.
template <class Handler>
Component* NearestHandler(Object* object) {
  for (Object* at = object; at; at = at->Parent()) {
    for (Component* component : at->Components()) {
      if (dynamic_cast<Handler*>(component) && component->IsEnabled()) return component;
    }
  }
  return nullptr;
}

// The handler interfaces are not components, so a press keeps Ref<Component> and casts across at
// each call. An empty reference gives null, which callers skip.
template <class Handler>
Handler* As(const Ref<Component>& component) {
  return component ? dynamic_cast<Handler*>(component.Get()) : nullptr;
}

// Searches depth first and returns the first hit: later children before earlier ones, and children
// before the object's own graphics. An inactive object, a group that lets pointers through or a
// clip that misses the point rules out the whole subtree, not just the object itself.
Graphic* RaycastTree(Object& object, Vec2 screen) {
  if (!object.IsActiveSelf()) return nullptr;
  if (const auto* group = object.Get<CanvasGroup>(); group && group->IsEnabled() && !group->blocksRaycasts) {
    return nullptr;
  }
  if (const auto* clip = object.Get<RectClip>(); clip && clip->IsEnabled()) {
    if (const auto* rect = object.Get<RectTransform>(); rect && !rect->ContainsScreenPoint(screen))
      return nullptr;
  }
  const std::vector<Object*> children = object.Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (Graphic* hit = RaycastTree(**child, screen)) return hit;
  }
  const std::vector<Graphic*> graphics = object.GetAll<Graphic>();
  for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
    if ((*graphic)->raycastTarget && (*graphic)->IsEnabled() && (*graphic)->IsHitAt(screen)) return *graphic;
  }
  return nullptr;
}

// One finger that is down on the interface. The three handlers are looked up separately and may
// sit on different objects: for a button inside a draggable list, press and click go to the button
// and drag goes to the list.
struct Press {
  int fingerId = 0;
  Ref<Object> hit;
  Ref<Component> press;
  Ref<Component> click;
  Ref<Component> drag;
  Vec2 pressPosition;
  Vec2 lastPosition;
  bool dragging = false;
};

class Router : public Referable {
 public:
  void Start() {
    During(Phase::Pointers).Subscribe(*this, [this] { Route(); });
  }

  void Route() {
    // A handler switched off while a finger is on it lets go now.
    for (const Press& press : std::vector(presses_)) {
      // The loop walks a copy because End erases from presses_ and the handlers it calls may
      // release others. Ending a finger that is already gone does nothing.
      const Object* hit = press.hit.Get();
      const auto* handler = press.press.Get();
      if (!hit || !hit->IsActive() || (handler && !handler->Owner().IsActive()))
        End(press.fingerId, press.lastPosition, false);
    }
    if (!enabled_) return;
    if (const float steps = Input::Scroll(); steps != 0) {
      if (Graphic* hit = Pointers::Raycast(Input::MousePosition())) {
        if (auto* handler = dynamic_cast<ScrollHandler*>(NearestHandler<ScrollHandler>(&hit->Owner()))) {
          handler->OnScroll(steps);
        }
      }
    }
    const std::vector<Touch> touches(Input::Touches().begin(), Input::Touches().end());
    for (const Touch& touch : touches) {
      switch (touch.phase) {
        case TouchPhase::Began: Begin(touch); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: Move(touch); break;
        case TouchPhase::Ended: End(touch.fingerId, touch.position, true); break;
        case TouchPhase::Canceled: End(touch.fingerId, touch.position, false); break;
      }
    }
  }

  void Begin(const Touch& touch) {
    // Ends any press still held under this finger id, without a click, so that a finger has at
    // most one press.
    End(touch.fingerId, touch.position, false);
    Graphic* graphic = Pointers::Raycast(touch.position);
    Object* hit = graphic ? &graphic->Owner() : nullptr;
    // Runs before the return below, so that touching empty space also drops the focus, and before
    // OnPointerDown, so that a handler can take the focus afterwards.
    if (Component* focused = focus_.Get(); focused && (!hit || !hit->IsUnder(focused->Owner())))
      focus_ = nullptr;
    if (!hit) return;
    Press press{touch.fingerId,
                hit,
                NearestHandler<PressHandler>(hit),
                NearestHandler<ClickHandler>(hit),
                NearestHandler<DragHandler>(hit),
                touch.position,
                touch.position};
    // Stored before the handler runs, so that IsHeld and Release called from OnPointerDown already
    // see this press. The call below uses the local copy, since the handler may change the vector.
    presses_.push_back(press);
    if (auto* handler = As<PressHandler>(press.press))
      handler->OnPointerDown(EventFor(press, touch.position));
  }

  void Move(const Touch& touch) {
    Press* press = Find(touch.fingerId);
    if (!press) return;
    const Vec2 delta = touch.position - press->lastPosition;
    press->lastPosition = touch.position;
    // Distance is measured from where the finger went down, so slow movement adds up. Down at x
    // 100, then 106, then 112: the distances are 6 and 12, so the drag begins on the second move,
    // and its first OnDrag carries a delta of 6, not 12.
    if (!press->dragging && press->drag && Distance(touch.position, press->pressPosition) > kDragThreshold) {
      press->dragging = true;
      press->click = nullptr;
      if (auto* handler = As<DragHandler>(press->drag))
        handler->OnBeginDrag(EventFor(*press, touch.position));
      // OnBeginDrag may have released this finger or changed the vector, so the old pointer can't
      // be used again.
      press = Find(touch.fingerId);
      if (!press) return;
    }
    // A finger that rests during a drag sends no OnDrag.
    if (press->dragging && delta != Vec2(0)) {
      PointerEvent event = EventFor(*press, touch.position);
      event.delta = delta;
      if (auto* handler = As<DragHandler>(press->drag)) handler->OnDrag(event);
    }
  }

  // `clicks` is false for a cancelled finger and for a release forced by the interface.
  void End(int fingerId, Vec2 position, bool clicks) {
    const auto found = std::find_if(presses_.begin(), presses_.end(),
                                    [&](const Press& press) { return press.fingerId == fingerId; });
    if (found == presses_.end()) return;
    // Copied and erased before any handler is called. A handler that releases the same object then
    // finds no press, so up is not sent twice.
    const Press press = *found;
    presses_.erase(found);
    const PointerEvent event = EventFor(press, position);
    if (auto* handler = As<PressHandler>(press.press)) handler->OnPointerUp(event);
    // Up is sent first, then either the end of the drag or the click, never both. The click branch
    // reads enabled_ after OnPointerUp, which may have switched the interface off.
    if (press.dragging) {
      if (auto* handler = As<DragHandler>(press.drag)) handler->OnEndDrag(event);
    } else if (clicks && press.click && enabled_) {
      // A click needs the finger lifted over the control it went down on.
      Graphic* graphic = Pointers::Raycast(position);
      // Compares handlers rather than graphics, so going down on a button's label and lifting over
      // its background still clicks.
      if (graphic && NearestHandler<ClickHandler>(&graphic->Owner()) == press.click.Get()) {
        if (auto* handler = As<ClickHandler>(press.click)) handler->OnPointerClick(event);
      }
    }
  }

  // Leaves delta at zero; Move fills it in for OnDrag.
  PointerEvent EventFor(const Press& press, Vec2 position) const {
    return {press.fingerId, position, {}, press.pressPosition, press.hit.Get()};
  }

  // The pointer is good only until presses_ changes, which any handler call may cause.
  Press* Find(int fingerId) {
    for (Press& press : presses_) {
      if (press.fingerId == fingerId) return &press;
    }
    return nullptr;
  }

  // A null `object` means everything. A press whose hit object no longer exists is ended too,
  // whichever object was given.
  void ReleaseUnder(const Object* object) {
    for (const Press& press : std::vector(presses_)) {
      const Object* hit = press.hit.Get();
      const Component* handler = press.press.Get();
      const bool under =
          !object || !hit || hit->IsUnder(*object) || (handler && handler->Owner().IsUnder(*object));
      if (under) End(press.fingerId, press.lastPosition, false);
    }
    if (Component* focused = focus_.Get(); focused && (!object || focused->Owner().IsUnder(*object))) {
      focus_ = nullptr;
    }
  }

  std::vector<Press> presses_;
  Ref<Component> focus_;
  bool enabled_ = true;
};

Router& TheRouter() { return RunState<Router>(); }

}  // namespace

namespace Pointers {

Graphic* Raycast(Vec2 screen) {
  const std::vector<Canvas*> canvases = Ui::Canvases();
  // Later canvases are asked first, and the first hit ends the search.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    (*canvas)->Sync();
    if (Graphic* hit = RaycastTree((*canvas)->Owner(), screen)) return hit;
  }
  return nullptr;
}

bool IsOverInterface(Vec2 screen) { return Raycast(screen) != nullptr; }

void SetEnabled(bool enabled) {
  Router& router = TheRouter();
  // Set before the release, so that handlers told to let go already find the interface off.
  router.enabled_ = enabled;
  if (!enabled) router.ReleaseUnder(nullptr);
}

bool IsEnabled() { return TheRouter().enabled_; }

bool IsHeld(const Object& object) {
  for (const Press& press : TheRouter().presses_) {
    // Goes by the object hit at the down, so a finger that has since slid away still holds it.
    if (const Object* hit = press.hit.Get(); hit && hit->IsUnder(object)) return true;
  }
  return false;
}

void Release(const Object& object) {
  // With no router there is no press or focus to end, so nothing is done.
  if (Router* router = FindRunState<Router>()) router->ReleaseUnder(&object);
}

Component* Focused() { return TheRouter().focus_.Get(); }

void SetFocus(Component* component) { TheRouter().focus_ = component; }

}  // namespace Pointers
}  // namespace Engine
