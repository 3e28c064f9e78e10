/*
 * Runs a prize reel paid for by free spins or adverts, and a separate page that offers diamonds
 * for one advert. The prize is drawn by weight before the reel moves, and the animation only
 * carries the reel to it. A spin goes from ClickOnConfirm through start and OnFrame to OnFinish,
 * which waits a moment before Pay hands over the prize. IsAction covers the movement and paying_
 * the whole time until payment, and together they lock the buttons and the way out.
 */
#include "game/ui/progression/AdvertisementLotteryPage.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/publisher/Advertisement.h"
#include "game/publisher/GameLogManager.h"

REGISTER_COMPONENT(AdvertisementLotteryPage);
REGISTER_COMPONENT(AdvertisementPushPage);

using DataCenter::DebrisDataManager;
using DataCenter::ItemDataManager;

namespace {

// Lottery log kinds.
constexpr int kFreeSpin = 2, kAdvertSpin = 3, kAdvertFailed = 4;

// An empty list gives false, which takes that kind of prize out of the draw.
bool AnyUseful(const std::vector<LotteryAwardWeight>& list) {
  return std::any_of(list.begin(), list.end(), [](const LotteryAwardWeight& entry) {
    return DebrisDataManager::IsDebrisEffective(entry.ID);
  });
}

}  // namespace

void LotteryAward::Reflect(Schema<LotteryAward>& schema) {
  schema.Field("Type", &LotteryAward::Type)
      .Field("Count", &LotteryAward::Count)
      .Field("Weight", &LotteryAward::Weight);
}

void LotteryAwardWeight::Reflect(Schema<LotteryAwardWeight>& schema) {
  schema.Field("ID", &LotteryAwardWeight::ID).Field("Weight", &LotteryAwardWeight::Weight);
}

void AdvertisementLotteryPage::Reflect(Schema<AdvertisementLotteryPage>& schema) {
  schema.Base<GamePage>()
      .Field("ItemTemplate", &AdvertisementLotteryPage::ItemTemplate)
      .Field("Root", &AdvertisementLotteryPage::Root)
      .Field("BottomTag", &AdvertisementLotteryPage::BottomTag)
      .Field("StartButton", &AdvertisementLotteryPage::StartButton)
      .Field("VedioImage", &AdvertisementLotteryPage::VedioImage)
      .Field("StartButtonName", &AdvertisementLotteryPage::StartButtonName)
      .Field("Sounds", &AdvertisementLotteryPage::Sounds)
      .Field("Icons", &AdvertisementLotteryPage::Icons)
      .Field("LotteryAwards", &AdvertisementLotteryPage::LotteryAwards)
      .Field("WeaponDebrisWeight", &AdvertisementLotteryPage::WeaponDebrisWeight)
      .Field("PropDebrisWeight", &AdvertisementLotteryPage::PropDebrisWeight)
      .Field("_range", &AdvertisementLotteryPage::_range)
      .Handler("ClickOnConfirm", &AdvertisementLotteryPage::ClickOnConfirm)
      .Handler("ClickOnClose", &AdvertisementLotteryPage::ClickOnClose);
}

void AdvertisementLotteryPage::OnCreate() { createItems(); }

// Cell i belongs to prize i and sits i steps above the offset. StopDistance and the recycling in
// OnFrame count on this order and spacing.
void AdvertisementLotteryPage::createItems() {
  if (!ItemTemplate || !Root) return;
  for (size_t i = 0; i < LotteryAwards.size(); ++i) {
    const LotteryAward& award = LotteryAwards[i];
    Object& cell = Instantiate(*ItemTemplate, Root.Get());
    cell.SetName(fmt::format("Prize{}", i));
    cell.SetLocalPosition({0, static_cast<float>(i) * kCellStep + kCellOffset, 0});
    cell.SetLocalScale(Vec3(1));
    // The prize type is used directly as an index into Icons, so the pictures must stand in the
    // order of the enum. A type past the end of the list keeps the template's picture.
    const auto kind = static_cast<size_t>(award.Type);
    if (Object* icon = cell.Find("Icon"); icon && kind < Icons.size()) {
      if (auto* image = icon->Get<Image>()) image->SetPicture(Icons[kind]);
    }
    if (Object* count = cell.Find("Count")) {
      if (auto* text = count->Get<Text>()) text->SetText(fmt::format("X{}", award.Count));
    }
    cell.SetActive(true);
    Items.emplace_back(&cell);
  }
}

