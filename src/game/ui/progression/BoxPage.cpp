/*
 * Runs the choice of a box and its opening, down to the last turned card. A click, a watched
 * advert or a box already owned leads to OpenBoxAni, which has GrantOpening draw and hand over the
 * items before any animation starts. Opening, FinishAnimator and InitCard then follow on timers
 * and deal one CardItem per drawn row. Cards report to CardTurned, which counts num down and
 * brings up Continue. While opening_ is set, a further box goes through GrantAside to the award
 * popup. Leave takes the page down a frame later.
 */
#include "game/ui/progression/BoxPage.h"

#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UITick.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/BoxDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/publisher/Advertisement.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/frontend/UITeachPage.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/progression/RewardPictures.h"

REGISTER_COMPONENT(CardItem);
REGISTER_COMPONENT(BoxPage);

using namespace DataCenter;

namespace {

// Holds the page that Instance returns; OnCreate sets it and OnDestroy clears it.
struct BoxPageState {
  Ref<BoxPage> instance;
};

// Indexed by box kind and sent to the log as written. GrantOpening clamps the kind to 0..2 before
// looking here.
constexpr std::array<std::string_view, 3> kKindNames{"Wooden", "Sliver", "GOLD"};
// Values of the teaching overlay's type: OnActivate moves an overlay found at the first on to the
// second.
constexpr int kGuideStep = 13, kBoxStep = 14;

// Boxes in stock are kept as currencies, so an item id doubles as a CommonDataType.
int Owned(int item) { return ItemDataManager::GetCurrency(static_cast<CommonDataType>(item)); }

// A missing audio manager or a list too short for the index means silence, so callers pass fixed
// indexes unchecked.
void PlayClip(const std::vector<Asset<AudioClip>>& clips, size_t index) {
  if (GameAudioManager* audio = GameAudioManager::Instance(); audio && index < clips.size()) {
    audio->PlaySound(clips[index]);
  }
}

}  // namespace

void CardItem::Reflect(Schema<CardItem>& schema) {
  schema.Field("Model", &CardItem::Model)
      .Field("Card", &CardItem::Card)
      .Field("CardInfo", &CardItem::CardInfo)
      .Field("NewTip", &CardItem::NewTip)
      .Field("bgItem", &CardItem::bgItem)
      .Field("PraticlAll", &CardItem::PraticlAll)
      .Field("Stars", &CardItem::Stars)
      .Field("PraticlQuality", &CardItem::PraticlQuality)
      .Field("cardImg", &CardItem::cardImg)
      .Field("NomalImg", &CardItem::NomalImg)
      .Field("RewardIcon", &CardItem::RewardIcon)
      .Field("NumTxt", &CardItem::NumTxt)
      .Field("QualityTxt", &CardItem::QualityTxt)
      .Field("RewardNameTxt", &CardItem::RewardNameTxt)
      .Field("cardColors", &CardItem::cardColors)
      .Handler("OnclickModel", &CardItem::OnclickModel);
}

// Puts the card face down and fills in both sides. The four resets come before the data check, so
// a card without an item record still starts face down. InitCard must set data and Count before
// calling this.
void CardItem::RefreshPage() {
  SetActive(Model.Get(), true);
  SetActive(Card.Get(), false);
  SetActive(PraticlAll.Get(), false);
  SetActive(NewTip.Get(), false);
  if (!data) return;
  if (QualityTxt) QualityTxt->Owner().SetActive(data->ItemTag == ItemType::Debris);
  // Debris shows what it builds.
  int pictured = data->ID;
  // The picture falls back to the debris's own id when it has no debris record.
  if (data->ItemTag == ItemType::Debris) {
    if (const DebrisData* debris = DebrisDataManager::GetDebrisData(data->ID)) pictured = debris->ItemID;
  }
  if (cardImg) cardImg->SetPicture(Asset<Texture>(RewardPicture(pictured)));
  if (RewardIcon) {
    RewardIcon->Owner().SetActive(data->ItemTag == ItemType::Debris);
    RewardIcon->SetPicture("UI/Hud/Blueprint");
  }
  SetActive(bgItem.Get(), data->ID > 8000);
  if (RewardNameTxt) RewardNameTxt->SetText(GlobalData::GetText(data->Name));
  if (NumTxt) NumTxt->SetText(fmt::format("X{}", Count));
  // Lets the face drift back and forth without end. Target and duration are drawn per card so that
  // the cards do not sway in step; a draw of 25 gives 2.5 seconds one way.
  if (CardInfo) {
    const float seconds = static_cast<float>(Random().Range(20, 40)) / 10;
    Tween::Move(*CardInfo,
                {static_cast<float>(Random().Range(-3, 6)), static_cast<float>(Random().Range(-10, 10)), 0},
                seconds, Space::Local)
        .SetUnscaled()
        .SetLoops(-1, LoopKind::Yoyo)
        .SetEase(Ease::InOutQuad);
  }
}

