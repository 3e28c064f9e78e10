/*
 * Draws the shop from the store tables and carries a purchase from click to reward. StorePage
 * turns the selected tab into an entry type, fetches that type's entries and lays them out on
 * pooled cards, so a card shows different entries over its life. A buy click hands the charge to
 * GlobalData, and the goods are booked in the callback, which may find the card showing something
 * else or gone. PageIndex is the shared state: openers and tab toggles write it, and the refresh
 * reads it. ShopItemPage shows one entry's full text and needs its entry set before it activates.
 */
#include "game/ui/progression/StorePage.h"

#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UITick.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/publisher/Advertisement.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/progression/RewardPictures.h"

REGISTER_COMPONENT(StoreItem);
REGISTER_COMPONENT(StorePage);
REGISTER_COMPONENT(ShopItemPage);

using namespace DataCenter;

namespace {

constexpr int kMembership = 9010, kMonthlyCard = 9013, kMonthlyCardDays = 30;

// Both conditions matter: a pack of this type with any other tag can be bought again and again.
bool SoldOnce(const StoreData& entry) { return entry.Type == StoreData::OneTimePack && entry.Tag == 1; }

}  // namespace

// An unknown charge point shows as "$0" rather than failing.
std::string PriceText(int chargePoint) {
  const ChargePoint* charge = StoreDataManager::GetChargePoint(chargePoint);
  return fmt::format("${}", charge ? FormatFloat(charge->Price) : "0");
}

// The search is for two characters, a backslash and an n, because the tables hold them literally
// and not as a line break.
std::string DescriptionText(std::string_view key) {
  return ReplaceAll(GlobalData::GetText(key), "\\n", "\n");
}

void StoreItem::Reflect(Schema<StoreItem>& schema) {
  schema.Field("Name", &StoreItem::Name)
      .Field("Discount", &StoreItem::Discount)
      .Field("Price", &StoreItem::Price)
      .Field("Count", &StoreItem::Count)
      .Field("Description", &StoreItem::Description)
      .Field("BuyButton", &StoreItem::BuyButton)
      .Field("InfoButton", &StoreItem::InfoButton)
      .Field("Icon", &StoreItem::Icon)
      .Field("Backlight", &StoreItem::Backlight)
      .Field("DiscountObject", &StoreItem::DiscountObject)
      .Field("LightSprites", &StoreItem::LightSprites)
      .Handler("ClickOnBuy", &StoreItem::ClickOnBuy)
      .Handler("ClickOnInstructions", &StoreItem::ClickOnInstructions);
}

// Fills the card from the entry, or leaves it as it was when the entry is null. Since cards are
// reused, whatever one kind of entry switches off, another has to switch back on.
void StoreItem::Refresh(StoreData* entry) {
  data = entry;
  if (!data) return;
  if (Name) Name->SetText(GlobalData::GetText(data->Name));
  if (Icon) Icon->SetPicture(Asset<Texture>(StorePicture(*data)));
  SetActive(DiscountObject.Get(), data->Discount != 0);
  if (Discount) Discount->SetText(fmt::format("-{}%", data->Discount));
  if (Description) Description->SetText(GlobalData::GetText("SEE_DETAILS"));
  // Types count from 1 and the sprites from 0, so type 4 takes LightSprites[3]. A type with no
  // sprite keeps the backlight the card already had.
  const int light = data->Type - 1;
  if (Backlight && light >= 0 && light < static_cast<int>(LightSprites.size()))
    Backlight->SetPicture(LightSprites[light]);
  if (data->Type >= 1 && data->Type <= 3) {
    if (Count) {
      Count->Owner().SetActive(true);
      Count->SetText(fmt::format("X {}", data->ItemCount.empty() ? 0 : data->ItemCount.front()));
    }
    SetActive(InfoButton.Get(), false);
  } else if (data->Type == StoreData::OneTimePack) {
    if (Count) Count->Owner().SetActive(false);
    SetActive(InfoButton.Get(), true);
    // Returns early so that the lines at the end don't enable the button again and put a price
    // over the "already bought" text.
    if (SoldOnce(*data) && data->Purchased) {
      if (BuyButton) BuyButton->SetInteractable(false);
      if (Price) Price->SetText(GlobalData::GetText("ALREADY_BUY"));
      return;
    }
  } else {
    // A type outside 1 to 4 keeps its former button state and price.
    return;
  }
  // Needed on a reused card, whose button may have been disabled for a pack already bought.
  if (BuyButton) BuyButton->SetInteractable(true);
  if (Price) Price->SetText(PriceText(data->ChargePoint));
}

// Static, so that a paid order is still granted when the card that started it is gone. Nothing is
// shown to the player if Settle refuses.
void StoreItem::Grant(StoreData& entry) {
  if (!Settle(entry)) return;
  if (UiManager* ui = UiManager::Instance()) {
    ui->RefreshTopBar();
    ui->ShowAward(entry.ItemID, entry.ItemCount);
  }
}