void AdvertisementLotteryPage::Show() {
  // The first cells to leave the bottom must land one full round above the starting layout, so the
  // round count starts at 1.
  _repeat = 1;
  _speed = 0;
  GamePage::Show();
}

void AdvertisementLotteryPage::Refresh() {
  // The video mark shows only once the free spins are used up and a spin costs an advert.
  SetActive(VedioImage.Get(), GlobalData::FreeLotteryTimes() <= 0);
  const bool spinsLeft = GlobalData::AdvertisementLotteryTimes() > 0;
  if (StartButton) StartButton->SetInteractable(spinsLeft && !IsAction && !paying_);
  if (StartButtonName) StartButtonName->SetText(GlobalData::GetText(spinsLeft ? "START" : "COME_TOMORROW"));
}

// A debris prize stays in the draw only while at least one piece on its list is still of use.
// Other prizes are always in.
bool AdvertisementLotteryPage::Eligible(const LotteryAward& award) const {
  if (award.Type == LotteryAwardType::WEAPON_DEBRIS) return isWeaponDebrisEffective();
  if (award.Type == LotteryAwardType::PROP_DEBRIS) return isPropDebrisEffective();
  return true;
}

bool AdvertisementLotteryPage::isWeaponDebrisEffective() const { return AnyUseful(WeaponDebrisWeight); }
bool AdvertisementLotteryPage::isPropDebrisEffective() const { return AnyUseful(PropDebrisWeight); }

// Adds up only eligible prizes. getRandomItem must skip the same ones, or a roll could lie beyond
// its running sum.
int AdvertisementLotteryPage::getMaxWeight() const {
  int total = 0;
  for (const LotteryAward& award : LotteryAwards) {
    if (Eligible(award)) total += award.Weight;
  }
  return total;
}

// Walks the running sum until it passes the roll. With weights 50, 30 and 20, a roll of 60 passes
// 50 and stops at 80, giving index 1. If the middle prize is not eligible the total is 70, and the
// same roll gives index 2. With no weight at all the answer is index 0.
int AdvertisementLotteryPage::getRandomItem() const {
  const int total = getMaxWeight();
  if (total <= 0) return 0;
  const int roll = Random().Range(0, total);
  int sum = 0;
  for (size_t i = 0; i < LotteryAwards.size(); ++i) {
    if (!Eligible(LotteryAwards[i])) continue;
    sum += LotteryAwards[i].Weight;
    if (sum > roll) return static_cast<int>(i);
  }
  return 0;
}

// The same weighted draw over the pieces that are still of use. If none is, the first entry is
// returned, and an empty list gives 0.
int AdvertisementLotteryPage::getRandomDebris(const std::vector<LotteryAwardWeight>& list) {
  if (list.empty()) return 0;
  int total = 0;
  for (const LotteryAwardWeight& entry : list) {
    if (DebrisDataManager::IsDebrisEffective(entry.ID)) total += entry.Weight;
  }
  if (total > 0) {
    const int roll = Random().Range(0, total);
    int sum = 0;
    for (const LotteryAwardWeight& entry : list) {
      if (!DebrisDataManager::IsDebrisEffective(entry.ID)) continue;
      sum += entry.Weight;
      if (sum > roll) return entry.ID;
    }
  }
  return list.front().ID;
}

// The way to the prize is its own place plus _range whole rounds. With 8 prizes, a _range of 3 and
// prize 2, that is 2 + 24 = 26 steps plus the offset.
float AdvertisementLotteryPage::StopDistance(int award) const {
  return static_cast<float>(award) * kCellStep +
         static_cast<float>(LotteryAwards.size()) * kCellStep * _range + kCellOffset;
}