void CardItem::OnclickModel() {
  // turned_ is set at the first press and not taken back. A second press during the turn would
  // otherwise run OpenCard again and make the page count this card twice.
  if (turned_) return;
  turned_ = true;
  UiSound::Confirm();
  Run(Turn());
}

// First half of the flip: the back narrows to zero width, and the wait lasts as long as the tween,
// so the sides are swapped while nothing is visible. OpenCard then widens the front from zero.
// Without a Model the front opens at once.
Routine CardItem::Turn() {
  if (Model) {
    Tween::Scale(*Model, {0, 1.1f, 1}, kTurnSeconds).SetUnscaled();
    co_await Seconds(kTurnSeconds);
  }
  OpenCard();
}

void CardItem::OpenCard() {
  // Keeps the quality in 1..4 for the lookups below. Quality 3 takes cardColors[3], switches on
  // effect 2 alone and lights stars 0, 1 and 2.
  const int quality = std::clamp(Quality, 1, 4);
  if (NomalImg && quality < static_cast<int>(cardColors.size())) NomalImg->SetColor(cardColors[quality]);
  SetActive(PraticlAll.Get(), true);
  for (size_t i = 0; i < PraticlQuality.size(); ++i)
    SetActive(PraticlQuality[i].Get(), static_cast<int>(i) == quality - 1);
  for (size_t i = 0; i < Stars.size(); ++i) SetActive(Stars[i].Get(), static_cast<int>(i) < quality);
  SetActive(Model.Get(), false);
  if (Card) {
    Card->SetActive(true);
    Card->SetLocalScale({0, 1.1f, 1});
    Tween::Scale(*Card, 1, kTurnSeconds).SetUnscaled().SetEase(Ease::OutBack);
  }
  // Told last, when the front is already up, since the last card makes the page show Continue.
  if (CurBox) CurBox->CardTurned();
}

void BoxPage::Reflect(Schema<BoxPage>& schema) {
  schema.Base<GamePage>()
      .Field("BoxGo", &BoxPage::BoxGo)
      .Field("CardGo", &BoxPage::CardGo)
      .Field("TitleGo02", &BoxPage::TitleGo02)
      .Field("ContinueGo", &BoxPage::ContinueGo)
      .Field("TDBoxTrans", &BoxPage::TDBoxTrans)
      .Field("jiantou", &BoxPage::jiantou)
      .Field("Layer", &BoxPage::Layer)
      .Field("NumRemindTxt", &BoxPage::NumRemindTxt)
      .Field("NumCountTxt", &BoxPage::NumCountTxt)
      .Field("FreeBtn", &BoxPage::FreeBtn)
      .Field("VipGO", &BoxPage::VipGO)
      .Field("CenterPoint", &BoxPage::CenterPoint)
      .Field("BoxTreasure", &BoxPage::BoxTreasure)
      .Field("BoxParticle", &BoxPage::BoxParticle)
      .Field("SilverBoxButton", &BoxPage::SilverBoxButton)
      .Field("SilverBoxIcon", &BoxPage::SilverBoxIcon)
      .Field("SilverBoxTimer", &BoxPage::SilverBoxTimer)
      .Field("FreeTime", &BoxPage::FreeTime)
      .Field("TimeSliver", &BoxPage::TimeSliver)
      .Field("CurrentBg", &BoxPage::CurrentBg)
      .Field("CurrentColor", &BoxPage::CurrentColor)
      .Field("NoGo", &BoxPage::NoGo)
      .Field("HaveGo", &BoxPage::HaveGo)
      .Field("GoldCost", &BoxPage::GoldCost)
      .Field("canvasGroup", &BoxPage::canvasGroup)
      .Field("QualityAudio", &BoxPage::QualityAudio)
      .Field("PlayVideoTxt", &BoxPage::PlayVideoTxt)
      .Field("PushTitleTxt", &BoxPage::PushTitleTxt)
      .Field("PushTxt", &BoxPage::PushTxt)
      .Field("ContinueTxt", &BoxPage::ContinueTxt)
      .Field("ChooseTxt", &BoxPage::ChooseTxt)
      .Field("CardTxt", &BoxPage::CardTxt)
      .Field("RemindTxt", &BoxPage::RemindTxt)
      .Field("TDBtnTxt", &BoxPage::TDBtnTxt)
      .Field("GoldBtnTxt", &BoxPage::GoldBtnTxt)
      .Field("HaveOpenTxt", &BoxPage::HaveOpenTxt)
      .Field("DesTxt", &BoxPage::DesTxt)
      .Field("NumTxt", &BoxPage::NumTxt)
      .Handler("OnclickFreeBox", &BoxPage::OnclickFreeBox)
      .Handler("OnclickTDBox", &BoxPage::OnclickTDBox)
      .Handler("OnclickGoldBox", &BoxPage::OnclickGoldBox)
      .Handler("OnclickVip", &BoxPage::OnclickVip)
      .Handler("OnclickFreeDia", &BoxPage::OnclickFreeDia)
      .Handler("OnclickContinue", &BoxPage::OnclickContinue);
}

