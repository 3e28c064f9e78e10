/*
 * Checks sound playback, effect templates and device quality tiers, partly on objects built from
 * small XML snippets and partly on the shipped assets. The sound switch in GameAudioManager is the
 * shared state behind much of it: it sets the volume of registered listeners and decides whether a
 * play call gets a source at all. Sounds played through the manager take sources from the
 * AudioList pool, while SoundManager numbers its own sources but obeys the same switch. The last
 * two tests leave sound aside and cover the effect registry and QualityManager.
 */
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Device.h"
#include "engine/storage/Prefs.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/QualityManager.h"
#include "game/foundation/ResourceConfigScript.h"
#include "support/RunTest.h"

namespace {

using Testing::RunTest;

class AudioTest : public RunTest {
 protected:
  // Looked up on each call, so a test that calls Restart() does not carry a reference from before
  // it.
  GameAudioManager& Audio() { return *GameAudioManager::Instance(); }

  // A zombie whose sounds hang under "Sounds".
  Object& MakeCharacter() {
    return Make(R"(<Object name="Zombie">
  <Object name="Sounds">
    <Object name="Hurt"><AudioSource clip="Audio/Level/HitEnemy" /></Object>
    <Object name="Growl"><AudioSource clip="Audio/ZombieGrowl" loop="true" /></Object>
  </Object>
</Object>)");
  }

