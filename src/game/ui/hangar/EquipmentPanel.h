#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/ui/hangar/HangarJobs.h"

namespace Engine {
class Button;
class Image;
class Text;
class TweenAnimation;
}  // namespace Engine
namespace DataCenter {
struct EquipmentData;
enum class CommonDataType;
}  // namespace DataCenter

// A piece of equipment in the strip: its picture and stars, its state, and marks for new, worn and locked.
class EquipmentChild : public Component {
 public:
  static void Reflect(Schema<EquipmentChild>& schema);

  Ref<Text> Name, EquipTagTxt, StateInfo;
  Ref<Object> SelectImage;
  Ref<Image> Icon;
  Ref<Object> NewTag, EquipTag, LockImage;
  std::vector<Ref<Object>> Stars;

  void init(DataCenter::EquipmentData* piece, bool selected);
  void SetQuality(int quality);
};

// The hangar's second tab: caps, coats and shoes, what each adds and the set it belongs to, made for gold on
// a timer, upgraded to level 5, and worn in the three slots that also filter the strip.
class EquipmentPanel : public Component {
 public:
  static void Reflect(Schema<EquipmentPanel>& schema);

  static constexpr float kSlideSeconds = 0.5f, kSelectSeconds = 0.3f;
  static constexpr Vec3 kInfoFrom{800, 40, 0}, kStripFrom{0, -450, 0};
  static constexpr float kLockedAlpha = 0.32f;
  static constexpr int kSetSize = 3;

  Ref<Object> InfoLayer, EquipmentLayer;
  Ref<Image> EquipmentIcon, EquipmentIcon1;
  Ref<Text> EquipmentPower, EquipmentName, EquipmentPart, BasicAttributeTitle, BasicAttributeValue,
      SetAttributeTitle, SetAttributeValue, SetTitle, SetCapName, SetCoatName, SetShoesName;
  Ref<Object> TimeRoot;
  Ref<Text> TimeValue;
  Ref<Object> CostRoot;
  Ref<Text> CostValue, ShuoMingTxt;
  Ref<Button> EquipButton;
  Ref<Text> EquipButtonName;
  Ref<Object> EquipButtonCost;
  Ref<Text> EquipButtonCostValue;
  Ref<Button> UpgradeButton;
  Ref<Text> UpgradeButtonName;
  Ref<Object> UpgradeButtonCost;
  Ref<Text> UpgradeButtonCostValue;
  Ref<Object> curEffect;
  Ref<TweenAnimation> effectAni;
  Ref<Object> EquipmentRoot, SelectImage, LeftMark, RightMark, CenterTimeAndCost;
  Ref<Image> PlayerHeadIcon, PlayerBagIcon, PlayerHandsIcon;
  Ref<Text> PlayerHeadPart, PlayerBagPart, PlayerHandsPart;
  Ref<Object> RightAnchor, DownAnchor, Buttons;
  Ref<Text> ShowAllTxt;
  int count = 0;
  Ref<Button> Buybtn;
  Ref<Text> BuyBtnName;
  Ref<Image> CostTypeImg;
  Ref<Text> CostNumTxt;
  std::vector<Ref<EquipmentChild>> EquipmentChildren;
  std::string cellTemplate = "UI/EquipmentChild";
  float RootWidth = 0;
  int SelectIndex = 0;
  bool IsAction = false;
  HangarJobs::JobClock CountDown;
  Vec3 pos01, pos02;
  std::string AddSprite = "UI/Pictures/Plus";
  std::vector<Ref<Object>> ChooseGo;
  Ref<Object> ChooseImage;
  int ChooseIndex = 1;

  DataCenter::EquipmentData* Selected() const;

  void SelectEquipment(int index);
  void ClickOnPlayerEquipment(int part);
  void OnclickBuy();
  void ClickOnEquipButton();
  void ClickOnUpgradeButton();
  void OnLayerMove();

  void RefreshChildren();
  void RefreshInfo();
  void RefreshPlayerEquipment();

  // Seconds left of the piece's running job, production or upgrade.
  static float SecondsLeft(const DataCenter::EquipmentData& piece);
  // What a set adds, as it reads after its kind: "+10%".
  static std::string SetBonus(float value);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void RefreshSetsInfo(Text* text, const DataCenter::EquipmentData* piece);
  void SetButtonState(DataCenter::EquipmentData* piece);
  void CostByType(DataCenter::CommonDataType currency, DataCenter::EquipmentData* piece);
  bool CheckGold(DataCenter::EquipmentData& piece);
  void SpeedUp(DataCenter::EquipmentData& piece);
  void SetEffectOnclick(Object* target);
  void CloseEffect();
};
