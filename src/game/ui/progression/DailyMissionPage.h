#pragma once

#include <vector>

#include "game/foundation/GamePage.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
class Texture;
}  // namespace Engine
namespace DataCenter {
struct DailyMission;
}

// One of today's missions: its text, its progress, up to two of its rewards and the button that leads to it,
// plays it or pays it.
class DailyMissionChild : public Component {
 public:
  static void Reflect(Schema<DailyMissionChild>& schema);

  Ref<Text> Describe, Progress;
  Ref<Object> Award01;
  Ref<Image> AwardImage01;
  Ref<Text> AwardText01;
  Ref<Object> Award02;
  Ref<Image> AwardImage02;
  Ref<Text> AwardText02;
  Ref<Button> FunctionButton;
  Ref<Image> ButtonImage;
  Ref<Text> ButtonName;
  Ref<Object> VedioIcon;
  // [0] go, [1] receive.
  std::vector<Asset<Texture>> ButtonState;
  DataCenter::DailyMission* _mission = nullptr;
  // The rewards as shown and granted: currencies grow with the chapter.
  std::vector<int> ids, counts;

  void Refresh(DataCenter::DailyMission* mission);
  std::string GetDescribe() const;
  void OnClick();
  // A currency reward's count in the given chapter.
  static int ScaledCount(int id, int count, int chapter);
};

// Today's daily missions, one card each, side by side.
class DailyMissionPage : public GamePage {
 public:
  static void Reflect(Schema<DailyMissionPage>& schema);

  static constexpr float kRowWidth = 270, kRowHeight = 380;

  Ref<CanvasGroup> Content;
  Ref<Object> MissionRoot;
  Ref<Object> ChildTemplate;
  Ref<Text> TitleName;
  std::vector<Ref<DailyMissionChild>> MissionChildren;

  void Show() override;
  void Refresh() override;
  void Close() override;
  void OnCloseClick();

 private:
  void OnCreate() override;
  // One card per current mission; the missions of a day can change while the page lives.
  void MatchRows();
};

// Tells the player about a day task.
class DayTaskPopup : public GamePage {
 public:
  static void Reflect(Schema<DayTaskPopup>& schema);

  Ref<Text> TitleTxt, ComfirmTxt;

  void OnActivate() override;
  void OnclickConfirm();
};

// The day reward: the mission that the day-task layer follows, when it follows one.
class DayReward : public Component {
 public:
  static void Reflect(Schema<DayReward>& schema);

  Ref<Text> DayTaskName;
  Ref<Slider> DayTaskSlider;
  Ref<Text> DayTaskProcessTxt;
  Ref<Image> DayTaskRewardIcon;
  Ref<Text> DayTaskRewardNum;
  DataCenter::DailyMission* curDaliy = nullptr;

  void Onclick();
  void ShowReward();

 private:
  void OnEnable() override;
};