BoxPage* BoxPage::Instance() { return RunState<BoxPageState>().instance.Get(); }

void BoxPage::OnCreate() { RunState<BoxPageState>().instance = this; }

void BoxPage::OnDestroy() {
  // Only the registered page clears the entry; a newer page that has registered meanwhile must
  // stay.
  if (RunState<BoxPageState>().instance == this) RunState<BoxPageState>().instance = nullptr;
}

// Seconds until the next cycle of free boxes. Sixty seconds after the stamp this gives kFreePause
// - 60, and once the pause has run out it stays at 0.
int BoxPage::FreePauseLeft() {
  const int stamp = Prefs::GetInt(UITick::secFreeBox, 0);
  return std::max(0, stamp + kFreePause - UITick::getNowSec());
}

void BoxPage::OnActivate() {
  UiManager* ui = UiManager::Instance();
  if (ui) ui->SetTopEnable(false, false);
  // The page fades in with the top bar disabled. AfterFade runs on completion, gives the bar back
  // and may open an owned box, so neither happens on a half-visible page.
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    Tween::Fade(*canvasGroup, 1, 0.5f).SetUnscaled().OnComplete(*this, [this] { AfterFade(); });
  }
  // Owned golden boxes switch the golden offer from its diamond price to the number in stock;
  // OnclickGoldBox follows the same test when it charges.
  const int golden = Owned(kGoldenItem);
  SetActive(NoGo.Get(), golden <= 0);
  SetActive(HaveGo.Get(), golden > 0);
  if (HaveOpenTxt) HaveOpenTxt->Owner().SetActive(golden > 0);
  if (golden > 0) {
    if (DesTxt) DesTxt->SetText(GlobalData::GetText("HAVEGOT") + ":");
    if (HaveOpenTxt) HaveOpenTxt->SetText(GlobalData::GetText("OPEN"));
    if (NumTxt) NumTxt->SetText(std::to_string(golden));
  }
  if (GoldBtnTxt) GoldBtnTxt->SetText(std::to_string(GoldCost));
  const std::pair<Ref<Text>*, std::string_view> texts[] = {{&PushTitleTxt, "Arbitrary_consumption"},
                                                           {&PushTxt, "GIVE_3_GOLDBOX"},
                                                           {&ChooseTxt, "CHOOSE"},
                                                           {&CardTxt, "CARD"},
                                                           {&PlayVideoTxt, "FREE"},
                                                           {&RemindTxt, "REMIND"},
                                                           {&ContinueTxt, "CONTINUE"}};
  for (const auto& [text, key] : texts) {
    if (*text) (*text)->SetText(GlobalData::GetText(key));
  }
  SetActive(VipGO.Get(), Prefs::GetString("FirstPay", "true") == "true");
  // Effect 0 belongs to the idle page. The others belong to the box kinds, shifted by one, and are
  // switched on by Opening.
  for (size_t i = 0; i < BoxParticle.size(); ++i) SetActive(BoxParticle[i].Get(), i == 0);
  // A provisional count for the label; InitCard replaces it with the size of the actual draw.
  num = BoxDataManager::CardCount;
  SetActive(BoxGo.Get(), true);
  SetActive(TitleGo02.Get(), false);
  if (NumCountTxt) NumCountTxt->SetText(std::to_string(num));
  SetActive(CardGo.Get(), false);
  // The silver box is paid from a stock of adverts. With none left, the button is disabled and the
  // timer takes the place of the icon and label.
  const bool silver = GlobalData::SliverBoxAdvertisement() > 0;
  if (SilverBoxButton) SilverBoxButton->SetInteractable(silver);
  SetActive(SilverBoxIcon.Get(), silver);
  if (TDBtnTxt) {
    TDBtnTxt->Owner().SetActive(silver);
    TDBtnTxt->SetText(GlobalData::GetText("FREE"));
  }
  SetActive(SilverBoxTimer.Get(), !silver);
  RefreshFreeButton();
  GlobalData* global = GlobalData::Instance();
  SetActive(jiantou.Get(), global && global->FirstBox() > 0);
  curTeachPage = nullptr;
  GamePage* guide = ui ? ui->GetPage(PageName::UITeachPage) : nullptr;
  auto* overlay = guide ? guide->Owner().Get<UITeachPage>() : nullptr;
  // If the guide is waiting at its previous step, it is moved on to the box step and the page's
  // own arrow is hidden, so that only one pointer shows. curTeachPage keeps the overlay for
  // OnclickTDBox to close.
  if (global && global->FirstBoxGuide() > 0 && overlay && static_cast<int>(overlay->type) == kGuideStep) {
    SetActive(jiantou.Get(), false);
    curTeachPage = overlay;
    overlay->type = static_cast<TeachUIType>(kBoxStep);
    overlay->RefreshPage();
  }
  const AchievementData* boxes = AchievementDataManager::GetAchievementData(AchievementType::OPEN_BOXES);
  // The popup is offered when the achievement stands at exactly one opened box and no guide is
  // running. Setting FirAdvice to 0 keeps later visits from offering it again.
  if (!curTeachPage && boxes && boxes->CurrentValue == 1 && global && global->FirAdvice() == 1 && ui) {
    ui->ShowPage(PageName::FiveStartPopup);
    global->SetFirAdvice(0);
  }
}

