#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace DataCenter {
struct StoreData;
enum class StoreType;
}  // namespace DataCenter
class StorePage;

// The richer store card: a currency pack that shows the +30 % bonus while the player holds it, a one-time
// function, or a gift limited by count or by time.
class ShopItem : public Component {
 public:
  static void Reflect(Schema<ShopItem>& schema);

  static constexpr float kBonusShare = 0.3f;

  // Entry 0 is the buy button's active look, 1 its used look.
  std::vector<std::string> BtnSprites;
  std::vector<Color> TxtColors;
  Ref<Text> NameTxt, TimeGiftTxt, BtnTimeTxt, DesTxt, NumDesTxt, NumTxt, BtnTxt, NumCountTxt, AddNumTxt,
      DiscountTxt;
  Ref<Image> IconType, Icon;
  Ref<Button> BuyBtn;
  Ref<Object> TimeGift, NumGift, NumGo, DiscountGo, ShowBtn;
  DataCenter::StoreData* Data = nullptr;
  Ref<StorePage> curStorePage;
  Ref<Text> DesShowTxt;

  void Init();
  void OnclickShow();
  void OnclickBuy();
  void OnclickBuySucess();

  // How the card reads an entry. The store numbers its gold, diamond and DNA packs 1 to 3, which this card
  // reads as currency entries naming that currency; one-time packs are functions, daily gifts count-limited
  // gifts, and the other packs and gifts plain gifts.
  static DataCenter::StoreType KindOf(const DataCenter::StoreData& entry);
  static int TagOf(const DataCenter::StoreData& entry);
  // Books a paid order of `entry` and shows what it paid: its goods, and for a currency pack with its bonus
  // held, 30 % more of that currency, which uses the bonus up. Runs whether or not a card is still there.
  static void Sell(DataCenter::StoreData& entry);

 private:
  void OnFrame() override;

  void SetLook(bool active);
  void ShowPrice();
  void SoldOut(const char* caption);
};
