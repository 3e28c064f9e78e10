/*
 * Makes pages from templates on first use, registers them by name and shows them, while the stacks
 * record which are open. CurrentPage is set directly when a page is shown and worked out again
 * from the stacks by SetCurrentPage, popups before pages. Pages are expected to call Stack and
 * Unstack from their own Show and Close. Scene changes run as a coroutine across frames, so they
 * check again that the loading page still exists after waiting.
 */
#include "game/foundation/UiManager.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Events.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/LoadingPage.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/publisher/GameLogManager.h"

REGISTER_COMPONENT(UiManager);

namespace {

std::string_view LastStep(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void UiManager::Reflect(Schema<UiManager>& schema) {
  schema.Field("UiCamera", &UiManager::UiCamera)
      .Field("PageRoot", &UiManager::PageRoot)
      .Field("PopupRoot", &UiManager::PopupRoot)
      .Field("FixedRoot", &UiManager::FixedRoot)
      .Field("CommonSprites", &UiManager::CommonSprites)
      .Field("ItemSprites", &UiManager::ItemSprites)
      .Field("StoreSprites", &UiManager::StoreSprites)
      .Field("GiftSprites", &UiManager::GiftSprites)
      .Field("TalentIcons", &UiManager::TalentIcons)
      .Field("PortraitSprites", &UiManager::PortraitSprites)
      .Field("SpecialIcons", &UiManager::SpecialIcons)
      .Field("MapsPage", &UiManager::MapsPage)
      .Field("FunctionPage", &UiManager::FunctionPage);
}

void UiManager::Init() {
  // Registered up front so that ShowPage finds the placed page instead of making a second one from
  // a template.
  if (MapsPage) GamePageDic[PageName::MapsPage] = MapsPage;
  if (FunctionPage) GamePageDic[PageName::FunctionPage] = FunctionPage;
  // SpecialIcons is left out because it is read by index and not by name.
  for (const auto* list :
       {&CommonSprites, &ItemSprites, &StoreSprites, &GiftSprites, &TalentIcons, &PortraitSprites}) {
    AddIcons(*list);
  }
}

void UiManager::AddIcons(const std::vector<std::string>& paths) {
  // emplace keeps the first entry when two paths end in the same step, so "A/Gold" wins over a
  // later "B/Gold" and the order of the lists in Init matters.
  for (const std::string& path : paths) GameIcons.emplace(std::string(LastStep(path)), path);
}

Object& UiManager::RootOf(PageType type) const {
  Object* root = type == PageType::Fixed   ? FixedRoot.Get()
                 : type == PageType::Popup ? PopupRoot.Get()
                                           : PageRoot.Get();
  // A root that is not set falls back to this object, so the page still has a parent.
  return root ? *root : Owner();
}

GamePage& UiManager::CreatePage(PageName name) {
  const std::string pageName = EnumName(name);
  const Object& source = LoadTemplate("UI/" + pageName);
  // Read from the template, since the layer decides the parent before the copy exists.
  const PageType type = source.Require<GamePage>().Type;
  Object& made = Instantiate(source, &RootOf(type));
  made.SetName(pageName);
  const float depth = type == PageType::Fixed   ? kFixedDepth
                      : type == PageType::Popup ? kPopupDepth
                                                : kPageDepth;
  if (RectTransform* rect = RectTransform::Of(made)) rect->Stretch(0);
  // Comes after the stretch and replaces the depth alone, keeping the x and y the stretch left.
  made.SetLocalPosition({made.LocalPosition().x, made.LocalPosition().y, depth});
  made.SetLocalScale(Vec3(1));
  GamePage& page = made.Require<GamePage>();
  // Overwrites any entry under this name, so a direct call for a page that already exists makes
  // the older one unreachable by name.
  GamePageDic[name] = &page;
  return page;
}

GamePage& UiManager::ShowPage(PageName name, const std::function<void(GamePage&)>& option) {
  GamePage* page = GetPage(name);
  if (!page) page = &CreatePage(name);
  // Set before option and Show run, so both already see this page as current. Fixed pages stay
  // out, which keeps the back key away from them.
  if (page->Type != PageType::Fixed) CurrentPage = page;
  if (option) option(*page);
  page->Show();
  return *page;
}

GamePage* UiManager::GetPage(PageName name) const {
  const auto found = GamePageDic.find(name);
  // An entry whose Ref is empty reads as no page, so ShowPage makes the page anew.
  return found == GamePageDic.end() ? nullptr : found->second.Get();
}

bool UiManager::IsCurrentPage(PageName name) const { return CurrentPage && CurrentPage->Name == name; }

void UiManager::ClosePage(PageType type, const Action& /*call*/) {
  if (type == PageType::Fixed) return;
  if (GamePage* current = CurrentPage.Get()) current->Close();
}

void UiManager::RemovePage(PageName name) {
  const auto found = GamePageDic.find(name);
  if (found == GamePageDic.end()) {
    Log::Info("does not contain the key");
    return;
  }
  // Taken before the erase, which invalidates the iterator.
  GamePage* page = found->second.Get();
  GamePageDic.erase(found);
  if (!page) return;
  // A page removed without being closed must not stay on a stack or as the current page.
  Unstack(*page);
  page->Owner().DestroyNow();
  // Must follow Unstack, or the search could pick the removed page again.
  SetCurrentPage();
}

GamePage* UiManager::GetCurrentPage() const {
  // An open popup wins over any page. Empty references are skipped here and dropped by the next
  // Unstack.
  for (const auto* stack : {&PopupStack, &PageStack}) {
    for (auto page = stack->rbegin(); page != stack->rend(); ++page) {
      if (GamePage* live = page->Get()) return live;
    }
  }
  return nullptr;
}

void UiManager::SetCurrentPage() { CurrentPage = GetCurrentPage(); }

void UiManager::Stack(GamePage& page) {
  if (page.Type == PageType::Fixed) return;
  auto& stack = page.Type == PageType::Popup ? PopupStack : PageStack;
  const bool stacked =
      std::any_of(stack.begin(), stack.end(), [&](const auto& held) { return held == &page; });
  // A page already stacked keeps its place and is not moved to the top, so one Unstack is enough
  // to take it off.
  if (!stacked) stack.emplace_back(&page);
}

void UiManager::Unstack(GamePage& page) {
  for (auto* stack : {&PopupStack, &PageStack}) {
    // Both stacks are searched whatever the page's type, and empty references go in the same pass.
    std::erase_if(*stack, [&](const Ref<GamePage>& held) { return !held || held == &page; });
  }
}

void UiManager::SetUIEnable(bool isEnable) { Pointers::SetEnabled(isEnable); }

std::shared_ptr<const Texture> UiManager::GetSprite(std::string_view name) const {
  const auto found = GameIcons.find(name);
  if (found == GameIcons.end()) {
    Log::Info("Key : {} ---- Does not contain this key value", name);
    return nullptr;
  }
  // The map holds paths alone; the texture is requested when asked for.
  return LoadAsset<Texture>(found->second);
}

std::shared_ptr<const Texture> UiManager::GetSpecialIcon(int index) const {
  if (index < 0 || index >= static_cast<int>(SpecialIcons.size())) return nullptr;
  return LoadAsset<Texture>(SpecialIcons[index]);
}

void UiManager::OnBack() {
  if (CurrentPage && CanBack) CurrentPage->OnBack();
}

void UiManager::OnFrame() {
  if (Input::WasBackPressed()) OnBack();
}

void UiManager::ShowLoadingPage(std::string scene, PageName page) {
  Run(SwitchScene(std::move(scene), page));
}

// The scene name is taken by value because the coroutine goes on using it after the caller has
// returned.
Routine UiManager::SwitchScene(std::string scene, PageName page) {
  Ref<LoadingPage> loading;
  try {
    loading = &ShowPage<LoadingPage>(PageName::LoadingPage, [&](LoadingPage& shown) {
      shown.NextScene = scene;
      // Held false until the scene "loading" is in, then set before the second Show below.
      shown.startLoad = false;
      shown.NextPage = page;
    });
  } catch (const std::exception& error) {
    Log::Error("The loading page cannot be shown: {}", error.what());
  }
  if (!loading) {
    // Without its loading screen the game still goes where it was going, with nothing to watch meanwhile.
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(scene);
    while (!load->isDone) co_await NextFrame();
    // After a failed load the page is not opened.
    if (load->error.empty()) LoadingPage::Arrive(scene, page);
    co_return;
  }
  co_await Seconds(0.2f);
  const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(LoadingPage::kLoadingScene);
  while (!load->isDone) co_await NextFrame();
  // The page may have been destroyed during the waits, which empties the Ref.
  if (!loading) co_return;
  loading->startLoad = true;
  loading->Show();
}

void UiManager::SetLevelFinish(bool isWin) {
  // Set before the result page is shown, since that page reads it.
  GameSuccess = isWin ? 1 : -1;
  if (GamePage* current = CurrentPage.Get()) current->Close();
  const PageName next = isWin ? PageName::GameOverPage : PageName::FailedNoticePage;
  GameLogManager::SendPageLog("InGamePage", EnumName(next));
  ShowPage(next);
  const DataCenter::CheckpointData* checkpoint = DataCenter::CheckpointDataManager::SelectCheckpoint();
  // Without a selected level the result page is still open; the level logs below are skipped.
  if (!checkpoint) return;
  GameLogManager::SendCheckpointLog(isWin, checkpoint->ID);
  if (checkpoint->Type == DataCenter::CheckpointType::SNIPE) GameLogManager::SendSnipeLog(isWin ? 2 : 3);
}

UiManager::EarnPieces UiManager::CountEarnPieces(int golds, int diamods, int dnas) {
  EarnPieces pieces;
  // The integer division comes first, so gold counts in steps of 500: 499 gives 3, raised to 6;
  // 1000 gives 2 * 3 + 3 = 9; 4000 gives 27, cut to 25. No gold gives no pieces.
  if (golds != 0) pieces.gold = std::clamp(golds / 500 * 3 + 3, kFewestGoldPieces, kMostPieces);
  // One piece for each diamond up to the limit: 7 give 7, and 40 give 25.
  pieces.diamond = std::min(diamods, kMostPieces);
  pieces.dna = std::min(dnas, kMostPieces);
  return pieces;
}

int UiManager::GetLackCurrency(int type, int num) {
  // A type outside 1 to 3 asks for list 0.
  const std::vector<DataCenter::StoreData*> packs =
      DataCenter::StoreDataManager::GetStoreList(type >= 1 && type <= 3 ? type : 0);
  for (const DataCenter::StoreData* pack : packs) {
    // Strictly more: with packs of 100, 500 and 1200, a lack of 500 picks 1200. Taking the first
    // match and falling back to the last pack gives the smallest fitting and the largest one as
    // long as the list is in ascending order.
    if (!pack->ItemCount.empty() && pack->ItemCount.front() > num && pack->ChargePoint != 0) {
      return pack->ChargePoint;
    }
  }
  return packs.empty() ? 0 : packs.back()->ChargePoint;
}
