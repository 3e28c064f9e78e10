/*
 * Finds a picture for a reward id or a store entry by trying sources from the most specific to the
 * most general. StorePicture tries the entry's own icon, then hands its first item id to
 * RewardPicture, which tries the currency icon, the item's sprite and at last KindPicture's fixed
 * asset path. GameIcons is asked before GetSprite, so a missing name falls through to the next
 * source.
 */
#include "game/ui/progression/RewardPictures.h"

#include "engine/content/Asset.h"
#include "engine/render/Texture.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"

using DataCenter::ItemType;

namespace {

constexpr int kBoxes = 401, kLastBox = 403;

std::string_view KindPicture(const DataCenter::ItemData* item, int id) {
  // Tested before the null check, so box 402 gets the chest even with no item data.
  if (id >= kBoxes && id <= kLastBox) return "UI/Hud/Chest";
  if (!item) return "UI/Pictures/Gift";
  switch (item->ItemTag) {
    case ItemType::Weapon: return "UI/Pictures/Rifle";
    case ItemType::Prop: return "UI/Hud/Crate";
    case ItemType::Debris: return "UI/Hud/Blueprint";
    case ItemType::Role: return "UI/Pictures/Crown";
    case ItemType::Equipment: return "UI/Hud/Shield";
    default: return "UI/Pictures/Gift";
  }
}

}  // namespace

std::shared_ptr<const Texture> RewardPicture(int id) {
  UiManager* ui = UiManager::Instance();
  if (ui && id >= 1 && id <= 3) {
    if (auto icon = ui->GetSpecialIcon(id - 1)) return icon;
  }
  const DataCenter::ItemData* item = DataCenter::ItemDataManager::GetItemData(id);
  if (ui && item && ui->GameIcons.contains(item->Icon)) return ui->GetSprite(item->Icon);
  return LoadAsset<Texture>(std::string(KindPicture(item, id)));
}

std::shared_ptr<const Texture> StorePicture(const DataCenter::StoreData& entry) {
  UiManager* ui = UiManager::Instance();
  if (ui && ui->GameIcons.contains(entry.Icon)) return ui->GetSprite(entry.Icon);
  // An entry without items passes 0, which is neither a currency nor a box.
  return RewardPicture(entry.ItemID.empty() ? 0 : entry.ItemID.front());
}
