#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace DataCenter {

// One line of an in-level conversation. `Type` and `Tag` name the conversation, `Index` orders its lines.
struct DialogueData {
  static void Reflect(Schema<DialogueData>& schema);

  int ID = 0;
  // 1 and 2 are the dialogue page's two ways of showing a line.
  int Type = 0;
  int Tag = 0;
  int Index = 0;
  // The side the speaker stands on: 1 or 2.
  int Position = 0;
  std::string RoleIcon;
  // Text keys.
  std::string RoleName;
  // A speaker model under "DialogueModel/", and the state it plays.
  std::string RoleModel;
  std::string RoleAnimation;
  std::string Content;
};

class DialogueDataManager {
 public:
  // The lines of one conversation by `Index`.
  static std::vector<DialogueData*> GetDialogue(int type, int tag);
  static const std::vector<std::unique_ptr<DialogueData>>& GetDialogues();
};

}  // namespace DataCenter
