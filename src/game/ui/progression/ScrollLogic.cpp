/*
 * Moves a scroll view between fixed pages and keeps the map's chapter in step with it. A press
 * stops a running glide and records the time and position; the release compares positions in
 * DoLerp, picks curIndex and sets lerpTarget; OnFrame then moves the view until it arrives and
 * clears canLerp. That flag means a glide is running, so code that sets it must have the start
 * time, start position and target in place. ScrollBtn passes its presses and drags on to the same
 * logic.
 */
#include "game/ui/progression/ScrollLogic.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Controls.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/progression/MapsPage.h"

REGISTER_COMPONENT(ScrollLogic);
REGISTER_COMPONENT(ScrollBtn);

namespace {

// Close enough to the page to rest on it.
constexpr float kArrived = 0.000001f;

}  // namespace

void ScrollLogic::Reflect(Schema<ScrollLogic>& schema) {
  schema.Field("scroll", &ScrollLogic::scroll)
      .Field("PageIndex", &ScrollLogic::PageIndex)
      .Field("smooth", &ScrollLogic::smooth);
}

float ScrollLogic::Position() const { return scroll ? scroll->HorizontalPosition() : 0; }

void ScrollLogic::SetPosition(float position) {
  if (!scroll) return;
  // The view's own movement is stopped first, so that it does not carry on from the position set
  // here.
  scroll->StopMovement();
  scroll->SetHorizontalPosition(position);
}

void ScrollLogic::OnPointerDown(const PointerEvent& /*event*/) {
  canLerp = false;
  startTime = Time::UnscaledNow();
  const float position = Position();
  // A press while the view is pulled past either end keeps the earlier start position, so the turn
  // and the glide are measured from within 0 to 1.
  if (position >= 0 && position <= 1) PreHorizontalNormalizedPosition = position;
}

void ScrollLogic::OnPointerUp(const PointerEvent& /*event*/) {
  // A glide begun during the press, as by OnSwitchChapter, has chosen its page already.
  if (canLerp) return;
  UpHorizontalNormalizedPosition = Position();
  DoLerp();
}

void ScrollLogic::BeginDrag(const PointerEvent& event) {
  if (scroll) scroll->OnBeginDrag(event);
}

void ScrollLogic::DoDrag(const PointerEvent& event) {
  if (scroll) scroll->OnDrag(event);
}

void ScrollLogic::EndDrag(const PointerEvent& event) {
  if (scroll) scroll->OnEndDrag(event);
}

void ScrollLogic::DoLerp() {
  if (PageIndex.empty()) return;
  const float delta = Position() - PreHorizontalNormalizedPosition;
  // From 0.5, a release at 0.53 gives 0.03 and turns one page on; at 0.51 the 0.01 keeps the page.
  // However long the drag, it turns one page at most.
  if (std::abs(delta) >= kTurnShare) {
    if (delta > 0) {
      if (IsPage(curIndex + 1)) ++curIndex;
    } else if (curIndex - 1 >= 0) {
      --curIndex;
    }
  }
  curIndex = std::clamp(curIndex, 0, static_cast<int>(PageIndex.size()) - 1);
  // The map turns with the page, by its own slide; while a slide runs it keeps its chapter and so does the
  // strip.
  if (MapsPage* map = MapsPage::instance) {
    if (map->IsAction) {
      curIndex = std::clamp(map->PageIndex, 0, static_cast<int>(PageIndex.size()) - 1);
    } else if (curIndex != map->PageIndex) {
      // The argument is old minus new: going from chapter 1 to page 2 passes -1.
      map->ChangeChapter(map->PageIndex - curIndex);
    }
  }
  canLerp = true;
  lerpTarget = PageIndex[curIndex];
}

void ScrollLogic::OnSwitchChapter(int dir) {
  if (dir == 0 || !IsPage(curIndex + dir)) return;
  // LerpToPage leaves curIndex alone, so it is moved here.
  curIndex += dir;
  LerpToPage(curIndex);
}

void ScrollLogic::LerpToPage(int index) {
  if (!IsPage(index)) return;
  startTime = Time::UnscaledNow();
  PreHorizontalNormalizedPosition = Position();
  lerpTarget = PageIndex[index];
  canLerp = true;
}

void ScrollLogic::SetPageIndex(int index) {
  if (!IsPage(index)) return;
  // Otherwise OnFrame would pull the view back toward the old target.
  canLerp = false;
  SetPosition(PageIndex[index]);
  curIndex = index;
}

void ScrollLogic::OnFrame() {
  if (!canLerp) return;
  NormalizedPosition = Position();
  // The share of the way covered since startTime, held to 0 to 1. Gliding from 0 to 0.5 at smooth
  // 1, 0.4 seconds in, gives 0 + 0.5 * 0.4 = 0.2.
  const float t = std::clamp((Time::UnscaledNow() - startTime) * smooth, 0.0f, 1.0f);
  const float position = PreHorizontalNormalizedPosition + (lerpTarget - PreHorizontalNormalizedPosition) * t;
  SetPosition(position);
  if (std::abs(position - lerpTarget) >= kArrived) return;
  // Sets the exact page position, since rounding may leave the last step a hair away.
  SetPosition(lerpTarget);
  canLerp = false;
  // A chapter slide refreshes the map itself when it ends.
  if (MapsPage* map = MapsPage::instance; map && !map->IsAction) map->RefreshPage();
}

void ScrollBtn::Reflect(Schema<ScrollBtn>& schema) { schema.Field("logic", &ScrollBtn::logic); }

Selectable* ScrollBtn::Look() const { return Owner().Get<Selectable>(); }

void ScrollBtn::OnPointerDown(const PointerEvent& event) {
  if (logic) logic->OnPointerDown(event);
  if (Selectable* look = Look()) look->OnPointerDown(event);
}

void ScrollBtn::OnPointerUp(const PointerEvent& event) {
  if (logic) logic->OnPointerUp(event);
  if (Selectable* look = Look()) look->OnPointerUp(event);
}

// Drags go to the strip alone; the button's look hears only presses and releases.
void ScrollBtn::OnBeginDrag(const PointerEvent& event) {
  if (logic) logic->BeginDrag(event);
}

void ScrollBtn::OnDrag(const PointerEvent& event) {
  if (logic) logic->DoDrag(event);
}

void ScrollBtn::OnEndDrag(const PointerEvent& event) {
  if (logic) logic->EndDrag(event);
}
