#pragma once

#include <vector>

#include "engine/scene/Binding.h"
#include "game/foundation/GamePage.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine
namespace DataCenter {
struct EquipmentData;
struct PlayerData;
struct PropData;
struct RoleData;
struct WeaponData;
}  // namespace DataCenter

// The hangar's tabs, in the order of its panels and tab buttons.
enum class FunctionPageTag { Weapon = 0, Equipment = 1, Talent = 2, Prop = 3 };

// One tab button of the hangar: the button, its padlock and its red dot.
class FunctionButton : public Component {
 public:
  static void Reflect(Schema<FunctionButton>& schema);

  Ref<Button> Current;
  Ref<Object> Lock, Tip;

  // Usable exactly when unlocked; the padlock shows otherwise.
  void SetUnlock(bool key);
};

// The hangar: four panels behind four tabs. It owns only the tabs: which panel shows, which tabs are locked,
// their red dots, the marker under the current tab and the shared upgrade effect. Each panel refreshes
// itself whenever it becomes active.
class FunctionPage : public GamePage {
 public:
  static void Reflect(Schema<FunctionPage>& schema);

  // The tabs open as the player's first unfinished level passes these.
  static constexpr int kWeaponTabAfter = 3, kEquipmentTabAfter = 9, kTalentTabAfter = 7, kPropTabAfter = 2;
  // A tree whose talents add up to this many levels has no point left to buy.
  static constexpr int kFullTalentTree = 200;
  static constexpr float kMarkerGlide = 0.2f;
  static constexpr float kEffectSeconds = 1;

  // The live hangar; none before it is made.
  static FunctionPage* Instance();

  // Set by an opener before the page shows; kept between showings.
  FunctionPageTag CurrentTag = FunctionPageTag::Weapon;
  Ref<Object> SelectImage, UpgradeEffect;
  std::vector<Ref<Object>> PageList;
  std::vector<Ref<FunctionButton>> FunctionButtons;
  int TreeeID = 1;
  float effect_time = 0;

  void Show() override;
  void OnBack() override;
  void Refresh() override;

  void SelectPageTag(int index);
  // 1 weapons, 2 equipment, 3 talents, 4 props; 0 all four.
  void CheckTip(int index);
  void CheckLock();
  void ShowUpgradeEffect();
  // Shows or hides the red dot of tab `tag`; the panels keep their own dot current through this.
  void SetTip(FunctionPageTag tag, bool shown);

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnDeactivate() override;
  Object* TabButton(FunctionPageTag tag) const;
};

// The card a panel shows when the player is short of a price: the store, or back to the panel.
class HangarOffer : public Component {
 public:
  static void Reflect(Schema<HangarOffer>& schema);

  // The panel's way back, run before the store opens as well.
  Binding closed;

  void OnclickStore();
};

// The loadout summary of the chapter map: role, weapons, props, equipment and talent points, with a way into
// the hangar on each tab.
class EquipShowPage : public GamePage {
 public:
  static void Reflect(Schema<EquipShowPage>& schema);

  static constexpr float kFadeSeconds = 1;

  Ref<Text> BtnTxt, WeaponTxt, WeaponFireTxt01, WeaponFireTxt02, PropTxt, EquipTxt, EquipDefineTxt01,
      EquipDefineTxt02, EquipDefineTxt03, TalentTxt, TolenNumTxt;
  Ref<Text> WeaponName01, WeaponName02, WeaponFire01, WeaponFire02;
  Ref<Image> WeaponIcon01, WeaponIcon02;
  std::vector<Ref<Image>> PropIcons;
  std::vector<Ref<Text>> PropCounts;
  std::vector<Ref<Object>> EquipRows;
  std::vector<Ref<Text>> EquipValues;
  std::vector<Ref<Image>> EquipIcons;
  Ref<CanvasGroup> canvasGroup;

  DataCenter::RoleData* role = nullptr;
  DataCenter::WeaponData *mainWeapon = nullptr, *secondWeapon = nullptr;
  DataCenter::PropData *prop1 = nullptr, *prop2 = nullptr, *prop3 = nullptr;
  DataCenter::EquipmentData *equip01 = nullptr, *equip02 = nullptr, *equip03 = nullptr;
  std::string talentPoints;

  void Refresh() override;
  void OnclickChangeRole() {}
  void OnclickWeapon();
  void OnclickProp();
  void OnclickEquip();
  void OnclickTalent();

 private:
  void OpenHangar(FunctionPageTag tag);
};

// The player's career: kills, levels passed, time played, what was earned and how well they shoot.
class PlayerInfoPage : public GamePage {
 public:
  static void Reflect(Schema<PlayerInfoPage>& schema);

  static constexpr float kFadeSeconds = 0.4f;
  static constexpr int kRows = 7;

  Ref<Text> TitleNameTxt, CloseBtnTxt;
  std::vector<Ref<Text>> PropertyTxt, PropertyNumTxt;
  Ref<CanvasGroup> canvasGroup;

  // A share of all shots as a whole percentage, or "0" with no shot fired.
  static std::string Rate(int part, int shots);

  void OnclickExit();

 private:
  void OnActivate() override;
};
