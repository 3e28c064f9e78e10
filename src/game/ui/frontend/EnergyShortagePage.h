#pragma once

#include "game/foundation/GamePage.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

// Energy and when the next point comes back, with an advert for one point and the VIP offer.
class EnergyShortagePage : public GamePage {
 public:
  static void Reflect(Schema<EnergyShortagePage>& schema);

  static constexpr float kFadeSeconds = 0.5f;

  Ref<CanvasGroup> Content;
  Ref<Object> VipButton, VedioButton;
  Ref<Text> TitleText, DescribeText, TipText, EnergyCountText, VipButtonName, VedioButtonName, TimerText;
  Ref<Image> EnergyProgress;
  // Seconds to the next energy point; 0 at the cap.
  float timer = 0;

  void Show() override;
  void Refresh() override;

  void OnVipClick();
  void OnVedioClick();
  void OnCloseClick();
  void ClickOnAddEnergy();

  // "mm:ss" of whole minutes and remaining whole seconds.
  static std::string FormatClock(float seconds);

 private:
  void OnFrame() override;
};
