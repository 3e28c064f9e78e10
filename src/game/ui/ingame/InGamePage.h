#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/Events.h"
#include "game/Prelude.h"
#include "game/battle/LevelContracts.h"
#include "game/foundation/GamePage.h"
#include "game/foundation/GlobalMessage.h"
#include "game/foundation/Timers.h"
#include "game/ui/ingame/InGameTypes.h"

namespace Engine {
class Text;
class Image;
class Button;
class AudioSource;
class TweenAnimation;
}  // namespace Engine
namespace DataCenter {
struct PropData;
struct WeaponData;
struct CheckpointData;
struct DebrisData;
}  // namespace DataCenter

namespace Kestrune {

class GameScene;
class TeachPage;
class PickUpItem;
class PlayerShootBtn;
class SnipeUI;
class Reticle;
enum class PlayingState;

// The battle HUD: the one page over a running level. The level binds it as its `IGameUIControl` and drives
// everything it shows; its buttons command the level and the player. It lives from the level's first showing
// of it until the player leaves the level, and hands the run's gold, DNA and debris to `GlobalData` for the
// result.
class InGamePage : public GamePage, public IGameUIControl, public IMessageHandler {
 public:
  static void Reflect(Schema<InGamePage>& schema);

  static constexpr int kMedkit = 4001, kAdrenaline = 4002, kGrenade = 4003, kSpecialBullet = 4008;
  static constexpr float kPropCoolDown = 5, kQteCoolDown = 40, kSpecialBulletCoolDown = 0.5f;
  static constexpr float kPickUpInterval = 0.25f, kArrowInterval = 0.2f, kHurtSeconds = 1, kNpcTipSeconds = 3;
  static constexpr float kMedkitGlowShare = 0.35f, kDangerShare = 0.3f;
  static constexpr float kPipSpacing = 27;
  static constexpr int kHeadShotGold = 3, kHealthDrop = 5, kGoldDivisor = 80, kStreakDivisor = 160;

  // The HUD of the running level, if it exists.
  static InGamePage* Current();
  // How page logs name a level: its kind, "_ID:" and its id.
  static std::string CheckpointSuffix(const DataCenter::CheckpointData* data);

  // Texts.
  Ref<Text> scoreNameTxt, propNumTxt, prop2NumTxt, prop4NumTxt, prop5NumTxt, curbulletNum, bulletCount,
      taskCotentTxt, taskCotent2Txt, currentNumTxt, bossTimeTxt, NpcTipTxt, AddBulletTxt, NumDebris,
      targetDistance, noArmorTxt;
  // Pictures; the bars are filled pictures.
  Ref<Image> propImg, prop2Img, weaponImg, curTaskIcon, QteImg, NpcIconImg, circlePercent, IconDebrisWeapon;
  std::vector<Ref<Image>> propcdImg;
  Ref<Image> bulletSlider, taskProcess, playerSlider, npcSlider, BossTimeSlider, AddBulletSlider,
      DebrisSlider;
  // The five prop buttons, the weapon switch, the pause and special-move buttons.
  std::vector<Ref<Button>> propBtn;
  Ref<Button> changeBtn, PauseBtnInRole, QteButton;
  // Mission icons by `EMissionIcon`'s place on the panel.
  std::vector<std::string> spriteCollection;
  Ref<Object> NpcHurtGo, curTaskGo, CanShoot, HeadGo, KillsGo, SpecialKillGo, DangerGo, HurtGo, HeadParticlGo,
      ProcessGo, LimitLevel, BossLevel, NomalLevel, BatteryLevel, BatteryBtn, QteGO, PauseBtn, curProp01Go,
      curProp02Go, curPropsGo, curTaskDes, curTaskTarget, EffectObjMedic, WeaponInfo, circleProgress,
      bulletProgress, bulletsBg, bulletFg, ProcessAddBullet, DebrisGo, bossSkillEffect, missionGuideObj,
      PosMissionGuide, PickUpParent, radar, NoArmor, playerShootBtn, snipeUI, normalUI, btnTreasureBox,
      distanceRectTrans;
  Ref<TweenAnimation> NpcHurtAni;
  // The gun's reticle, which the level camera aims.
  Ref<Reticle> reticle;
  // Warning marks for thrown things; grows by copies of the first.
  std::vector<Ref<Object>> pointTags;

  // How long the cannon trigger has been held while the cannon tutorial runs.
  float PaoTaiPressTime = 0;
  bool startPaotai = false;

  // IGameUIControl
  void MissionComplete() override;
  void MissionStart(Mission& _mission) override;
  void SetInstantiatedInterface(IGameSceneControl& _gameScene, IPlayerControl* _player) override;
  void GameFalied() override;
  void SetUIDisplayMode(GamePlayingMode _mode) override;
  void SetUIDisplayEvnt(UIDisplayEvnt evnt, std::span<const float> param) override;
  void SetProgressEnable(bool enable, bool isCircle) override;
  void SetReloadProgressPercent(float percent) override;
  void SetReloadProgressPercent(int cur, int max) override;
  void SetUIPlayerWeapon(const std::string& weapon) override;
  bool IsTouchInShootThumb(Vec2 touchPos) override;
  void SetTouchShootThumb(bool isShoot) override;
  void SetGameControlMode(GameControlMode mode) override;
  void SetPlayerEquipedWeaponData(Weapon* wp) override;
  void SetLevelDescription(const std::string& intro, const std::string& description) override;
  void DoSnipeReloadLogic() override;
  void SetReticle(const ReticleLook& look) override;

