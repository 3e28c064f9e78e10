#pragma once

#include "game/foundation/GamePage.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

// The steps of the new player's guide through the hangar, the box page and the chapter map.
enum class TeachUIType {
  Prop = 0,
  TopBar = 1,
  Weapon = 2,
  Equipment = 3,
  Main = 4,
  Map = 5,
  Talent = 6,
  MainEquipMent = 7,
  MainProp = 8,
  MainTalent = 9,
  MainWeapon = 10,
  MapUpgrade = 11,
  WeaponUpgrade = 12,
  MainBox = 13,
  Box = 14,
  WeaponUpgradeBack = 15,
  MapsSpecialLevel = 16,
  None = 17,
};

// The guide overlay: a dark mask over the current page with a working copy of the one control to press next,
// a pointing hand, a glow and a line of text. The pages that drive the guide set `type` (and `Button`) and
// call `RefreshPage`.
class UITeachPage : public GamePage {
 public:
  static void Reflect(Schema<UITeachPage>& schema);

  Ref<Object> Top, Pos02;
  // Where copies of controls go, and where the item cell of a step goes.
  Ref<Object> Pos01, BootomPos;
  Ref<Component> curPropInfo, curWeaponInfo, curTalent, curEquipInfo;
  // The copy of the control to press; none before a step has made one, and after a guide line ends.
  Ref<Object> Button;
  TeachUIType type = TeachUIType::None;
  Ref<Object> EffectObj, GuideGo;
  Ref<Text> GuideTxt, Guide02Txt;
  // The whole overlay's group: it takes taps only while a step is laid out, so an overlay left up with no
  // step never stands between the player and the page under it.
  Ref<CanvasGroup> Mask;

  static constexpr Vec3 kTextPlace{-376, 0, 0};
  static constexpr Vec2 kEquipmentCellSize{185, 140};

  void RefreshPage();
  // A copy of `go` under `Pos01`, where `go` stands; pressing it does what pressing `go` does.
  Object& ProduceGo(const Object& go);
  // Makes `copy` the control the guide points at. The copy it replaces is destroyed: left under `Pos01`, an
  // earlier step's control would stay pressable over every page the overlay covers.
  void TakeButton(Object* copy);
  void OnclickBootom();
  void OnclickMainType();
  // Also lifts the overlay out of the popup layer so that it covers the top bar.
  void Show() override;
  void Close() override;
  // The guide is not left by the back key.
  void OnBack() override {}

 private:
  void TopOff();
  void Clear();
  void DropButton();
  void PlaceEffectAt(const Object* at);
  void PlaceText(Vec3 local);
  void SetText(std::string_view key);
  void SetSecondText(std::string_view key);
  void HideChildren(Object* parent, int keep);
  Component* MakeCell(std::string_view path);
  void UpdateMask();
};
