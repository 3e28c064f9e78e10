#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/foundation/GamePage.h"
#include "game/foundation/UILabelTick.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine
namespace DataCenter {
struct BoxData;
struct ItemData;
}  // namespace DataCenter
class BoxPage;
class UITeachPage;

// One dealt card: face down until tapped, then turned to show the reward it stands for.
class CardItem : public Component {
 public:
  static void Reflect(Schema<CardItem>& schema);

  static constexpr float kTurnSeconds = 0.25f;

  Ref<Object> Model, Card, CardInfo, NewTip, bgItem, PraticlAll;
  std::vector<Ref<Object>> Stars, PraticlQuality;
  Ref<Image> cardImg, NomalImg, RewardIcon;
  Ref<Text> NumTxt, QualityTxt, RewardNameTxt;
  // Frames by quality.
  std::vector<Color> cardColors;
  DataCenter::ItemData* data = nullptr;
  int BoxDataId = 0;
  int Count = 0;
  int Quality = 1;
  Ref<BoxPage> CurBox;

  void RefreshPage();
  void OnclickModel();
  void OpenCard();

 private:
  Routine Turn();
  bool turned_ = false;
};

// The treasure boxes: a wooden box for an advert three times in a cycle, a silver one for an advert within
// the day's allowance, a golden one for a golden box item or diamonds. Each opening grants four rewards at
// once and deals them as cards to turn.
class BoxPage : public GamePage {
 public:
  static void Reflect(Schema<BoxPage>& schema);

  static constexpr int kWooden = 0, kSilver = 1, kGolden = 2, kAdvertDiamonds = 10;
  static constexpr int kFreeBoxes = 3, kFreePause = 7200, kSpecialOpenings = 3;
  static constexpr int kCopperItem = 401, kSilverItem = 402, kGoldenItem = 403;

  // The live page, or none before it was first opened.
  static BoxPage* Instance();

  Ref<Object> BoxGo, CardGo, TitleGo02, ContinueGo;
  // The silver box; the guide points at it.
  Ref<Object> TDBoxTrans;
  Ref<Object> jiantou;
  Ref<Object> Layer;
  Ref<Text> NumRemindTxt, NumCountTxt;
  int num = 4;
  Ref<Button> FreeBtn;
  Ref<Object> VipGO;
  Ref<Object> CenterPoint;
  std::vector<Ref<Object>> BoxTreasure;
  std::vector<Ref<Object>> BoxParticle;
  Ref<Button> SilverBoxButton;
  Ref<Object> SilverBoxIcon, SilverBoxTimer;
  // Counts the free box's pause down by itself; the page only shows it while the pause runs.
  Ref<UILabelTick> FreeTime;
  // The time until the day's silver allowance comes back, shown while it is spent.
  Ref<UILabelTick> TimeSliver;
  Ref<Image> CurrentBg;
  Color CurrentColor{1, 1, 1, 1};
  Ref<Object> NoGo, HaveGo;
  int GoldCost = 100;
  std::vector<float> cardPosX{-390, -130, 130, 390};
  float cardPosy = 0.5f;
  std::vector<Ref<CardItem>> listCard;
  Ref<CanvasGroup> canvasGroup;
  // 0 free box, 1 silver box, 2 golden box.
  std::vector<Asset<AudioClip>> QualityAudio;
  int numBox = 0;
  Ref<UITeachPage> curTeachPage;
  Ref<Text> PlayVideoTxt, PushTitleTxt, PushTxt, ContinueTxt, ChooseTxt, CardTxt, RemindTxt, TDBtnTxt,
      GoldBtnTxt, HaveOpenTxt, DesTxt, NumTxt;
  std::vector<DataCenter::BoxData*> BoxItemList;

  void Close() override;
  void OnclickFreeBox();
  void OnclickTDBox();
  void OnclickGoldBox();
  void OnclickVip();
  void OnclickFreeDia();
  void OnclickContinue();
  void FinishAnimator(int kind);
  void InitCard();
  // A card was turned.
  void CardTurned();
  // Seconds of the free box's pause still to run; 0 when it is over.
  static int FreePauseLeft();
  // Counts and draws an opening of `kind` and grants it; the rows drawn.
  static std::vector<DataCenter::BoxData*> GrantOpening(int kind);

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;
  void AfterFade();
  void RefreshFreeButton();
  void OpenBoxAni(int kind);
  // An opening asked for while another runs, or after the page went: granted and listed instead.
  static void GrantAside(int kind);
  Routine Opening(int kind);
  // Closes the page, destroys it a frame later and runs `then`.
  void Leave(Action then);
  // From the start of an opening until Continue, so that a late advert cannot deal over it.
  bool opening_ = false;
  // While the diamond advert is out, so that fast taps ask for one advert and are paid once.
  bool diamondAdvert_ = false;
};
