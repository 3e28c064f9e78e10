#pragma once

#include <vector>

#include "engine/ui/Events.h"
#include "game/Prelude.h"

namespace Engine {
class ScrollRect;
class Selectable;
}  // namespace Engine

// A horizontal scroll view that rests on one of a few pages. A drag is followed as it goes; on release the
// view glides to the next page in the drag's direction, or back to its own page after a small nudge, and
// the map turns to the chapter of that page.
class ScrollLogic : public Component, public PressHandler {
 public:
  static void Reflect(Schema<ScrollLogic>& schema);

  // A release nearer than this (normalised) to where the finger went down keeps the page.
  static constexpr float kTurnShare = 0.02f;

  Ref<ScrollRect> scroll;
  // Each page's normalised horizontal position.
  std::vector<float> PageIndex{0, 0.5f, 1};
  // At 1 the glide ends one second after the finger went down.
  float smooth = 1;
  bool canLerp = false;
  bool currentUp = false;
  float lerpTarget = 0;
  float PreHorizontalNormalizedPosition = 0;
  float UpHorizontalNormalizedPosition = 0;
  float NormalizedPosition = 0;
  float startTime = 0;

  int CurIndex() const { return curIndex; }
  const std::vector<float>& Pages() const { return PageIndex; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // Drags go straight to the scroll view.
  void BeginDrag(const PointerEvent& event);
  void DoDrag(const PointerEvent& event);
  void EndDrag(const PointerEvent& event);

  // Chooses the page from how far the view moved since the finger went down, and glides to it.
  void DoLerp();
  // One page on (1) or back (-1), gliding, when there is one.
  void OnSwitchChapter(int dir);
  void LerpToPage(int index);
  // Straight to the page, with no glide.
  void SetPageIndex(int index);

 private:
  void OnFrame() override;
  float Position() const;
  void SetPosition(float position);
  bool IsPage(int index) const { return index >= 0 && index < static_cast<int>(PageIndex.size()); }

  int curIndex = 0;
};

// Put on a button that lies over a paged scroll view, before the button's own parts: the press still reaches
// the button's look, and the page still follows a drag that begins on the button.
class ScrollBtn : public Component, public PressHandler, public DragHandler {
 public:
  static void Reflect(Schema<ScrollBtn>& schema);

  Ref<ScrollLogic> logic;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  Selectable* Look() const;
};
