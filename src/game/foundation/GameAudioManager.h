#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/Prelude.h"
#include "game/foundation/Singleton.h"

namespace Engine {
class Animator;
}

// The in-level sounds that anything may ask for by kind; an index into `GameAudioManager::globalAudios`.
enum class GlobalEffect : int32_t {
  Hitwall = 0,
  Headshot = 1,
  GrenadeRifeBomb = 2,
  NormalBomb = 3,
  HitEnemy = 4,
  AddBullet = 5,
  ChangeWeapon = 6,
  MissionComplete = 7,
  SniperKill = 8,
  EFFECT_COUNT = 9,
};

// The game's sound: the music, the interface sounds, a pool of in-level sources that grows as it needs, and
// the player's music and sound switches, kept in the preferences. Whatever sounds on its own (a character, a
// placed object) listens for the sound switch here and mutes itself.
class GameAudioManager : public Singleton<GameAudioManager> {
 public:
  static void Reflect(Schema<GameAudioManager>& schema);

  // 1 for on, anything else for off; a missing key is on.
  static constexpr std::string_view SAVE_KEY_MUSIC = "SAVE_KEY_MUSIC";
  static constexpr std::string_view SAVE_KEY_SOUND = "SAVE_KEY_SOUND";
  static constexpr std::string_view kPooledSourceName = "AudioSource_";

  // Someone to tell when the sound switch changes.
  struct VolumeListener {
    Lifetime owner;
    std::function<void(bool)> action;
  };
  std::vector<VolumeListener> setAudioVolum;

  Ref<AudioSource> MusicSource, SoundSource;
  Asset<AudioClip> ConfirmClip, CancelClip, EquipClip, EquipMentEquipClip;
  // Level, menu and racing music; the ambience under a level; the sniper level's music.
  Asset<AudioClip> GameBgm, UIBgm, RacingBGM;
  Asset<AudioClip> TalentUpClip, EquipUpClip, WeaponUpClip;
  Asset<AudioClip> GameSoundClip, SnipeBG;
  // By `GlobalEffect`.
  std::vector<Asset<AudioClip>> globalAudios;
  Asset<AudioClip> PickUpClip;
  // Played by animation events, by index.
  std::vector<Asset<AudioClip>> animatorEffect;
  // The in-level sources; they are reused, never removed.
  std::vector<Ref<AudioSource>> AudioList;
  bool music = true;
  bool sound = true;

  bool GameMusic() const { return music; }
  // Stores the switch; the caller starts or stops the music.
  void SetGameMusic(bool value);
  bool GameSound() const { return sound; }
  // Stores the switch and tells every listener.
  void SetGameSound(bool value);
  bool EffectOn() const { return sound; }

  // Both switches as stored.
  static bool ReadSwitch(std::string_view key);

  void RegistAudioPlayer(const Referable& owner, std::function<void(bool)> listener);
  void RemoveAudioPlayer(const Referable& owner);
  // Forgets every listener; done when a level is left.
  void ClearAudio();
  // Listeners still alive.
  int VolumeListenerCount() const;

  void PlayMusic(const Asset<AudioClip>& clip);
  void PauseMusic();
  void UnPauseMusic();
  void StopMusic();
  // An interface sound: one at a time.
  void PlaySound(const Asset<AudioClip>& clip, bool isloop = false);
  void StopSound();
  // A sound in the level, on the first free pooled source at full volume and normal pitch; none when sound
  // is off or there is no clip.
  AudioSource* PlaySoundInGame(const Asset<AudioClip>& clip, bool loop = false);
  // The clip of a source that a template placed, on the pool, at that source's volume and pitch.
  AudioSource* PlaySoundInGame(const AudioSource* like, bool loop = false);
  void PlayGlobalEffect(GlobalEffect effect);
  void PauseSoundInGame();
  void UnpauseSoundInGame();
  // Whatever the switch.
  void StopAllSound();

 private:
  void OnCreate() override;
  void RaiseVolume(bool enable);
};

// One of a character's sounds.
struct AudioInfo {
  Ref<AudioSource> audio;
  // Game time of its last start.
  float lastPlayingTime = 0;
};

// The sounds of one player, enemy or mission character, by name: children of a folder object, each with an
// audio source. It follows the sound switch for as long as it lives.
class AudioPlayer : public Referable {
 public:
  AudioPlayer();
  ~AudioPlayer() override;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  std::unordered_map<std::string, AudioInfo> audioTable;
  float lastPlayingTime = 0;

  // Takes the source of the child `name` of `folderTrans`, once.
  void AddAudio(const Object* folderTrans, const std::string& name);
  Asset<AudioClip> GetAudio(std::string_view name) const;
  // The named source, for playing its clip elsewhere at its level; none for a name the table lacks.
  const AudioSource* GetSource(std::string_view name) const;
  // Never restarts a sound that may still be sounding.
  void PlayAudio(std::string_view name);
  static void PlayAudio(AudioSource* audio);
  void StopAudio(std::string_view name);
  // The looping sounds only.
  void PauseAllAudios();
  void ResumeAllAudios();
  void SetAudioVolum(bool enable);

 private:
  AudioInfo* Find(std::string_view name);
};

// A placed object's own sound, muted with the sound switch.
class MonoAudioPlayer : public Component {
 public:
  Ref<AudioSource> audioSource;

  void SetVolum(bool enable);

 private:
  void OnCreate() override;
  void OnDestroy() override;
};

// Sounds that a model's animation events ask for by index.
class AnimatorAudioPlayer : public Component {
 public:
  static void Reflect(Schema<AnimatorAudioPlayer>& schema);

  std::vector<Asset<AudioClip>> allAudios;

  void OnPlayAudioClip(int index);
  void OnPlayAudioInManager(int index);
};

// An animator that a story plays, and the animation to play on it.
struct AnimatorInfo {
  int id = 0;
  Ref<Animator> animator;
  std::string aniName;
};

// The older player of one-off effects, used by the wooden box. It keeps switches of its own, which nothing
// turns off; it also stays quiet while the player's sound switch is off.
class SoundManager : public Singleton<SoundManager> {
 public:
  static void Reflect(Schema<SoundManager>& schema);

  static constexpr std::string_view kSourceName = "Audio_";

  Asset<AudioClip> uiMusic, hitWall, headShot;
  bool isMusicOn = true;
  bool isEffectOn = true;
  int sourcesNum = 0;
  std::vector<Ref<AudioSource>> allAudios;

  bool MusicOn() const { return isMusicOn; }
  void SetMusicOn(bool on) { isMusicOn = on; }
  bool EffectOn() const { return isEffectOn; }
  void SetEffectOn(bool on) { isEffectOn = on; }

  void PlayEffect(const Asset<AudioClip>& clip) { PlayEffect(clip, false); }
  AudioSource* PlayEffect(const Asset<AudioClip>& clip, bool isLoop);
  void SetMusic() {}

 private:
  AudioSource& FreeSource();
};
