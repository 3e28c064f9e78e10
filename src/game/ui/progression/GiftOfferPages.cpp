/*
 * Sells and grants the gift offers: the daily limited ones, the pack that pays out level by level,
 * the holiday packs and a pushed recommendation. A purchase takes the same path on each page: the
 * click checks that the offer is still open, DoCharge places the order, and the callback checks
 * again before granting, because two orders can be out at once. The callback reaches the page
 * through a reference that it tests, since the page may have gone by then. Closing the daily or
 * the level page also refreshes the page that is then current.
 */
#include "game/ui/progression/GiftOfferPages.h"

#include "engine/content/Asset.h"
#include "engine/core/Strings.h"
#include "engine/render/Texture.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameTimeManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/EachLevelGiftSystem.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/progression/AwardPopup.h"
#include "game/ui/progression/RewardPictures.h"
#include "game/ui/progression/StorePage.h"

REGISTER_COMPONENT(DailyLimitedChild);
REGISTER_COMPONENT(DailyLimitedPage);
REGISTER_COMPONENT(EachLevelGiftItem);
REGISTER_COMPONENT(EachLevelGiftPage);
REGISTER_COMPONENT(HallowmasGiftPage);
REGISTER_COMPONENT(ChristmasGiftPage);
REGISTER_COMPONENT(RecommendGiftPage);

using namespace DataCenter;

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kRootMargin = 20;
constexpr int kFirstPayBoxes = 3;
constexpr std::string_view kFirstPayShowKey = "FirstPayShow";
constexpr std::string_view kFirstPayKey = "FirstPay";

// The currency text goes in front as given, so a price of 4.99 reads "$4.99" by default and "$
// 4.99" for callers that pass the space. An unknown charge point is shown as 0.
std::string PriceOf(int chargePoint, std::string_view currency = "$") {
  const ChargePoint* charge = StoreDataManager::GetChargePoint(chargePoint);
  return fmt::format("{}{}", currency, charge ? FormatFloat(charge->Price) : "0");
}

// Starts from fully transparent each time. Unscaled, so the fade does not depend on the game's
// time scale.
void FadeIn(CanvasGroup* content) {
  if (!content) return;
  content->SetAlpha(0);
  Tween::Fade(*content, 1, kFadeSeconds).SetUnscaled();
}

void RefreshCurrentPage() {
  if (UiManager* ui = UiManager::Instance()) {
    if (GamePage* current = ui->CurrentPage.Get()) current->Refresh();
  }
}

// Ownership is kept as a currency of exactly 1; a balance of 2 would not pass. BuyGift therefore
// sets it only while it is 0.
bool Owned(CommonDataType item) { return ItemDataManager::GetCurrency(item) == 1; }

}  // namespace

// Daily gifts.

void DailyLimitedChild::Reflect(Schema<DailyLimitedChild>& schema) {
  schema.Field("Name", &DailyLimitedChild::Name)
      .Field("Describe", &DailyLimitedChild::Describe)
      .Field("Price", &DailyLimitedChild::Price)
      .Field("Icon", &DailyLimitedChild::Icon)
      .Field("BuyButton", &DailyLimitedChild::BuyButton)
      .Field("Timer", &DailyLimitedChild::Timer);
}

void DailyLimitedChild::Refresh(const StoreData& data) {
  if (Name) Name->SetText(GlobalData::GetText(data.Name));
  if (Describe) Describe->SetText(DescriptionText(data.Describe));
  if (Icon) Icon->SetPicture(Asset<Texture>(RewardPicture(data.ID)));
  // Kept as a pointer, so OnFrame sees the entry's live count without another refresh. The entry
  // must outlive its use by this card.
  shown_ = &data;
  // With a limit of 1, a count of 0 is on sale and a count of 1 is sold out.
  const bool left = data.Count < data.LimitCount;
  if (BuyButton) BuyButton->SetInteractable(left && !GlobalData::ChargePending());
  if (left) {
    if (Price) Price->SetText(PriceOf(data.ChargePoint));
    if (Timer) Timer->Owner().SetActive(false);
    return;
  }
  if (Price) Price->SetText(GlobalData::GetText("ALREADY_BUY"));
  // The seconds left in the day are read once, here; OnFrame then counts them down by frame time.
  count_down = static_cast<float>(GameTimeManager::GetLeftSecondsToday());
  if (Timer) {
    Timer->SetText(GameTimeManager::ConvertToString(static_cast<int>(count_down)));
    Timer->Owner().SetActive(true);
  }
}

