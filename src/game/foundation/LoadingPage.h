#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scenes.h"
#include "game/foundation/GamePage.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

// The screen shown between two scenes. It is shown once to cover the switch to the scene "loading", and again
// once that scene is in, when it loads the level's content packages, loads the next scene with a progress bar
// and opens the next page there.
class LoadingPage : public GamePage {
 public:
  static void Reflect(Schema<LoadingPage>& schema);

  static constexpr std::string_view kLoadingScene = "loading";
  // Out of 100: a quarter of the loads recommend a log-on award instead of a tip.
  static constexpr int kRecommendChance = 25;

  Ref<Object> RecommendPart;
  Ref<Image> RecommendIcon;
  Ref<Text> RecommendTip;
  Ref<Image> Background;
  Ref<Text> Tips;
  Ref<Text> LoadingValue;
  Ref<Image> LoadingSlider;
  // Picture paths; the first goes with the recommendation, the next five with the tips "TIP_01" to "TIP_05".
  std::vector<std::string> LodingBackground;

  std::string NextScene;
  PageName NextPage = PageName::MainPage;
  bool startLoad = false;
  std::shared_ptr<SceneLoad> op;

  void Show() override;
  void Hide() override;
  void Close() override {}
  void OnBack() override {}
  // A whole percentage.
  void SetLoadProgress(int dt);
  bool NextSceneIsGame() const;
  void LoadAB(const std::string& sceneBundle, const std::string& commonBundle, const Action& cb);
  Routine LoadScene();
  // What arriving in `scene` opens: `page`, and in a level the level's own start.
  static void Arrive(const std::string& scene, PageName page);

 private:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;
  void OnSceneLoaded(const std::string& scene);
  void Fail(std::string_view reason);
  void ChooseTip();
  bool ShowRecommendation();
};
