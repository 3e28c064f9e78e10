#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
class TweenAnimation;
}  // namespace Engine
namespace DataCenter {
struct TalentData;
}  // namespace DataCenter
class UITeachPage;

// One talent of the tree: its picture, name and level, grey before its first point and gold when full.
class TalentChild : public Component {
 public:
  static void Reflect(Schema<TalentChild>& schema);

  static constexpr Color kUnbought{0.5f, 0.5f, 0.5f, 1};
  static constexpr Color kFull{0.99215686f, 0.6901961f, 0.09411765f, 1};

  Ref<Object> SelectImage;
  Ref<Image> Icon;
  Ref<Text> Name, Level;
  Ref<Object> LockImage;

  void Refresh(const DataCenter::TalentData* talent, bool select);
};

// One tier of the tree: its name, its points or what it needs, and its talents.
class TalentLayer : public Component {
 public:
  static void Reflect(Schema<TalentLayer>& schema);

  Ref<Text> LayerName, LayerInfo;
  std::vector<Ref<TalentChild>> Skills;
};

// The hangar's third tab: the talent tree in five tiers, points bought one at a time with DNA, and a reset
// that gives most of the DNA back.
class TalentPanel : public Component {
 public:
  static void Reflect(Schema<TalentPanel>& schema);

  static constexpr float kSlideSeconds = 0.5f;
  static constexpr Vec3 kTreeFrom{450, -20, 0}, kInfoFrom{-400, -40, 0};
  static constexpr int kResetPrice = 100;
  // The talent guide is due while this is 1.
  static constexpr int kGuidePending = 1;

  Ref<Object> InfoRoot, TanlentPart;
  Ref<Text> TalentName, TalentDescribe, TalentLevel;
  Ref<Image> TanletIcon;
  Ref<Text> AttributeName, AttributeValue;
  Ref<Slider> AttributeSlider;
  Ref<Text> ResetButtonName;
  Ref<Object> UpgradeCostObject;
  Ref<Text> UpgrageCostValue;
  Ref<Button> UpgradeButton;
  Ref<Text> UpgradeName;
  std::vector<Ref<TalentLayer>> Layers;
  std::vector<std::string> LayerName{"LAYER_01", "LAYER_02", "LAYER_03", "LAYER_04", "LAYER_05"};
  int TalentTreeID = 1;
  DataCenter::TalentData* CurrentTalent = nullptr;
  Ref<UITeachPage> curTeachPage;
  Ref<Object> LeftAnchor, RightAnchor, curEffect;
  Ref<TweenAnimation> effectAni;

  void SelectTalent(int tier, int index);
  void ClickOnUpgrade();
  void ClickOnReset();
  void SuccessReset();

  void RefreshButtons();
  void RefreshInfo();

  // "+2.5%" for a bonus of 250 hundredths of a per cent.
  static std::string Bonus(int value);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void CloseEffect();
  void OnSlideEnd();
};
