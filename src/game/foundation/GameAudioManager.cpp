/*
 * Plays music, interface sounds and in-level sounds on separate sources, and applies the sound
 * switch in two ways. The manager's own play calls refuse to start while their switch is off,
 * whereas sounds owned by others are muted through listeners that set their volume to 0 or 1. A
 * listener hears only of changes, so an owner also reads the switch once when it sets up its
 * source. Listeners are tied to their owner's lifetime, and owners also remove themselves when
 * they go.
 */
#include "game/foundation/GameAudioManager.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/storage/Prefs.h"

REGISTER_COMPONENT(GameAudioManager);
REGISTER_COMPONENT(MonoAudioPlayer);
REGISTER_COMPONENT(AnimatorAudioPlayer);
REGISTER_COMPONENT(SoundManager);

namespace {

float VolumeOf(bool enable) { return enable ? 1.0f : 0.0f; }

// With no manager, sound counts as on.
bool SoundIsOn() {
  const GameAudioManager* audio = GameAudioManager::Instance();
  return !audio || audio->sound;
}

AudioSource& MakeSource(Object& parent, std::string name) {
  Object& made = Object::Create(std::move(name), &parent);
  return made.Add<AudioSource>();
}

}  // namespace

void GameAudioManager::Reflect(Schema<GameAudioManager>& schema) {
  schema.Field("MusicSource", &GameAudioManager::MusicSource)
      .Field("SoundSource", &GameAudioManager::SoundSource)
      .Field("ConfirmClip", &GameAudioManager::ConfirmClip)
      .Field("CancelClip", &GameAudioManager::CancelClip)
      .Field("EquipClip", &GameAudioManager::EquipClip)
      .Field("EquipMentEquipClip", &GameAudioManager::EquipMentEquipClip)
      .Field("GameBgm", &GameAudioManager::GameBgm)
      .Field("UIBgm", &GameAudioManager::UIBgm)
      .Field("RacingBGM", &GameAudioManager::RacingBGM)
      .Field("TalentUpClip", &GameAudioManager::TalentUpClip)
      .Field("EquipUpClip", &GameAudioManager::EquipUpClip)
      .Field("WeaponUpClip", &GameAudioManager::WeaponUpClip)
      .Field("GameSoundClip", &GameAudioManager::GameSoundClip)
      .Field("SnipeBG", &GameAudioManager::SnipeBG)
      .Field("globalAudios", &GameAudioManager::globalAudios)
      .Field("PickUpClip", &GameAudioManager::PickUpClip)
      .Field("animatorEffect", &GameAudioManager::animatorEffect);
}

bool GameAudioManager::ReadSwitch(std::string_view key) { return Prefs::GetInt(key, 1) == 1; }

void GameAudioManager::OnCreate() {
  music = ReadSwitch(SAVE_KEY_MUSIC);
  sound = ReadSwitch(SAVE_KEY_SOUND);
  // Sources set through the schema are kept; only missing ones are made, as children of this
  // object.
  if (!MusicSource) MusicSource = &MakeSource(Owner(), "Music");
  if (!SoundSource) SoundSource = &MakeSource(Owner(), "Sound");
  // Set once here, since `PlayMusic` swaps the clip but does not touch looping.
  MusicSource->loop = true;
}

void GameAudioManager::SetGameMusic(bool value) {
  music = value;
  Prefs::SetInt(SAVE_KEY_MUSIC, value ? 1 : 0);
}

void GameAudioManager::SetGameSound(bool value) {
  // Changed before the listeners are told, so one that asks for the switch gets the new value.
  sound = value;
  Prefs::SetInt(SAVE_KEY_SOUND, value ? 1 : 0);
  RaiseVolume(value);
}

// Registering an owner twice adds two entries and calls both; `RemoveAudioPlayer` drops them
// together.
void GameAudioManager::RegistAudioPlayer(const Referable& owner, std::function<void(bool)> listener) {
  setAudioVolum.push_back({owner.GetLifetime(), std::move(listener)});
}

