#pragma once

#include "engine/platform/Device.h"
#include "engine/render/Painter.h"
#include "engine/scene/Component.h"

namespace Engine {

class RectTransform;

// What a canvas hands to each thing it draws.
struct PaintContext {
  Painter& painter;
  // Canvas units to screen pixels.
  float scale = 1;
  // The product of the `CanvasGroup`s above.
  float alpha = 1;
};

// Anything on an interface object that the canvas draws in its place in the tree.
class Drawable {
 public:
  virtual void Paint(PaintContext& context) = 0;

 protected:
  ~Drawable() = default;
};

// The top of an interface tree: draws it over the world, children after their parents and in sibling order,
// so a later sibling covers an earlier one. A canvas with no parent covers the screen, scaled so that the
// 1280x720 reference fits inside it: on a wider or taller screen the canvas is wider or taller than that.
//
// Its world is screen pixels from the bottom left, so world positions compare across canvases.
class Canvas final : public Component, public Overlay {
 public:
  static void Reflect(Schema<Canvas>& schema);

  ~Canvas() override;

  // Canvas units to screen pixels.
  float Scale() const;
  // The canvas's size in its own units.
  Vec2 Size() const;
  int OverlayOrder() const override { return order; }
  // The canvas nearest above `object`, itself included.
  static Canvas* Of(const Object& object);
  // Keeps a top canvas's scale in step with the screen; done whenever it is drawn or its layout is read.
  void Sync();
  // True when it draws itself rather than being drawn by a canvas above it.
  bool IsTop() const;

  // Canvases of a higher order draw later and are hit first.
  int order = 0;

 private:
  // A canvas is an interface object itself, so it brings its rectangle with it.
  void OnAttach() override;
  void OnEnable() override;
  void OnDisable() override;

  void Paint(Painter& painter, Vec2 targetSize) override;

  bool added_ = false;
};

// Fades, locks or lets clicks through a whole part of a page. Groups multiply down the tree.
class CanvasGroup final : public Component {
 public:
  static void Reflect(Schema<CanvasGroup>& schema);

  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }

  // Controls below take no clicks when false.
  bool interactable = true;
  // Graphics below are not hit when false, so what lies under them is.
  bool blocksRaycasts = true;

 private:
  float alpha_ = 1;
};

// Cuts what is drawn and hit below it to its object's rectangle, as a scroll view's viewport does.
class RectClip final : public Component {
 public:
  static void Reflect(Schema<RectClip>& schema);
};

namespace Ui {

// The top canvases that are drawn, in drawing order.
std::vector<Canvas*> Canvases();
// The alpha of every `CanvasGroup` from `object` up.
float GroupAlpha(const Object& object);
// False when a `CanvasGroup` from `object` up says so.
bool GroupInteractable(const Object& object);

}  // namespace Ui
}  // namespace Engine