void BoxPage::OnDeactivate() {
  if (UiManager* ui = UiManager::Instance()) ui->SetTopEnable(true, true);
}

// Applies the free box cycle: kFreeBoxes boxes, then a pause. With the count full and 30 seconds
// left, the button is off and the timer shows; at 0 seconds the count is reset and the button
// comes back. The reset must precede the two reads below, which take the stored count again.
void BoxPage::RefreshFreeButton() {
  const int taken = Prefs::GetInt(UITick::secFreeBoxNum, 0);
  const int left = FreePauseLeft();
  if (left <= 0 && taken >= kFreeBoxes) Prefs::SetInt(UITick::secFreeBoxNum, 0);
  const bool open = left <= 0 || Prefs::GetInt(UITick::secFreeBoxNum, 0) < kFreeBoxes;
  const bool enabled = open && Prefs::GetInt(UITick::secFreeBoxNum, 0) < kFreeBoxes;
  if (FreeBtn) FreeBtn->SetInteractable(enabled);
  // The timer should be visible exactly when the button is off, so equal values mean that it has
  // to be switched.
  if (FreeTime && FreeTime->Owner().IsActive() == enabled) {
    FreeTime->Owner().SetActive(!enabled);
    if (!enabled) FreeTime->Refresh();
  }
}

// Asked again while the page is idle, so the button comes back by itself when the pause ends. An
// opening in progress leaves the button alone.
void BoxPage::OnFrame() {
  if (opening_) return;
  RefreshFreeButton();
}

void BoxPage::AfterFade() {
  if (UiManager* ui = UiManager::Instance()) ui->SetTopEnable(true, true);
  // Opens at most one owned box per showing, silver before copper. Others wait until Continue
  // brings the page up again. The change passed to SetCurrency is relative, so -1 takes one box
  // from the stock.
  if (Owned(kSilverItem) > 0) {
    OpenBoxAni(kSilver);
    ItemDataManager::SetCurrency(static_cast<CommonDataType>(kSilverItem), -1);
  } else if (Owned(kCopperItem) > 0) {
    OpenBoxAni(kWooden);
    ItemDataManager::SetCurrency(static_cast<CommonDataType>(kCopperItem), -1);
  }
}