void GameAudioManager::RemoveAudioPlayer(const Referable& owner) {
  const Lifetime lifetime = owner.GetLifetime();
  std::erase_if(setAudioVolum, [&](const VolumeListener& held) { return held.owner == lifetime; });
}

void GameAudioManager::ClearAudio() { setAudioVolum.clear(); }

int GameAudioManager::VolumeListenerCount() const {
  return static_cast<int>(std::count_if(setAudioVolum.begin(), setAudioVolum.end(),
                                        [](const VolumeListener& held) { return held.owner.IsAlive(); }));
}

// Dead owners are dropped first, then a copy is walked, so changes to the list cannot break the
// loop. A listener that joins meanwhile waits for the next change, and an owner that dies
// meanwhile is skipped.
void GameAudioManager::RaiseVolume(bool enable) {
  std::erase_if(setAudioVolum, [](const VolumeListener& held) { return !held.owner.IsAlive(); });
  // A listener may join or leave while it is told.
  for (const std::vector<VolumeListener> snapshot = setAudioVolum; const VolumeListener& held : snapshot) {
    if (held.owner.IsAlive() && held.action) held.action(enable);
  }
}

void GameAudioManager::PlayMusic(const Asset<AudioClip>& clip) {
  // A clip refused here is not remembered: after the music is switched on, the caller has to ask
  // for it again.
  if (!music || !clip || !MusicSource) return;
  MusicSource->clip = clip;
  MusicSource->Play();
}

void GameAudioManager::PauseMusic() {
  if (MusicSource && MusicSource->IsPlaying()) MusicSource->Pause();
}

void GameAudioManager::UnPauseMusic() {
  if (MusicSource) MusicSource->Resume();
}

void GameAudioManager::StopMusic() {
  if (MusicSource && MusicSource->IsPlaying()) MusicSource->Stop();
}

void GameAudioManager::PlaySound(const Asset<AudioClip>& clip, bool isloop) {
  if (!sound || !clip || !SoundSource) return;
  SoundSource->clip = clip;
  SoundSource->Play();
  SoundSource->loop = isloop;
}

void GameAudioManager::StopSound() {
  if (SoundSource && SoundSource->IsPlaying()) SoundSource->Stop();
}

// The returned source still belongs to the pool. Once its clip ends, another call may take it, so
// a pointer kept longer may control someone else's sound.
AudioSource* GameAudioManager::PlaySoundInGame(const Asset<AudioClip>& clip, bool loop) {
  if (!sound || !clip) return nullptr;
  AudioSource* source = nullptr;
  for (const Ref<AudioSource>& pooled : AudioList) {
    if (pooled && !pooled->IsPlaying()) {
      source = pooled.Get();
      break;
    }
  }
  if (!source) {
    // Numbered from 1 with at least two digits: "AudioSource_01", then "AudioSource_10" for the
    // tenth.
    source = &MakeSource(Owner(), fmt::format("{}{:02}", kPooledSourceName, AudioList.size() + 1));
    AudioList.emplace_back(source);
  }
  source->clip = clip;
  source->loop = loop;
  // A reused source may still have the volume and pitch that the overload below gave it.
  source->volume = 1;
  source->pitch = 1;
  source->Play();
  return source;
}

AudioSource* GameAudioManager::PlaySoundInGame(const AudioSource* like, bool loop) {
  if (!like) return nullptr;
  AudioSource* source = PlaySoundInGame(like->clip, loop);
  if (source) {
    source->volume = like->volume;
    source->pitch = like->pitch;
  }
  return source;
}

void GameAudioManager::PlayGlobalEffect(GlobalEffect effect) {
  const auto index = static_cast<size_t>(effect);
  // Kinds without a clip are ignored: HitEnemy, 4, needs at least five entries. A negative value
  // turns into a huge index and fails the same test.
  if (index < globalAudios.size()) PlaySoundInGame(globalAudios[index], false);
}