void DailyLimitedChild::OnFrame() {
  // An order out for any offer holds every buy button until the store answers.
  if (BuyButton && shown_)
    BuyButton->SetInteractable(shown_->Count < shown_->LimitCount && !GlobalData::ChargePending());
  // The label's active flag marks a sold-out offer, because Refresh hides the label for the
  // others. A countdown at zero is not written again.
  if (!Timer || !Timer->Owner().IsActiveSelf() || count_down <= 0) return;
  // Clamped, so the last text written is for zero and never for a negative time. The cast drops
  // the fraction: 59.9 is shown as 59 seconds.
  count_down = std::max(count_down - Time::Delta(), 0.0f);
  Timer->SetText(GameTimeManager::ConvertToString(static_cast<int>(count_down)));
}

void DailyLimitedPage::Reflect(Schema<DailyLimitedPage>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &DailyLimitedPage::Content)
      .Field("TitleText", &DailyLimitedPage::TitleText)
      .Field("TipText", &DailyLimitedPage::TipText)
      .Field("GiftObjects", &DailyLimitedPage::GiftObjects)
      .Handler("ClickOnBuy", &DailyLimitedPage::ClickOnBuy)
      .Handler("OnclickClose", &DailyLimitedPage::OnclickClose);
}

// Lets the charge callback find the page without capturing it.
void DailyLimitedPage::OnCreate() { dailylimitpage = this; }

void DailyLimitedPage::Show() {
  // Fetched before the base class shows the page, so a refresh made while showing already has
  // today's list.
  CountLimitGifts = StoreDataManager::GetCountLimitGifts();
  GamePage::Show();
  FadeIn(Content.Get());
}

void DailyLimitedPage::Refresh() {
  if (TitleText) TitleText->SetText(GlobalData::GetText("DAILY_LIMITED_TITLE"));
  if (TipText) TipText->SetText(GlobalData::GetText("DAILY_LIMITED_TIP"));
  for (size_t i = 0; i < GiftObjects.size(); ++i) {
    if (!GiftObjects[i]) continue;
    // A slot without an offer, or with a null one, is hidden, so a shorter list leaves no old card
    // on screen.
    const bool shown = i < CountLimitGifts.size() && CountLimitGifts[i];
    GiftObjects[i]->Owner().SetActive(shown);
    if (shown) GiftObjects[i]->Refresh(*CountLimitGifts[i]);
  }
}

void DailyLimitedPage::ClickOnBuy(int index) {
  UiSound::Confirm();
  // The index comes from the handler's caller and must match the order of CountLimitGifts, which
  // is also the order of the cards.
  if (index < 0 || index >= static_cast<int>(CountLimitGifts.size()) || !CountLimitGifts[index]) return;
  StoreData* offer = CountLimitGifts[index];
  if (offer->Count >= offer->LimitCount) return;
  // Captures the entry and not the index, because Show can replace CountLimitGifts before the
  // store answers.
  GlobalData::DoCharge(offer->ChargePoint, [offer] {
    // Two quick taps are two orders: the one answered after the day's limit is reached grants nothing.
    if (offer->Count >= offer->LimitCount) return;
    // Bought before the redraw, so that the card reads the new count.
    StoreDataManager::Buy(offer->ID);
    if (DailyLimitedPage* page = dailylimitpage.Get()) page->Refresh();
    if (UiManager* ui = UiManager::Instance())
      ui->ShowAward(offer->ItemID, offer->ItemCount, GlobalData::GetText(offer->Name));
  });
}

void DailyLimitedPage::Close() {
  GamePage::Close();
  RefreshCurrentPage();
}

void DailyLimitedPage::OnclickClose() {
  UiSound::Cancel();
  Close();
}

// The each-level pack.

void EachLevelGiftItem::Reflect(Schema<EachLevelGiftItem>& schema) {
  schema.Field("Name", &EachLevelGiftItem::Name)
      .Field("SelectImage", &EachLevelGiftItem::SelectImage)
      .Field("ReceivedMask", &EachLevelGiftItem::ReceivedMask)
      .Field("AwardIcon", &EachLevelGiftItem::AwardIcon)
      .Field("AwardCount", &EachLevelGiftItem::AwardCount)
      .Field("ReceiveButton", &EachLevelGiftItem::ReceiveButton)
      .Field("ButtonName", &EachLevelGiftItem::ButtonName)
      .Handler("ReceiveAward", &EachLevelGiftItem::ReceiveAward);
}

// Sets nothing: it returns the level tag with the number filled in, which Refresh uses for the
// title and for the button's caption.
std::string EachLevelGiftItem::SetName(int level) {
  return ReplaceAll(GlobalData::GetText("LEVEL_TAG"), "#value#", std::to_string(level));
}

