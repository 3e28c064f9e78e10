#pragma once

#include <array>
#include <vector>

#include "game/foundation/GamePage.h"
#include "game/ui/frontend/UITeachPage.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
class TweenAnimation;
}  // namespace Engine
namespace DataCenter {
struct StoreData;
}

// A side button of the main page: its picture, its label and its red dot.
class CommonGiftButton : public Component {
 public:
  static void Reflect(Schema<CommonGiftButton>& schema);

  Ref<Image> Icon;
  Ref<Text> Name;
  Ref<Object> Tip;

  void Set(bool shown, std::string_view key, std::optional<bool> dot = std::nullopt);
};

// The hub of the front end, over the safe house: a button over each of the four survivors, the hangar, the
// map and the boxes, the side buttons for rewards and offers with their red dots, and what the last level
// left behind. Each showing picks the guide step to start and the news to push.
class MainPage : public GamePage {
 public:
  static void Reflect(Schema<MainPage>& schema);

  static MainPage* instance();

  static constexpr int kStations = 4;
  // The entry of `mainmenuBtn` kept while a character is being chosen.
  static constexpr int kCharacterSelectEntry = 10;
  static constexpr int kMostPushGifts = 4;
  static constexpr float kFadeSeconds = 0.4f;
  static constexpr int kAdvertDiamonds = 10;

  Ref<Object> WordBtnTran, EquipBtnTran;
  std::vector<Ref<Object>> mainmenuBtn;
  bool CharacterSelection = false;
  Ref<Object> OpenBoxGo;
  Ref<Text> equipTxt, worldTxt, openBoxTxt, propNpcTxt, weaponNpcTxt;
  // By station: 0 tech, 1 medic, 2 weapon, 3 prop.
  std::vector<Ref<Object>> NpcBtn, NpcTrans, GuideTrans;
  Ref<CanvasGroup> canvasGroup;
  float speed = 0.5f;
  Ref<Object> PushBtn;
  Ref<Text> OpenBoxBtnTxt;
  Ref<Object> DebrisGo;
  Ref<Text> NumDebris;
  Ref<Slider> DebrisSlider;
  Ref<Image> DebrisItemIcon;
  Ref<TweenAnimation> DebrisTween;
  bool isTeaching = false;
  Ref<UITeachPage> curTeachPage;
  Ref<CommonGiftButton> AchievementButton, DailyMissionButton, LogonAwardButton, DailyLimitButton,
      LevelAwardButton, LotteryButton;
  Ref<Object> AdButton;
  Ref<Text> AdButtonName;
  Ref<Object> GreatDealsButton;
  Ref<Text> GreatDealsName;
  Ref<Object> GiftMp5Button;
  Ref<Text> GiftMp5Name;
  Ref<Object> HallowmasGiftButton;
  Ref<Text> HallowmasGiftName;
  Ref<Object> ChristmasGiftButton;
  Ref<Text> ChristmasGiftName;
  Ref<Object> MemberButton;
  Ref<Text> MemberName;
  int PushGiftCounts = 0;
  std::vector<int> PushCheckpoints{5, 8, 12, 14, 21, 24, 33, 38};
  DataCenter::StoreData* pushData = nullptr;
  TeachUIType curType = TeachUIType::None;

  void Close() override;
  void OnBack() override;
  void Refresh() override;

  void RefleshPage();
  void ShowItemPopup(std::string name, const Object& initPos);
  void InitBtnPos(const Object* trans, const Object* transBtn, int id);
  void CheckNpcAndTeach();
  void ShowGuide(const std::vector<int>& num);
  void ShowAllNpc();

  void OnclickMapWorld();
  void OnclickEquip();
  void OnclickWeapon();
  void OnclickEngineer();
  void OnclickMedic();
  void OnclickBox();
  void OnclickTalent();
  void ShowRole01();
  void ShowRole02();
  void ShowRole03();
  void onclickCharacterSelect();
  void goBackCharacterSelection();
  void OnclickTeach();
  void OnclickPushGift();
  void ClickOnPushGift(int id);
  void ClickOnGreatDeals();
  void ClickOnAchievement();
  void ClickOnLogonAward();
  void ClickOnDailyLimit();
  void ClickOnDailyMission();
  void ClickOnLevelAward();
  void ClickOnLottery();
  void ClickOnHallowmasGift();
  void ClickOnChristmasGift();
  void ClickOnSubscription();
  void OnclickPause();
  void OnclickMore();
  void OnclickMoreSuccess();
  void OnclickAddExp();
  void testScene();

  void CheckTeach();
  void ShowDebris();
  void AllPush();
  void ShowLevelCompletePush();
  void PushGift();
  // Shows store entry `id` and keeps it on the push button for the push clock's half hour.
  void OfferPushGift(int id);

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

  // What a station's button does, before and after its camera move.
  struct StationOpen {
    int station;
    bool lockBack;
    bool rotate;
    PageName page;
    std::function<void(GamePage&)> option;
    std::function<void()> done;
  };
  void OpenStation(const StationOpen& open);
  void ShowUpReward();
  void ShowCharacters(std::initializer_list<int> shown, std::initializer_list<int> hidden, bool hangar);
  void StartHangarGuide(TeachUIType step);
  void OpenHangar(int tab);

  bool firstShowingDone_ = false;
};
