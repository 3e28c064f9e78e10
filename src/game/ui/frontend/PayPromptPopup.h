#pragma once

#include <string>

#include "game/foundation/GamePage.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine
namespace DataCenter {
enum class CommonDataType;
}

// Asks before `Count` of a currency is paid for `SomeThing`; `action` runs once it is paid.
class PayPromptPopup : public GamePage {
 public:
  static void Reflect(Schema<PayPromptPopup>& schema);

  static constexpr float kFadeSeconds = 0.4f;

  DataCenter::CommonDataType currencyType{};
  int Count = 0;
  std::string SomeThing;
  Action action;
  Ref<CanvasGroup> canvasGroup;
  Ref<Text> Describe, Cancel, Sure;

  void OnclickSure();
  void OnCloseClick();

 private:
  void OnActivate() override;
};