// Ids 1 to 3 take the manager's special icons at index id - 1, so id 2 reads entry 1. If that list
// is too short, or for other ids, the item's own icon is used, and an unknown item gives an empty
// string.
std::string EachLevelGiftItem::GetSprite(int id) {
  const UiManager* ui = UiManager::Instance();
  if (ui && id >= 1 && id <= 3 && static_cast<size_t>(id) <= ui->SpecialIcons.size())
    return ui->SpecialIcons[id - 1];
  const ItemData* item = ItemDataManager::GetItemData(id);
  return item ? item->Icon : std::string();
}

void EachLevelGiftItem::Refresh(EachLevelGiftData* data) {
  gift = data;
  if (!data) return;
  const std::string name = SetName(data->RequireLevel);
  if (Name) Name->SetText(name);
  // Bounded by the labels and by the data, so a gift with fewer rewards leaves the remaining
  // labels as they were. The icons below follow the same rule.
  for (size_t i = 0; i < AwardCount.size() && i < data->AwardCount.size(); ++i) {
    if (AwardCount[i]) AwardCount[i]->SetText(std::to_string(data->AwardCount[i]));
  }
  for (size_t i = 0; i < AwardIcon.size() && i < data->AwardItem.size(); ++i) {
    if (AwardIcon[i]) AwardIcon[i]->SetPicture(Asset<Texture>(RewardPicture(data->AwardItem[i])));
  }
  // The button always follows the gift's state, however the pack was bought.
  if (ReceiveButton) {
    ReceiveButton->Owner().SetActive(data->State != EachLevelGiftData::Received);
    ReceiveButton->SetInteractable(data->State == EachLevelGiftData::Receivable);
  }
  if (SelectImage) SelectImage->Owner().SetActive(data->State == EachLevelGiftData::Receivable);
  if (ReceivedMask) ReceivedMask->Owner().SetActive(data->State == EachLevelGiftData::Received);
  if (!ButtonName) return;
  if (data->State == EachLevelGiftData::Receivable) {
    ButtonName->SetText(GlobalData::GetText("RECEIVE"));
  } else if (data->State == EachLevelGiftData::Received) {
    ButtonName->SetText(GlobalData::GetText("RECEIVED"));
  } else {
    // A gift not yet due names its condition: the word for complete, the level's tag, then the
    // word for receive.
    ButtonName->SetText(
        fmt::format("{} {} {}", GlobalData::GetText("COMPLETE"), name, GlobalData::GetText("RECEIVE")));
  }
}

void EachLevelGiftItem::ReceiveAward() {
  // Paid once: the pack must be owned and this level's payout due and not yet taken.
  if (!gift || !Owned(CommonDataType::EACH_LEVEL_AWARD_GIFT) || gift->State != EachLevelGiftData::Receivable)
    return;
  // Marked as received before anything is paid, so a second tap fails the test above.
  EachLevelGiftSystem::SetState(gift, EachLevelGiftData::Received);
  Refresh(gift);
  // Position decides the currency: the first count is diamonds and the second DNA. A missing count
  // is paid as 0, and the ids in AwardItem serve only for the icons.
  const int diamonds = !gift->AwardCount.empty() ? gift->AwardCount[0] : 0;
  const int dna = gift->AwardCount.size() > 1 ? gift->AwardCount[1] : 0;
  ItemDataManager::SetCurrency(CommonDataType::DIAMOND, diamonds);
  ItemDataManager::SetCurrency(CommonDataType::DNA, dna);
  if (UiManager* ui = UiManager::Instance()) {
    ui->ShowAward({static_cast<int>(CommonDataType::DIAMOND), static_cast<int>(CommonDataType::DNA)},
                  {diamonds, dna});
    ui->RefreshTopBar();
  }
  if (EachLevelGiftPage* page = EachLevelGiftPage::levelgiftpage.Get()) page->Refresh();
}

void EachLevelGiftPage::Reflect(Schema<EachLevelGiftPage>& schema) {
  schema.Base<GamePage>()
      .Field("ChildrenRoot", &EachLevelGiftPage::ChildrenRoot)
      .Field("ItemPrefab", &EachLevelGiftPage::ItemPrefab)
      .Field("Title", &EachLevelGiftPage::Title)
      .Field("BuyButton", &EachLevelGiftPage::BuyButton)
      .Field("BuyPrice", &EachLevelGiftPage::BuyPrice)
      .Field("BuyDescribe", &EachLevelGiftPage::BuyDescribe)
      .Field("Progress", &EachLevelGiftPage::Progress)
      .Field("ProgressText", &EachLevelGiftPage::ProgressText)
      .Handler("BuyGift", &EachLevelGiftPage::BuyGift)
      .Handler("OnclickClose", &EachLevelGiftPage::OnclickClose);
}