  // at() throws for a name that was not added, so a misspelled sound fails the test instead of
  // reading a fresh entry.
  static float VolumeOf(const AudioPlayer& player, const std::string& name) {
    return player.audioTable.at(name).audio->volume;
  }
};

TEST_F(AudioTest, TheSwitchesAreReadAsStoredAndKeptAcrossRestarts) {
  struct Case {
    // nullopt means the key is absent, which is a different case from a stored 0: absent reads as
    // on, 0 as off.
    std::optional<int> stored;
    bool on;
  };
  // Only a missing key and exactly 1 read as on. The rows 2 and -1 would come out wrong if the
  // switch were read as "anything but zero".
  for (const Case& c :
       {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
    if (c.stored) {
      Prefs::SetInt(GameAudioManager::SAVE_KEY_SOUND, *c.stored);
      Prefs::SetInt(GameAudioManager::SAVE_KEY_MUSIC, *c.stored);
    } else {
      Prefs::DeleteKey(GameAudioManager::SAVE_KEY_SOUND);
      Prefs::DeleteKey(GameAudioManager::SAVE_KEY_MUSIC);
    }
    Step();
    Restart();
    EXPECT_EQ(Audio().GameSound(), c.on);
    EXPECT_EQ(Audio().GameMusic(), c.on);
  }
  // The two switches get opposite values, so mixing up their keys would show both in the stored
  // numbers and after the restart.
  Audio().SetGameSound(true);
  Audio().SetGameMusic(false);
  EXPECT_EQ(Prefs::GetInt(GameAudioManager::SAVE_KEY_SOUND), 1);
  EXPECT_EQ(Prefs::GetInt(GameAudioManager::SAVE_KEY_MUSIC), 0);
  Step();
  Restart();
  EXPECT_TRUE(Audio().GameSound());
  EXPECT_FALSE(Audio().GameMusic());
}

TEST_F(AudioTest, TheSoundSwitchMutesEveryListenerAtOnce) {
  Object& zombie = MakeCharacter();
  AudioPlayer player;
  player.AddAudio(zombie.Find("Sounds"), "Hurt");
  player.AddAudio(zombie.Find("Sounds"), "Growl");
  // A name with no matching child adds no entry, so the table ends with Hurt and Growl only.
  player.AddAudio(zombie.Find("Sounds"), "NoSuchSound");
  EXPECT_EQ(player.audioTable.size(), 2u);
  Object& radio =
      Make(R"(<Object name="Radio"><AudioSource clip="Audio/Click" /><MonoAudioPlayer /></Object>)");

  Audio().SetGameSound(false);
  EXPECT_EQ(VolumeOf(player, "Hurt"), 0);
  EXPECT_EQ(VolumeOf(player, "Growl"), 0);
  EXPECT_EQ(radio.Require<AudioSource>().volume, 0);
  // With sound off the call returns null rather than a muted source, so callers have to expect
  // null.
  EXPECT_EQ(Audio().PlaySoundInGame(Audio().globalAudios[0]), nullptr);
  Audio().PlayGlobalEffect(GlobalEffect::Headshot);
  // Neither the refused clip nor the refused global effect may leave a source in the pool.
  EXPECT_TRUE(Audio().AudioList.empty());
  // A character that comes while sound is off starts muted.
  AudioPlayer late;
  late.AddAudio(zombie.Find("Sounds"), "Hurt");
  EXPECT_EQ(VolumeOf(late, "Hurt"), 0);

  Audio().SetGameSound(true);
  EXPECT_EQ(VolumeOf(player, "Hurt"), 1);
  EXPECT_EQ(VolumeOf(player, "Growl"), 1);
  EXPECT_EQ(radio.Require<AudioSource>().volume, 1);
  EXPECT_NE(Audio().PlaySoundInGame(Audio().globalAudios[0]), nullptr);
}

TEST_F(AudioTest, ListenersThatGoAreForgotten) {
  // Listeners may exist before the test adds its own, so the counts below are compared with this
  // starting number.
  const int before = Audio().VolumeListenerCount();
  Object& zombie = MakeCharacter();
  auto player = std::make_unique<AudioPlayer>();
  player->AddAudio(zombie.Find("Sounds"), "Hurt");
  Object& radio =
      Make(R"(<Object name="Radio"><AudioSource clip="Audio/Click" /><MonoAudioPlayer /></Object>)");
  // One listener comes from the AudioPlayer and one from the MonoAudioPlayer on the radio, hence
  // before + 2.
  EXPECT_EQ(Audio().VolumeListenerCount(), before + 2);
  EXPECT_EQ(Audio().setAudioVolum.size(), static_cast<size_t>(before + 2));

  // The character and its sounds go while the level runs on, as on a restart of a sniper level.
  player.reset();
  // The player goes first, while the sources its table refers to still exist; only then is the
  // character destroyed.
  zombie.DestroyNow();
  radio.DestroyNow();
  EXPECT_EQ(Audio().setAudioVolum.size(), static_cast<size_t>(before));
  // Switching off and on calls every listener still registered, so an entry left behind by the
  // destroyed objects would be used here.
  Audio().SetGameSound(false);
  Audio().SetGameSound(true);

  // A player registers when it is constructed, even with no sounds added, so the count rises by
  // one.
  AudioPlayer another;
  EXPECT_EQ(Audio().VolumeListenerCount(), before + 1);
  // Clearing drops the listener of a player that is still alive. That player is destroyed at the
  // end of the test, so its destructor has to cope with a listener that is already gone.
  Audio().ClearAudio();
  EXPECT_EQ(Audio().VolumeListenerCount(), 0);
}

TEST_F(AudioTest, InLevelSoundsShareAPoolThatGrowsWhenAllAreBusy) {
  const Asset<AudioClip> growl = LoadAsset<AudioClip>("Audio/ZombieGrowl");
  // Looping sounds keep their sources busy until they are stopped, which forces the pool to grow
  // on each further call.
  AudioSource* first = Audio().PlaySoundInGame(growl, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Owner().Name(), "AudioSource_01");
  EXPECT_TRUE(first->loop);
  // One source exists already, so the 99 calls from 2 to 100 bring the pool to 100.
  for (int i = 2; i <= 100; ++i) Audio().PlaySoundInGame(growl, true);
  ASSERT_EQ(Audio().AudioList.size(), 100u);
  // The number in the name is the index plus one, padded to two digits: index 0 gives 01, index 9
  // gives 10 and index 99 gives 100.
  EXPECT_EQ(Audio().AudioList[9]->Owner().Name(), "AudioSource_10");
  EXPECT_EQ(Audio().AudioList[99]->Owner().Name(), "AudioSource_100");

  // A free source is taken again before a new one is made.
  Audio().AudioList[41]->Stop();
  EXPECT_EQ(Audio().PlaySoundInGame(growl), Audio().AudioList[41].Get());
  // The source was looping in its earlier use. Taking it again must reset the flag, or a one-shot
  // sound would repeat without end.
  EXPECT_FALSE(Audio().AudioList[41]->loop);
  EXPECT_EQ(Audio().AudioList.size(), 100u);

  Audio().PauseSoundInGame();
  EXPECT_TRUE(Audio().AudioList[0]->IsPaused());
  Audio().UnpauseSoundInGame();
  EXPECT_TRUE(Audio().AudioList[0]->IsPlaying());
  Audio().StopAllSound();
  EXPECT_FALSE(Audio().AudioList[0]->IsPlaying());
}

TEST_F(AudioTest, ACharacterSoundIsNotRestartedWhileItMaySound) {
  Object& zombie = MakeCharacter();
  AudioPlayer player;
  player.AddAudio(zombie.Find("Sounds"), "Hurt");
  AudioSource& hurt = *player.audioTable.at("Hurt").audio;
  const float length = hurt.ClipLength();
  ASSERT_GT(length, 0.1f);
  // More than a clip's length passes before the first play, as it also does before the replay
  // further down.
  StepFor(length + 0.1f);

  player.PlayAudio("Hurt");
  EXPECT_TRUE(hurt.IsPlaying());
  StepFor(length / 2);
  // About half the clip has played. This position is the yardstick: a call that is ignored leaves
  // the position at or beyond it, a real restart falls below it.
  const float into = hurt.PlayPosition();
  EXPECT_GT(into, 0);
  player.PlayAudio("Hurt");
  EXPECT_GE(hurt.PlayPosition(), into);

  // With the half already played this makes one and a half clip lengths since the first play, so
  // the sound has ended and may start anew.
  StepFor(length);
  player.PlayAudio("Hurt");
  EXPECT_TRUE(hurt.IsPlaying());
  EXPECT_LT(hurt.PlayPosition(), into);
  player.PlayAudio("Unknown");
}

TEST_F(AudioTest, TheBoxSoundsKeepToTheSoundSwitch) {
  SoundManager& effects = *SoundManager::Instance();
  const Asset<AudioClip> thud = LoadAsset<AudioClip>("Audio/Level/HitEnemy");
  AudioSource* played = effects.PlayEffect(thud, false);
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->Owner().Name(), "Audio_1");
  // The first clip is still sounding, so the second call needs a source of its own and gets the
  // next number.
  EXPECT_EQ(effects.PlayEffect(thud, true)->Owner().Name(), "Audio_2");

  Audio().SetGameSound(false);
  EXPECT_EQ(effects.PlayEffect(thud, false), nullptr);
  // A refused play must not create a source, so the number stays at 2.
  EXPECT_EQ(effects.sourcesNum, 2);
}

TEST_F(AudioTest, AnimationEventsPlayByIndexAndReportAWrongOne) {
  // The list holds a single clip, so index 0 is the only valid one and index 1 lies just past the
  // end.
  Object& body =
      Make(R"(<Object name="Despot"><AnimatorAudioPlayer allAudios="Audio/Level/Swing" /></Object>)");
  AnimatorAudioPlayer& sounds = body.Require<AnimatorAudioPlayer>();
  sounds.OnPlayAudioClip(0);
  EXPECT_EQ(Audio().AudioList.size(), 1u);
  sounds.OnPlayAudioClip(1);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  // The message starts with the owner's name, joined without a space, which tells which object has
  // the wrong event.
  EXPECT_THAT(errors[0], testing::HasSubstr("DespotOnPlayAudioClip : _index = 1"));
  sounds.OnPlayAudioInManager(0);
  // No frame has run since the first clip began, so its source is still busy and this play adds a
  // second one.
  EXPECT_EQ(Audio().AudioList.size(), 2u);
}

TEST_F(AudioTest, TheShippedSoundsAreAllThereAndNeverClip) {
  const GameAudioManager& audio = Audio();
  // The list is indexed by the GlobalEffect value, so it needs one clip for each value and in the
  // same order. The SniperKill check below catches a shifted list.
  ASSERT_EQ(audio.globalAudios.size(), static_cast<size_t>(GlobalEffect::EFFECT_COUNT));
  EXPECT_EQ(audio.globalAudios[static_cast<int>(GlobalEffect::SniperKill)]->Name(), "Audio/Level/SniperKill");
  for (const Asset<AudioClip>& music :
       {audio.GameBgm, audio.UIBgm, audio.RacingBGM, audio.SnipeBG, audio.GameSoundClip}) {
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsLoop()) << music->Name();
    EXPECT_GT(music->Length(), 4) << music->Name();
  }
  std::vector<Asset<AudioClip>> all = {audio.ConfirmClip,        audio.CancelClip,   audio.EquipClip,
                                       audio.EquipMentEquipClip, audio.TalentUpClip, audio.EquipUpClip,
                                       audio.WeaponUpClip,       audio.PickUpClip};
  all.insert(all.end(), audio.globalAudios.begin(), audio.globalAudios.end());
  all.insert(all.end(), audio.animatorEffect.begin(), audio.animatorEffect.end());
  for (const Asset<AudioClip>& clip : all) {
    ASSERT_NE(clip, nullptr);
    // The lower bound catches a clip that is silent or nearly so, the upper one a clip that goes
    // beyond full scale.
    EXPECT_GT(clip->Peak(), 0.1f) << clip->Name();
    EXPECT_LE(clip->Peak(), 1) << clip->Name();
    EXPECT_LT(clip->Length(), 3) << clip->Name();
  }
  // The interface stays quieter than the level.
  for (const Asset<AudioClip>& click : {audio.ConfirmClip, audio.CancelClip}) EXPECT_LE(click->Peak(), 0.35f);
}

