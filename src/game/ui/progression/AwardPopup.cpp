#include "game/foundation/UiManager.h"

// The award popup's page comes with the treasure boxes; until then the rewards are only written down.
void UiManager::ShowAward(const std::vector<int>& id, const std::vector<int>& count, std::string title) {
  std::string rows;
  for (size_t i = 0; i < id.size() && i < count.size(); ++i) rows += fmt::format(" {}x{}", id[i], count[i]);
  Log::Info("Award \"{}\":{}", title.empty() ? "GET_REWARD" : title, rows);
}