void GameAudioManager::PauseSoundInGame() {
  if (!sound) return;
  for (const Ref<AudioSource>& pooled : AudioList) {
    if (pooled && pooled->IsPlaying()) pooled->Pause();
  }
}

void GameAudioManager::UnpauseSoundInGame() {
  if (!sound) return;
  for (const Ref<AudioSource>& pooled : AudioList) {
    if (pooled) pooled->Resume();
  }
}

void GameAudioManager::StopAllSound() {
  for (const Ref<AudioSource>& pooled : AudioList) {
    // Paused sources are stopped too, so that a later `UnpauseSoundInGame` does not bring them
    // back.
    if (pooled && (pooled->IsPlaying() || pooled->IsPaused())) pooled->Stop();
  }
}

AudioPlayer::AudioPlayer() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) {
    // The listener holds a bare `this`, so the object must stay at its address until the
    // destructor removes the entry; copying is deleted for the class.
    audio->RegistAudioPlayer(*this, [this](bool enable) { SetAudioVolum(enable); });
  }
}

// A character that goes while its level runs on must not be told of the sound switch any more.
AudioPlayer::~AudioPlayer() {
  if (GameAudioManager* audio = GameAudioManager::FindInstance()) audio->RemoveAudioPlayer(*this);
}

AudioInfo* AudioPlayer::Find(std::string_view name) {
  // The table's default hash takes only a std::string, hence the temporary.
  const auto found = audioTable.find(std::string(name));
  return found == audioTable.end() ? nullptr : &found->second;
}

// The first source found for a name stays. A missing child, or one without a source, adds no
// entry, and the other methods treat that name as absent.
void AudioPlayer::AddAudio(const Object* folderTrans, const std::string& name) {
  if (!folderTrans || audioTable.contains(name)) return;
  const Object* child = folderTrans->Find(name);
  AudioSource* source = child ? child->Get<AudioSource>() : nullptr;
  if (!source) return;
  // Replaces the volume the source came with by 1 or 0, as the switch stands now; later changes
  // arrive through `SetAudioVolum`.
  source->volume = VolumeOf(SoundIsOn());
  audioTable.emplace(name, AudioInfo{.audio = source});
}

Asset<AudioClip> AudioPlayer::GetAudio(std::string_view name) const {
  const auto found = audioTable.find(std::string(name));
  if (found == audioTable.end() || !found->second.audio) return nullptr;
  return found->second.audio->clip;
}

const AudioSource* AudioPlayer::GetSource(std::string_view name) const {
  const auto found = audioTable.find(std::string(name));
  return found == audioTable.end() ? nullptr : found->second.audio.Get();
}

// Does not test the sound switch: a muted sound runs at volume 0 and becomes audible if the switch
// comes on midway.
void AudioPlayer::PlayAudio(std::string_view name) {
  AudioInfo* info = Find(name);
  if (!info || !info->audio || !info->audio->clip) return;
  const float now = Time::Now();
  // The full clip length must have passed since the last start. A 2-second clip started at 10.0
  // ignores calls up to and including 12.0 and plays again at 12.1.
  if (now - info->lastPlayingTime <= info->audio->ClipLength()) return;
  info->audio->Play();
  info->lastPlayingTime = now;
}

// Tests the switch itself, because the given source need not be in a table whose volume follows
// it.
void AudioPlayer::PlayAudio(AudioSource* audio) {
  if (audio && SoundIsOn()) audio->Play();
}

void AudioPlayer::StopAudio(std::string_view name) {
  if (AudioInfo* info = Find(name); info && info->audio) info->audio->Stop();
}

void AudioPlayer::PauseAllAudios() {
  for (auto& [name, info] : audioTable) {
    // `ResumeAllAudios` uses the same loop test; keep the two alike, or a sound paused here would
    // not be resumed there.
    if (info.audio && info.audio->IsPlaying() && info.audio->loop) info.audio->Pause();
  }
}

