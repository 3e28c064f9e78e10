#pragma once

#include <string>

#include "game/Prelude.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace DataCenter {
struct EquipmentData;
struct ItemData;
struct PropData;
struct WeaponData;
}  // namespace DataCenter

// A cell for an item the player may take: a weapon, a prop or a piece of equipment, whichever is set first.
// Pressing it collects the item and sends its icon flying.
class ItemNew : public Component {
 public:
  static void Reflect(Schema<ItemNew>& schema);

  Ref<Image> itemIcon, newIcon;
  Ref<Text> nameTxt, levelName, levelNumTxt, countTxt;
  DataCenter::WeaponData* itemData = nullptr;
  DataCenter::PropData* propData = nullptr;
  DataCenter::EquipmentData* equipData = nullptr;
  int index = 0;
  int count = 0;

  void ReflashPage();
  void OnclickItem();

 private:
  void OnEnable() override { ReflashPage(); }
  DataCenter::ItemData* Item() const;
};

// A cell that names an item which has just been unlocked.
class CommonItemChild : public Component {
 public:
  static void Reflect(Schema<CommonItemChild>& schema);

  Ref<Image> icon;
  Ref<Text> name, stateTxt;
  DataCenter::ItemData* it = nullptr;

  void ReflashPage();
};

// A tip with two ways on: to the store, or an advert that runs `callback`.
class UITip : public Component {
 public:
  static void Reflect(Schema<UITip>& schema);

  // The store panel that the tip opens, and the depth it is put at.
  static constexpr std::string_view kShopTemplate = "UIShop";
  static constexpr float kShopDepth = -700;

  Ref<Text> content;
  Action callback;

  void SetContent(std::string _content, Action cb);
  void OnGoToShopPressed();
  void OnVideoPressed();
};

// What the tip's store way puts in the scene: it opens the store on its first tab and goes.
class UIShop : public Component {
 public:
  static void Reflect(Schema<UIShop>& /*schema*/) {}

 private:
  void OnEnable() override;
};
