#include "game/ui/progression/AwardPopup.h"

#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"

REGISTER_COMPONENT(AwardPopup);

void AwardPopup::Reflect(Schema<AwardPopup>& schema) {
  schema.Base<GamePage>().Field("Title", &AwardPopup::Title);
}

void UiManager::ShowAward(const std::vector<int>& id, const std::vector<int>& count, std::string title) {
  std::string rows;
  for (size_t i = 0; i < id.size() && i < count.size(); ++i) rows += fmt::format(" {}x{}", id[i], count[i]);
  Log::Info("Award \"{}\":{}", title.empty() ? "GET_REWARD" : title, rows);
  // The popup's own page comes with the treasure boxes; until it ships, the rewards are only written down.
  if (!TemplateExists("UI/AwardPopup")) return;
  ShowPage<AwardPopup>(PageName::AwardPopup, [&](AwardPopup& popup) {
    popup.AwardID = id;
    popup.AwardCount = count;
    if (!popup.Title) return;
    popup.Title->SetText(title.empty() ? GlobalData::GetText("GET_REWARD") : title);
  });
}
