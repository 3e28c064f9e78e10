/*
 * Turns the product id of a finished purchase into its grant. `OnProductPurchaseSuccess` looks for
 * the id among the pack fields listed in `kPacks` and takes the row at the same index in `kRows`;
 * the row's kind then picks one of the grant functions. The first-payment bonus is tried before
 * that grant, and the top bar is refreshed after it. The two tables are tied together by position
 * alone, so they must change together.
 */
#include "game/publisher/IAPMAnagers.h"

#include <array>
#include <utility>

#include "engine/storage/Prefs.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/publisher/PurchaseGrants.h"

REGISTER_COMPONENT(IAPMAnagers);

using namespace DataCenter;

namespace {

// The fields that mean something, in the order they are compared.
const std::array<std::string IAPMAnagers::*, 35> kPacks = {
    &IAPMAnagers::pack1,  &IAPMAnagers::pack2,  &IAPMAnagers::pack3,  &IAPMAnagers::pack4,
    &IAPMAnagers::pack5,  &IAPMAnagers::pack6,  &IAPMAnagers::pack7,  &IAPMAnagers::pack8,
    &IAPMAnagers::pack9,  &IAPMAnagers::pack10, &IAPMAnagers::pack11, &IAPMAnagers::pack12,
    &IAPMAnagers::pack13, &IAPMAnagers::pack14, &IAPMAnagers::pack15, &IAPMAnagers::pack16,
    &IAPMAnagers::pack17, &IAPMAnagers::pack18, &IAPMAnagers::pack19, &IAPMAnagers::pack20,
    &IAPMAnagers::pack21, &IAPMAnagers::pack22, &IAPMAnagers::pack23, &IAPMAnagers::pack24,
    &IAPMAnagers::pack25, &IAPMAnagers::pack26, &IAPMAnagers::pack27, &IAPMAnagers::pack28,
    &IAPMAnagers::pack29, &IAPMAnagers::pack30, &IAPMAnagers::pack31, &IAPMAnagers::pack32,
    &IAPMAnagers::pack33, &IAPMAnagers::pack34, &IAPMAnagers::pack35};

// What the nth field (from 1) sells: a store entry, a charge point, or one of the offers below.
enum class Sells { Nothing, Entry, ChargePoint, EachLevelGift, DailyOffer };
struct Row {
  Sells sells = Sells::Nothing;
  // Its meaning depends on `sells`: a store entry's id, a charge point's id, or a position from 0
  // in the day's offers. The each-level gift does not read it.
  int id = 0;
  // Whether the row starts with the shared confirm sound.
  bool confirm = false;
};

// Row i belongs to `kPacks[i]`: pack1 sells entry 9018, pack25 the each-level gift, pack28 the
// first daily offer and pack31 charge point 5. Two fields may sell the same thing, as pack8 and
// pack12 both do with entry 9002. If a row were left out, the array would still compile, with the
// later rows shifted and a `Nothing` row at the end.
constexpr std::array<Row, 35> kRows = {{
    {Sells::Entry, 9018},           {Sells::Entry, 9036},           {Sells::Entry, 9037},
    {Sells::Entry, 9038},           {Sells::Entry, 9039},           {Sells::Entry, 9021},
    {Sells::Entry, 9020},           {Sells::Entry, 9002},           {Sells::Entry, 9010},
    {Sells::Entry, 9011},           {Sells::Entry, 9001},           {Sells::Entry, 9002},
    {Sells::Entry, 9003},           {Sells::Entry, 9031},           {Sells::Entry, 9032},
    {Sells::Entry, 9004},           {Sells::Entry, 9005},           {Sells::Entry, 9006},
    {Sells::Entry, 9033},           {Sells::Entry, 9034},           {Sells::Entry, 9007},
    {Sells::Entry, 9008},           {Sells::Entry, 9009},           {Sells::Entry, 9035},
    {Sells::EachLevelGift, 43},     {Sells::Entry, 9030, true},     {Sells::Entry, 9040, true},
    {Sells::DailyOffer, 0},         {Sells::DailyOffer, 1},         {Sells::DailyOffer, 2},
    {Sells::ChargePoint, 5, true},  {Sells::ChargePoint, 3, true},  {Sells::ChargePoint, 6, true},
    {Sells::ChargePoint, 31, true}, {Sells::ChargePoint, 33, true},
}};

// Keeps the listener that `_instance` returns.
struct Listener {
  Ref<IAPMAnagers> instance;
};

void PlayConfirm() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(audio->ConfirmClip, false);
}