void AudioPlayer::ResumeAllAudios() {
  for (auto& [name, info] : audioTable) {
    if (info.audio && info.audio->loop) info.audio->Resume();
  }
}

void AudioPlayer::SetAudioVolum(bool enable) {
  for (auto& [name, info] : audioTable) {
    if (info.audio) info.audio->volume = VolumeOf(enable);
  }
}

void MonoAudioPlayer::OnCreate() {
  // Fetched before the volume is set. An object without a source still registers, and `SetVolum`
  // then does nothing.
  audioSource = Owner().Get<AudioSource>();
  SetVolum(SoundIsOn());
  if (GameAudioManager* audio = GameAudioManager::Instance()) {
    audio->RegistAudioPlayer(*this, [this](bool enable) { SetVolum(enable); });
  }
}

void MonoAudioPlayer::OnDestroy() {
  if (GameAudioManager* audio = GameAudioManager::FindInstance()) audio->RemoveAudioPlayer(*this);
}

void MonoAudioPlayer::SetVolum(bool enable) {
  if (audioSource) audioSource->volume = VolumeOf(enable);
}

// The handler names are the text by which animation events ask for a sound, so they have to stay
// even if the methods are renamed.
void AnimatorAudioPlayer::Reflect(Schema<AnimatorAudioPlayer>& schema) {
  schema.Field("allAudios", &AnimatorAudioPlayer::allAudios)
      .Handler("OnPlayAudioClip", &AnimatorAudioPlayer::OnPlayAudioClip)
      .Handler("OnPlayAudioInManager", &AnimatorAudioPlayer::OnPlayAudioInManager);
}

void AnimatorAudioPlayer::OnPlayAudioClip(int index) {
  // With three clips, 0 to 2 pass. The index comes from animation data, so a bad one is logged
  // with the object's name and played as nothing.
  if (index < 0 || index >= static_cast<int>(allAudios.size())) {
    Log::Error("{}OnPlayAudioClip : _index = {}", Owner().Name(), index);
    return;
  }
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundInGame(allAudios[index], false);
}

// Indexes the manager's shared list instead of this component's own, and ignores a bad index
// without a log entry.
void AnimatorAudioPlayer::OnPlayAudioInManager(int index) {
  GameAudioManager* audio = GameAudioManager::Instance();
  if (!audio || index < 0 || index >= static_cast<int>(audio->animatorEffect.size())) return;
  audio->PlaySoundInGame(audio->animatorEffect[index], false);
}

void SoundManager::Reflect(Schema<SoundManager>& schema) {
  schema.Field("uiMusic", &SoundManager::uiMusic)
      .Field("hitWall", &SoundManager::hitWall)
      .Field("headShot", &SoundManager::headShot)
      .Field("isMusicOn", &SoundManager::isMusicOn)
      .Field("isEffectOn", &SoundManager::isEffectOn);
}

// Reuses the first source that is not playing, otherwise grows the pool with "Audio_1", "Audio_2"
// and so on. The list holds references to sources, not the sources, so its growth leaves the
// returned one valid.
AudioSource& SoundManager::FreeSource() {
  for (const Ref<AudioSource>& held : allAudios) {
    if (held && !held->IsPlaying()) return *held;
  }
  ++sourcesNum;
  AudioSource& made = MakeSource(Owner(), fmt::format("{}{}", kSourceName, sourcesNum));
  made.playOnEnable = false;
  made.loop = false;
  allAudios.emplace_back(&made);
  return made;
}

AudioSource* SoundManager::PlayEffect(const Asset<AudioClip>& clip, bool isLoop) {
  // The player's sound switch holds here too, though these switches of its own stay on.
  if (!isEffectOn || !clip || !SoundIsOn()) return nullptr;
  AudioSource& source = FreeSource();
  source.clip = clip;
  // Set on each use, since a reused source keeps the flag of its last sound. A looping source
  // stays out of reuse while it plays, so the caller needs the returned pointer to stop it.
  source.loop = isLoop;
  source.Play();
  return &source;
}