TEST_F(AudioTest, EveryEffectOfTheRegistryHasATemplate) {
  ResourceConfigScript& effects = *ResourceConfigScript::Instance();
  for (EffectResource* effect : effects.All()) {
    SCOPED_TRACE(effect->resName);
    ASSERT_FALSE(effect->resName.empty());
    const Object& source = effect->resource();
    // Comparing addresses proves that a second call hands out the same template and does not load
    // another copy.
    EXPECT_EQ(&effect->resource(), &source);
    Object& made = Instantiate(source);
    // A few steps let the copy start and update, so an effect that fails only when it runs is
    // caught as well.
    Step(3);
    made.DestroyNow();
  }
  EXPECT_EQ(&effects.hitBlood(), &LoadTemplate("Prefabs/Effect/HitBlood"));
}

TEST_F(AudioTest, TheDeviceTierFollowsMemoryElseScreenWidth) {
  struct Case {
    int memory, width;
    bool isLow;
    int level, frameRate;
  };
  // A known memory size decides alone: below 1300 is level 0, from 1300 to 2099 level 1, from 2100
  // level 2. The row with 2100 MB and 200 px shows that a narrow screen does not lower it. With
  // memory at -1 the width decides, with steps at 500 and 1001, and the frame rate stays at 60.
  for (const Case& c :
       {Case{1299, 2000, true, 0, 40}, Case{1300, 2000, true, 1, 50}, Case{2099, 2000, true, 1, 50},
        Case{2100, 200, false, 2, 60}, Case{-1, 499, true, 0, 60}, Case{-1, 500, true, 1, 60},
        Case{-1, 1000, true, 1, 60}, Case{-1, 1001, false, 2, 60}}) {
    SCOPED_TRACE(fmt::format("{} MB, {} px", c.memory, c.width));
    const QualityManager::Tier tier = QualityManager::Decide(c.memory, c.width);
    EXPECT_EQ(tier.isLow, c.isLow);
    EXPECT_EQ(tier.qualityLevel, c.level);
    EXPECT_EQ(tier.frameRate, c.frameRate);
  }
  // The memory size is put back at the end and the static isLow is cleared, so later tests do not
  // inherit a low tier. The checks in between are EXPECTs, which do not leave the test before that
  // happens.
  const int memory = Device().memoryMegabytes;
  Device().memoryMegabytes = 1299;
  Make("<Object name=\"Quality\"><QualityManager /></Object>");
  Step();
  EXPECT_TRUE(QualityManager::isLow);
  EXPECT_EQ(Device().qualityLevel, 0);
  EXPECT_EQ(Device().targetFrameRate, 40);
  EXPECT_TRUE(Device().keepScreenAwake);
  QualityManager::isLow = false;
  Device().memoryMegabytes = memory;
}

}  // namespace
