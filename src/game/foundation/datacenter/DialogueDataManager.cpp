/*
 * Loads the dialogue table and picks conversations out of it. Callers get pointers to the table's
 * own rows, so a change made through one is seen by all.
 */
#include "game/foundation/datacenter/DialogueDataManager.h"

#include <algorithm>

#include "game/foundation/datacenter/DataManager.h"

namespace DataCenter {

void DialogueData::Reflect(Schema<DialogueData>& schema) {
  schema.Field("ID", &DialogueData::ID)
      .Field("Type", &DialogueData::Type)
      .Field("Tag", &DialogueData::Tag)
      .Field("Index", &DialogueData::Index)
      .Field("Position", &DialogueData::Position)
      .Field("RoleIcon", &DialogueData::RoleIcon)
      .Field("RoleName", &DialogueData::RoleName)
      .Field("RoleModel", &DialogueData::RoleModel)
      .Field("RoleAnimation", &DialogueData::RoleAnimation)
      .Field("Content", &DialogueData::Content);
}

namespace {

struct Dialogues {
  void Start() {
    dialogues = DataManager::ParseXmlData<DialogueData>("DialogueData", "DialogueDatas", "DialogueData");
  }

  std::vector<std::unique_ptr<DialogueData>> dialogues;
};

}  // namespace

std::vector<DialogueData*> DialogueDataManager::GetDialogue(int type, int tag) {
  std::vector<DialogueData*> lines;
  for (const auto& row : RunState<Dialogues>().dialogues) {
    // Both numbers must match, as the same `Tag` may occur under another `Type`. A conversation
    // without lines gives an empty list.
    if (row->Type == type && row->Tag == tag) lines.push_back(row.get());
  }
  // Table order need not be speaking order. Lines with equal `Index` keep their table order.
  std::ranges::stable_sort(lines, {}, &DialogueData::Index);
  return lines;
}

const std::vector<std::unique_ptr<DialogueData>>& DialogueDataManager::GetDialogues() {
  return RunState<Dialogues>().dialogues;
}

}  // namespace DataCenter