void EachLevelGiftPage::OnCreate() {
  gifts.clear();
  // Borrowed pointers: the system's smart pointers keep ownership, so its entries must live as
  // long as this page uses them.
  for (const auto& gift : EachLevelGiftSystem::GetEachLevelGiftDatas()) gifts.push_back(gift.get());
  // Needs the filled gift list, since it makes one card for each entry.
  CreateChildren();
  levelgiftpage = this;
}

void EachLevelGiftPage::CreateChildren() {
  if (!ChildrenRoot || !ItemPrefab) return;
  if (auto* rect = RectTransform::Of(*ChildrenRoot))
    rect->SetSize({static_cast<float>(gifts.size()) * kItemWidth + kRootMargin, kItemHeight});
  // The cards are made in the order of gifts, and Refresh pairs the two lists by index, so neither
  // may be reordered alone. Activating each copy lets the prefab itself be inactive.
  for (size_t i = 0; i < gifts.size(); ++i) {
    Object& made = Instantiate(*ItemPrefab, ChildrenRoot.Get());
    made.SetName(fmt::format("Level{}", gifts[i]->RequireLevel));
    made.SetLocalPosition({0, 0, 0});
    made.SetLocalScale(Vec3(1));
    made.SetActive(true);
    EachLevelGifts.emplace_back(&made.Require<EachLevelGiftItem>());
  }
}

void EachLevelGiftPage::Refresh() {
  if (Title) Title->SetText(GlobalData::GetText("STORE_NAME_43"));
  // Brings the gifts' states up to date before the cards read them below.
  EachLevelGiftSystem::SetReceiveState();
  for (size_t i = 0; i < EachLevelGifts.size() && i < gifts.size(); ++i) {
    if (EachLevelGifts[i]) EachLevelGifts[i]->Refresh(gifts[i]);
  }
  const bool owned = ItemDataManager::GetCurrency(CommonDataType::EACH_LEVEL_AWARD_GIFT) != 0;
  // The buy button with its text and the progress display exclude each other: the first pair is
  // for a player without the pack, the second for its owner.
  if (BuyButton) BuyButton->Owner().SetActive(!owned);
  if (BuyDescribe) BuyDescribe->Owner().SetActive(!owned);
  SetActive(Progress.Get(), owned);
  if (!owned) {
    if (BuyPrice) BuyPrice->SetText(PriceOf(kChargePoint, "$ "));
    if (BuyDescribe) BuyDescribe->SetText(GlobalData::GetText("LEVEL_AWARD_BUY_TIP"));
  } else if (ProgressText) {
    ProgressText->SetText(fmt::format("{} {}/{}", GlobalData::GetText("PROGRESS"),
                                      EachLevelGiftSystem::GetReachGifts(),
                                      EachLevelGiftSystem::GetTotalGifts()));
  }
}

void EachLevelGiftPage::BuyGift() {
  UiSound::Confirm();
  // An owned pack is refused before any order is placed.
  if (ItemDataManager::GetCurrency(CommonDataType::EACH_LEVEL_AWARD_GIFT) != 0) return;
  GlobalData::DoCharge(kChargePoint, [] {
    // A second answer for the same pack owns it no more than the first.
    if (ItemDataManager::GetCurrency(CommonDataType::EACH_LEVEL_AWARD_GIFT) == 0)
      ItemDataManager::SetCurrency(CommonDataType::EACH_LEVEL_AWARD_GIFT, 1);
    if (EachLevelGiftPage* page = levelgiftpage.Get()) page->Refresh();
    // Both flags are stored as text and default to "true", so nothing is announced until FirstPay
    // has been stored as "false". FirstPayShow is turned to "false" before the popup opens, so
    // later purchases do not announce the boxes again.
    if (Prefs::GetString(kFirstPayShowKey, "true") == "true" &&
        Prefs::GetString(kFirstPayKey, "true") == "false") {
      Prefs::SetString(kFirstPayShowKey, "false");
      if (UiManager* ui = UiManager::Instance())
        ui->ShowAward({static_cast<int>(CommonDataType::BOX_GOLDEN)}, {kFirstPayBoxes},
                      GlobalData::GetText("FIRSTPAY"));
    }
  });
}

void EachLevelGiftPage::Close() {
  GamePage::Close();
  RefreshCurrentPage();
}

void EachLevelGiftPage::OnclickClose() {
  UiSound::Cancel();
  Close();
}

// Holiday packs.

