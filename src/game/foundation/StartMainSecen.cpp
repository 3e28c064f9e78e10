#include "game/foundation/StartMainSecen.h"

#include "engine/platform/Device.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/Tables.h"
#include "game/publisher/GameLogManager.h"

REGISTER_COMPONENT(StartMainSecen);

using DataCenter::ChapterEnum;
using DataCenter::CheckpointDataManager;

void StartMainSecen::OnCreate() {
  Device().keepScreenAwake = true;
  // A broken table ends the program here, naming itself, rather than somewhere in play.
  DataCenter::LoadTables();
  if (GlobalData* global = GlobalData::Instance()) global->Init();
}

void StartMainSecen::OnFirstFrame() { Run(ChooseStart()); }

Routine StartMainSecen::ChooseStart() {
  co_await NextFrame();
  UiManager* ui = UiManager::Instance();
  const GlobalData* global = GlobalData::Instance();
  if (!ui || !global) co_return;
  if (isDebug) {
    ui->ShowPage(Page);
    co_return;
  }
  if (!global->isDebug) {
    // The first two levels of the first chapter teach the game, so a new player starts in them.
    const auto* current = CheckpointDataManager::GetCurrentCheckpoint();
    if (current && current->Chapters == ChapterEnum::CHAPTERNAME_01 &&
        (current->Index == 1 || current->Index == 2)) {
      auto* level = CheckpointDataManager::GetCheckpointData(ChapterEnum::CHAPTERNAME_01, current->Index);
      CheckpointDataManager::SelectCheckpoint(level);
      ui->ShowLoadingPage(CheckpointDataManager::GetScene(level->SceneID), PageName::InGamePage);
      GameLogManager::SendPageLog("InGamePage", "InGamePage");
      co_return;
    }
  }
  ui->ShowLoadingPage("UI", PageName::CoverPage);
}
