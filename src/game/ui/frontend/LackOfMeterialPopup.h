#pragma once

#include <vector>

#include "game/foundation/GamePage.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

// Says that an item is short of parts and offers the ways to get more: the store, a level that drops them and
// the treasure box. The opener lists the ways by index in `DropWay`.
class LackOfMeterialPopup : public GamePage {
 public:
  static void Reflect(Schema<LackOfMeterialPopup>& schema);

  static constexpr float kFadeSeconds = 0.4f;
  // The box is offered only from this checkpoint on.
  static constexpr int kFirstBoxCheckpoint = 4;
  static constexpr float kBoxTipSeconds = 0.5f;

  Ref<Text> DesTxt, BtnShopTxt, BtnLevelTxt, OpenBoxTxt;
  Ref<CanvasGroup> canvasGroup;
  // The store, a level drop and the treasure box, in this order.
  std::vector<Ref<Object>> Btns;
  std::vector<int> DropWay;

  void Refresh() override;
  void OnclickClose();
  void OnclickShop();
  void OnclickLevel();
  void OnclickOpenBox();

 private:
  void OnActivate() override;
};
