#include "game/ui/frontend/PayPromptPopup.h"

#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(PayPromptPopup);

void UiManager::ShowPayPromot(int type, int num, std::string content, Action action) {
  ShowPage<PayPromptPopup>(PageName::PayPromptPopup, [&](PayPromptPopup& popup) {
    popup.currencyType = type;
    popup.Count = num;
    popup.SomeThing = content;
    popup.action = action;
  });
}
