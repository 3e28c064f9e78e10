#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/ui/hangar/HangarJobs.h"

namespace Engine {
class Button;
class Image;
class Material;
class MeshRenderer;
class Animator;
class Slider;
class Text;
}  // namespace Engine
namespace DataCenter {
struct WeaponData;
struct WeaponPartData;
enum class WeaponAttribute;
enum class CommonDataType;
}  // namespace DataCenter
class UITeachPage;

// One weapon of the strip: its picture and stars, whether it is new, worn or locked, and its drawings.
class WeaponInfoChild : public Component {
 public:
  static void Reflect(Schema<WeaponInfoChild>& schema);

  Ref<Object> SelectImage;
  Ref<Image> Background, Icon;
  Ref<Object> NewTag, EquipTag;
  Ref<Text> EquipIndex;
  Ref<Object> LockImage;
  Ref<Text> Name, Debris;
  std::vector<Ref<Object>> Stars;

  void init(DataCenter::WeaponData* weapon, bool selected);
  void SetQuality(int quality);
};

// One attribute of the selected weapon: its value, what the next level makes of it, and a bar.
class WeaponAttributeChild : public Component {
 public:
  static void Reflect(Schema<WeaponAttributeChild>& schema);

  DataCenter::WeaponAttribute Type{};
  Ref<Text> Name, Value;
  Ref<Slider> ValueSlider;

  // For the whole weapon.
  void Refresh(const DataCenter::WeaponData* weapon);
  // For one part of a sniper rifle.
  void Refresh(const DataCenter::WeaponData* weapon, const DataCenter::WeaponPartData* part);

  // How a value of this attribute reads: shots a second and seconds for the two timed ones.
  static std::string Format(DataCenter::WeaponAttribute type, float value);
};

// A part button of the sniper rifle's parts layer.
class WeaponPartButton : public Component {
 public:
  static void Reflect(Schema<WeaponPartButton>& schema);

  Ref<Button> Content;
  Ref<Text> Name;
  Ref<Object> Select;
};

// A rifle model in the hangar: it plays its states and lights one part with a pulsing rim.
class WeaponModelEffect : public Component {
 public:
  static void Reflect(Schema<WeaponModelEffect>& schema);

  static constexpr int kParts = 7;
  // The rim glows between these, one second up and one down.
  static constexpr float kRimHigh = 30, kRimSwing = 7;

  Asset<Material> HighLightingMaterial;
  std::vector<Ref<MeshRenderer>> Meshs;
  std::vector<Asset<Material>> _defaults;
  Ref<Animator> _animator;
  float dt = 0;
  // The part lit now; -1 for none.
  int highlighted = -1;

  void ShowAction(std::string_view name);
  void SetDefault();
  void SetHighLinghting(int index);
  // The rim power at glow clock `clock`.
  static float RimPower(float clock);

 private:
  void OnCreate() override;
  void OnFrame() override;
};

// The hangar's first tab: every weapon in a strip, the selected one's power, attributes and drawings, the two
// weapon slots, and the buttons that take a weapon from locked to owned and upgrade it. Sniper rifles show as
// a turning model and are upgraded part by part in a layer of their own.
class WeaponPanel : public Component {
 public:
  static void Reflect(Schema<WeaponPanel>& schema);

  static constexpr float kCellSpacing = 190;
  static constexpr float kSlideSeconds = 0.5f, kSelectSeconds = 0.2f;
  static constexpr float kInfoFrom = 320, kStripFrom = 140, kPartsDrop = 200;
  static constexpr float kCostNextToUpgrade = 80;
  static constexpr float kLockedAlpha = 0.32f;
  static constexpr Color kFlashColor{1, 0.92156863f, 0.015686275f, 1};
  static constexpr float kFlashSeconds = 0.8f;
  static constexpr Vec3 kModelEuler{0, 235, 0};
  static constexpr float kModelScale = 650;

