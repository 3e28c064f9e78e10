#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

class LevelItem;

// One chapter of the map: its main-line level buttons and the places where the special-level buttons stand.
class MapChapter : public Component {
 public:
  static void Reflect(Schema<MapChapter>& schema);

  DataCenter::ChapterEnum Chapter = DataCenter::ChapterEnum::CHAPTERNAME_01;
  Ref<Object> BossPoint, GoldPoint, RandomPoint, WeaponPoint, SniperPoint;
  std::vector<Ref<LevelItem>> MainLine;

  // Shows the levels up to the one after the current level (all of them in an earlier chapter, none in a
  // later one) and refreshes those shown.
  void Refresh();
};

// One main-line level button.
class LevelItem : public Component {
 public:
  static void Reflect(Schema<LevelItem>& schema);

  static constexpr int kLocked = 0, kPassed = 1, kCurrent = 4;
  static constexpr float kChooseSeconds = 0.2f;

  // By state: 0 locked, 1 passed, 4 current.
  std::vector<Ref<Object>> ImageState;
  // 0 the locked look's button, 1 the passed look's.
  std::vector<Ref<Button>> ButtonState;
  Ref<Object> curChoose;
  DataCenter::CheckpointData* checkData = nullptr;
  Ref<Text> LevelNumTxt;
  DataCenter::ChapterEnum currentTag = DataCenter::ChapterEnum::CHAPTERNAME_01;
  int currentIndex = 1;

  void RefreshPage();
  void ShowChoose();
  void HideChoose();
  void SetLevelImage(int current);
  void InitData();
  void OnclickSelect();
};

// One special-level button: boss, gold, random mission, sniper or weapon trial, with the count-down until a
// daily level is open again.
class CheckpointButtonInfo : public Component {
 public:
  static void Reflect(Schema<CheckpointButtonInfo>& schema);

  static constexpr int kGoldPause = 3600;
  static constexpr float kPopSeconds = 0.2f;

  // "Gold", "Boss", "Random", "Weapon" or "Sniper".
  std::string Type;
  Ref<Button> CurrentButton;
  Ref<Image> Background;
  Ref<Object> SelectParticle;
  Ref<Text> Name, Timer;
  // Seconds left on the count-down.
  float dt = 0;

  void Init();
  // The gold levels' rule, shared with the gold popup: seconds until one may be played, 0 when one may now.
  static int GoldLevelWait();
  static int WeaponLevelWait();

 private:
  void OnEnable() override;
  void OnFrame() override;
  void Block(int seconds);
};
