#pragma once

#include <vector>

#include "game/foundation/GamePage.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine
namespace DataCenter {
struct LogonAward;
}

// One day of the log-on table.
class LogonAwardChild : public Component {
 public:
  static void Reflect(Schema<LogonAwardChild>& schema);

  Ref<Text> Name, Count;
  Ref<Image> Icon;
  Ref<Button> ReceiveButton;
  Ref<Object> NameRoot, VedioImage;
  Ref<Text> ButtonName;
  // 0 dim, 1 caption, 2 count.
  std::vector<Color> TextColor;

  void init(const DataCenter::LogonAward& data);
};

// The log-on awards: one a day, and the same day's again for an advert in the run it was taken.
class LogonAwardPage : public GamePage {
 public:
  static void Reflect(Schema<LogonAwardPage>& schema);

  static constexpr int kPerLine = 5, kLineHeight = 200, kFirstLine = 230, kTopArrowFrom = 440,
                       kDownArrowTo = 780, kFinalAwardRow = 19, kWeaponStandIn = 5000;
  static constexpr float kFadeSeconds = 0.5f;

  Ref<CanvasGroup> Content;
  Ref<Object> ChildTemplate;
  Ref<Object> AwardsRoot;
  Ref<Text> TitleName;
  Ref<Object> DownTag, TopTag;
  Ref<Text> FinalAwardName, FinalAwardDescribe, FinalAwardPower;
  Ref<Image> FinalAwardIcon;
  // The line of five that holds today's award.
  int LogonParentIndex = 0;
  std::vector<Ref<LogonAwardChild>> LogonAwardChildren;

  void Show() override;
  void Refresh() override;
  void Close() override;
  void GetAward(int index);
  void ClickOnClose();
  void OnValueChange();
  void RefreshFinalAward();

  // What a second helping grants: the award again, but gold in place of a weapon.
  static std::pair<int, int> SecondHelping(const DataCenter::LogonAward& award);

 private:
  void OnCreate() override;
  void OnFrame() override;
  void ShowArrows(float y);
};