// A null entry shows nothing, so callers can pass on a lookup that found none. An empty title is
// what entries and charge points use.
void ShowEntryAward(const StoreData* entry, std::string title = {}) {
  if (UiManager* ui = UiManager::Instance(); ui && entry)
    ui->ShowAward(entry->ItemID, entry->ItemCount, std::move(title));
}

void GrantEntry(int entryId) {
  // Checked before the grant, so an unknown id is logged and nothing is bought or shown.
  if (!StoreDataManager::GetStoreData(entryId)) {
    Log::Warning("The store has no entry {} to grant", entryId);
    return;
  }
  PurchaseGrants::GrantStoreEntry(entryId);
  // Looked up afresh, so no entry pointer is held across the grant.
  ShowEntryAward(StoreDataManager::GetStoreData(entryId));
}

void GrantChargePoint(int id) {
  StoreDataManager::BuyChargePoint(id);
  ShowEntryAward(StoreDataManager::GetStoreData(StoreDataManager::GetChargePoint(id)));
}

// The each-level gift, granted whether or not its page was ever opened.
void GrantEachLevelGift() {
  ItemDataManager::SetCurrency(CommonDataType::EACH_LEVEL_AWARD_GIFT, 1);
  // Both flags read "true" when missing. `GrantFirstPayment` turns "FirstPay" to "false" and the
  // caller runs it first, so this holds even when the gift is itself the first purchase. Writing
  // "FirstPayShow" below then keeps the award from being shown again.
  if (Prefs::GetString("FirstPayShow", "true") == "true" && Prefs::GetString("FirstPay", "true") == "false") {
    Prefs::SetString("FirstPayShow", "false");
    if (UiManager* ui = UiManager::Instance()) {
      // This only shows the three golden boxes; `GrantFirstPayment` is what put them in the
      // currency.
      ui->ShowAward({static_cast<int>(CommonDataType::BOX_GOLDEN)}, {3}, GlobalData::GetText("FIRSTPAY"));
    }
  }
  Prefs::SetInt("buygift", 1);
}

// One of the day's count-limited offers, by its place in the list.
void GrantDailyOffer(int index) {
  const auto offers = StoreDataManager::GetCountLimitGifts();
  // The list may be shorter than the rows expect: with two offers, index 2 is logged and nothing
  // is bought.
  if (index < 0 || index >= static_cast<int>(offers.size())) {
    Log::Warning("There is no daily offer {}", index);
    return;
  }
  // The id is copied out before `Buy`, so the steps after it do not rely on the offer pointer
  // still being valid.
  const int entryId = offers[index]->ID;
  StoreDataManager::Buy(entryId);
  const StoreData* entry = StoreDataManager::GetStoreData(entryId);
  // Daily offers title the award with the entry's own name, looked up as a text key.
  if (entry) ShowEntryAward(entry, GlobalData::GetText(entry->Name));
}

void RefreshTopBar() {
  if (UiManager* ui = UiManager::FindInstance()) ui->RefreshTopBar();
}

}  // namespace

