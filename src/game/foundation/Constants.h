/*
 * Holds compile-time values in structs that have no data of their own, so a struct here acts only
 * as a scope for its names. Static constexpr members are implicitly inline, which lets many source
 * files include them without duplicate definitions. The text values are views of string literals,
 * which last for the whole run, so a view may be stored freely. Much of the text has to match
 * names kept outside the code, such as bones, sound children and saved preferences, and the
 * compiler cannot check that match.
 */
#pragma once

#include <array>
#include <string_view>

#include "game/Prelude.h"

// Names and numbers that the whole game shares: layers, tags, clip and parameter names, sounds, bones.
namespace Kestrune {

// The values are layer numbers, not bit masks. They lie between 0 and 31, so each can pick one bit
// of a 32-bit mask: ENEMY gives 1u << 9 = 512, and PLAYER_TRIGGER takes the top bit, where an
// unsigned one avoids a negative result. The numbers have gaps, so a loop from 0 to 31 meets
// values without a name here.
struct PhysicsLayer {
  static constexpr int Default = 0;
  // Pages and their models; the world's cameras leave it out.
  static constexpr int UI = 5;
  static constexpr int PLAYER = 8;
  static constexpr int ENEMY = 9;
  static constexpr int WALL = 11;
  static constexpr int SPAWNPOINT = 12;
  static constexpr int SCENE_OBJECT = 13;
  static constexpr int FLOOR = 15;
  static constexpr int TRANSPARENT_WALL = 16;
  static constexpr int SKY = 17;
  static constexpr int DEADBODY = 18;
  static constexpr int WOODBOX = 19;
  static constexpr int ITEMS = 20;
  static constexpr int PLAYER_PICKUP = 21;
  static constexpr int COP_BOMB = 23;
  static constexpr int WOODBOX_AIM = 24;
  static constexpr int OBSTACLE = 26;
  // Separate from ENEMY, so a mask that is to cover both needs two bits: (1u << 9) | (1u << 27) =
  // 134218240.
  static constexpr int ELITE_ENEMY = 27;
  static constexpr int NPC = 30;
  static constexpr int PLAYER_TRIGGER = 31;
};

// Views compare by exact, case-sensitive content, so "WayPoint" does not equal "Waypoint". Some
// names repeat those of `PhysicsLayer`, where they are ints; the two kinds do not convert into
// each other.
struct TagName {
  static constexpr std::string_view GRAVE = "Grave";
  static constexpr std::string_view WAYPOINT = "WayPoint";
  static constexpr std::string_view ENEMY = "Enemy";
  static constexpr std::string_view PLAYER = "Player";
  static constexpr std::string_view WOODBOX = "WoodBox";
};

// Slots of `TimerManager`.
struct TimerName {
  // The slot numbers must stay distinct, since two names with one number would share a slot.
  static constexpr int ZOMBIE_AUDIO = 0;
  static constexpr int NURSE_AUDIO = 1;
  static constexpr int AUTOLOCK = 2;
  static constexpr int GUNFIRE_ANIMATION = 3;
};

// The text cannot be derived from the constant's name: SCENE_PARKING holds "Kestrune_ParkingLot",
// and only the SCENE_ entries carry the "Kestrune_" prefix.
struct SceneName {
  static constexpr std::string_view START_MENU = "StartMenuUI";
  static constexpr std::string_view ARENA_MENU = "ArenaMenuUI";
  static constexpr std::string_view MAP = "MapUI";
  static constexpr std::string_view SCENE_ARENA = "Kestrune_Arena";
  static constexpr std::string_view SCENE_VILLAGE = "Kestrune_Village";
  static constexpr std::string_view SCENE_PARKING = "Kestrune_ParkingLot";
  static constexpr std::string_view SCENE_HOSPITAL = "Kestrune_Hospital";
  static constexpr std::string_view SCENE_TUTORIAL = "Kestrune_Tutorial";
};

// Preference keys.
struct RecorderKey {
  // The constants may be renamed freely, but their text may not: a value saved under the old text
  // is no longer found under a new one. That holds for the spelling too, as in
  // "dailyEnegeryRecorderKey".
  static constexpr std::string_view REWARD_TIMESPAN = "rewardtimespan";
  static constexpr std::string_view LOTTERY_TIMESPAWN = "lotterytimespan";
  static constexpr std::string_view LOTTERY_STATE = "lotterystate";
  static constexpr std::string_view LOTTERY_TIMES = "lotterytimes";
  static constexpr std::string_view DAILY_DATE_RECODER = "dailyDateRecorderKey";
  static constexpr std::string_view DAILY_ENEGERY_RECODER = "dailyEnegeryRecorderKey";
  static constexpr std::string_view DAILY_BOX_RECODER = "dailyBoxRecorderKey";
  static constexpr std::string_view LOTTERY_COLD_DOWN = "lotteryColdDown";
  static constexpr std::string_view AGREE_TO_SHARE_DATA = "agreeToShareData";
};

// Player and enemy names overlap in two places: both idles are "Idle01", and PLAYER_RUN02 and
// ENEMY_PATROL are both "Run02". The text alone therefore does not tell whose clip it is, and a
// single table keyed by it would merge the two.
struct AnimationName {
  static constexpr std::string_view PLAYER_IDLE = "Idle01";
  static constexpr std::string_view PLAYER_RUN = "Run01";
  static constexpr std::string_view PLAYER_SHOT = "Shoot01";
  static constexpr std::string_view PLAYER_SHOT02 = "Shoot02";
  static constexpr std::string_view PLAYER_RUNFIRE = "RunShoot01";
  static constexpr std::string_view PLAYER_RUNFIRE02 = "RunShoot02";
  static constexpr std::string_view PLAYER_RUN02 = "Run02";
  static constexpr std::string_view PLAYER_GOTHIT = "Damage01";
  // Differs from the enemies' "Death01" and "Death02", yet is a prefix of both, so compare whole
  // names rather than beginnings.
  static constexpr std::string_view PLAYER_DEATH = "Death0";
  static constexpr std::string_view PLAYER_STANDBY = "Standby03";
  static constexpr std::string_view ENEMY_IDLE = "Idle01";
  static constexpr std::string_view ENEMY_RUN = "Run";
  static constexpr std::string_view ENEMY_RUN01 = "Forward01";
  static constexpr std::string_view ENEMY_RUN02 = "Forward02";
  static constexpr std::string_view ENEMY_RUN03 = "Forward03";
  static constexpr std::string_view ENEMY_PATROL = "Run02";
  static constexpr std::string_view ENEMY_DEATH1 = "Death01";
  static constexpr std::string_view ENEMY_DEATH2 = "Death02";
  static constexpr std::string_view ENEMY_WAIT = "Wait";
  static constexpr std::string_view ENEMY_COMEOUT = "ComeOut";
  static constexpr std::string_view ENEMY_WAKEUP = "WakeUp";
  static constexpr std::string_view ENEMY_ATTACK = "Attack01";
  static constexpr std::string_view ENEMY_GOTHIT = "Damage";
  // The rush clips are told apart by number, 01 to 03 for start, middle and end, while the jump
  // clips below all end in 01 and differ by word.
  static constexpr std::string_view ENEMY_RUSHINGSTART = "Rush01";
  static constexpr std::string_view ENEMY_RUSHING = "Rush02";
  static constexpr std::string_view ENEMY_RUSHINGEND = "Rush03";
  static constexpr std::string_view ENEMY_JUMPSTART = "JumpStart01";
  static constexpr std::string_view ENEMY_JUMPING = "JumpIdle01";
  static constexpr std::string_view ENEMY_JUMPGEND = "JumpEnd01";
  static constexpr std::string_view SHOTGUN_RELOAD = "Reload";
};

// The case of a constant often differs from that of its text: IsMoving holds "isMoving", while
// weaponType holds "WeaponType". Typing the text by hand invites a mismatch that still compiles.
struct AnimatorParameter {
  static constexpr std::string_view IsMoving = "isMoving";
  static constexpr std::string_view IsShooting = "isShooting";
  static constexpr std::string_view weaponType = "WeaponType";
  static constexpr std::string_view ChangeGun = "ChangeGun";
  static constexpr std::string_view Charge = "Charge";
  static constexpr std::string_view shootSpeed = "ShootSpeed";
  static constexpr std::string_view ChargeSpeed = "ChargeSpeed";
  static constexpr std::string_view DirectionX = "X";
  static constexpr std::string_view DirectionZ = "Z";
  static constexpr std::string_view PlayerPose = "PlayerPose";
  static constexpr std::string_view GunID = "GunID";
  static constexpr std::string_view OnDead = "OnDead";
  static constexpr std::string_view OnRebirth = "OnRebirth";
  static constexpr std::string_view IsAim = "isAim";
  static constexpr std::string_view OnGunOff = "OnGunOff";
  static constexpr std::string_view OnGunOn = "OnGunOn";
  static constexpr std::string_view OnReload = "OnReload";
  static constexpr std::string_view OnSkill1 = "OnSkill1";
  static constexpr std::string_view OnSkill2 = "OnSkill2";
  static constexpr std::string_view OnQTE = "OnQTE";
  static constexpr std::string_view OnQTEOver = "OnQTEOver";
  static constexpr std::string_view OnHurt = "OnHurt";
  static constexpr std::string_view HurtDirection = "HurtDirection";
  static constexpr std::string_view ReloadTimes = "ReloadTimes";
  static constexpr std::string_view AvatarType = "AvatarType";
  static constexpr std::string_view OnGunOnArms = "OnGunOnArms";
  static constexpr std::string_view OnPlayerCancelCurAction = "OnPlayerCancelCurAction";
  static constexpr std::string_view SnipeHandle = "SnipeHandle";
};

// The names of the sound children of a character.
struct AudioName {
  // `AudioPlayer::AddAudio` looks for a child with this exact text and leaves the name out of its
  // table when there is none. A later play by that name then does nothing and logs nothing, so a
  // misspelling shows only as silence. Whole names are compared: "Attack" does not find "Attack2",
  // nor "Adrenaline" its "_loop" partner.
  static constexpr std::string_view ATTACK = "Attack";
  static constexpr std::string_view SHOUT = "Shout";
  static constexpr std::string_view DEAD = "Dead";
  static constexpr std::string_view WALK = "Walk";
  static constexpr std::string_view AimWalk = "AimWalk";
  static constexpr std::string_view HEARTBEAT = "HeartBeat";
  static constexpr std::string_view HURT = "Hurt";
  static constexpr std::string_view BOMB = "Bomb";
  static constexpr std::string_view HEADSHOT = "Headshot";
  static constexpr std::string_view CRITICAL = "Critical";
  static constexpr std::string_view QTE = "QTE";
  static constexpr std::string_view REVIVE = "Revive";
  static constexpr std::string_view SHOOT = "Shoot";
  static constexpr std::string_view APPEAR = "Appear";
  static constexpr std::string_view RUSHSTART = "RushStart";
  static constexpr std::string_view RUSH = "Rush";
  static constexpr std::string_view ATTACK2 = "Attack2";
  static constexpr std::string_view THROWSTART = "ThrowStart";
  static constexpr std::string_view THROW = "Throw";
  static constexpr std::string_view CROUCHSETTING = "CrouchSetting";
  static constexpr std::string_view PLAYERMEDKIT = "Medkit";
  static constexpr std::string_view ADRENALINE = "Adrenaline";
  static constexpr std::string_view ADRENALINE_LOOP = "Adrenaline_loop";
  static constexpr std::string_view PLAYERTHROW = "PlayerThrow";
};

// Paths from a character model's root to the bones that hold guns, aim points and hands.
struct BoneName {
  // Slashes separate the levels and the spaces belong to the bone names. Adjacent literals join
  // with nothing between them, so the space that ends a piece must stay: "Bip01 R " and "Forearm"
  // give "Bip01 R Forearm".
  static constexpr std::string_view RIGHT_HAND_PATH =
      "Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 R Clavicle/Bip01 R UpperArm/Bip01 R "
      "Forearm/Bip01 R Hand";
  // Starts at "BipDummy" and has a Spine2 level that the "Bip01" paths lack, so a path for one
  // skeleton does not resolve on the other.
  static constexpr std::string_view WEAPON_PATH =
      "BipDummy/Bip002 Pelvis/Bip002 Spine/Bip002 Spine1/Bip002 Spine2/Bip002 Neck/Bip002 R Clavicle/Bip002 "
      "R "
      "UpperArm/Bip002 R Forearm/Bip002 R Hand/qiang_guadian02";
  // Follows the same spine as WEAPON_PATH but turns to the left arm at the neck, and ends in
  // "qiang_guadian01" instead of "qiang_guadian02".
  static constexpr std::string_view SNIPER_PATH =
      "BipDummy/Bip002 Pelvis/Bip002 Spine/Bip002 Spine1/Bip002 Spine2/Bip002 Neck/Bip002 L Clavicle/Bip002 "
      "L "
      "UpperArm/Bip002 L Forearm/Bip002 L Hand/qiang_guadian01";
  // Shares its beginning with both enemy hand paths as far as "Bip01 Neck"; the head and the two
  // clavicles are all children of that bone.
  static constexpr std::string_view ENEMY_AIMED_PATH =
      "Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 Head";
  // An alias, so an edit to RIGHT_HAND_PATH moves this one as well.
  static constexpr std::string_view ENEMY_HAND = RIGHT_HAND_PATH;
  static constexpr std::string_view ENEMY_LEFTHAND =
      "Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 L Clavicle/Bip01 L UpperArm/Bip01 L "
      "Forearm/Bip01 L Hand";
  // The first level of the "Bip01" paths above.
  static constexpr std::string_view ENEMY_BODY = "Bip01";
  // The same chain as ENEMY_AIMED_PATH with "Bip001" in place of "Bip01", for a skeleton whose
  // bones carry that prefix.
  static constexpr std::string_view ENEMY_HEAD_PATH_NAN =
      "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head";
};

// `Color::Bytes` has to stay usable at compile time, because these members are constexpr.
struct ColorName {
  static constexpr Color fontColor_darkred = Color::Bytes(145, 12, 11);
  static constexpr Color fontColor_red = Color::Bytes(252, 52, 3);
  static constexpr Color fontColor_yellow = Color::Bytes(255, 219, 34);
  static constexpr Color fontColor_orange = Color::Bytes(202, 135, 21);
  static constexpr Color fontColor_darkorange = Color::Bytes(154, 107, 26);
  static constexpr Color GREEN = Color::Bytes(51, 255, 0);
  // Not the same colour as fontColor_red: its green part is 129 against 52, so swapping one for
  // the other changes what is seen.
  static constexpr Color RED = Color::Bytes(235, 129, 6);
};

// Plain numbers whose types matter in arithmetic: the int entries divide as integers, so LEVEL_NUM
// / SELECTION_NUM is 20 / 3 = 6. The scope table near the end has a fixed size of 13, valid
// indexes 0 to 12. Removing a step without lowering the size still compiles and leaves a zero at
// the end; adding one without raising it does not compile.
struct Constant {
  static constexpr float CAMERA_ZOOM_SPEED = 10.0f;
  static constexpr float DEFLECTION_SPEED = 2.0f;
  static constexpr float FLOORHEIGHT = 0.0f;
  static constexpr float POWERBUFFTIME = 30.0f;
  static constexpr float ITEM_HIGHPOINT = 1.2f;
  static constexpr float ITEM_LOWPOINT = 1.0f;
  static constexpr float PLAYING_WALKINGSPEED_DISCOUNT_WHEN_SHOOTING = 0.8f;
  static constexpr float ANIMATION_ENDS_PERCENT = 1.0f;
  static constexpr float SPARK_MIN_DISTANCE = 2.0f;
  static constexpr float MAX_WAVE_TIME = 1800.0f;
  static constexpr float DOCTOR_HP_RECOVERY = 1.0f;
  static constexpr float MARINE_POWER_UP = 1.2f;
  static constexpr float SWAT_HP = 2.0f;
  static constexpr float NERD_MORE_LOOT_RATE = 1.3f;
  static constexpr float COWBOY_SPEED_UP = 1.3f;
  static constexpr float RICHMAN_MONEY_MORE = 1.2f;
  static constexpr float ENEGY_ARMOR__DAMAGE_BOOST = 2.0f;
  static constexpr float ENEGY_ARMOR_HP_BOOST = 3.0f;
  static constexpr float ENEGY_ARMOR_SPEED_UP = 1.3f;
  // Far below the largest 32-bit int, 2147483647, so adding two capped amounts gives 199999998 and
  // can be clamped afterwards without overflow.
  static constexpr int MAX_CASH = 99999999;
  static constexpr int SELECTION_NUM = 3;
  static constexpr int LEVEL_NUM = 20;
  static constexpr float R = 0.5f;
  static constexpr int MAX_LEVEL_NUM = 30;
  static constexpr int REWARD_LEVEL_NUM = 10;
  static constexpr int ENDLESS_LEVEL_NUM = 2;
  static constexpr int DEFEND_LEVEL_NUM = 5;
  static constexpr float RADAR_RADIUS = 8.0f;
  static constexpr float SHOOT_ANI_LENGTH = 0.167f;
  static constexpr int INT_BYTE_NUM = 32;
  static constexpr float WEAPON_RAYCAST_LENGTH = 30.0f;
  static constexpr float CONTINUOUS_KILL_TIME_LMT = 1.5f;
  static constexpr float BULLET_TIME_INTERVAL = 10.0f;
  // Ends in a slash, as does the path below, so a name can follow directly without another
  // separator.
  static constexpr std::string_view ENEMY_PREFAB_PATH = "Prefabs/zombies/";
  static constexpr std::string_view ENEMY_DEADBODY_PATH = "Prefabs/DeadBody/";
  // Goes after a name, as the paths go before it: a body called N would be
  // "Prefabs/DeadBody/N_RAGDOLL".
  static constexpr std::string_view ENEMY_DEADBODY_SUFFIX = "_RAGDOLL";
  static constexpr int RAMDOM_LEVEL_DATA_DELAY = 2;
  static constexpr int GOLD_LEVEL_DATA_DELAY = 1;
  // Equal to the first entry of SNIPESCOPE_FOV, so the widest scope step shows the same angle as
  // the normal view. Change both together to keep that.
  static constexpr float NORMAL_FOV = 60.0f;
  // The sniper scope's zoom steps, widest first.
  static constexpr std::array<float, 13> SNIPESCOPE_FOV{60, 50, 40, 30, 27, 23, 19, 15, 13, 11, 9, 7, 6};
  static constexpr float ADRENALINE_SLOW_RATIO = 0.2f;
};

// A prefix test must match the case and the underscore: "E_1" passes, "e_1" and "E1" do not.
struct ConstData {
  // The start of every enemy object's name.
  static constexpr std::string_view ENEMY_NAME = "E_";
};

}  // namespace Kestrune