void BoxPage::OnclickFreeBox() {
  UiSound::Confirm();
  if (opening_ || Prefs::GetInt(UITick::secFreeBoxNum, 0) >= kFreeBoxes) return;
  // The advert may outlast the page, so the callback holds a Ref and tests it before touching the
  // page; counting and granting go on without it.
  Ref<BoxPage> page = this;
  GlobalData::ShowAdvertisement(GAME_AD_POSITION::OPEN_BOX_PAGE,
                                [page] {
                                  // Two adverts may be out at once: the cycle's count is asked again when
                                  // each comes back.
                                  if (page) PlayClip(page->QualityAudio, 0);
                                  const int taken = Prefs::GetInt(UITick::secFreeBoxNum, 0);
                                  if (taken >= kFreeBoxes) return;
                                  Prefs::SetInt(UITick::secFreeBoxNum, taken + 1);
                                  // Only the last box of a cycle starts the pause. Earlier ones
                                  // leave the old stamp, which does not matter while the count is
                                  // below kFreeBoxes.
                                  if (taken + 1 == kFreeBoxes)
                                    Prefs::SetInt(UITick::secFreeBox, UITick::getNowSec());
                                  // A page that is gone, hidden or busy with another box cannot
                                  // play the opening, so the items are granted with the award
                                  // popup instead.
                                  if (page && page->Owner().IsActive() && !page->opening_) {
                                    page->RefreshFreeButton();
                                    page->OpenBoxAni(kWooden);
                                  } else {
                                    GrantAside(kWooden);
                                  }
                                },
                                {});
}

void BoxPage::OnclickFreeDia() {
  // Allows one diamond advert at a time. Both callbacks clear the flag, or the button would stay
  // dead after an advert that did not complete.
  if (diamondAdvert_) return;
  diamondAdvert_ = true;
  Ref<BoxPage> page = this;
  GlobalData::ShowAdvertisement(
      GAME_AD_POSITION::OPEN_BOX_PAGE,
      [page] {
        if (page) page->diamondAdvert_ = false;
        // Stands outside the page test, so the diamonds are paid even if the page has closed
        // meanwhile.
        ItemDataManager::SetCurrency(CommonDataType::DIAMOND, kAdvertDiamonds);
        if (UiManager* ui = UiManager::Instance()) {
          ui->ShowEarnMoneyEffect(0, kAdvertDiamonds, 0);
          ui->RefreshTopBar();
        }
      },
      [page] {
        if (page) page->diamondAdvert_ = false;
      });
}

void BoxPage::OnclickTDBox() {
  PlayClip(QualityAudio, 1);
  if (!opening_ && GlobalData::SliverBoxAdvertisement() > 0) {
    Ref<BoxPage> page = this;
    GlobalData::ShowAdvertisement(
        GAME_AD_POSITION::MAIN_PAGE,
        [page] {
          // Asked again on return, because a second advert started in the meantime may have used
          // up the stock.
          if (GlobalData::SliverBoxAdvertisement() <= 0) return;
          GlobalData* global = GlobalData::Instance();
          // The first silver box ends the introduction: the arrow and the guide step in OnActivate
          // both depend on these flags.
          if (global && global->FirstBox() > 0) {
            global->SetFirstBox(0);
            global->SetFirstBoxGuide(0);
          }
          GlobalData::SetSliverBoxAdvertisement(GlobalData::SliverBoxAdvertisement() - 1);
          if (page && page->Owner().IsActive() && !page->opening_) {
            page->OpenBoxAni(kSilver);
          } else {
            GrantAside(kSilver);
          }
        },
        {});
  }
  // The guide ends with the click itself, whether or not the advert is watched to its end. The
  // overlay's button is destroyed and its reference cleared before the overlay closes.
  if (UITeachPage* overlay = curTeachPage.Get()) {
    if (GlobalData* global = GlobalData::Instance()) global->SetFirstBoxGuide(0);
    if (overlay->Button) {
      overlay->Button->SetActive(false);
      overlay->Button->Destroy();
      overlay->Button = nullptr;
    }
    overlay->Close();
    curTeachPage = nullptr;
  }
}

