#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Node.h"
#include "game/devtools/legacy/ByteRecord.h"
#include "game/devtools/legacy/GameConfig.h"
#include "game/player/weapons/Weapon.h"

namespace Kestrune {

enum class AvatarState { Avaliable = 0, NotAvaliable = 1, ToBuy = 2 };
enum class WeaponBuyStatus { Locked = 0, NotEnoughCash = 1, Succeed = 2 };

// The state of the older game: money, levels, avatars and the gun list, built from a loaded
// configuration. It checks balances only where it says so; callers check the rest.
class GameState : public Referable {
 public:
  static constexpr int kLevelCount = 30;
  static constexpr int kStarredLevels = 20;

  // Refuses to set up without the configuration it is built from.
  explicit GameState(std::shared_ptr<const GameConfig> config);

  Event<> CashNum;
  Event<> DiamondNum;
  int LevelNum = 0;
  float MenuMusicTime = 0;
  bool FirstTimeGame = false;
  AvatarType Avatar = AvatarType::Sam;
  int TryWeaponIndex = 0;
  bool MusicOn = false, EffectOn = false, AlreadyCountered = false, AlreadyPopReview = false;
  int endlessModeCompleteWave = 0, endlessModeGotWave = 0, endlessModeScore = 0, lotteryTimes = 0;
  std::array<int, 4> infectionRate{};
  bool FromShopMenu = false;
  float cameraSwingSpeed = 25;
  // The older store's packs: what each gives and what it cost. Nothing reads them.
  std::map<AvatarType, std::vector<int>> roleLevelData;
  std::array<int, 5> ShopGot{120, 330, 690, 120000, 330000};
  std::array<int, 5> ShopPrice{6, 15, 30, 6, 15};
  int needGot = 0, preMax = 0;

  int Cash() const { return cash; }
  int GetCash() const { return cash; }
  int Diamond() const { return diamond; }
  void Init();
  void ClearState();
  void AddScore(int scoreAdd) { score += scoreAdd; }
  int GetScore() const { return score; }
  // The state was never stored this way; both leave the record as it is.
  void LoadData(ByteReader&) {}
  void SaveData(ByteWriter&) const {}

  // A handler lasts until it is removed or its owner goes.
  void RegisterCashNum(const Referable& owner, std::function<void()> handler) {
    CashNum.Subscribe(owner, std::move(handler));
  }
  void RemoveCashNum(const Referable& owner) { CashNum.Unsubscribe(owner); }
  void RegisterDiaNum(const Referable& owner, std::function<void()> handler) {
    DiamondNum.Subscribe(owner, std::move(handler));
  }
  void RemoveDiaNum(const Referable& owner) { DiamondNum.Unsubscribe(owner); }

  bool Alert_cash(int delta);
  bool Alert_diamond(int delta);
  void LoseCash(int cashSpend);

  // The rows of the text resource `xmlName`: one record per element under its root, each field named by an
  // attribute taking that attribute's value; attributes that name no field are passed over. A missing file or
  // a value that does not convert is a `ContentError`.
  template <Reflected T>
  static std::vector<T> InitArenaReward(std::string_view xmlName) {
    const Node root = ParseXml(Content::Require(xmlName), xmlName);
    std::vector<T> records;
    for (const Node& element : root.children) {
      T& record = records.emplace_back();
      for (const Attribute& attribute : element.attributes) {
        const FieldInfo* field = TypeOf<T>().FindField(attribute.name);
        if (!field) continue;
        try {
          field->Parse(&record, attribute.value);
        } catch (const ValueError& error) {
          throw ContentError(attribute.location, error.what());
        }
      }
    }
    return records;
  }

  AvatarState GetAvatarData(AvatarType type) const { return avatarData[static_cast<size_t>(type)]; }
  int GetAvatarNum() const { return static_cast<int>(AvatarType::AvatarCount); }
  void EnableAvatar(AvatarType type) { avatarData[static_cast<size_t>(type)] = AvatarState::Avaliable; }
  bool BuyAvatar(AvatarType type, int price);

  void InitLevelData();
  // None for a level that is not configured.
  LevelCfg* GetLevelData(int levelID) const;
  int GetMaxLevelID() const;
  int GetCompleteLevelNum() const;
  void UnlockLevel(int levelID);
  void CompleteLevel(int levelID);
  // Levels past the twentieth have no stars: they read 0 and keep none.
  int GetLevelStar(int levelIndex) const;
  void SetLevelStar(int levelIndex, int starNum);

  void InitWeapons();
  std::vector<std::unique_ptr<Weapon>>& GetWeapons() { return weaponList; }
  std::vector<Weapon*> GetBattleWeapons() const;
  std::array<int, 3>& GetRectToWeaponMap() { return rectToWeaponMap; }
  int GetWeaponIndex(const Weapon* weapon) const;
  Weapon* GetWeaponByName(std::string_view name) const;
  int GetWeaponByOwnedIndex(int index) const;
  bool GotAllWeapons() const;
  int GetOwnedWeaponNum() const;
  WeaponBuyStatus BuyWeapon(Weapon& weapon, int price);
  bool UpgradeWeapon(Weapon& weapon, int power, int frequency, int accuracy, int reload, int charger,
                     int price);
  bool UpgradeArmor(int) const { return false; }
  WeaponType RandomWeaponAlreadyHave() const;
  WeaponType RandomBattleWeapons() const;

 private:
  LevelState StateOf(int levelID) const;

  int cash = 0, score = 0, diamond = 0;
  std::vector<std::unique_ptr<Weapon>> weaponList;
  std::map<int, LevelCfg*> levelData;
  bool isLevelInit = false;
  std::array<AvatarState, 8> avatarData{};
  std::shared_ptr<const GameConfig> gConfig;
  bool inited = false, weaponsInited = false;
  std::array<int, kStarredLevels> levelStars{};
  std::array<int, 3> rectToWeaponMap{-1, -1, -1};
};

// The older game's avatar names and descriptions, and its loading tips.
struct AvatarInfo {
  static const std::array<std::string_view, 8> AVATAR_NAME;
  static const std::array<std::string_view, 8> AVATAR_INFO;
  static const std::array<std::string_view, 39> TIPS_INO;
};

}  // namespace Kestrune
