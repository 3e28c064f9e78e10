#pragma once

#include <vector>

#include "game/foundation/GamePage.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine
namespace DataCenter {
struct LevelPassGiftData;
}

// One reward of a level gift.
class LevelPassGiftChild : public Component {
 public:
  static void Reflect(Schema<LevelPassGiftChild>& schema);

  Ref<Text> Name, Count;
  Ref<Image> Icon;
  Ref<Object> NamePart;

  void Init(int id, int count);
};

// The next level gift: what it holds, and once its level is won, the button that takes it.
class LevelPassGiftPage : public GamePage {
 public:
  static void Reflect(Schema<LevelPassGiftPage>& schema);

  Ref<CanvasGroup> Content;
  Ref<Text> Title, Describe, ReciveName;
  Ref<Button> ReciveButton;
  Ref<Object> RecieveLight;
  std::vector<Ref<LevelPassGiftChild>> GiftChildren;
  DataCenter::LevelPassGiftData* CurrentGift = nullptr;

  void Show() override;
  void Refresh() override;
  void ClickOnReceive();
  void OnclickClose();
  // Whether the gift's level is won.
  static bool IsDue(const DataCenter::LevelPassGiftData& gift);
};