void HolidayGiftPage::Reflect(Schema<HolidayGiftPage>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &HolidayGiftPage::Content)
      .Field("Title", &HolidayGiftPage::Title)
      .Field("Describe", &HolidayGiftPage::Describe)
      .Field("BuyName", &HolidayGiftPage::BuyName)
      .Handler("ClickOnBuy", &HolidayGiftPage::ClickOnBuy)
      .Handler("ClociOnClose", &HolidayGiftPage::ClociOnClose);
}

void HallowmasGiftPage::Reflect(Schema<HallowmasGiftPage>& schema) { schema.Base<HolidayGiftPage>(); }
void ChristmasGiftPage::Reflect(Schema<ChristmasGiftPage>& schema) { schema.Base<HolidayGiftPage>(); }

void HolidayGiftPage::Show() {
  // Looked up at each showing and before the base Show, so that Refresh has a pack to draw. The
  // other methods treat a null gift as nothing to do.
  gift = StoreDataManager::GetStoreData(EntryId());
  if (!gift) {
    // Not shown: whatever the player was looking at stays the current page.
    if (UiManager* ui = UiManager::Instance()) ui->SetCurrentPage();
    return;
  }
  GamePage::Show();
  FadeIn(Content.Get());
}

void HolidayGiftPage::Refresh() {
  if (!gift) return;
  if (Title) Title->SetText(GlobalData::GetText(gift->Name));
  if (Describe) Describe->SetText(DescriptionText(gift->Describe));
  // A purchased pack shows the bought text in place of its price. The button is not disabled here;
  // ClickOnBuy refuses the click.
  if (BuyName)
    BuyName->SetText(gift->Purchased ? GlobalData::GetText("ALREADY_BUY") : PriceOf(gift->ChargePoint, "$ "));
}

void HolidayGiftPage::ClickOnBuy() {
  UiSound::Confirm();
  // Sold once: a pack already bought is not charged for again.
  if (!gift || gift->Purchased) return;
  // Locals for the callback, which must not depend on this page: the entry is reached directly and
  // the page through a Ref.
  StoreData* entry = gift;
  Ref<HolidayGiftPage> page = this;
  GlobalData::DoCharge(entry->ChargePoint, [entry, page] {
    // The order of the tests matters: Settle is not called for a pack that an earlier answer
    // already bought. If Settle fails, the page stays open and no award is shown.
    if (entry->Purchased || !StoreItem::Settle(*entry)) return;
    // The player may have closed the page while the order was out, so only a page that is still
    // active is closed.
    if (page && page->Owner().IsActiveSelf()) page->Close();
    RefreshCurrentPage();
    if (UiManager* ui = UiManager::Instance()) {
      ui->RefreshTopBar();
      ui->ShowAward(entry->ItemID, entry->ItemCount);
    }
  });
}

void HolidayGiftPage::ClociOnClose() {
  UiSound::Cancel();
  Close();
}

// Pushed gifts.

void RecommendGiftPage::Reflect(Schema<RecommendGiftPage>& schema) {
  schema.Base<HolidayGiftPage>()
      .Field("Picture", &RecommendGiftPage::Picture)
      .Field("DiscountObject", &RecommendGiftPage::DiscountObject)
      .Field("Discount", &RecommendGiftPage::Discount)
      .Field("Contents", &RecommendGiftPage::Contents);
}

void RecommendGiftPage::Refresh() {
  HolidayGiftPage::Refresh();
  // Tested again, because the base method's early return on a missing gift does not stop this one.
  if (!gift) return;
  if (Picture) Picture->SetPicture(Asset<Texture>(StorePicture(*gift)));
  // A discount of 30 reads "-30%"; with 0 the badge is hidden.
  SetActive(DiscountObject.Get(), gift->Discount != 0);
  if (Discount) Discount->SetText(fmt::format("-{}%", gift->Discount));
  for (size_t i = 0; i < Contents.size(); ++i) {
    if (!Contents[i]) continue;
    // Cells beyond the pack's items are hidden. An item without a matching count is drawn with 0,
    // which avoids reading past the shorter list.
    const bool held = i < gift->ItemID.size();
    Contents[i]->Owner().SetActive(held);
    if (held) Contents[i]->Refresh(gift->ItemID[i], i < gift->ItemCount.size() ? gift->ItemCount[i] : 0);
  }
}

void UiManager::ShowPushGift(int Id) {
  // The callback copies the requested number in its capture, so it does not refer back to this
  // function's argument.
  ShowPage<RecommendGiftPage>(PageName::RecommendGiftPage, [Id](RecommendGiftPage& page) {
    GameLogManager::SendPageLog("RecommendGiftPage", "null");
    page.Id = Id;
  });
}