void BoxPage::OnclickGoldBox() {
  PlayClip(QualityAudio, 2);
  if (opening_) return;
  // A box in stock is used before diamonds are spent. Without one, a GoldCost of 300 turns away
  // 299 diamonds with no message and accepts 300. Payment is taken before OpenBoxAni.
  if (Owned(kGoldenItem) > 0) {
    ItemDataManager::SetCurrency(static_cast<CommonDataType>(kGoldenItem), -1);
  } else if (ItemDataManager::GetCurrency(CommonDataType::DIAMOND) < GoldCost) {
    return;
  } else {
    ItemDataManager::SetCurrency(CommonDataType::DIAMOND, -GoldCost);
    GameLogManager::SendCostLog(2, GoldCost, 2, 0);
    GameLogManager::SendPageLog("GOLD", "DIMONDOPEN");
    if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
  }
  OpenBoxAni(kGolden);
}

// Does the bookkeeping for one opening, draws its rows and adds the items to the player's stock.
// Call it once per box: both the animated way and GrantAside rely on it, and nothing later grants
// the cards.
std::vector<BoxData*> BoxPage::GrantOpening(int kind) {
  AchievementDataManager::SetAchievementValue(AchievementType::OPEN_BOXES, 1);
  DailyMissionSystem::SetDailyMission(DailyMissionType::OPEN_BOXES, 1);
  GameLogManager::SendPageLog(kKindNames[std::clamp(kind, 0, 2)], "OPEN");
  // Recorded before the draw, so the count compared below already includes this opening.
  BoxDataManager::CensusAllOpenCount(kind, 1);
  std::vector<BoxData*> drawn =
      BoxDataManager::GetBoxDatas(kind, BoxDataManager::getAllOpenCount(kind) < kSpecialOpenings);
  for (const BoxData* row : drawn) ItemDataManager::CollectItem(row->ItemID, row->ItemCount);
  return drawn;
}

// Opens a box without cards: the same grant, then the drawn rows as two parallel lists for the
// award popup.
void BoxPage::GrantAside(int kind) {
  std::vector<int> ids, counts;
  for (const BoxData* row : GrantOpening(kind)) {
    ids.push_back(row->ItemID);
    counts.push_back(row->ItemCount);
  }
  if (UiManager* ui = UiManager::Instance()) {
    ui->RefreshTopBar();
    ui->ShowAward(ids, counts);
  }
}

void BoxPage::OpenBoxAni(int kind) {
  // An opening already under way cannot be restarted, yet this box has been paid for, so it is
  // granted aside rather than dropped.
  if (opening_) {
    GrantAside(kind);
    return;
  }
  opening_ = true;
  if (UiManager* ui = UiManager::Instance()) ui->SetTopEnable(false, false);
  numBox = kind;
  if (CurrentBg) Tween::Tint(*CurrentBg, CurrentColor, 1.6f).SetUnscaled();
  // The items are the player's before the first frame of animation; the cards only show what
  // BoxItemList holds.
  BoxItemList = GrantOpening(kind);
  Run(Opening(kind));
}

Routine BoxPage::Opening(int kind) {
  Object* box = kind < static_cast<int>(BoxTreasure.size()) ? BoxTreasure[kind].Get() : nullptr;
  SetActive(BoxGo.Get(), false);
  if (UiManager* ui = UiManager::Instance()) ui->ShowTopBar(false);
  if (box && CenterPoint) {
    // Under CenterPoint the local origin is the centre, so moving to zero brings the box there.
    // The 0.3 second wait below matches both tweens, and the lid lifts only when the box has
    // arrived.
    box->SetParent(CenterPoint.Get());
    Tween::Scale(*box, 1.6f, 0.3f).SetUnscaled();
    Tween::Move(*box, Vec3(0), 0.3f, Space::Local).SetUnscaled();
  }
  co_await Seconds(0.3f);
  if (box) {
    if (Object* lid = box->Find("Lid"))
      Tween::Move(*lid, Axis::Y, 60, 0.4f, Space::Local).SetUnscaled().SetEase(Ease::OutBack);
    if (Object* glow = box->Find("Glow")) glow->SetActive(true);
  }
  if (!BoxParticle.empty()) SetActive(BoxParticle[0].Get(), false);
  co_await Seconds(1.1f);
  // Effect 0 is the idle one, so kind 1 uses effect 2. A kind without a box or an effect still
  // runs through the same waits and reaches its cards.
  if (kind + 1 < static_cast<int>(BoxParticle.size())) SetActive(BoxParticle[kind + 1].Get(), true);
  FinishAnimator(kind);
}

