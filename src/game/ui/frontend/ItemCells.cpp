/*
 * Small cells and tips that show an item or lead the player on to the store. An ItemNew holds up
 * to three data pointers; drawing and collecting must choose among them in the same order, or the
 * cell would show one item and give another. A UITip ends itself on either button: one runs the
 * stored callback, the other creates a UIShop, which opens the store page as soon as it is enabled
 * and then destroys itself.
 */
#include "game/ui/frontend/ItemCells.h"

#include <utility>

#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/ui/frontend/MainPage.h"
#include "game/ui/frontend/UiSound.h"

REGISTER_COMPONENT(ItemNew);
REGISTER_COMPONENT(CommonItemChild);
REGISTER_COMPONENT(UITip);

using namespace DataCenter;

namespace {

void ShowSprite(Image* image, std::string_view name) {
  if (!image) return;
  if (UiManager* ui = UiManager::Instance()) image->SetPicture(ui->GetSprite(name));
}

}  // namespace

void ItemNew::Reflect(Schema<ItemNew>& schema) {
  schema.Field("itemIcon", &ItemNew::itemIcon)
      .Field("newIcon", &ItemNew::newIcon)
      .Field("nameTxt", &ItemNew::nameTxt)
      .Field("levelName", &ItemNew::levelName)
      .Field("levelNumTxt", &ItemNew::levelNumTxt)
      .Field("countTxt", &ItemNew::countTxt)
      .Field("index", &ItemNew::index)
      .Field("count", &ItemNew::count)
      .Handler("OnclickItem", &ItemNew::OnclickItem);
}

// A weapon wins over a prop and a prop over equipment; the result is null when none is set.
ItemData* ItemNew::Item() const {
  if (itemData) return itemData;
  if (propData) return propData;
  return equipData;
}

void ItemNew::ReflashPage() {
  ItemData* item = Item();
  if (!item) return;
  // Props show a count. Weapons and equipment show a level instead, and their count text is
  // hidden.
  if (item == propData) {
    if (countTxt) countTxt->SetText(std::to_string(count));
  } else {
    SetActive(countTxt ? &countTxt->Owner() : nullptr, false);
    if (levelNumTxt) levelNumTxt->SetText(std::to_string(item->Level));
  }
  if (nameTxt) nameTxt->SetText(GlobalData::GetText(item->Name));
  ShowSprite(itemIcon.Get(), item->Icon);
}

void ItemNew::OnclickItem() {
  UiSound::Confirm();
  ItemData* item = Item();
  // Same order as in Item(). With no data set nothing is collected, but the main page is still
  // refreshed.
  if (itemData) {
    WeaponDataManager::CollectWeapon(itemData->ID);
  } else if (propData) {
    PropDataManager::CollectProp(propData->ID, propData->FabricateNumber);
  } else if (equipData) {
    EquipmentDataManager::Collect(equipData->ID);
  }
  MainPage* main = MainPage::instance();
  if (!main) return;
  if (item) main->ShowItemPopup(item->Icon, Owner());
  main->RefleshPage();
}

void CommonItemChild::Reflect(Schema<CommonItemChild>& schema) {
  schema.Field("icon", &CommonItemChild::icon)
      .Field("name", &CommonItemChild::name)
      .Field("stateTxt", &CommonItemChild::stateTxt);
}

void CommonItemChild::ReflashPage() {
  if (!it) return;
  if (name) name->SetText(GlobalData::GetText(it->Name));
  if (stateTxt) stateTxt->SetText(GlobalData::GetText("UNLOCK"));
  if (icon) {
    ShowSprite(icon.Get(), it->Icon);
    // Follows ShowSprite because the native size comes from the picture just set.
    icon->SetNativeSize();
  }
}

void UITip::Reflect(Schema<UITip>& schema) {
  schema.Field("content", &UITip::content)
      .Handler("OnGoToShopPressed", &UITip::OnGoToShopPressed)
      .Handler("OnVideoPressed", &UITip::OnVideoPressed);
}

void UITip::SetContent(std::string _content, Action cb) {
  if (content) content->SetText(std::move(_content));
  callback = std::move(cb);
}

void UITip::OnVideoPressed() {
  // The callback is a member of the component about to be destroyed, so a copy is taken first. It
  // runs last, once the tip is already hidden, and an empty one is skipped.
  const Action then = callback;
  Owner().SetActive(false);
  Owner().Destroy();
  if (then) then();
}

void UITip::OnGoToShopPressed() {
  World* world = World::Find();
  // The stage's "Canvas" is preferred as parent; the popup root serves when there is no world or
  // no such object.
  Object* canvas = world ? world->Stage().FindDescendant("Canvas") : nullptr;
  if (!canvas) {
    UiManager* ui = UiManager::Instance();
    canvas = ui ? ui->PopupRoot.Get() : nullptr;
  }
  Object& shop = Instantiate(kShopTemplate, canvas);
  // Read while the tip still exists: the panel takes its x and y, with its own depth.
  const Vec3 here = Owner().LocalPosition();
  shop.SetLocalPosition({here.x, here.y, kShopDepth});
  shop.SetLocalScale(Vec3(1));
  if (RectTransform* rect = RectTransform::Of(shop)) {
    rect->SetAnchoredPosition(Vec2(0));
    rect->SetSizeDelta(Vec2(0));
  }
  Owner().SetActive(false);
  Owner().Destroy();
}

REGISTER_COMPONENT(UIShop);

void UIShop::OnEnable() {
  if (UiManager* ui = UiManager::Instance()) ui->ShowStorePage(0);
  Owner().Destroy();
}
