/*
 * Runs the loading screen from the request for the next scene to the opening of its page. Show
 * starts the work, LoadAB fetches packages where needed, and LoadScene sets `op`, which OnFrame
 * polls for progress and errors. OnSceneLoaded then drops `op`, hides the screen and calls Arrive.
 * Errors from the load or from Arrive go to Fail, which heads for the front end. NextScene,
 * NextPage and startLoad must be set before the Show that loads.
 */
#include "game/foundation/LoadingPage.h"

#include "engine/content/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/battle/GameScript.h"
#include "game/foundation/AssetBundleManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/LogonAwardSystem.h"

REGISTER_COMPONENT(LoadingPage);

namespace {

constexpr std::string_view kMainScene = "MainScene", kFrontEnd = "UI", kRacingScene = "RacingScene";
constexpr int kTipCount = 5;

std::string TextOf(std::string_view key) {
  const GlobalData* global = GlobalData::Instance();
  return global ? global->GetText(key) : std::string(key);
}

}  // namespace

void LoadingPage::Reflect(Schema<LoadingPage>& schema) {
  schema.Base<GamePage>()
      .Field("RecommendPart", &LoadingPage::RecommendPart)
      .Field("RecommendIcon", &LoadingPage::RecommendIcon)
      .Field("RecommendTip", &LoadingPage::RecommendTip)
      .Field("Background", &LoadingPage::Background)
      .Field("Tips", &LoadingPage::Tips)
      .Field("LoadingValue", &LoadingPage::LoadingValue)
      .Field("LoadingSlider", &LoadingPage::LoadingSlider)
      .Field("LodingBackground", &LoadingPage::LodingBackground);
}

void LoadingPage::OnCreate() {
  Scenes::Loaded().Subscribe(*this, [this](const std::string& scene) { OnSceneLoaded(scene); });
}

void LoadingPage::Show() {
  // Without startLoad the page is only a cover: it appears at 0% and no load begins.
  if (!startLoad) {
    SetLoadProgress(0);
    Owner().SetActive(true);
    return;
  }
  GamePage::Show();
  const auto pair = AssetBundleManager::SceneName2BundleName(NextScene);
  AssetBundleManager* bundles = AssetBundleManager::Instance();
  if (bundles) bundles->SetCurSceneLoadFromAB(false);
  if (NextSceneIsGame() && pair && bundles) {
    LoadAB(pair->first, pair->second, WhileAlive([this] { Run(LoadScene()); }));
  } else {
    Run(LoadScene());
  }
}

void LoadingPage::Hide() { Owner().SetActive(false); }

void LoadingPage::SetLoadProgress(int dt) {
  if (LoadingSlider) LoadingSlider->SetFillAmount(static_cast<float>(dt) / 100);
  if (LoadingValue) LoadingValue->SetText(fmt::format("{}%", dt));
}

bool LoadingPage::NextSceneIsGame() const {
  // Every other name counts as a game scene, so "RacingScene" does too and can have its packages
  // loaded first.
  return NextScene != kMainScene && NextScene != kFrontEnd && NextScene != kLoadingScene;
}

void LoadingPage::LoadAB(const std::string& sceneBundle, const std::string& commonBundle, const Action& cb) {
  AssetBundleManager* bundles = AssetBundleManager::Instance();
  if (!bundles) {
    if (cb) cb();
    return;
  }
  Ref<AssetBundleManager> manager = bundles;
  // The packages load strictly in turn: main, common, then the scene's own, with `cb` handed to
  // the last. If the manager goes away in between, the chain ends and `cb` is not called.
  bundles->LoadABFromCatch(std::string(AssetBundleManager::MAIN_BUNDLE), [=] {
    if (!manager) return;
    manager->LoadABFromCatch(commonBundle, [=] {
      if (!manager) return;
      manager->LoadABFromCatch(sceneBundle, cb);
    });
  });
}

Routine LoadingPage::LoadScene() {
  co_await Seconds(0.2f);
  // `op` stays empty during the wait, so OnFrame leaves the progress bar alone until the load has
  // begun.
  op = Scenes::LoadAsync(NextScene);
}

void LoadingPage::OnFrame() {
  if (!op || !startLoad) return;
  if (!op->error.empty()) {
    // Copied first, because the reset may free the load that owns the text.
    const std::string error = op->error;
    op.reset();
    Fail(error);
  } else if (!op->isDone) {
    SetLoadProgress(static_cast<int>(op->progress * 100));
  }
}