// Binds each field to its name on the template. All fifty are bound, but `kPacks` stops at pack35,
// so an id set on pack36 or later matches no purchase.
void IAPMAnagers::Reflect(Schema<IAPMAnagers>& schema) {
  schema.Field("pack1", &IAPMAnagers::pack1);
  schema.Field("pack2", &IAPMAnagers::pack2);
  schema.Field("pack3", &IAPMAnagers::pack3);
  schema.Field("pack4", &IAPMAnagers::pack4);
  schema.Field("pack5", &IAPMAnagers::pack5);
  schema.Field("pack6", &IAPMAnagers::pack6);
  schema.Field("pack7", &IAPMAnagers::pack7);
  schema.Field("pack8", &IAPMAnagers::pack8);
  schema.Field("pack9", &IAPMAnagers::pack9);
  schema.Field("pack10", &IAPMAnagers::pack10);
  schema.Field("pack11", &IAPMAnagers::pack11);
  schema.Field("pack12", &IAPMAnagers::pack12);
  schema.Field("pack13", &IAPMAnagers::pack13);
  schema.Field("pack14", &IAPMAnagers::pack14);
  schema.Field("pack15", &IAPMAnagers::pack15);
  schema.Field("pack16", &IAPMAnagers::pack16);
  schema.Field("pack17", &IAPMAnagers::pack17);
  schema.Field("pack18", &IAPMAnagers::pack18);
  schema.Field("pack19", &IAPMAnagers::pack19);
  schema.Field("pack20", &IAPMAnagers::pack20);
  schema.Field("pack21", &IAPMAnagers::pack21);
  schema.Field("pack22", &IAPMAnagers::pack22);
  schema.Field("pack23", &IAPMAnagers::pack23);
  schema.Field("pack24", &IAPMAnagers::pack24);
  schema.Field("pack25", &IAPMAnagers::pack25);
  schema.Field("pack26", &IAPMAnagers::pack26);
  schema.Field("pack27", &IAPMAnagers::pack27);
  schema.Field("pack28", &IAPMAnagers::pack28);
  schema.Field("pack29", &IAPMAnagers::pack29);
  schema.Field("pack30", &IAPMAnagers::pack30);
  schema.Field("pack31", &IAPMAnagers::pack31);
  schema.Field("pack32", &IAPMAnagers::pack32);
  schema.Field("pack33", &IAPMAnagers::pack33);
  schema.Field("pack34", &IAPMAnagers::pack34);
  schema.Field("pack35", &IAPMAnagers::pack35);
  schema.Field("pack36", &IAPMAnagers::pack36);
  schema.Field("pack37", &IAPMAnagers::pack37);
  schema.Field("pack38", &IAPMAnagers::pack38);
  schema.Field("pack39", &IAPMAnagers::pack39);
  schema.Field("pack40", &IAPMAnagers::pack40);
  schema.Field("pack41", &IAPMAnagers::pack41);
  schema.Field("pack42", &IAPMAnagers::pack42);
  schema.Field("pack43", &IAPMAnagers::pack43);
  schema.Field("pack44", &IAPMAnagers::pack44);
  schema.Field("pack45", &IAPMAnagers::pack45);
  schema.Field("pack46", &IAPMAnagers::pack46);
  schema.Field("pack47", &IAPMAnagers::pack47);
  schema.Field("pack48", &IAPMAnagers::pack48);
  schema.Field("pack49", &IAPMAnagers::pack49);
  schema.Field("pack50", &IAPMAnagers::pack50);
}

IAPMAnagers* IAPMAnagers::_instance() { return RunState<Listener>().instance.Get(); }

void IAPMAnagers::OnEnable() {
  auto& listener = RunState<Listener>();
  // The first listener keeps the place; another one enabled later takes it only if the reference
  // no longer yields an object.
  if (!listener.instance.Get()) listener.instance = this;
}

void IAPMAnagers::OnProductPurchaseSuccess(std::string product) {
  // Fields left empty on the template match nothing.
  if (product.empty()) return;
  // The lowest-numbered field wins when two hold the same id, since the search returns after one
  // grant. An id that matches no field grants nothing.
  for (size_t i = 0; i < kPacks.size(); ++i) {
    if (this->*kPacks[i] != product) continue;
    const Row row = kRows[i];
    // The store has already taken the money: grant what was bought, never charge again.
    if (row.confirm) PlayConfirm();
    if (row.sells == Sells::ChargePoint) Log::Info("{}", product);
    // Must come before the switch: `GrantEachLevelGift` reads the "FirstPay" flag that this call
    // changes. On later purchases it returns false and grants nothing, and the row's own grant
    // goes ahead regardless.
    PurchaseGrants::GrantFirstPayment();
    switch (row.sells) {
      case Sells::Entry: GrantEntry(row.id); break;
      case Sells::ChargePoint: GrantChargePoint(row.id); break;
      case Sells::EachLevelGift: GrantEachLevelGift(); break;
      case Sells::DailyOffer: GrantDailyOffer(row.id); break;
      case Sells::Nothing: break;
    }
    RefreshTopBar();
    return;
  }
}

// Only logs the reason; no state was changed for the purchase, so there is nothing to undo here.
void IAPMAnagers::OnProductPurchaseFailed(const std::string& /*product*/, std::string_view failReason) {
  Log::Info("Purchased Failed: {}", failReason);
}
