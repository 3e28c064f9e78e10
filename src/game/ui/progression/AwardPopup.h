#pragma once

#include <vector>

#include "game/foundation/GamePage.h"

namespace Engine {
class Image;
class Text;
class TweenAnimation;
}  // namespace Engine

// One row of the award popup: the reward's picture, its name and how many.
class RewardItem : public Component {
 public:
  static void Reflect(Schema<RewardItem>& schema);

  Ref<Text> Num;
  Ref<Image> Icon;

  void Refresh(int id, int count);
};

// The one popup that lists what was just granted; it grants nothing itself. Dismissed, it flies the listed
// gold, diamonds and DNA into the top bar, and after the first payment ever it announces the boxes that the
// payment brought.
class AwardPopup : public GamePage {
 public:
  static void Reflect(Schema<AwardPopup>& schema);

  static constexpr int kFirstPayBox = 403, kFirstPayBoxes = 3;

  Ref<Object> RewardItemPos;
  Ref<TweenAnimation> DoUI;
  Ref<Text> TitleTxt, BtnTxt;
  // Everything listed since the popup opened.
  std::vector<int> AwardID;
  std::vector<int> AwardCount;
  std::vector<Ref<RewardItem>> AwardChildren;

  void Show() override;
  void Refresh() override;
  void OnBack() override;
  // Lists one more reward; rewards without an item record are left out.
  void Add(int id, int count);
  void CreateChild(int id, int count);
  void ResetChildren();
  void OnClick();
};