void BoxPage::FinishAnimator(int kind) {
  // The cards are dealt 0.2 seconds in, while the box is still shrinking; CardGo comes on when the
  // shrinking ends at 0.5 seconds. Without a box it comes on immediately.
  Delay(0.2f, [this] { InitCard(); });
  Object* box = kind < static_cast<int>(BoxTreasure.size()) ? BoxTreasure[kind].Get() : nullptr;
  if (!box) {
    SetActive(CardGo.Get(), true);
    return;
  }
  Tween::Scale(*box, 0, 0.5f).SetUnscaled().OnComplete(*this, [this] { SetActive(CardGo.Get(), true); });
}

void BoxPage::InitCard() {
  if (!Layer) return;
  // The page deals what it was given; a short draw deals fewer cards.
  num = static_cast<int>(BoxItemList.size());
  if (NumCountTxt) NumCountTxt->SetText(std::to_string(num));
  for (size_t i = 0; i < BoxItemList.size(); ++i) {
    const BoxData* row = BoxItemList[i];
    Object& made = Instantiate(LoadTemplate("UI/CardItem"), Layer.Get());
    made.SetLocalScale(Vec3(0));
    made.SetLocalPosition({0, 400, 0});
    // These fields must be filled before RefreshPage, which reads data and Count. CurBox is the
    // card's way back to CardTurned.
    auto& card = made.Require<CardItem>();
    card.data = ItemDataManager::GetItemData(row->ItemID);
    card.Count = row->ItemCount;
    card.Quality = row->Quality;
    card.CurBox = this;
    card.BoxDataId = row->ID;
    made.SetActive(true);
    listCard.emplace_back(&card);
    card.RefreshPage();
    // Cards beyond the listed positions land at x 0. The delay staggers the deal: card 3 sets off
    // after 0.3 seconds and arrives at 0.8.
    const float x = i < cardPosX.size() ? cardPosX[i] : 0;
    const float delay = 0.1f * static_cast<float>(i);
    Tween::Move(made, {x, cardPosy, 0}, 0.5f, Space::Local).SetUnscaled().SetDelay(delay);
    Tween::Scale(made, 1, 0.5f).SetUnscaled().SetDelay(delay);
  }
  SetActive(TitleGo02.Get(), false);
  SetActive(ContinueGo.Get(), false);
}

// Called once per card. With three cards the reminder reads (2), then (1); the third hides the
// title and shows Continue, which also lets Close through again.
void BoxPage::CardTurned() {
  SetActive(TitleGo02.Get(), true);
  --num;
  if (num > 0) {
    if (NumRemindTxt) NumRemindTxt->SetText(fmt::format("({})", num));
    return;
  }
  SetActive(TitleGo02.Get(), false);
  SetActive(ContinueGo.Get(), true);
  if (UiManager* ui = UiManager::Instance()) {
    ui->ShowTopBar(false);
    ui->SetTopEnable(false, false);
  }
}

void BoxPage::Leave(Action then) {
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  // Named explicitly because BoxPage::Close itself calls Leave and would recurse.
  GamePage::Close();
  // The page is taken down in the next frame, never under the button that is still pressing it.
  ui->Delay(0, [then = std::move(then)] {
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    manager->RemovePage(PageName::BoxPage);
    manager->ShowTopBar(true);
    manager->SetTopEnable(true, true);
    // Runs last, when the old page is removed and the top bar restored. A page shown here can then
    // set the bar its own way without having it overwritten.
    if (then) then();
  });
}

// Brings up the box page anew, and its fade-in opens the next owned box if there is one.
void BoxPage::OnclickContinue() {
  UiSound::Confirm();
  Leave([] {
    if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::BoxPage);
  });
}

void BoxPage::Close() {
  // Closing is refused while dealt cards are unturned, and from the start of an opening until
  // Continue is up. Before an opening num is already above zero, but CardGo is hidden, so the page
  // can be left.
  if (num > 0 && CardGo && CardGo->IsActiveSelf()) return;
  if (opening_ && !(ContinueGo && ContinueGo->IsActiveSelf())) return;
  Leave({});
}

void BoxPage::OnclickVip() {
  UiSound::Confirm();
  // Goes to Leave directly, past the checks in Close, and opens the store once this page has been
  // removed.
  Leave([] {
    if (UiManager* ui = UiManager::Instance()) ui->ShowStorePage(0);
  });
}
