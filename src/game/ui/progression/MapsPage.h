#pragma once

#include <string>
#include <vector>

#include "engine/ui/Events.h"
#include "game/foundation/GamePage.h"
#include "game/foundation/LevelEntry.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace Engine
namespace DataCenter {
struct CheckpointData;
struct PlayerData;
struct WeaponData;
}  // namespace DataCenter
class CheckpointButtonInfo;
class MapChapter;
class ScrollLogic;

// The chapter map: one chapter at a time with its level buttons and the special levels open to the player,
// the chosen level's panel with its reward, its requirement and the loadout, and the start button that runs
// the checks and loads the level. It pages from chapter to chapter by a swipe or the arrows.
class MapsPage : public GamePage, public PressHandler {
 public:
  static void Reflect(Schema<MapsPage>& schema);

  // A swipe longer than this share of the screen's width turns the page.
  static constexpr float kSwipeShare = 0.125f;
  static constexpr float kSlideOffset = 200, kSlideSeconds = 0.4f, kFadeSeconds = 0.5f,
                         kMapFadeSeconds = 0.2f;
  static constexpr float kInfoSlide = 250, kInfoSeconds = 0.2f;
  // Under this share of the requirement the fire-power warning turns from warning to danger.
  static constexpr float kDangerShare = 0.7f;
  static constexpr int kSniperRifle = 2101;

  // The live map, for its buttons and the popups that start levels from it.
  static MapsPage* instance;

  int MaxChapter = 3;
  // The chapter shown, from 0.
  int PageIndex = 0;
  Ref<Object> InfoPart, InfoPartPostion;
  Ref<Object> DownloadPart;
  Ref<Text> DownTitle;
  Ref<Slider> DownloadSlider;
  Ref<Object> ConfirmDownloadButton, CancelDownloadButton;
  Ref<Text> ConfirmDownloadText, DownProgress;
  Ref<Object> SelectEffect;
  Ref<Text> titleNameTxt, modelNameTxt, modelTypeTxt, descTxt, coinsNumTxt, StartButtonName, RecommendText;
  Ref<CheckpointButtonInfo> GoldCheckpoint, BossCheckpoint, WeaponCheckpoint, RandomCheckpoint,
      SniperCheckpoint;
  std::vector<Ref<MapChapter>> MapChapters;
  std::vector<Ref<Image>> Maps;
  std::vector<Ref<Button>> ChapterTags;
  // The paged strip of chapter titles over the map; it turns with the map and the map with it.
  Ref<ScrollLogic> ChapterScroll;
  Ref<Object> MainFight;
  Ref<Text> MainFightTxt, SecondFightTxt;
  Ref<Object> MainWarning, SecondFight, SecondWarning;
  // 0 the warning colour, 1 the danger colour.
  std::vector<Color> WarnAndDangerColor;
  Ref<Image> BgMainColorImg, BgSecondColorImg, MainTipColorImg, SecTipColorImg;
  // 0 the first weapon, 1 the second, 2 and 3 the props.
  std::vector<Ref<Image>> PlayerImgs;
  std::vector<Ref<Text>> PlayerDes, PlayerNum;
  Ref<Object> StartBtn;
  float MapWidth = 1280;
  Vec3 TouchPosition{0};
  DataCenter::CheckpointData* RandomData = nullptr;
  DataCenter::CheckpointData* SelectData = nullptr;
  Ref<Object> LevelPassGiftButton;
  Ref<Text> LevelPassGiftName;
  Ref<Object> LevelPassGiftTag;
  Ref<Object> PassButton;
  Ref<Object> SnipeTeachPart;
  Ref<Text> SnipeTeachDescribe;
  Ref<Object> RemindWeaponPart;
  Ref<Image> RemindWeaponIcon;
  Ref<Text> RemindTip, RemindWeaponName, RemindWeaponFighting, RemindButtonName;
  // Set when the page closes to start a level.
  bool isScence = false;
  std::vector<std::string> AssetPaths;
  // The package being fetched; -1 or the number of packages when there is nothing to fetch.
  int AssetIndex = -1;

  void Refresh() override;

  void RefreshPage();
  void RefreshInfoPart();
  void RefreshChapterTag();
  void RefreshSpecialCheckpoints();
  void HideSpecialCheckpoints();
  void InitMaps();
  // 1 the previous chapter, -1 the next.
  void ChangeChapter(int dir);
  void CheckFight(const DataCenter::PlayerData& player);
  bool isEquipeSniperRifle() const;
  void initRemindWapon();
  void CheckTeachLevel();

  void RefreshDownloadPart();
  void DownLoad();
  void ClickOnDownload();
  void ClickOnCancelDownload();

  void OnclickStart();
  void OnclickLeft();
  void OnclickRight();
  void OnclickWeapon(int num);
  void OnclickNoEnough(int num);
  void OnclickProp(int num);
  void OnclickBoxes();
  void ClickOnPassGift();
  void OnclickRandomLevel();
  void ClickOnWeaponLevel();
  void OnclickBossLevel();
  void OnclickGoldLevel();
  void ClickOnSniperLevel();
  void ClickOnSnipeTeach();
  void ChangeRemindWeapon();
  void OnclickPass();
  void OnclickEquip();
  void OnclickGOLD();
  void OnclickResetMap(int i);

  // Every road into a level ends here: the level is chosen, the map closes for it, the top bar goes and the
  // level's scene loads. `from` names the page that started it, for the page log.
  // False, with a word to the player, for a level whose scene the content lacks.
  static bool HasItsScene(const DataCenter::CheckpointData& level);
  // Pays `price` for the start, which a level that cannot run gives back.
  static void EnterLevel(DataCenter::CheckpointData& level, std::string_view from,
                         LevelEntry::Price price = {});

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnActivate() override;
  void ShowWeaponRow(int row, const DataCenter::WeaponData* weapon, int power);
  void ShowPropRow(int row, int propId);
  void OnInfoShown();
  void ShowSnipeTeach();
  void EndSnipeTeach();
  void Slide(int dir);
  std::string DownloadCount() const;
  DataCenter::WeaponData* remindWeapon_ = nullptr;
};