  void HandleMessage(MessageType type) override;

  void OnBack() override;

  // The level's play state; `Changing` with no level.
  PlayingState GetGameState() const;
  void SetGameState(PlayingState gameState);
  // The revive chosen on the failure page.
  void Recevie();

  // Mission panel, pick-ups and tutorial hooks.
  Mission* CurMission() const { return curMission; }
  // A drop of kind `dropItemType` (a `PickUpKind`) was taken.
  void ShowPickup(int dropItemType, int num) override;
  void AddGrenade(int id, int num) override;
  void CheckTeach(TeachType teachType);
  void CheckTeach();
  void SetInputMovePlayer(bool isTeach);
  void DoCannonShoot(bool isShooting);
  // The chest the player stands at, or none; its button sends the chest "DoOpen".
  void DoShowTreasureBoxBtn(Component* box) override;
  Object& GetPointTagRectTransform();
  void SetTargetPointer(Vec2 pos, int num);
  void HideSnipeUIImmediatly();
  // Gives `GlobalData` the run's gold, DNA and debris; done on every deactivation and before any result.
  void HandOverTotals() const;

  // Read by tests and by the result chain.
  int RunGold() const { return curGold; }
  int RunDNA() const { return curDNA; }
  int PropUsesLeft(int slot) const;
  const DataCenter::PropData* SlotProp(int slot) const;
  TeachPage* OpenTeachPage() const;
  // A lesson that came while the radio talked, shown once it is quiet.
  std::optional<TeachType> lessonAfterRadio;
  int QueuedPickUps() const { return static_cast<int>(listPickUpDataGO.size()); }
  bool SpecialBulletSelected() const { return isSnipeModeSpecialBulletUsed; }

  // Buttons.
  void OnclickProp();
  void OnclickProp2();
  void OnClickProp4();
  void OnClickProp5();
  void OnclickChangeWeapon();
  void ChangeBullet();
  void OnclickQTE();
  void OnclickPause();
  void OnclickExit();
  void OnclickFailed();
  void OnclickSuccess();
  void OnclickTeach();
  void OnSnipeFirePressed();
  void OnTreasureBoxBtnPressed();
  void OnCannonDown() { DoCannonShoot(true); }
  void OnCannonUp() { DoCannonShoot(false); }

  // Small steps for the template's animations.
  void ShowSpecial();
  void CloseSpecial();
  void CloseHead();
  void CloseKills();
  // The escort's and the boss's bars, at `cur` out of `max`.
  void CheckNpcHp(float cur, float max);
  void SetBossHp(float cur, float max);
  void ShowOrHideCanShoot(bool isShow);
  void SetTaskDescriptionEnable(bool _enable);
  void GameWin();

 private:
  struct Slot {
    DataCenter::PropData* prop = nullptr;
    int usesLeft = 0;
    float coolDown = 0;
  };

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;
  void OnFrame() override;

  GameScene* Level() const;
  // The sniper overlay under `snipeUI`, if the template has one.
  SnipeUI* Sniper() const;
  PlayerShootBtn* ShootButton() const;
  const DataCenter::CheckpointData* GoldSource() const;
  void Bind();
  void RefreshProps();
  void RefreshWeaponIcon();
  void ShowWeaponIcon(const DataCenter::WeaponData& weapon);
  void StepCoolDowns(float deltaTime);
  bool UsePropSlot(int slot);
  void SpendProp(int id);
  void LogPropUse(const DataCenter::PropData& prop);
  void WriteMissionTexts();
  void FitMissionPanel();
  void ShowEscortBar(bool show);
  void AimArrow();
  void MissionProgress(float current, float target);
  void QueuePickUp(PickUpKind type, int num);
  void ShowNextPickUp();
  void CreditGold(int gold);
  void ShowTeachPage(TeachType type, bool pauseGame);
  bool CanTeachNow(TeachType type) const;
  void CountdownBlink(bool on);
  Routine HideNpcTip();

  IGameSceneControl* gameScene = nullptr;
  IPlayerControl* player = nullptr;
  const DataCenter::CheckpointData* curData = nullptr;
  DataCenter::WeaponData *curMainWeapon = nullptr, *curSecondWeapon = nullptr, *curWeapon = nullptr;
  int weaponIndex = 0;
  // Buttons 1, 2, 4 and 5; button 3 has no prop.
  std::array<Slot, 4> slots{};
  float timeQteCd = 0;
  std::map<int, int> tempProp;
  bool isSnipeModeSpecialBulletUsed = false;
  Mission* curMission = nullptr;
  MissionStateUI mState = MissionStateUI::NONE;
  Quat missionTargetDir{1, 0, 0, 0};
  Vec3 vectorTaskGuild{0}, vectorTaskDes{0}, vectorTaskTarget{0};
  std::unique_ptr<TimeScheduler> pathFindScheduler;
  float timePick = kPickUpInterval;
  std::deque<PickUpData> listPickUpDataGO;
  std::vector<Ref<PickUpItem>> listPickGo;
  int curGold = 0, curDNA = 0;
  std::vector<DataCenter::DebrisData*> listDebris;
  int WeaponId = 0, Bullets = 0;
  bool startEffect = false;
  Ref<Component> triggeredTreasureBox;
  Ref<AudioSource> ambience;
  bool registered = false;
};

}  // namespace Kestrune
