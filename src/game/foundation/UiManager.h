#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/Prelude.h"
#include "game/foundation/GamePage.h"
#include "game/foundation/PageName.h"
#include "game/foundation/Singleton.h"

namespace Engine {
class Camera;
}
namespace DataCenter {
struct ItemData;
struct WeaponData;
enum class CommonDataType;
}  // namespace DataCenter
class LoadingPage;
class TopBarPage;

// Opens every page of the game and keeps them: the registry of pages made so far, the page and popup stacks,
// the current page that the back key acts on, the top bar, the icons, and the way from one scene to the next.
// It is made from the template "UiManager" and outlives every scene change, and so do its pages.
class UiManager : public Singleton<UiManager> {
 public:
  static void Reflect(Schema<UiManager>& schema);

  static constexpr std::string_view URL_KEY = "group_address";
  static constexpr std::string_view PAGE_KEY = "group_display_page";
  // How a page sits in front of or behind the others of its layer.
  static constexpr float kFixedDepth = -2000, kPopupDepth = -1000, kPageDepth = 0;
  // Flying currency: at most this many pieces of each kind.
  static constexpr int kMostPieces = 25, kFewestGoldPieces = 6;

  Ref<Camera> UiCamera;
  Ref<Object> PageRoot, PopupRoot, FixedRoot;
  // None until `ShowTopBar` first runs.
  Ref<TopBarPage> TopBar;
  // Pictures by resource path; each is known by the last step of its path ("UI/Icons/Gold" is "Gold").
  std::vector<std::string> CommonSprites, ItemSprites, StoreSprites, GiftSprites, TalentIcons;
  // The faces of the people who speak on the radio or walk with the player, by their names.
  std::vector<std::string> PortraitSprites;
  // Read by index: 0 gold, 1 diamond, 2 DNA.
  std::vector<std::string> SpecialIcons;
  std::map<std::string, std::string, std::less<>> GameIcons;
  // The top of each is at the back.
  std::vector<Ref<GamePage>> PopupStack, PageStack;
  Ref<GamePage> CurrentPage;
  std::map<PageName, Ref<GamePage>> GamePageDic;
  // The last level's result for the result pages: 1 won, -1 lost, 0 before any.
  int GameSuccess = 0;
  // Whether the back key acts.
  bool CanBack = true;
  // Placed in the template rather than loaded.
  Ref<GamePage> MapsPage, FunctionPage;

  void Init() override;

  // Makes the page from "UI/" + its name under the root of its layer, and registers it.
  GamePage& CreatePage(PageName name);
  // Makes the page when needed, makes it current unless it is `Fixed`, lets `option` fill it, then shows it.
  GamePage& ShowPage(PageName name, const std::function<void(GamePage&)>& option = {});
  template <class T>
  T& ShowPage(PageName name, const std::function<void(T&)>& option = {}) {
    GamePage& page = ShowPage(name, [&option](GamePage& shown) {
      if (option) option(shown.Owner().Require<T>());
    });
    return page.Owner().Require<T>();
  }
  GamePage* GetPage(PageName name) const;
  bool IsCurrentPage(PageName name) const;
  // Closes the current page unless `type` is `Fixed`; does nothing when no page is current.
  void ClosePage(PageType type, const Action& call = {});
  // Destroys the page at once and takes it off its stack; the current page is worked out again.
  void RemovePage(PageName name);
  // The top popup, else the top page, else none.
  GamePage* GetCurrentPage() const;
  void SetCurrentPage();
  // Switches the whole interface's input.
  void SetUIEnable(bool isEnable);
  void ShowTopBar(bool open);
  // Redraws the top bar's energy and currencies when it exists.
  void RefreshTopBar();
  void SetTopEnable(bool back, bool info);
  // A missing name is logged and gives none.
  std::shared_ptr<const Texture> GetSprite(std::string_view name) const;
  // Index 0 gold, 1 diamond, 2 DNA; none past the list.
  std::shared_ptr<const Texture> GetSpecialIcon(int index) const;
  // The back key.
  void OnBack();

  // Every scene change goes through here: the loading page, the scene "loading", then `scene` with `page`.
  void ShowLoadingPage(std::string scene, PageName page);
  // The level is over: the in-level page closes and the result page opens.
  void SetLevelFinish(bool isWin);

  // How many pieces of each currency fly into the top bar for a reward.
  struct EarnPieces {
    int gold = 0, diamond = 0, dna = 0;
  };
  static EarnPieces CountEarnPieces(int golds, int diamods, int dnas);
  void ShowEarnMoneyEffect(int golds, int diamods, int dnas);

  // The charge point to offer when `num` of currency `type` (1 gold, 2 diamonds, 3 DNA) is missing: the first
  // pack of that currency that gives more, else the largest.
  static int GetLackCurrency(int type, int num);

  // The show operations below are written beside their pages.
  void ShowStorePage(int index);
  void ShowDialogue(int type, int tag, int index);
  void ShowDayTaskMessage(std::string mes);
  void ShowMessage(std::string mes, float t);
  // Asks before `num` of currency `type` is paid for `content`; `action` runs once it is paid.
  void ShowPayPromot(DataCenter::CommonDataType type, int num, std::string content, Action action);
  void ShowLackOfMoney(int type, int num);
  void ShowRemind(std::string remind, std::string name, Action _confirm, Action _cancel);
  void ShowPlayerUpgradePopup();
  void ShowUnLockWeapon(DataCenter::WeaponData* wd);
  void ShowObtainItem(DataCenter::ItemData* item);
  void ShowWeaponPush(int id);
  void ShowNewWeapon(DataCenter::WeaponData* _weapon);
  // Lists rewards already granted: parallel ids and counts; an empty title reads "GET_REWARD".
  void ShowAward(const std::vector<int>& id, const std::vector<int>& count, std::string title = {});
  // Offers store entry `Id` on a page of its own; nothing shows for an id the store does not have.
  void ShowPushGift(int Id);
  // Invites the player to the social group from the page `_id`, when the remote settings name a web address
  // and list that page.
  void ShowFacebookGroupPage(int _id);
  // Whether `address` is a plain web address: http or https, a host, and nothing that could be read as
  // anything but an address.
  static bool IsWebAddress(std::string_view address);
  // Offers the chapter's packages from the first one not cached; nothing when all are.
  void ShowAssetDownloadPage(int chapter);

  // For the pages' own `Show` and `Close`.
  void Stack(GamePage& page);
  void Unstack(GamePage& page);

 private:
  void OnFrame() override;
  Routine SwitchScene(std::string scene, PageName page);
  Object& RootOf(PageType type) const;
  void AddIcons(const std::vector<std::string>& paths);
};