  std::vector<Ref<Object>> panels;
  Ref<Object> functionTag;
  Ref<Object> InfoLayer, WeaponLayer, PartsLayer, SelectPositionPart, RightAnchor, DownAnchor,
      WeaponModelRoot;
  Ref<Image> WeaponIcon, WeaponIcon1;
  Ref<Text> WeaponPower;
  Ref<Object> DebrisInfo;
  Ref<Slider> DebrisSlider;
  Ref<Text> DebrisCounts, DebrisNameTxt, WeaponName, WeaponLevel, WeaponTypeName;
  Ref<Button> BuyButton;
  Ref<Text> BuyButtonName;
  Ref<Image> BuyTypeIcon;
  Ref<Text> BuyPrice;
  Ref<Button> EquipButton;
  Ref<Text> EquipButtonName;
  Ref<Object> EquipButtonCost;
  Ref<Text> EquipButtonCostValue;
  Ref<Object> EquipADImageGo;
  Ref<Button> UpgradeButton;
  Ref<Text> UpgradeButtonName;
  Ref<Object> UpgradeButtonCost;
  Ref<Text> UpgradePrice;
  Ref<Object> UpADImageGo;
  Ref<Object> TimeRoot;
  Ref<Text> TimeValue;
  Ref<Object> CostRoot;
  Ref<Image> CostIcon;
  Ref<Text> CostValue;
  std::vector<Ref<WeaponAttributeChild>> WeaponAttributes;
  Ref<Text> PosChooseEquipTxt;
  Ref<Button> WeaponButton1, WeaponButton2;
  Ref<Image> WeaponButtonIcon1, WeaponButtonIcon2;
  Ref<Text> WeaponButtonPower1, WeaponButtonPower2, WeaponEquipTag1, WeaponEquipTag2;
  Ref<Object> WeaponSelect1, WeaponSelect2;
  Ref<Image> ClickEffect;
  Ref<Object> WeaponRoot, SelectImage, RightMark, LeftMark, Buttons;
  std::vector<Ref<WeaponPartButton>> PartButtons;
  std::vector<Ref<WeaponInfoChild>> WeaponChildren;
  std::vector<Ref<WeaponModelEffect>> WeaponModels;
  Ref<WeaponModelEffect> CurrentModel;
  // The template of every cell.
  std::string cellTemplate = "UI/WeaponInfoChild";

  float RootWidth = 0;
  int WeaponIndex = 0;
  int WeaponPartIndex = 0;
  bool IsAction = false;
  HangarJobs::JobClock CountDown;
  int count = 0;
  Ref<UITeachPage> curTeachPage;
  int chooseIndex = 0;
  bool isPart = false;

  DataCenter::WeaponData* Selected() const;
  // The part the buttons work on: the selected one in the parts layer, else the weapon's bullets.
  DataCenter::WeaponPartData* SelectedPart() const;

  void SelectWeapon(int index);
  void OnclickBuy();
  void ClickOnEquip();
  void ClickOnUpgrade();
  void SelectEquipPosition(int index);
  void SelectWeaponPart(int index);
  void OnLayerMove();
  void close();
  void OnBack();

  void Refresh();
  void RefreshChildren();
  void RefreshInfo();
  void RefreshButtonState(DataCenter::WeaponData* weapon, DataCenter::WeaponPartData* part);

  // The key under which a part's upgrade start is stamped: its id in at least three digits, then its name.
  static std::string UpgradeStamp(const DataCenter::WeaponPartData& part);
  // Seconds left of a part's running upgrade, and of a weapon's production.
  static float UpgradeSecondsLeft(const DataCenter::WeaponPartData& part);
  static float ProduceSecondsLeft(const DataCenter::WeaponData& weapon);
  // The promotion panel offered for a weapon that the player cannot afford; -1 for none.
  static int PromotionPanel(int weaponId);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void CheckPosAndIndex();
  void CheckNewUnlock();
  void InitPartButtons();
  void RefrshPartButtons();
  void RefreshSlots();
  void RefreshAttributes(DataCenter::WeaponData* weapon, DataCenter::WeaponPartData* part);
  void DisplayWeaponModel(const std::string& name);
  void CostByType(DataCenter::CommonDataType currency, DataCenter::WeaponData* weapon);
  void ShowClickEffect(const Object& at);
  void CloseEffect();
  void SlideIn();
  void OnSlideInEnd();
  void EnterParts();
  void EquipSelected();
  void Produce(DataCenter::WeaponData& weapon);
  void SpeedUpProduction(DataCenter::WeaponData& weapon);
  void StartUpgrade(DataCenter::WeaponPartData& part);
  void SpeedUpUpgrade(DataCenter::WeaponPartData& part);
  // What the end of a count-down does: it finishes its job, if that still runs, with a flourish; the end of
  // an upgrade also moves the upgrade guide on.
  bool EndProduction(int weaponId);
  bool EndUpgrade(int partId);
  void EndGuide();
  Routine HideModelNextFrame();
  bool IsSniper(const DataCenter::WeaponData* weapon) const;
  bool GuideAtUpgrade() const;

  Vec3 costHome_{0}, timeHome_{0};
};
