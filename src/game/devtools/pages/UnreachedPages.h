#pragma once

#include <string>
#include <vector>

#include "game/foundation/GamePage.h"
#include "game/foundation/datacenter/ItemData.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
class Texture;
}  // namespace Engine

namespace DataCenter {
struct AssetDownloadData;
}

// Pages and pieces that the game no longer opens; each still works when opened.

// Fetches a chapter's content packages one after another, from the first one not cached.
class AssetDownloadPage : public GamePage {
 public:
  static void Reflect(Schema<AssetDownloadPage>& schema);
  static constexpr float kMessageSeconds = 0.5f;

  Ref<Text> DownTitle, ConfirmDownloadText, DownProgress;
  Ref<Slider> DownloadSlider;
  Ref<Button> ConfirmDownloadButton, CancelDownloadButton;
  int chapter = 0;
  DataCenter::AssetDownloadData* asset = nullptr;
  std::vector<std::string> paths;
  int AssetIndex = 0;

  // Also takes the record's package list.
  void Init(int _chapter, DataCenter::AssetDownloadData* row, int index);
  void Refresh() override;
  void DownLoad();
  void ClickOnDownload();
  void ClickOnCancelDownload();

 private:
  void OnComplete();
  void OnFail();
  void SetDownloading(bool downloading);
  std::string ProgressText() const;
};

// Offers the pack that covers a currency the player lacks, set on its template.
class LackOfMoneyPopup : public GamePage {
 public:
  static void Reflect(Schema<LackOfMoneyPopup>& schema);
  static constexpr float kFadeSeconds = 0.4f;
  static constexpr float kWaitSeconds = 0.01f;
  static constexpr int kDoubleRewardEntry = 9011;
  static LackOfMoneyPopup* lackofmoney();

  Ref<CanvasGroup> canvasGroup;
  Ref<Object> DoubleGo, ShopGo;
  Ref<Text> Describe, ShopName, BuyPrice, DoubleTxt;
  DataCenter::CommonDataType currencyType = DataCenter::CommonDataType::GOLD;
  int ChargePointID = 0;
  int Count = 0;
  Ref<Button> buybtn;

  void wait();
  void OnShopClick();
  void OnBuyClick();
  void OnclickDouble();
  void OnCloseClick();
  void Close() override;

 private:
  void OnActivate() override;
  // Late answers of a charge find the popup already gone.
  void CloseIfOpen();
};

// Shows one item just obtained.
class ObtainItemPopup : public GamePage {
 public:
  static void Reflect(Schema<ObtainItemPopup>& schema);
  static constexpr Vec2 kSquareIcon{256, 256}, kWideIcon{512, 256};

  Ref<Text> Title, ConfirmText;
  Ref<Image> ItemIcon;
  DataCenter::ItemData* item = nullptr;

  void Refresh() override;
  void Close() override;
};

class EndlessScoreRewardChild : public Component {
 public:
  static void Reflect(Schema<EndlessScoreRewardChild>&) {}
};

// The entry of an endless mode the game no longer has.
class EndlessPage : public GamePage {
 public:
  static void Reflect(Schema<EndlessPage>& schema);
  static constexpr float kFadeSeconds = 1;

  Ref<Text> titleNameTxt, scoreRewardTxt, introduceTxt, bestScoreTxt, endTimeTxt, startTxt;
  std::vector<Ref<EndlessScoreRewardChild>> Childs;
  Ref<CanvasGroup> canvasGroup;

  void OnclickClose();
  void RefreshPage() {}

 private:
  void OnCreate() override;
  void OnActivate() override;
};

// An older daily sign-in page; it grants nothing, and the back key leaves it open.
class SignPage : public GamePage {
 public:
  static void Reflect(Schema<SignPage>& schema);
  Ref<Object> btnclose;
  void Close() override;
  void OnBack() override {}
  void OnclickClose();
  void OnClickGet() { Close(); }
};

// A one-line tip that floats over the screen.
class FlagText : public Component {
 public:
  static void Reflect(Schema<FlagText>& schema);
  static constexpr std::string_view kTemplate = "UI/FlagTextPanel";

  Ref<Text> content;
  Ref<CanvasGroup> canvasGroup;
  float deltaY = 30;
  float _time = 2;
  float _delay = 1;

  void SetString(const std::string& s);
  void DoAction() {}
  void OnMoveComplete();
};

// One row of the older arena rewards: a level's cash and diamonds, or a gun.
class ArenaReward : public Component {
 public:
  static void Reflect(Schema<ArenaReward>& schema);
  Ref<Text> lv, cash, dia, gunName;
  Ref<Image> gunSprite, bg;
  Ref<Object> cover;

  void Init(int level, int cashNum, int diaNum, std::shared_ptr<const Texture> background, bool isCover);
  void Init(int level, const std::string& name, std::shared_ptr<const Texture> gunSp,
            std::shared_ptr<const Texture> background, bool isCover);
};

// Listens to its button and plays nothing.
class PlaySound : public Component {
 public:
  static void Reflect(Schema<PlaySound>&) {}
  void OnBtnPressed() {}

 private:
  void OnCreate() override;
};

class SideTipPanel : public Component {
 public:
  static void Reflect(Schema<SideTipPanel>& schema);
  Ref<Text> content;
};

enum class AllItemType { Normal = 0, Special = 1, Mission = 2 };

struct ItemObjectInfo {
  static void Reflect(Schema<ItemObjectInfo>& schema);
  int id = 0;
  AllItemType type = AllItemType::Normal;
  std::string title;
  std::string desc;
  float weight = 0;
  int exchangeFood = 0;
  int exchangeWater = 0;
  int parts = 0;
  std::string icon;
};

class ItemInfos : public Component {
 public:
  static void Reflect(Schema<ItemInfos>& schema);
  std::vector<ItemObjectInfo> AllItems;
};

class ItemObject : public Component {
 public:
  static void Reflect(Schema<ItemObject>&) {}
};
