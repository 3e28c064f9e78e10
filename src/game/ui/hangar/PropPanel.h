/*
 * Declares one cell of the prop strip and the panel that owns the strip, the info area and the two
 * slot buttons. The panel holds its cells in PropChildren and its choice in SelectIndex, while a
 * cell is handed its data and its selected state through init. Clicks come in through the public
 * methods, and the per-frame and enable hooks are private overrides of Component.
 */
#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/ui/hangar/HangarJobs.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
class TweenAnimation;
}  // namespace Engine
namespace DataCenter {
// Used only through pointers and references here, so code that reads a prop's fields has to
// include the full definition.
struct PropData;
}  // namespace DataCenter

// A prop of the strip: its picture and stock, its name or drawings while locked, and marks for new and worn.
class PropInfoChild : public Component {
 public:
  static void Reflect(Schema<PropInfoChild>& schema);

  Ref<Object> SelectImage;
  Ref<Image> Background, Icon;
  Ref<Object> NewTag, EquipTag;
  Ref<Text> EquipIndex;
  Ref<Object> LockImage;
  Ref<Text> Name, Count, Debris;

  // The cell has no field for its data or its place in the strip, so the caller decides both what
  // it shows and whether it is marked.
  void init(DataCenter::PropData* data, bool selected);
};

// The hangar's fourth tab: the props a level can carry, made in batches for gold on a timer and put into the
// two prop slots.
class PropPanel : public Component {
 public:
  static void Reflect(Schema<PropPanel>& schema);

  static constexpr float kSlideSeconds = 0.5f, kSelectSeconds = 0.3f;
  // RolePanel declares the same two vectors and the same half-second slide, so a change here alone
  // makes the two panels differ.
  static constexpr Vec3 kInfoFrom{850, 60, 0}, kStripFrom{0, -500, 0};
  static constexpr float kEmptyAlpha = 0.32f;

  Ref<Object> InfoLayer, PropLayer;
  Ref<Image> PropIcon, PropIcon1;
  std::vector<Ref<Object>> ChooseImgs;
  Ref<Text> PropCount, PropName, PropDescribe, EffectName, EffectValue;
  Ref<Object> TimeRoot;
  Ref<Text> TimeValue;
  Ref<Object> CostRoot;
  Ref<Text> CostValue;
  Ref<Button> EquipButton;
  Ref<Text> EquipButtonName;
  Ref<Button> FabricateButton;
  Ref<Text> FabricateButtonName;
  Ref<Object> FabricateButtonCost;
  Ref<Text> FabricateButtonCostValue;
  Ref<Object> ProduceADImageGo;
  Ref<Object> SelectPositionPart;
  Ref<Button> PropButton1, PropButton2;
  Ref<Image> PropButtonIcon1, PropButtonIcon2;
  Ref<Text> PropButtonNumber1, PropButtonNumber2;
  Ref<Object> PropRoot, SelectImage, LeftMark, RightMark, RightAnchor, DownAnchor, Buttons;
  int count = 0;
  Ref<Object> curEffect;
  Ref<TweenAnimation> effectAni;
  Ref<Text> PosChooseEquipTxt;
  Ref<Object> DebrisSliderRoot;
  Ref<Slider> DebrisSlider;
  Ref<Text> DebrisTxt, DebrisNameTxt;
  std::vector<Ref<PropInfoChild>> PropChildren;
  std::string cellTemplate = "UI/PropInfoChild";
  int SelectIndex = 0;
  bool IsAction = false;
  // Held by value, which is why HangarJobs.h is included rather than forward declared.
  HangarJobs::JobClock CountDown;
  float RootWidth = 0;
  int chooseIndex = 0;

  // The const covers the panel only: the prop handed back can still be changed.
  DataCenter::PropData* Selected() const;

  void SelectProp(int index);
  void ClickOnEquipButton();
  void ClickOnFabricateButton();
  void SelectEquipPosition(int pos);
  void OnLayerMove();
  void OnclickBootom() {}

  void RefreshChidren();
  void RefreshInfo();

  // Works from the prop alone and needs no panel, and the reference means there must be a prop to
  // ask about.
  static float SecondsLeft(const DataCenter::PropData& prop);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void CheckPosAndIndex();
  void RefreshSelectChlid();
  void ChooseImage();
  void SetButtonState(DataCenter::PropData* prop);
  void ShowSelectPositionPart(bool show);
  void SetEffectOnclick(Object* target);
  void CloseEffect();
};