void LoadingPage::OnSceneLoaded(const std::string& scene) {
  // Arriving in the "loading" scene is only the halfway point, so neither `op` nor the screen is
  // touched.
  if (scene == kLoadingScene) return;
  op.reset();
  // The main scene opens no page from here, and the loading screen stays up.
  if (scene == kMainScene) return;
  Hide();
  try {
    Arrive(scene, NextPage);
  } catch (const std::exception& error) {
    Log::Error("{} cannot be opened: {}", EnumName(NextPage), error.what());
    Fail(error.what());
  }
}

void LoadingPage::Arrive(const std::string& scene, PageName page) {
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(page);
  // These scenes have no level to start; in any other, the page is opened before GameScript is
  // told to load.
  if (scene == kMainScene || scene == kFrontEnd || scene == kRacingScene) return;
  if (GameScript* level = FindComponent<GameScript>()) level->DoLoadScene(scene);
}

// Damaged content on the way: the player sees why and is taken to the front end's main page. When that is
// what is damaged there is nowhere left to go, and the reason stays on the screen.
void LoadingPage::Fail(std::string_view reason) {
  // Activated before the text is set, because OnActivate chooses a tip that would otherwise
  // replace the reason.
  Owner().SetActive(true);
  SetLoadProgress(0);
  if (Tips) Tips->SetText(std::string(reason));
  if (NextScene == kFrontEnd && NextPage == PageName::MainPage) return;
  NextScene = kFrontEnd;
  NextPage = PageName::MainPage;
  Run(LoadScene());
}

void LoadingPage::OnActivate() {
  if (UiManager* ui = UiManager::Instance()) ui->CanBack = false;
  ChooseTip();
  SetLoadProgress(0);
}

void LoadingPage::OnDeactivate() {
  if (UiManager* ui = UiManager::Instance()) ui->CanBack = true;
  // On the way into a game scene the packages just loaded are still needed, so nothing is
  // released.
  if (NextSceneIsGame()) return;
  // Leaving for the front end frees the level's packages and whatever nothing holds any more.
  if (AssetBundleManager* bundles = AssetBundleManager::Instance()) bundles->UnloadRetainedAB();
  ReleaseUnusedAssets();
}

void LoadingPage::ChooseTip() {
  // Draws run from 0 to 99, so 0 to 24 try the recommendation; when no award is available, an
  // ordinary tip is shown instead.
  if (Random().Range(0, 100) < kRecommendChance && ShowRecommendation()) return;
  SetActive(RecommendPart.Get(), false);
  // Gives 2 to 6, so n - 1 runs from 1 to 5: a draw of 4 shows "TIP_03" over LodingBackground[3].
  // Picture 0 is left for the recommendation.
  const int n = Random().Range(2, kTipCount + 2);
  if (Tips) Tips->SetText(TextOf(fmt::format("TIP_{:02}", n - 1)));
  if (Background && n - 1 < static_cast<int>(LodingBackground.size())) {
    Background->SetPicture(LodingBackground[n - 1]);
  }
}

// Tells the player which log-on award comes next, over the first background.
bool LoadingPage::ShowRecommendation() {
  const DataCenter::LogonAward* award = DataCenter::LogonAwardSystem::GetRecommendAward();
  if (!award) return false;
  const DataCenter::ItemData* item = DataCenter::ItemDataManager::GetItemData(award->AwardItem);
  SetActive(RecommendPart.Get(), true);
  const UiManager* ui = UiManager::Instance();
  if (RecommendIcon) {
    const auto icon = item && ui ? ui->GetSprite(item->Icon) : nullptr;
    RecommendIcon->SetPicture(icon);
    // A missing picture leaves a gap rather than a blank square.
    RecommendIcon->SetEnabled(icon != nullptr);
  }
  if (RecommendTip) {
    std::string tip = TextOf("LOGON_RECOMMEND");
    tip = ReplaceAll(tip, "#day#", std::to_string(award->ID));
    tip = ReplaceAll(tip, "#award#", item ? TextOf(item->Name) : std::string());
    RecommendTip->SetText(tip);
  }
  if (Background && !LodingBackground.empty()) Background->SetPicture(LodingBackground.front());
  if (Tips) Tips->SetText(TextOf("TIP_01"));
  return true;
}