bool StoreItem::Settle(StoreData& entry) {
  // Tested before anything is written, so a refused order leaves both the purchase record and the
  // card or membership state alone.
  if (SoldOnce(entry) && entry.Purchased) return false;
  StoreDataManager::Buy(entry.ID);
  if (entry.ID == kMonthlyCard) {
    Prefs::SetInt(GlobalData::MonthlyCard, kMonthlyCardDays);
    Prefs::SetInt(GlobalData::MonthlyCardDailyAward, 1);
  } else if (entry.ID == kMembership) {
    UITick::SetVipTime();
    if (GlobalData* global = GlobalData::Instance()) global->SetTodayVIPReward(0);
  }
  return true;
}

void StoreItem::ClickOnBuy() {
  UiSound::Confirm();
  if (!data || (SoldOnce(*data) && data->Purchased)) return;
  // The callback keeps the entry that was clicked and does not read the card's data again:
  // switching tabs while payment is pending can give this card another entry.
  StoreData* entry = data;
  Ref<StoreItem> card = this;
  GlobalData::DoCharge(entry->ChargePoint, [entry, card] {
    Grant(*entry);
    // Redraws only if the card still exists and still shows the paid entry; otherwise it would put
    // the old entry back on a card now used for another.
    if (card && card->data == entry) card->Refresh(entry);
  });
}

void StoreItem::ClickOnInstructions() {
  UiSound::Confirm();
  StoreData* entry = data;
  if (UiManager* ui = UiManager::Instance())
    ui->ShowPage<ShopItemPage>(PageName::ShopItemPage, [entry](ShopItemPage& page) { page.sd = entry; });
}

void StorePage::Reflect(Schema<StorePage>& schema) {
  schema.Base<GamePage>()
      .Field("CardTemplate", &StorePage::CardTemplate)
      .Field("ShopTemplate", &StorePage::ShopTemplate)
      .Field("ItemRoot", &StorePage::ItemRoot)
      .Field("BtnBoxTxt", &StorePage::BtnBoxTxt)
      .Field("GiftName", &StorePage::GiftName)
      .Field("GoldName", &StorePage::GoldName)
      .Field("DiamondName", &StorePage::DiamondName)
      .Field("AdvertisementButton", &StorePage::AdvertisementButton)
      .Field("PageTags", &StorePage::PageTags)
      .Field("panels", &StorePage::panels)
      .Field("scroller", &StorePage::scroller)
      .Field("PageIndex", &StorePage::PageIndex)
      .Handler("ClickOnAdvertisement", &StorePage::ClickOnAdvertisement)
      .Handler("OnclickBox", &StorePage::OnclickBox);
}

void StorePage::OnCreate() {
  for (size_t i = 0; i < PageTags.size(); ++i) {
    if (!PageTags[i]) continue;
    const int tab = static_cast<int>(i);
    PageTags[i]->changed.Subscribe(*this, [this, tab](bool on) {
      // Changing tabs also reports the toggle that goes off; ignoring that one leaves the redraw
      // to the tab going on.
      if (!on) return;
      PageIndex = tab;
      Refresh();
    });
  }
}

void StorePage::ClickOnTag(bool isOn, int tag) {
  if (!isOn) return;
  PageIndex = tag;
  Refresh();
}

void StorePage::Show() {
  // The tab group may switch its first tab on as it wakes; the opener's tab wins.
  const int tab = PageIndex;
  GamePage::Show();
  if (UiManager* ui = UiManager::Instance()) ui->SetTopEnable(true, false);
  for (size_t i = 0; i < PageTags.size(); ++i) {
    if (PageTags[i]) PageTags[i]->SetIsOnQuietly(static_cast<int>(i) == tab);
  }
  // If the opener asked for tab 2 and a waking toggle set PageIndex to 0, the page has been filled
  // for tab 0, so the index is restored and the items are drawn again.
  if (PageIndex != tab) {
    PageIndex = tab;
    Refresh();
  }
}

void StorePage::OnDeactivate() {
  if (UiManager* ui = UiManager::Instance()) ui->SetTopEnable(true, true);
}

void StorePage::Refresh() {
  if (GiftName) GiftName->SetText(GlobalData::GetText("GIFT"));
  if (GoldName) GoldName->SetText(GlobalData::GetText("GOLD"));
  if (DiamondName) DiamondName->SetText(GlobalData::GetText("DIAMOND"));
  if (BtnBoxTxt) BtnBoxTxt->SetText(GlobalData::GetText("OPENBOX"));
  SetActive(AdvertisementButton.Get(), GlobalData::StorePageAdvertisement() > 0);
  RefreshItems();
}

