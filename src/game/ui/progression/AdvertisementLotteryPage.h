#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/foundation/GamePage.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

enum class LotteryAwardType { GOLD = 0, DIAMOND = 1, DNA = 2, WEAPON_DEBRIS = 3, PROP_DEBRIS = 4 };

// One prize of the drum.
struct LotteryAward {
  static void Reflect(Schema<LotteryAward>& schema);

  LotteryAwardType Type = LotteryAwardType::GOLD;
  int Count = 0;
  int Weight = 0;
};

// One debris piece a debris prize may turn out to be.
struct LotteryAwardWeight {
  static void Reflect(Schema<LotteryAwardWeight>& schema);

  int ID = 0;
  int Weight = 0;
};

// The lucky spin: a drum of prizes that runs up to speed, slows and stops on a prize drawn by weight. One
// free spin a day, then the day's spins paid by adverts.
class AdvertisementLotteryPage : public GamePage {
 public:
  static void Reflect(Schema<AdvertisementLotteryPage>& schema);

  static constexpr float kCellStep = 100, kCellOffset = 50, kTopSpeed = 2000, kCrawlSpeed = 50, kRestY = -150,
                         kPayDelay = 0.2f;

  Ref<Object> ItemTemplate;
  Ref<Object> Root;
  Ref<Object> BottomTag;
  Ref<Button> StartButton;
  Ref<Object> VedioImage;
  Ref<Text> StartButtonName;
  // 0 the spinning loop, 1 the stop.
  std::vector<Asset<AudioClip>> Sounds;
  // One per prize kind.
  std::vector<std::string> Icons;
  std::vector<LotteryAward> LotteryAwards;
  std::vector<LotteryAwardWeight> WeaponDebrisWeight, PropDebrisWeight;
  int AwardIndex = 0;
  int _repeat = 1;
  int _range = 8;
  float _target = 0;
  float _speed = 0;
  std::vector<Ref<Object>> Items;

  void Show() override;
  void Refresh() override;
  void OnBack() override;
  void ClickOnConfirm();
  void ClickOnClose();

  int getMaxWeight() const;
  int getRandomItem() const;
  static int getRandomDebris(const std::vector<LotteryAwardWeight>& list);
  bool isWeaponDebrisEffective() const;
  bool isPropDebrisEffective() const;
  void resetItems();
  void createItems();
  void start();
  // The drum's stop for `award` on a spin that starts from the rest line.
  float StopDistance(int award) const;

 private:
  void OnCreate() override;
  void OnFrame() override;
  Routine OnFinish(int award);
  // Shows and grants the prize.
  void Pay(int award);
  bool Eligible(const LotteryAward& award) const;
  // Set from the start of a spin until its prize is granted, so that closing cannot lose it.
  bool paying_ = false;
};

// Twenty diamonds for an advert, offered once a run after a won level.
class AdvertisementPushPage : public GamePage {
 public:
  static void Reflect(Schema<AdvertisementPushPage>& schema);

  Ref<Text> Tip, Confirm;
  int AwardDiamond = 20;

  void Refresh() override;
  void ClickOnAdvertisement();
  void ClickOnClosePage();

 private:
  bool asked_ = false;
};
