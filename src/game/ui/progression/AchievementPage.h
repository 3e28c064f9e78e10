#pragma once

#include <vector>

#include "game/foundation/GamePage.h"

namespace Engine {
class Button;
class CanvasGroup;
class GridLayout;
class Image;
class ScrollRect;
class Slider;
class Text;
}  // namespace Engine
namespace DataCenter {
struct AchievementData;
}

class AchievementPage;

// One achievement: its goal and progress, and once the goal is met, the button that takes its award.
class AchievementChild : public Component {
 public:
  static void Reflect(Schema<AchievementChild>& schema);

  Ref<AchievementPage> CurrentPage;
  Ref<Text> AchievementName;
  Ref<Image> AchievementIcon;
  Ref<Text> Describe, ProgressText;
  Ref<Slider> ProgressSlider;
  Ref<Button> AwardButton;
  Ref<Image> AwardIcon;
  Ref<Text> AwardName, Compeleted, AwardCount;

  void init(DataCenter::AchievementData* data);
  void GetAward(DataCenter::AchievementData* data);
};

// Every achievement, in two rows that scroll sideways.
class AchievementPage : public GamePage {
 public:
  static void Reflect(Schema<AchievementPage>& schema);

  Ref<Text> TitleText;
  Ref<ScrollRect> scro;
  Ref<GridLayout> AchievementRoot;
  Ref<Object> ChildTemplate;
  Ref<Object> ImageLeft, ImageRight;
  std::vector<Ref<AchievementChild>> AchievementChildren;
  Ref<CanvasGroup> canvasGroup;

  void OnActivate() override;
  void Refresh() override;
  void Close() override;
  void ClosePage();
  void OnValueChange();
  // Sizes the grid to hold its cells in two rows (or two columns).
  static void InitScrollView(GridLayout& grid, bool isHorizontal);
  // How many cells fit across the grid.
  static int GetUnitNum(const GridLayout& grid, bool isHorizontal);

 private:
  void OnCreate() override;
};
