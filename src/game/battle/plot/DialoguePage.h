#pragma once

#include <vector>

#include "game/foundation/GamePage.h"
#include "game/foundation/datacenter/DialogueDataManager.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

// One speech bubble of a full-screen dialogue: who speaks, and what, typed out.
class DialogueContent : public Component {
 public:
  static void Reflect(Schema<DialogueContent>& schema);
  void Show(const DataCenter::DialogueData& line);

  Ref<Engine::Text> Name;
  Ref<Engine::Text> Content;

 private:
  void OnFrame() override;
  std::string full;
  float typed = -1;
};

// A plot's dialogue: subtitles that play by themselves in a level (type 2), or a full-screen talk tapped
// through line by line (type 1). It lies over the level on no page stack.
class DialoguePage : public GamePage {
 public:
  static constexpr float kTypeSeconds = 0.5f;
  static void Reflect(Schema<DialoguePage>& schema);

  void Show() override;
  // Hides the page and has the framework work out its current page again; the stacks are left alone.
  void Close() override;
  void OnBack() override { OnClick(); }
  void OnClick();
  void ShowDialogue(const DataCenter::DialogueData& line);
  void CreateDialogueContent(const DataCenter::DialogueData& line);
  void AutoPlay();
  void Clear();

  Ref<Object> DialogueInGame;
  Ref<Object> DialogueInUi;
  Ref<Engine::Image> RoleIcon;
  Ref<Engine::Text> Content;
  Ref<Object> ContentRoot;
  Ref<DialogueContent> LeftStencil;
  Ref<DialogueContent> RightStencil;
  float Duration = 3;
  int index = 0;
  std::vector<DataCenter::DialogueData*> Dialogues;
  bool autoPlay = false;
  float duration = 0;
  std::vector<Ref<DialogueContent>> LeftContents;
  std::vector<Ref<DialogueContent>> RightContents;

 private:
  void OnFrame() override;
  Routine DelayClose();
};