void AdvertisementLotteryPage::ClickOnConfirm() {
  if (IsAction || paying_) return;
  if (GlobalData::FreeLotteryTimes() > 0) {
    GameLogManager::SendLotteryLog(kFreeSpin);
    // The spin is deducted before start, because start refreshes the button and the video mark
    // from the new count.
    GlobalData::SetFreeLotteryTimes(GlobalData::FreeLotteryTimes() - 1);
    start();
    return;
  }
  if (GlobalData::AdvertisementLotteryTimes() <= 0) return;
  Ref<AdvertisementLotteryPage> page = this;
  // An advert spin is deducted only when the advert reports success, so a failed one costs nothing
  // and is just logged. The page is held by Ref because it may be gone by then.
  GlobalData::ShowAdvertisement(
      GAME_AD_POSITION::LOTTERY_AD,
      [page] {
        // A second advert may have come back first, or the day's spins run out meanwhile.
        if (GlobalData::AdvertisementLotteryTimes() <= 0) return;
        GameLogManager::SendLotteryLog(kAdvertSpin);
        GlobalData::SetAdvertisementLotteryTimes(GlobalData::AdvertisementLotteryTimes() - 1);
        // Only a visible, idle page may animate: a second start during a spin would overwrite the
        // target and the prize of the first.
        if (page && page->Owner().IsActive() && !page->IsAction && !page->paying_) {
          page->start();
        } else if (page) {
          // The page was closed while the advert played: the spin is paid at once.
          page->Pay(page->getRandomItem());
        }
      },
      [] { GameLogManager::SendLotteryLog(kAdvertFailed); });
}

void AdvertisementLotteryPage::start() {
  Refresh();
  // The prize is settled here, and the target derives from it. Both flags are set before the
  // second Refresh so that it disables the button.
  AwardIndex = getRandomItem();
  _target = StopDistance(AwardIndex);
  IsAction = true;
  paying_ = true;
  Refresh();
  if (GameAudioManager* audio = GameAudioManager::Instance(); audio && !Sounds.empty())
    audio->PlaySound(Sounds[0], true);
}

// Root moves down in two stages. It speeds up towards kTopSpeed until the distance left is no more
// than kTopSpeed, then eases to kCrawlSpeed. If that constant were 1000 and the target 3000, the
// change would come at y = -2000.
void AdvertisementLotteryPage::OnFrame() {
  if (!IsAction || !Root) return;
  const float dt = Time::Delta();
  Vec3 at = Root->LocalPosition();
  if (at.y > kTopSpeed - _target) {
    // The cap on the blend keeps a long frame from overshooting: at 0.6 seconds the factor would
    // be 1.2 and the speed would pass its goal.
    _speed += (kTopSpeed - _speed) * std::min(1.0f, 2 * dt);
    at.y -= _speed * dt;
    Root->SetLocalPosition(at);
  } else if (at.y > -_target) {
    _speed += (kCrawlSpeed - _speed) * std::min(1.0f, dt);
    // The clamp stops Root exactly on the target, so the next frame takes the landing branch.
    at.y = std::max(-_target, at.y - _speed * dt);
    Root->SetLocalPosition(at);
  } else {
    _speed = 0;
    _repeat = 0;
    // The exact stop is set before resetItems, which reads this position to work out its shift.
    Root->SetLocalPosition({at.x, -_target, at.z});
    resetItems();
    // Movement ends here, but paying_ is still set, so the page stays locked until the prize is
    // paid.
    IsAction = false;
    if (GameAudioManager* audio = GameAudioManager::Instance(); audio && Sounds.size() > 1)
      audio->PlaySound(Sounds[1]);
    Run(OnFinish(AwardIndex));
    return;
  }
  // Cells that leave the bottom go round to the top.
  if (!BottomTag) return;
  // Leaving the bottom is judged by the cell's Position, which moves with Root, while its new
  // place is set relative to Root.
  const float bottom = BottomTag->Position().y;
  const float count = static_cast<float>(Items.size());
  for (size_t i = 0; i < Items.size(); ++i) {
    Object* cell = Items[i].Get();
    if (!cell || cell->Position().y >= bottom) continue;
    Vec3 local = cell->LocalPosition();
    // A recycled cell keeps its index and goes up by whole rounds. With 8 cells and _repeat at 1,
    // cell 2 lands 10 steps above the offset.
    local.y =
        static_cast<float>(i) * kCellStep + count * static_cast<float>(_repeat) * kCellStep + kCellOffset;
    cell->SetLocalPosition(local);
    // The round ends with the last cell, so the count goes up only after that one has moved.
    if (i + 1 == Items.size()) ++_repeat;
  }
}

