#pragma once

#include <vector>

#include "game/foundation/GamePage.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine
namespace DataCenter {
struct CheckpointData;
struct WeaponData;
}  // namespace DataCenter

// The boss of the chapter on the map: what it pays and, after the first win of the day, its diamond price.
class BossLevelPopup : public GamePage {
 public:
  static void Reflect(Schema<BossLevelPopup>& schema);

  static constexpr int kEnergy = 2, kFirstPrice = 10;

  Ref<CanvasGroup> Content;
  Ref<Text> TitleText, DescribeText, FreeText, PriceText, RecommendText, CurrentFighting;
  Ref<Object> PriceObject;
  std::vector<Ref<Object>> BossModels;
  // For each chapter, which of the models to show.
  std::vector<int> BossIndex;
  std::vector<Ref<Object>> AwardObjects;
  std::vector<Ref<Image>> AwardImages;
  std::vector<Ref<Text>> AwardNames;
  DataCenter::CheckpointData* data = nullptr;
  int price = 0;

  // Diamonds for a chapter's boss after `wins` boss wins there today: free, then 10, doubling.
  static int Price(int wins);

  void Show() override;
  void Refresh() override;
  void ShowAwards();
  void ShowBossModel(int index);
  void OnclickClose();
  void OnclickChallenge();
};

// The gold level: two plays a day, the second an hour after the first.
class GoldLevelPopup : public GamePage {
 public:
  static void Reflect(Schema<GoldLevelPopup>& schema);

  Ref<CanvasGroup> canvasGroup;
  Ref<Text> TitleTxt, DescribeTxt, BtnNameTxt, Timer;
  Ref<Button> ChallengeButton;
  DataCenter::CheckpointData* data = nullptr;
  float dt = 0;

  void RefreshPage();
  void OnclickClose();
  void OnclickChallenge();

 private:
  void OnActivate() override;
  void OnFrame() override;
};

// The weapon trial: a level played with a weapon the player does not own yet.
class WeaponLevelPopup : public GamePage {
 public:
  static void Reflect(Schema<WeaponLevelPopup>& schema);

  Ref<CanvasGroup> Content;
  Ref<Text> TitleName, ConfirmName, Describe, WeaponName;
  Ref<Image> WeaponIcon;
  DataCenter::WeaponData* weapon = nullptr;
  DataCenter::CheckpointData* data = nullptr;

  void Show() override;
  void Refresh() override;
  void ClickOnClose();
  void ClickOnConfirm();
};

// The equipped weapons fall short of the chosen level: start anyway, or go and upgrade.
class PowerShortagePage : public GamePage {
 public:
  static void Reflect(Schema<PowerShortagePage>& schema);

  Ref<CanvasGroup> Content;
  Ref<Text> TitleName, Describe, RecommendText, MineText, StartName, JumpName;
  DataCenter::WeaponData* ReferWeapon = nullptr;

  void Show() override;
  void Refresh() override;
  void GetReferWeapon();
  void ClickOnClose();
  void ClickOnStart();
  void ClickOnJump();
};
