/*
 * Opens the dialogue page with the dialogue found by type and tag, and passes the index on to it.
 */
#include "game/ui/ingame/DialoguePage.h"

#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/DialogueDataManager.h"

REGISTER_COMPONENT(DialoguePage);

void UiManager::ShowDialogue(int type, int tag, int index) {
  ShowPage<DialoguePage>(PageName::DialoguePage, [&](DialoguePage& page) {
    page.Dialogues = DataCenter::DialogueDataManager::GetDialogue(type, tag);
    page.index = index;
  });
}
