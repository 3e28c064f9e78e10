#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/Prelude.h"
#include "game/foundation/GamePage.h"

namespace Engine {
class Text;
class Image;
class Button;
class CanvasGroup;
class AudioClip;
class TweenAnimation;
}  // namespace Engine
namespace DataCenter {
struct DebrisData;
struct CheckpointData;
}  // namespace DataCenter

namespace Kestrune {

// The popup over a lost level: revive for a revive coin or by advert, restart a sniper level, or end.
class FailedNoticePage : public GamePage {
 public:
  static void Reflect(Schema<FailedNoticePage>& schema);

  Ref<Text> TitleNameTxt, EndTxt, RebirthTxt, RebirthNumTxt, AllAmoutTxt, AllAmoutNumTxt, AdReviveName;
  Ref<Object> AdReviveButton, ReviveCoinCount, ReviveCostIcon;
  // Revive coins per revive.
  int cost = 1;

  void Refresh() override;
  void OnBack() override;
  void OnclickReBirth();
  void ClickOnAdvertisementRevive();
  void OnclickEnd();
  void UseReBirth();

 private:
  void Revive();
  // The revive label leaves room on its right for the price; with no price it sits in the button's middle.
  void MakeRoomForPrice(bool room);

  std::optional<std::pair<Vec2, Vec2>> labelBesidePrice;
};

// The win or lose banner at the end of a level; a tap lets it go to the result, or from the first tutorial
// level straight into the second.
class GameOverPage : public GamePage {
 public:
  static void Reflect(Schema<GameOverPage>& schema);

  static constexpr float kLetGoSeconds = 0.2f;

  Ref<Text> TitleTxt, TitleLoseTxt;
  Ref<TweenAnimation> BgAni, iconAni, beijingAni, donghuaBeijing;
  Ref<TweenAnimation> BgLoseAni, iconLoseAni, beijingLoseAni, donghuaLoseBeijing;
  Ref<Object> GameWin, GameLose;
  // 0 win, 1 lose.
  std::vector<Asset<AudioClip>> PageAudio;

  void OnBack() override {}
  void CloseOver();

 private:
  void OnActivate() override;
  Routine LetGo();
  bool letting = false;
};

// The result: kills, head-shot rate, gold and DNA, and on a win the level's rewards, credited once per
// showing.
class CommonFinishPage : public GamePage {
 public:
  static void Reflect(Schema<CommonFinishPage>& schema);

  static constexpr int kExperience = 10, kMemberShare = 5, kReplayShare = 10, kFinishAdvert = 16;

  Ref<CanvasGroup> Content;
  Ref<Text> TitleName, MemberExtraGold, MemberExtraDna, returnNameTxt, doubleNameTxt, SubscriptionName;
  // The title's colour after a win and after a loss.
  Color titleWon{1, 1, 1, 1}, titleLost{1, 1, 1, 1};
  // Kills, head-shot rate, gold, DNA.
  std::vector<Ref<Text>> rewardNameTxt, rewardNumTxt;
  Ref<Object> DoubleButton, SubscriptionButton;
  std::vector<Ref<Object>> DebrisObjects;
  std::vector<Ref<Text>> DebrisNumber;
  std::vector<Ref<Image>> DebrisIcon;

  int goldNum = 0, dnaNum = 0, DebrisNum = 0;
  std::vector<DataCenter::DebrisData*> listDebris;

  // The level's award of `type` (gold 1 or DNA 3) by the award rule.
  static int GetRewardCount(int type);
  // The same for any level, as the chapter map shows it before the level is chosen.
  static int GetRewardCount(const DataCenter::CheckpointData* level, int type);

  void OnBack() override;
  void OnclickDouble();
  void OnclickReturn();
  void ClickOnSubscription();

 private:
  void OnActivate() override;
  void ShowResult();
  void ShowDebris();
  void FitDebrisRow(bool pieces);
  void DoubuleSucesss();
  void Leave();
  // The card's height with its row of pieces; the row it gives up when none was found.
  static constexpr float kDebrisRow = 120;
  float panelHeight = 0;
};

}  // namespace Kestrune