// Root returns to its resting height and the cells take up the difference, so the picture does not
// jump. If kRestY were 100 and Root stopped at -2500, Root would rise by 2600 and the cells would
// drop by 2600. Without this a new spin would start from where the last one ended, although its
// target is not counted from there.
void AdvertisementLotteryPage::resetItems() {
  if (!Root) return;
  const float stopped = Root->LocalPosition().y;
  Root->SetLocalPosition({0, kRestY, 0});
  for (const Ref<Object>& cell : Items) {
    if (!cell) continue;
    Vec3 local = cell->LocalPosition();
    local.y += stopped - kRestY;
    cell->SetLocalPosition(local);
  }
}

Routine AdvertisementLotteryPage::OnFinish(int award) {
  paying_ = true;
  Refresh();
  co_await Seconds(kPayDelay);
  Pay(award);
}

// Unlocks the page and gives the prize. An index outside the list pays nothing. For debris the
// actual piece is drawn only now, from the pieces useful at this moment.
void AdvertisementLotteryPage::Pay(int award) {
  paying_ = false;
  if (award < 0 || award >= static_cast<int>(LotteryAwards.size())) return;
  const LotteryAward& prize = LotteryAwards[award];
  int id = 1;
  switch (prize.Type) {
    case LotteryAwardType::GOLD: id = 1; break;
    case LotteryAwardType::DIAMOND: id = 2; break;
    case LotteryAwardType::DNA: id = 3; break;
    case LotteryAwardType::WEAPON_DEBRIS: id = getRandomDebris(WeaponDebrisWeight); break;
    case LotteryAwardType::PROP_DEBRIS: id = getRandomDebris(PropDebrisWeight); break;
  }
  UiManager* ui = UiManager::Instance();
  if (ui) ui->ShowAward({id}, {prize.Count});
  ItemDataManager::CollectItem(id, prize.Count);
  // The top bar is refreshed after the item is collected so that it can show the new amount.
  if (ui) ui->RefreshTopBar();
  Refresh();
}

void AdvertisementLotteryPage::ClickOnClose() {
  // IsAction alone would not do: it is already false during the delay before payment.
  if (IsAction || paying_) return;
  Close();
}

// The back action obeys the same lock as the close button.
void AdvertisementLotteryPage::OnBack() {
  if (IsAction || paying_) return;
  GamePage::OnBack();
}

void AdvertisementPushPage::Reflect(Schema<AdvertisementPushPage>& schema) {
  schema.Base<GamePage>()
      .Field("Tip", &AdvertisementPushPage::Tip)
      .Field("Confirm", &AdvertisementPushPage::Confirm)
      .Field("AwardDiamond", &AdvertisementPushPage::AwardDiamond)
      .Handler("ClickOnAdvertisement", &AdvertisementPushPage::ClickOnAdvertisement)
      .Handler("ClickOnClosePage", &AdvertisementPushPage::ClickOnClosePage);
}

void AdvertisementPushPage::Refresh() {
  if (Tip) Tip->SetText(GlobalData::GetText("ADVERTISEMENT_PUSH_TIP"));
  if (Confirm) Confirm->SetText(GlobalData::GetText("WATCH"));
  // A refresh makes the offer open again, so the button can ask for an advert once more.
  asked_ = false;
}

void AdvertisementPushPage::ClickOnAdvertisement() {
  // One advert for one offer: a second tap while it plays asks for nothing more.
  if (asked_) return;
  asked_ = true;
  Ref<AdvertisementPushPage> page = this;
  // The amount is copied so that the reward does not depend on the page still being there when the
  // advert ends.
  const int diamonds = AwardDiamond;
  GlobalData::ShowAdvertisement(
      GAME_AD_POSITION::PUSH_AD,
      [page, diamonds] {
        ItemDataManager::SetCurrency(DataCenter::CommonDataType::DIAMOND, diamonds);
        UiManager* ui = UiManager::Instance();
        if (ui) ui->RefreshTopBar();
        // The page closes before the award is shown, and only if it is still open.
        if (page && page->Owner().IsActiveSelf()) page->Close();
        if (ui) ui->ShowAward({2}, {diamonds});
      },
      [page] {
        // A failed advert opens the offer again, while a successful one leaves it locked until the
        // next Refresh.
        if (page) page->asked_ = false;
      });
}

void AdvertisementPushPage::ClickOnClosePage() { Close(); }
