/*
 * Lends usable props from a shared pool: a request takes a hidden prop of the same id, or else
 * instantiates the template named by the id's data row, and then places and activates it. The
 * object's own active flag is what marks a prop as taken, so hiding it hands it back.
 */
#include "game/battle/GamePropManager.h"

#include "engine/platform/Input.h"
#include "game/foundation/GlobalData.h"

using Kestrune::GameProp;

void GamePropManager::Reflect(Schema<GamePropManager>& /*schema*/) {}

GameProp* GamePropManager::GetIdleProp(int id) const {
  for (const Ref<GameProp>& prop : PropPool) {
    // Empty references are passed over, so an entry without a prop does no harm here.
    if (prop && prop->ID == id && !prop->Owner().IsActiveSelf()) return prop.Get();
  }
  return nullptr;
}

GameProp* GamePropManager::UseProp(int id, Vec3 position, Vec3 dir) {
  GameProp* prop = GetIdleProp(id);
  if (!prop) {
    DataCenter::PropData* row = DataCenter::PropDataManager::GetPropData(id);
    if (!row) {
      Log::Error("Prop {} has no data row", id);
      return nullptr;
    }
    std::string path = fmt::format("GameProp/{}", row->Prefab);
    if (!TemplateExists(path)) {
      Log::Error("Prop {} has no template {}", id, path);
      return nullptr;
    }
    Object& made = Instantiate(LoadTemplate(path), &Owner());
    // Hidden first, so that `Activate` starts from the same state for a new prop as for a pooled
    // one.
    made.SetActive(false);
    prop = made.Get<GameProp>();
    if (!prop) {
      Log::Error("{} has no prop", path);
      return nullptr;
    }
    PropPool.emplace_back(prop);
  }
  prop->Owner().SetPosition(position);
  prop->Activate(dir);
  return prop;
}

void GamePropManager::Recycle() {
  for (Ref<GameProp>& prop : PropPool) {
    if (prop) prop->Owner().SetActive(false);
  }
}

void GamePropManager::OnFrame() {
  // A developer's shortcut only: in play it would take spent props away and strand taunted enemies.
  GlobalData* global = GlobalData::Instance();
  if (global && global->isDebug && Input::WasKeyPressed(Key::Q)) Recycle();
}

REGISTER_COMPONENT(GamePropManager);
