/*
 * Draws interface trees over the world and tells which canvases and groups govern an object. An
 * enabled canvas signs up as an overlay and in a list kept in the run state, and leaves both when
 * disabled. Nested canvases sign up too, but `Paint` returns early for them and the walk of the
 * canvas above draws their objects. `PaintTree` carries alpha and clipping downwards, while the
 * `Ui` functions find the groups by climbing from an object to the root.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/RunState.h"
#include "engine/platform/Device.h"
#include "engine/ui/Events.h"
#include "engine/ui/RectTransform.h"

#if __has_include("engine/render/MeshRenderer.h")
#include "engine/render/MeshRenderer.h"
#define KESTRUNE_HAS_MESH_RENDERER 1
#endif

namespace Engine {
namespace {

struct CanvasList {
  std::vector<Ref<Canvas>> canvases;
};

// The context is passed by value, so a group's alpha reaches the objects below it and not its
// siblings. A group of 0.5 inside another of 0.5 paints at 0.25. An inactive object hides its
// whole branch.
void PaintTree(Object& object, PaintContext context) {
  if (!object.IsActiveSelf()) return;
  if (const auto* group = object.Get<CanvasGroup>(); group && group->IsEnabled())
    context.alpha *= group->Alpha();
  const auto* clip = object.Get<RectClip>();
  const auto* rect = object.Get<RectTransform>();
  // Settled once, before anything is painted, so that the push and the pop below stay paired even
  // if a component is switched off in between. The object's own drawables are clipped along with
  // its children.
  const bool clips = clip && clip->IsEnabled() && rect;
  if (clips) context.painter.PushClip(rect->ScreenRect());
  for (Component* component : object.Components()) {
    if (auto* drawable = dynamic_cast<Drawable*>(component); drawable && component->IsEnabled()) {
      drawable->Paint(context);
    }
  }
#ifdef KESTRUNE_HAS_MESH_RENDERER
  // A model in a page is drawn in its place in the order. The interface's z runs into the screen, and the
  // painter wants it towards the viewer.
  if (const auto* model = object.Get<MeshRenderer>(); model && model->IsEnabled()) {
    context.painter.Model(*model, glm::scale(Mat4(1), Vec3(1, 1, -1)) * object.LocalToWorld());
  }
#endif
  for (Object* child : object.Children()) PaintTree(*child, context);
  if (clips) context.painter.PopClip();
}

}  // namespace

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(CanvasGroup);
REGISTER_COMPONENT(RectClip);

void Canvas::Reflect(Schema<Canvas>& schema) { schema.Field("order", &Canvas::order); }

void CanvasGroup::Reflect(Schema<CanvasGroup>& schema) {
  schema.Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void RectClip::Reflect(Schema<RectClip>&) {}

Canvas::~Canvas() {
  if (added_) RemoveOverlay(*this);
}

float Canvas::Scale() const {
  if (!IsTop()) {
    // The search starts at the parent because `Of` counts the object itself, and would find this
    // same canvas again without end.
    const Canvas* above = Owner().Parent() ? Of(*Owner().Parent()) : nullptr;
    return above ? above->Scale() : 1;
  }
  return InterfaceScale();
}

// A nested canvas has the size of its own rectangle. A top one divides the screen by the scale:
// 2560x1440 pixels at a scale of 2 are 1280x720 units.
Vec2 Canvas::Size() const {
  if (!IsTop()) {
    if (const auto* rect = Owner().Get<RectTransform>()) return rect->Size();
  }
  return Device().screenSize / Scale();
}

Canvas* Canvas::Of(const Object& object) { return object.GetInParents<Canvas>(); }

bool Canvas::IsTop() const {
  const Object* parent = Owner().Parent();
  return !parent || !parent->GetInParents<Canvas>();
}

void Canvas::Sync() {
  if (!IsTop()) return;
  const float scale = Scale();
  if (Owner().LocalScale() != Vec3(scale)) Owner().SetLocalScale(Vec3(scale));
}

void Canvas::OnAttach() { Owner().GetOrAdd<RectTransform>(); }

void Canvas::OnEnable() {
  Sync();
  // Starts the routing of fingers to the interface.
  Pointers::IsEnabled();
  // Nested canvases are added as well, since whether one is at the top is asked anew at each use
  // and changes when an object gets another parent.
  if (!added_) {
    AddOverlay(*this);
    RunState<CanvasList>().canvases.emplace_back(this);
    added_ = true;
  }
}

void Canvas::OnDisable() {
  if (added_) {
    RemoveOverlay(*this);
    std::erase_if(RunState<CanvasList>().canvases,
                  [this](const Ref<Canvas>& canvas) { return canvas == this; });
    added_ = false;
  }
}

void Canvas::Paint(Painter& painter, Vec2) {
  if (!IsTop()) return;
  Sync();
  PaintContext context{painter, Scale(), 1};
  PaintTree(Owner(), context);
}

namespace Ui {

std::vector<Canvas*> Canvases() {
  std::vector<Canvas*> found;
  if (auto* list = FindRunState<CanvasList>()) {
    for (const auto& canvas : list->canvases) {
      if (canvas && canvas->IsTop() && canvas->IsRunning()) found.push_back(canvas.Get());
    }
  }
  // The sort is stable, so canvases of equal order stay in the order in which they were enabled.
  std::stable_sort(found.begin(), found.end(), [](Canvas* a, Canvas* b) { return a->order < b->order; });
  return found;
}

float GroupAlpha(const Object& object) {
  float alpha = 1;
  for (const Object* at = &object; at; at = at->Parent()) {
    if (const auto* group = at->Get<CanvasGroup>(); group && group->IsEnabled()) alpha *= group->Alpha();
  }
  return alpha;
}

// One locked group anywhere above is enough, and a group further down cannot unlock what it holds.
bool GroupInteractable(const Object& object) {
  for (const Object* at = &object; at; at = at->Parent()) {
    if (const auto* group = at->Get<CanvasGroup>(); group && group->IsEnabled() && !group->interactable) {
      return false;
    }
  }
  return true;
}

}  // namespace Ui
}  // namespace Engine
