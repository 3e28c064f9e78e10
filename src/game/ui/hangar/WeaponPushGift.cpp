/*
 * Sells one weapon for diamonds, whatever currency it normally costs. ShowWeaponPush sets Weapon,
 * Refresh fills the page from it and keeps the result of OfferPrice in DiamondCount, and
 * ClickOnBuy spends that same amount. DiamondCount is thus both the price shown and the price
 * charged, and zero means there is nothing to buy. Refresh has to run after Weapon changes, or the
 * page keeps the earlier weapon's price.
 */
#include "game/ui/hangar/WeaponPushGift.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/HangarJobs.h"

REGISTER_COMPONENT(WeaponPushGift);

using namespace DataCenter;

void WeaponPushGift::Reflect(Schema<WeaponPushGift>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &WeaponPushGift::Content)
      .Field("WeaponIcon", &WeaponPushGift::WeaponIcon)
      .Field("TitleName", &WeaponPushGift::TitleName)
      .Field("Describe", &WeaponPushGift::Describe)
      .Field("DiscountText", &WeaponPushGift::DiscountText)
      .Field("OriginalPrice", &WeaponPushGift::OriginalPrice)
      .Field("OriginalPriceIcon", &WeaponPushGift::OriginalPriceIcon)
      .Field("CurrentPrice", &WeaponPushGift::CurrentPrice)
      .Field("DiamondCount", &WeaponPushGift::DiamondCount)
      .Handler("ClickOnClose", &WeaponPushGift::ClickOnClose)
      .Handler("ClickOnBuy", &WeaponPushGift::ClickOnBuy);
}

// Converts to diamonds first, then takes the discount and drops the fraction: 500 diamonds give
// 400, 3000 gold give 3000 / 30 * 0.8 = 80, and a charge point priced 4.99 gives 399. For RMB,
// UnlockPrice is not an amount but the key of a charge point; an unknown key gives 0.
int WeaponPushGift::OfferPrice(const WeaponData& weapon) {
  const auto price = static_cast<float>(weapon.UnlockPrice);
  switch (weapon.UnlockType) {
    case ItemUnlockType::DIAMOND: return static_cast<int>(price * kDiscount);
    case ItemUnlockType::GOLD: return static_cast<int>(price / kGoldPerDiamond * kDiscount);
    case ItemUnlockType::RMB: {
      const ChargePoint* point = StoreDataManager::GetChargePoint(weapon.UnlockPrice);
      return point ? static_cast<int>(point->Price * kDiamondsPerMoney * kDiscount) : 0;
    }
    case ItemUnlockType::NONE:
    case ItemUnlockType::DNA: break;
  }
  return 0;
}

void WeaponPushGift::Show() {
  GamePage::Show();
  if (Content) {
    Content->SetAlpha(0);
    Tween::Fade(*Content, 1, kFadeSeconds).SetUnscaled();
  }
}

void WeaponPushGift::Refresh() {
  GamePage::Refresh();
  // No offer is made without a price: a stale price of an earlier weapon must not sell this one.
  DiamondCount = 0;
  if (!Weapon) return;
  UiManager* ui = UiManager::Instance();
  if (WeaponIcon && ui) {
    if (auto picture = ui->GetSprite(Weapon->Icon)) WeaponIcon->SetPicture(std::move(picture));
  }
  if (TitleName) TitleName->SetText(GlobalData::GetText("ONLY_ONE_CHANCE"));
  // The text may hold a backslash and an n as two characters; they become a real line break here.
  if (Describe) Describe->SetText(ReplaceAll(GlobalData::GetText(Weapon->Describe), "\\n", "\n"));
  // The percentage is fixed text, so it has to change together with kDiscount.
  if (DiscountText) DiscountText->SetText(GlobalData::GetText("PRICE") + " -20%");
  const ItemData* currency = nullptr;
  switch (Weapon->UnlockType) {
    case ItemUnlockType::DIAMOND: currency = ItemDataManager::GetCommonItem(CommonDataType::DIAMOND); break;
    case ItemUnlockType::GOLD: currency = ItemDataManager::GetCommonItem(CommonDataType::GOLD); break;
    case ItemUnlockType::RMB: {
      // The money price carries its sign in the text, so the currency icon is hidden; a diamond or
      // gold weapon turns it on again below.
      if (OriginalPriceIcon) OriginalPriceIcon->Owner().SetActive(false);
      const ChargePoint* point = StoreDataManager::GetChargePoint(Weapon->UnlockPrice);
      if (OriginalPrice) OriginalPrice->SetText(point ? fmt::format("${:.2f}", point->Price) : "");
      break;
    }
    case ItemUnlockType::NONE:
    case ItemUnlockType::DNA: return;
  }
  if (currency) {
    if (OriginalPriceIcon) {
      OriginalPriceIcon->Owner().SetActive(true);
      if (auto picture = ui ? ui->GetSprite(currency->Icon) : nullptr)
        OriginalPriceIcon->SetPicture(std::move(picture));
    }
    if (OriginalPrice) OriginalPrice->SetText(std::to_string(Weapon->UnlockPrice));
  }
  DiamondCount = OfferPrice(*Weapon);
  if (CurrentPrice) CurrentPrice->SetText(std::to_string(DiamondCount));
}

void WeaponPushGift::ClickOnClose() {
  UiSound::Cancel();
  Close();
}

void WeaponPushGift::ClickOnBuy() {
  UiSound::Confirm();
  // Spend stands last, so diamonds are taken only once the other tests have passed, and the unlock
  // follows only a successful spend.
  if (Weapon && DiamondCount > 0 && Weapon->State == WeaponState::未解锁 &&
      HangarJobs::Spend(CommonDataType::DIAMOND, DiamondCount)) {
    WeaponDataManager::Unlock(Weapon->ID);
    if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
  }
  // Bought or not, the page goes: hidden but left current, it would swallow the back key.
  Close();
}

void UiManager::ShowWeaponPush(int id) {
  // The callback captures id by reference, so it has to run before this function returns.
  ShowPage<WeaponPushGift>(PageName::WeaponPushGift, [&](WeaponPushGift& page) {
    GameLogManager::SendPageLog("WeaponPushGift", "null");
    page.Weapon = DataCenter::WeaponDataManager::GetWeaponData(id);
  });
}
