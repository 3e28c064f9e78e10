#pragma once

#include <vector>

#include "game/foundation/GamePage.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace DataCenter {
struct RoleData;
}

// A trait cell of a survivor's page: its picture and what it does.
class RoleSkillChild : public Component {
 public:
  static void Reflect(Schema<RoleSkillChild>& schema);

  Ref<Image> Icon;
  Ref<Text> Describe;

  // Fills a survivor's close-combat move cell and trait cells; cells beyond their traits hide.
  static void ShowTraits(const DataCenter::RoleData& role, RoleSkillChild* move,
                         const std::vector<Ref<RoleSkillChild>>& traits);
  // Fills the survivor's card that the role page and the role panel share: name, story, move and traits.
  static void ShowCard(const DataCenter::RoleData& role, Text* name, Text* describe, RoleSkillChild* move,
                       const std::vector<Ref<RoleSkillChild>>& traits);
};

// A survivor's page over the lobby: their name, story, close-combat move and traits, and the way to choose or
// unlock them. The arrows walk the lobby camera from one survivor to the next.
class RolePage : public GamePage {
 public:
  static void Reflect(Schema<RolePage>& schema);

  // Progress brings the second survivor; the third is bought.
  static constexpr int kJoinsByProgress = 1002, kBought = 1003, kBoughtPrice = 4000;
  static constexpr int kFrontLayer = 30;

  Ref<Text> RoleName, RoleDescribe;
  Ref<Button> FuncitonButton;
  Ref<Text> FuncitonTxt, FunctionButtonName;
  Ref<RoleSkillChild> RoleQte;
  std::vector<Ref<RoleSkillChild>> RoleSkills;
  DataCenter::RoleData* CurrentRole = nullptr;
  float speed = 0.5f;
  // The lobby station shown: 0, 1 or 2.
  int selectIndex = 0;
  Ref<Object> CurrencyIcon;
  Ref<Object> BtnLeft, BtnRight;

  // The survivor that a station shows.
  static DataCenter::RoleData* RoleAt(int station);

  void RefreshInfo();
  void OnclickSelectRole(int num);
  void ClickOnFunctionButton();

 private:
  void OnActivate() override;
  void OnDeactivate() override;
  void Refresh() override { RefreshInfo(); }
};