void StorePage::RefreshItems() {
  // Openers can pass any index, and kTabTypes has four entries: 7 is treated as 3, and -1 as 0.
  const int tab = std::clamp(PageIndex, 0, 3);
  StoreDatas = StoreDataManager::GetStoreList(kTabTypes[tab]);
  for (size_t i = 0; i < panels.size(); ++i) SetActive(panels[i].Get(), static_cast<int>(i) == tab);
  if (!ItemRoot) return;
  if (auto* rect = RectTransform::Of(*ItemRoot)) {
    // The width follows the number of entries: three cards give 3 * 250 + 20 = 770.
    rect->SetSize({static_cast<float>(StoreDatas.size()) * kCardStep + 20, 360});
    rect->SetAnchoredPosition({0, 0});
  }
  // The gold, diamond and DNA tabs sell through the cards that pay the currency bonus; the gift tab through
  // the plain ones. Cards are made once per kind and reused.
  const bool currency = kTabTypes[tab] != StoreData::OneTimePack && ShopTemplate;
  // One of the two counts is always 0, so the loops below hide every card of the kind not in use.
  const size_t plain = currency ? 0 : StoreDatas.size(), rich = currency ? StoreDatas.size() : 0;
  // Makes only the shortfall: with three cards in the pool and five entries, two are added.
  while (CardTemplate && StoreItems.size() < plain) {
    Object& made = Instantiate(*CardTemplate, ItemRoot.Get());
    made.SetLocalScale(Vec3(1));
    StoreItems.emplace_back(&made.Require<StoreItem>());
  }
  while (ShopItems.size() < rich) {
    Object& made = Instantiate(*ShopTemplate, ItemRoot.Get());
    made.SetLocalScale(Vec3(1));
    ShopItems.emplace_back(&made.Require<ShopItem>());
  }
  for (size_t i = 0; i < StoreItems.size(); ++i) {
    StoreItem* card = StoreItems[i].Get();
    if (!card) continue;
    const bool shown = i < plain;
    card->Owner().SetActive(shown);
    if (shown) card->Refresh(StoreDatas[i]);
  }
  for (size_t i = 0; i < ShopItems.size(); ++i) {
    ShopItem* card = ShopItems[i].Get();
    if (!card) continue;
    const bool shown = i < rich;
    card->Owner().SetActive(shown);
    if (!shown) continue;
    // The entry and the page are set before Init, so the card has both when it sets itself up.
    card->Data = StoreDatas[i];
    card->curStorePage = this;
    card->Init();
  }
  if (scroller) scroller->SetHorizontalPosition(0);
}

void StorePage::ClickOnAdvertisement() {
  UiSound::Confirm();
  if (GlobalData::StorePageAdvertisement() <= 0) return;
  // The reward does not depend on the page: if it is gone when the advert ends, only the button
  // update is skipped.
  Ref<StorePage> page = this;
  GlobalData::ShowAdvertisement(
      GAME_AD_POSITION::STORE_PAGE,
      [page] {
        // Two adverts out at once pay only within the day's allowance.
        if (GlobalData::StorePageAdvertisement() <= 0) return;
        GlobalData::SetStorePageAdvertisement(GlobalData::StorePageAdvertisement() - 1);
        if (page) SetActive(page->AdvertisementButton.Get(), GlobalData::StorePageAdvertisement() > 0);
        ItemDataManager::SetCurrency(CommonDataType::DIAMOND, kAdvertDiamonds);
        if (UiManager* ui = UiManager::Instance()) {
          ui->ShowEarnMoneyEffect(0, kAdvertDiamonds, 0);
          ui->RefreshTopBar();
        }
      },
      {});
}

void StorePage::OnclickBox() {
  UiSound::Confirm();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  if (!current || current->ID < kBoxesFrom) {
    ui->ShowMessage(GlobalData::GetText("TIPBOX"), 0.5f);
    return;
  }
  // The store closes first, so that CurrentPage then gives the page beneath it, which is hidden
  // before the boxes open.
  Close();
  if (GamePage* under = ui->CurrentPage.Get()) under->Hide();
  ui->ShowPage(PageName::BoxPage);
}

void UiManager::ShowStorePage(int index) {
  ShowPage<StorePage>(PageName::StorePage, [&](StorePage& page) { page.PageIndex = index; });
}

void ShopItemPage::Reflect(Schema<ShopItemPage>& schema) {
  schema.Base<GamePage>()
      .Field("NameTxt", &ShopItemPage::NameTxt)
      .Field("DescTxt", &ShopItemPage::DescTxt)
      .Field("BtnTxt", &ShopItemPage::BtnTxt)
      .Field("canvasGroup", &ShopItemPage::canvasGroup)
      .Handler("OnclickClose", &ShopItemPage::OnclickClose);
}

void ShopItemPage::OnActivate() {
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    // Unscaled time lets the fade finish even while game time is stopped; otherwise the page could
    // stay invisible at alpha 0.
    Tween::Fade(*canvasGroup, 1, 0.4f).SetUnscaled();
  }
  if (BtnTxt) BtnTxt->SetText(GlobalData::GetText("CONFIRM"));
  if (!sd) return;
  if (DescTxt) DescTxt->SetText(DescriptionText(sd->Describe));
  if (NameTxt) NameTxt->SetText(GlobalData::GetText(sd->Name));
}

void ShopItemPage::OnclickClose() {
  UiSound::Confirm();
  Close();
}
