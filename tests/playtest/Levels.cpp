#include "playtest/Levels.h"

#include <map>
#include <set>

#include <fmt/core.h>

#include "engine/animation/Animator.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/missions/SceneNPC.h"
#include "game/battle/plot/DialoguePage.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/states/EnemyStates.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/Tables.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/racing/InRacingPage.h"
#include "game/racing/RacingCarInfo.h"
#include "game/racing/RacingSceneManager.h"
#include "game/ui/ingame/EndOfLevelPages.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/TeachPage.h"
#include "playtest/Hands.h"
#include "playtest/LevelStrategy.h"
#include "playtest/Lobby.h"
#include "playtest/Saves.h"

namespace Playtest {
namespace {

using DataCenter::CheckpointData;
using DataCenter::CheckpointDataManager;
using Engine::Object;
using Kestrune::GameScene;
using RacingMode::RacingSceneManager;
using RacingMode::RacingState;

// A person reads a page before tapping on.
constexpr float kReadSeconds = 1.2f;
// A page faded in this far reads as fully shown.
constexpr float kWhole = 0.95f;
constexpr float kLevelSeconds = 900;
// How long a player who does nothing is given to lose.
constexpr float kIdleSeconds = 300;
constexpr float kTutorialSeconds = 40;
// A player revives a few times before giving a level up.
constexpr int kMostRevives = 3;
// When a player who gives up by the pause first pauses, and how long they play on after continuing.
constexpr float kFirstPauseSeconds = 8, kPlayOnSeconds = 5;
// A player who stops playing looks down at the floor, away from the zombies.
constexpr float kLookDownPixels = 300;

GameScene* Level() { return Kestrune::GameApp::GetInstance().GetGameScene(); }

struct Purse {
  int gold = 0, dna = 0, level = 0, experience = 0;
  static Purse Now() {
    const auto& player = DataCenter::PlayerDataManager::Player();
    return {DataCenter::ItemDataManager::GetCurrency(DataCenter::CommonDataType::GOLD),
            DataCenter::ItemDataManager::GetCurrency(DataCenter::CommonDataType::DNA), player.Level,
            player.Experience};
  }
};

// What came of one level.
struct Played {
  bool won = false;
  std::string failure;
  float seconds = 0;
  float health = 0, maxHealth = 0;
  int kills = 0, deathsSeen = 0;
  // A mission character fights too, and what it kills is not the player's.
  bool alliesFight = false;
  // A race counts its own kills, of zombies that are not the level's enemies.
  bool race = false;
  // Given up from the pause, or by letting the failure page end the level.
  bool gaveUp = false;
  // Revives bought with hearts on the failure page.
  int revives = 0;
  // A sniper post has no revive: the same button starts a lost post again from the top.
  bool post = false;
  int postsLost = 0;
  // From the result page; -1 when the level has none (the first goes straight on into the second).
  int shownKills = -1, shownGold = -1, shownDna = -1;
};

int Number(const Engine::Ref<Engine::Text>& text) {
  if (!text) return -1;
  try {
    return std::stoi(text->GetText());
  } catch (const std::exception&) {
    return -1;
  }
}

// Plays from wherever the game is to the end of level `id` and past its last page.
class Pilot {
 public:
  Pilot(GameRun& run, const LevelOptions& options) : run_(run), hands_(run), options_(options) {}

  Played Play(int id, const std::string& shotName, GiveUp giveUp = GiveUp::None, bool idle = false) {
    giveUp_ = giveUp;
    idle_ = idle;
    Played played;
    const StrategyKind* kind = nullptr;
    std::unique_ptr<LevelStrategy> strategy;
    enum class Phase { Entering, Playing, Ending } phase = Phase::Entering;
    float started = run_.Played(), waited = 0, inTutorial = 0, playing = 0;
    int pauses = 0;
    float lookedDown = 0;
    const GamePage* lastFront = nullptr;
    std::map<const Kestrune::SceneNPC*, float> allyHealth;
    bool bannerSeen = false, cardSeen = false;
    bool startShot = false, middleShot = false;
    // Each zombie seen standing, by name. A body stays allocated until its level ends, so the list is
    // emptied whenever no level or another one runs, as across a post's restart.
    std::map<std::string, const Kestrune::Enemy*> alive;
    const GameScene* aliveIn = nullptr;
    const std::string& prefix = shotName;

    const auto where = [&] {
      if (phase == Phase::Entering) return std::string("loading the level");
      if (phase == Phase::Ending) return std::string("at the end pages");
      return strategy ? strategy->Where() : std::string("playing");
    };
    const auto fail = [&](std::string why) {
      played.failure = fmt::format("{} ({}, {:.0f} s in)", why, where(), run_.Played() - started);
      return played;
    };
    // A death with no revive left, kept until the level has been left.
    std::optional<Played> lost;

    while (true) {
      const float now = run_.Played() - started;
      if (now > (idle_ ? kIdleSeconds : kLevelSeconds)) return fail("no end in sight");
      // A boss reports its health in the log as it comes on; anything else logged is a fault.
      for (const std::string& error : run_.TakeErrors())
        if (!error.starts_with("BOSS HP:")) return fail("logged: " + error);
      UiManager* ui = UiManager::Instance();
      GameScene* level = Level();
      const CheckpointData* selected = CheckpointDataManager::SelectCheckpoint();
      waited += GameRun::kFrame;
      if (GamePage* front = ui ? ui->GetCurrentPage() : nullptr; options_.trace && front != lastFront) {
        fmt::print("  {:6.2f} s  page {} in front\n", now, front ? front->Owner().Name() : "-");
        lastFront = front;
      }
      if (options_.trace && static_cast<int>(now * 30) % 60 == 0) {
        auto* player = level ? level->GetPlayer() : nullptr;
        const auto at =
            player && player->GetTransform() ? player->GetTransform()->Position() : Engine::Vec3(0);
        GamePage* current = ui ? ui->GetCurrentPage() : nullptr;
        fmt::print("  {:6.1f} s  page {}  state {}  at {:.1f} {:.1f} {:.1f}  {}\n", now,
                   current ? current->Owner().Name() : "-",
                   level ? static_cast<int>(level->GetPlayingState()) : -1, at.x, at.y, at.z,
                   strategy ? strategy->Where() : "");
        if (static_cast<int>(now * 30) % 600 == 0) {
          Shot(fmt::format("{}-at{:.0f}", prefix, now));
          if (level) TraceEnemies(*level, at);
        }
        if (player && level && static_cast<int>(now * 30) == 60 && selected)
          fmt::print("    fire power {:.0f} of the {} asked\n", player->MaxWeaponFightPower,
                     selected->RequireFighting);
      }

      RacingSceneManager* race = RacingSceneManager::Instance();
      if (phase == Phase::Entering) {
        const bool raceReady = race && race->GameState == RacingState::RACING && Open(PageName::InRacingPage);
        const bool levelReady =
            level && level->IsReady() && level->GetPlayer() && ui && ui->IsCurrentPage(PageName::InGamePage);
        if (raceReady || levelReady) {
          if (!selected || selected->ID != id)
            return fail(fmt::format("the game went into level {}", selected ? selected->ID : 0));
          kind = StrategyFor(*selected);
          if (!kind) return fail("no strategy plays this kind of level");
          strategy = kind->make();
          phase = Phase::Playing;
          played.race = raceReady;
          played.post = selected->Type == DataCenter::CheckpointType::MAINLINE_SNIPE ||
                        selected->Type == DataCenter::CheckpointType::SNIPE;
        }
      }

      if (phase == Phase::Playing && played.race && race && race->Car) {
        played.health = race->Car->hp;
        played.maxHealth = race->Car->MaxHp;
        played.kills = race->KillZombies;
        if (race->IsPlaying()) playing += GameRun::kFrame;
        if (!startShot && race->IsPlaying() && now > 4) {
          startShot = true;
          Shot(prefix + "-start");
        }
        if (!middleShot && race->IsPlaying() && race->CarZ() > 900) {
          middleShot = true;
          Shot(prefix + "-middle");
        }
      }

      // A level started again, as a post is after its failure, counts its falls afresh, as it does its kills.
      if (level != aliveIn) {
        alive.clear();
        if (level) played.deathsSeen = 0;
        aliveIn = level;
      }
      if (phase == Phase::Playing && level && level->GetPlayer()) {
        const float health = level->GetPlayer()->Hp();
        if (options_.trace && health < played.health) TraceHurt(*level, played.health, health, now);
        played.health = health;
        played.maxHealth = level->GetPlayer()->MaxHp();
        played.kills = level->PlayerKill();
        const auto allies = Engine::FindComponents<Kestrune::SceneNPC>();
        if (!allies.empty()) played.alliesFight = true;
        for (Kestrune::SceneNPC* ally : allies) {
          if (!ally || !options_.trace) continue;
          auto [last, known] = allyHealth.try_emplace(ally, ally->Hp());
          if (ally->Hp() < last->second) TraceAllyHurt(*level, *ally, last->second, now);
          last->second = ally->Hp();
        }
        if (level->IsPlaying()) playing += GameRun::kFrame;
        // Each zombie seen standing that then falls to the player's hand is a kill to count; a bomber's blast
        // or a falling piece of scenery deals no gun's damage, and an ally's gun is its own.
        for (const auto& [name, enemy] : level->GetEnemies())
          if (enemy && !enemy->IsDead()) alive.emplace(name, enemy);
        for (auto it = alive.begin(); it != alive.end();) {
          const auto found = level->GetEnemies().find(it->first);
          const bool gone = found == level->GetEnemies().end() || !found->second;
          if (!gone && !found->second->IsDead()) {
            ++it;
            continue;
          }
          // The body stays with the level, in its pool, after it leaves the list. One that left it standing
          // ran away from a post.
          const Kestrune::WeaponType by = it->second->lastHurtWeapon;
          const bool players = (it->second->IsDead() || it->second->HP() <= 0) &&
                               by != Kestrune::WeaponType::NoGun && by != Kestrune::WeaponType::NPC_GUN;
          played.deathsSeen += players;
          if (options_.trace)
            fmt::print("  {:6.2f} s  {} fell{}, last hit by {}, {} kills of {} fallen to the player\n", now,
                       it->first, gone ? " (gone)" : "", static_cast<int>(by), played.kills,
                       played.deathsSeen);
          it = alive.erase(it);
        }
        // The start once the title has faded and play has begun; the middle at the first kill, or a while in.
        if (!startShot && level->IsPlaying() && now > 4) {
          startShot = true;
          Shot(prefix + "-start");
        }
        if (!middleShot && (played.kills > 0 || now > 10) && level->IsPlaying()) {
          middleShot = true;
          Shot(prefix + "-middle");
        }
      }

      if (hands_.Tapping()) {
        Step();
        continue;
      }

      // Popups with one button to go on, over whatever page is under them: a blueprint piece picked up, which
      // pauses play to show it (also when it is picked up as the level is won), a boss's extra award over the
      // result, and the offer of diamonds for a video after a win, which a player who buys nothing closes.
      static constexpr std::pair<PageName, const char*> kPopups[] = {
          {PageName::PickInGamePage, "Panel/Confirm"},
          {PageName::AwardPopup, "Panel/Take"},
          {PageName::AdvertisementPushPage, "Panel/Close"}};
      Object* popup = nullptr;
      const char* onward = nullptr;
      for (const auto& [name, button] : kPopups) {
        if ((popup = Open(name))) {
          onward = button;
          break;
        }
      }
      if (popup) {
        if (Object* button = popup->Find(onward); Tappable(button) && waited > kReadSeconds) {
          hands_.Tap(*button);
          waited = 0;
        }
        Step();
        continue;
      }
      if (Open(PageName::GameOverPage)) {
        if (phase != Phase::Ending || !bannerSeen) {
          if (phase == Phase::Playing) played.seconds = now, Shot(prefix + "-end");
          phase = Phase::Ending, waited = 0, bannerSeen = true;
          played.won = ui && ui->GameSuccess == 1;
        }
        if (waited > kReadSeconds) hands_.Tap(run_.ScreenSize() / 2.f), waited = 0;
        // The first level hands straight over to the second.
        Step();
        if (id == 1 && !Open(PageName::GameOverPage) && !Open(PageName::CommonFinishPage)) {
          if (!played.won) return fail("the first level was lost");
          return played;
        }
        continue;
      }
      if (Object* failed = Open(PageName::FailedNoticePage)) {
        // A player with hearts to spare revives, as many times as they own one; the first revive tap
        // each time is read before it is made.
        if (giveUp_ == GiveUp::None) {
          Object* revive = failed->Find("Panel/Revive");
          if (Tappable(revive) && played.revives + played.postsLost < kMostRevives) {
            if (waited > kReadSeconds) {
              if (options_.trace && played.post)
                fmt::print("  {:6.2f} s  the post was lost; starting it again\n", now);
              else if (options_.trace)
                fmt::print("  {:6.2f} s  revived from the failure page, health {:.0f}\n", now, played.health);
              hands_.Tap(*revive);
              waited = 0;
              // A post starts again with its own time.
              if (played.post) {
                ++played.postsLost;
                started = run_.Played();
              } else {
                ++played.revives;
              }
            }
            Step();
            continue;
          }
        }
        // Out of revives, or giving up: the failure page's end, once it has been read, and back to the
        // main page, so that whoever plays on starts from the menus.
        if (phase == Phase::Playing) {
          played.seconds = now;
          if (giveUp_ != GiveUp::Death)
            lost = fail(played.race          ? "the car was wrecked"
                        : played.health <= 0 ? "the player died"
                        : played.alliesFight ? "the mission character fell"
                                             : "the mission failed");
          phase = Phase::Ending, waited = 0, Shot(prefix + "-end");
        }
        played.gaveUp = giveUp_ == GiveUp::Death;
        if (Object* end = failed->Find("Panel/End"); Tappable(end) && waited > kReadSeconds) {
          hands_.Tap(*end);
          waited = 0;
        }
        Step();
        continue;
      }
      if (Object* pause = Open(PageName::PausePage)) {
        // The first pause is for a breather; the second, with giving up by the pause, is for leaving.
        const bool leave = giveUp_ == GiveUp::Pause && pauses >= 2;
        if (waited > kReadSeconds) {
          Object* button = pause->Find(leave ? "Panel/Exit" : "Panel/Continue");
          if (!Tappable(button)) return fail("the pause has no way on");
          hands_.Tap(*button);
          if (leave) phase = Phase::Ending, played.gaveUp = true, played.seconds = now;
          waited = 0;
        }
        Step();
        continue;
      }
      if (Open(PageName::CommonFinishPage)) {
        auto* page = ui->GetPage(PageName::CommonFinishPage)->Owner().Get<Kestrune::CommonFinishPage>();
        if (phase != Phase::Ending || played.shownGold < 0) {
          if (phase == Phase::Playing) Shot(prefix + "-end");
          // The reading time starts as the card opens, not at the banner or the race's finish before it.
          if (!cardSeen) cardSeen = true, waited = 0;
          phase = Phase::Ending;
          played.seconds = played.seconds > 0 ? played.seconds : now;
          if (!bannerSeen) played.won = ui->GameSuccess == 1;
          if (page && page->rewardNumTxt.size() >= 4 && waited > kReadSeconds) {
            if (const float shown = Engine::Ui::GroupAlpha(page->Owner()); shown < kWhole)
              return fail(fmt::format("the result card is only {:.0f}% shown", shown * 100));
            played.shownKills = Number(page->rewardNumTxt[0]);
            played.shownGold = Number(page->rewardNumTxt[2]);
            played.shownDna = Number(page->rewardNumTxt[3]);
            Shot(prefix + "-result");
            waited = 0;
          }
        } else if (waited > kReadSeconds) {
          Object* back = page ? page->Owner().Find("Panel/Return") : nullptr;
          if (!Tappable(back)) return fail("the result page has no way back");
          hands_.Tap(*back);
          waited = 0;
        }
        Step();
        continue;
      }
      if (phase == Phase::Ending && ui &&
          (ui->IsCurrentPage(PageName::MainPage) || ui->IsCurrentPage(PageName::CoverPage))) {
        if (lost) return *lost;
        return played;
      }

      // Radio calls: the in-game subtitles pass by themselves; a talk waits for a tap.
      if (Object* dialogue = Open(PageName::DialoguePage)) {
        Object* talk = dialogue->Find("Talk");
        if (Tappable(talk) && waited > kReadSeconds) {
          hands_.Tap(*talk);
          waited = 0;
          Step();
          continue;
        }
      }
      // A sniper post opens with the level's introduction, which waits for its start button.
      if (Object* hud = Open(PageName::InGamePage)) {
        Object* start = hud->Find("Sniper/Intro/Panel/Start");
        if (Tappable(start) && waited > kReadSeconds) {
          hands_.Tap(*start);
          waited = 0;
          Step();
          continue;
        }
      }
      if (auto* teach = Kestrune::TeachPage::Live(); teach && teach->Owner().IsActive()) {
        inTutorial += GameRun::kFrame;
        if (inTutorial > kTutorialSeconds) {
          Object* copy = teach->ControlCopy();
          return fail(fmt::format("a tutorial (kind {}, {}) would not let go", static_cast<int>(teach->teach),
                                  !copy            ? "no control to press"
                                  : Tappable(copy) ? "its control pressed"
                                                   : "its control out of reach"));
        }
        // The cannon's lesson is to hold its trigger down: the copy is held until the overlay closes.
        if (Object* copy = teach->ControlCopy();
            copy && Tappable(copy) && teach->teach == Kestrune::TeachType::PAOTAI) {
          if (waited > kReadSeconds) {
            if (const auto* rect = Engine::RectTransform::Of(*copy)) hands_.Hold(rect->ScreenRect().Center());
          }
          Step();
          continue;
        }
        // A tutorial that pauses shows the control to press; the others end by playing.
        if (Object* copy = teach->ControlCopy(); copy && Tappable(copy) && waited > kReadSeconds) {
          hands_.Tap(*copy);
          waited = 0;
          Step();
          continue;
        }
      } else {
        inTutorial = 0;
      }

      // Pausing: by the button on screen, once a while into play and again a little after continuing.
      if (phase == Phase::Playing && giveUp_ != GiveUp::None && giveUp_ != GiveUp::Death && pauses < 2 &&
          playing > kFirstPauseSeconds + pauses * kPlayOnSeconds) {
        Object* button = PauseButton(played.race);
        if (Tappable(button)) {
          hands_.Tap(*button);
          ++pauses;
          waited = 0;
          playing = kFirstPauseSeconds;
          Step();
          continue;
        }
      }

      if (phase == Phase::Playing && idle_) {
        hands_.Release();
        hands_.Stick({0, 0});
      } else if (phase == Phase::Playing && giveUp_ == GiveUp::Death) {
        // Stops playing: hands off the wheel, or eyes on the floor with the feet still.
        hands_.Release();
        hands_.Stick({0, 0});
        if (!played.race && lookedDown < kLookDownPixels) hands_.Drag({0, -10}), lookedDown += 10;
      } else if (phase == Phase::Playing && played.race && race && race->IsPlaying() &&
                 Open(PageName::InRacingPage)) {
        auto* page = ui->GetPage(PageName::InRacingPage)->Owner().Get<InRacingPage>();
        if (page) strategy->Drive({*race, *page, GameRun::kFrame}, hands_);
      } else if (phase == Phase::Playing && level && level->IsPlayingOrWaitForEnd() && level->GetPlayer()) {
        auto* camera =
            level->LevelCamera() ? level->LevelCamera()->Get<Kestrune::BaseCameraScript>() : nullptr;
        if (camera) {
          strategy->Play({*level, *level->GetPlayer(), *camera, GameRun::kFrame}, hands_);
        }
      } else {
        hands_.Stick({0, 0});
        hands_.Release();
      }
      Step();
    }
  }

 private:
  static Object* PauseButton(bool race) {
    if (race) {
      Object* page = Open(PageName::InRacingPage);
      return page ? page->Find("Pause") : nullptr;
    }
    Kestrune::InGamePage* hud = Kestrune::InGamePage::Current();
    return hud ? hud->PauseBtn.Get() : nullptr;
  }

  // Every zombie standing: where it is, how far, and what it is doing.
  static void TraceEnemies(GameScene& level, Engine::Vec3 at) {
    for (const auto& [name, enemy] : level.GetEnemies()) {
      if (!enemy || enemy->IsDead() || !enemy->GetTransform()) continue;
      const Engine::Vec3 where = enemy->Position();
      const Engine::Animator* animator = enemy->GetAnimator();
      const auto playing = animator && animator->IsEnabled() ? animator->CurrentState() : Engine::StateInfo{};
      fmt::print("    {} ({}) at {:.1f} {:.1f} {:.1f}, {:.1f} m, state {} playing {} {:.2f}, health {:.0f}\n",
                 name, static_cast<int>(enemy->GetEnemyType()), where.x, where.y, where.z,
                 glm::length(where - at), enemy->GetState() ? static_cast<int>(enemy->GetState()->key) : -1,
                 playing.name, playing.normalizedTime, enemy->HP());
    }
  }

  // A blow taken, and the zombies near enough to have dealt it.
  static void TraceHurt(GameScene& level, float before, float after, float now) {
    // Between a failed post and its restart the player may stand without a body.
    const Engine::Object* body = level.GetPlayer()->GetTransform();
    if (!body) return;
    const Engine::Vec3 at = body->Position();
    std::string near;
    for (const auto& [name, enemy] : level.GetEnemies()) {
      if (!enemy || enemy->IsDead()) continue;
      const float distance = glm::length(enemy->Position() - at);
      if (distance < 6)
        near += fmt::format(" {} ({}, {:.1f} m, hits {:.0f})", name, static_cast<int>(enemy->GetEnemyType()),
                            distance, enemy->AttackDamage());
    }
    // Nothing within reach: a blast, a spit or a thrown drum from further off; the nearest is named.
    if (near.empty()) {
      const Kestrune::Enemy* nearest = nullptr;
      std::string nearestName;
      for (const auto& [name, enemy] : level.GetEnemies())
        if (enemy && !enemy->IsDead() &&
            (!nearest || glm::length(enemy->Position() - at) < glm::length(nearest->Position() - at)))
          nearest = enemy, nearestName = name;
      if (nearest)
        near = fmt::format(" none; nearest {} ({}, {:.1f} m, state {})", nearestName,
                           static_cast<int>(nearest->GetEnemyType()), glm::length(nearest->Position() - at),
                           nearest->GetState() ? static_cast<int>(nearest->GetState()->key) : -1);
    }
    fmt::print("  {:6.2f} s  health {:.0f} -> {:.0f}  near:{}\n", now, before, after,
               near.empty() ? " none" : near);
  }

  // A blow taken by a mission character, and the zombies near it.
  static void TraceAllyHurt(GameScene& level, const Kestrune::SceneNPC& ally, float before, float now) {
    const Engine::Vec3 at = ally.Position();
    const Engine::Vec3 player = level.GetPlayer()->GetTransform()->Position();
    std::string near;
    for (const auto& [name, enemy] : level.GetEnemies()) {
      if (!enemy || enemy->IsDead()) continue;
      const float distance = glm::length(enemy->Position() - at);
      if (distance < 4)
        near += fmt::format(" {} ({}, {:.1f} m, {:.1f} m from the player)", name,
                            static_cast<int>(enemy->GetEnemyType()), distance,
                            glm::length(enemy->Position() - player));
    }
    fmt::print("  {:6.2f} s  {} at {:.1f} {:.1f} {:.1f}, health {:.0f} -> {:.0f}  near:{}\n", now,
               ally.Owner().Name(), at.x, at.y, at.z, before, ally.Hp(), near.empty() ? " none" : near);
  }

  void Step() {
    hands_.Frame();
    run_.Step();
  }

  void Shot(const std::string& name) {
    if (!options_.shots.empty() && name.front() != '-') run_.Shot(options_.shots / (name + ".png"));
  }

  GameRun& run_;
  Hands hands_;
  const LevelOptions& options_;
  GiveUp giveUp_ = GiveUp::None;
  bool idle_ = false;
};

// Into level `id` through the menus. A guide that leads into another level first is followed, and that
// level played, as a player would. Empty once on the way in; otherwise where the way stopped.
std::string GoInto(GameRun& run, Pilot& pilot, int id) {
  for (int detour = 0; detour < 3; ++detour) {
    const Entered entered = EnterLevel(run, id);
    if (entered.level == id) return {};
    if (entered.level == 0) return entered.stop;
    fmt::print("  a guide led into level {} first; playing it\n", entered.level);
    const Played leadIn = pilot.Play(entered.level, "");
    if (!leadIn.failure.empty())
      return fmt::format("in level {} on the way: {}", entered.level, leadIn.failure);
  }
  return "the guides kept leading elsewhere";
}

const char* GiveUpName(GiveUp giveUp) {
  switch (giveUp) {
    case GiveUp::Pause: return ", leaving by the pause";
    case GiveUp::Death: return ", giving up";
    case GiveUp::None: break;
  }
  return "";
}

std::string Summary(const Played& played) {
  if (played.post)
    return fmt::format("{:.1f} s, {} kills, {}", played.seconds, played.kills,
                       played.postsLost == 0 ? std::string("no attempt lost")
                       : played.postsLost == 1
                           ? std::string("1 attempt lost and started again")
                           : fmt::format("{} attempts lost and started again", played.postsLost));
  return fmt::format("{:.1f} s, health {:.0f}/{:.0f}, {} kills, {} revives", played.seconds, played.health,
                     played.maxHealth, played.kills, played.revives);
}

// The faults of a level played to the end: a win, its kills counted, the result page telling the truth.
void CheckWin(const Played& played, std::vector<std::string>& faults) {
  if (!played.failure.empty()) faults.push_back(played.failure);
  if (played.failure.empty() && !played.won) faults.push_back("the level was lost");
  if (!played.race &&
      (played.alliesFight ? played.kills > played.deathsSeen : played.deathsSeen != played.kills))
    faults.push_back(
        fmt::format("{} zombies fell but {} kills were counted", played.deathsSeen, played.kills));
  if (played.shownKills >= 0 && played.shownKills != played.kills)
    faults.push_back(fmt::format("the result page shows {} kills of {}", played.shownKills, played.kills));
}

// One case: a level played from the save a player has on reaching it, then the game started again on that
// save to see what stayed. Giving up first leaves the level with nothing credited and then plays it again.
bool PlayCase(int id, const LevelOptions& options) {
  const std::string title =
      fmt::format("level {} (seed {}{})", id, options.run.seed, GiveUpName(options.giveUp));
  const SaveFolder save;
  RunOptions runOptions = options.run;
  runOptions.saveFolder = save.Path();
  if (!options.shots.empty()) std::filesystem::create_directories(options.shots);
  // A new player is taken into the first level and on into the second; later levels start from a save.
  const bool newPlayerPath = id <= 2;
  if (!newPlayerPath) PrepareSave(runOptions, id);

  Played played;
  Purse before;
  std::vector<std::string> faults;
  {
    GameRun run(runOptions);
    Engine::Scenes::Load("MainScene");
    Pilot pilot(run, options);
    if (newPlayerPath) {
      for (int lead = 1; lead < id; ++lead) {
        const Played leadIn = pilot.Play(lead, "");
        if (!leadIn.failure.empty()) {
          fmt::print("FAIL {}: on the way, level {}: {}\n", title, lead, leadIn.failure);
          return false;
        }
      }
    } else if (const std::string stop = GoInto(run, pilot, id); !stop.empty()) {
      fmt::print("FAIL {}: on the way in, {}\n", title, stop);
      return false;
    }
    before = Purse::Now();
    if (options.giveUp != GiveUp::None) {
      const Played left = pilot.Play(id, fmt::format("level{}-left", id), options.giveUp);
      const Purse after = Purse::Now();
      if (!left.failure.empty()) faults.push_back(left.failure);
      if (left.failure.empty() && !left.gaveUp) faults.push_back("the level ended before it could be left");
      if (left.won) faults.push_back("leaving the level won it");
      if (after.gold != before.gold || after.dna != before.dna || after.experience != before.experience)
        faults.push_back(fmt::format("leaving changed gold {} -> {}, DNA {} -> {}, experience {} -> {}",
                                     before.gold, after.gold, before.dna, after.dna, before.experience,
                                     after.experience));
      if (CheckpointDataManager::GetCheckpointData(id)->Passed) faults.push_back("leaving passed the level");
      if (!faults.empty()) {
        fmt::print("FAIL {}: {}\n", title, Summary(left));
        for (const std::string& fault : faults) fmt::print("    {}\n", fault);
        return false;
      }
      fmt::print("  left level {} after {:.1f} s with nothing credited; playing it again\n", id,
                 left.seconds);
      if (const std::string stop = GoInto(run, pilot, id); !stop.empty())
        faults.push_back("on the way in again, " + stop);
    }
    if (faults.empty()) played = pilot.Play(id, fmt::format("level{}", id));
  }
  if (faults.empty()) CheckWin(played, faults);

  if (faults.empty()) {
    // Started again on the same save, as after closing the game.
    GameRun again(runOptions);
    Engine::Scenes::Load("MainScene");
    again.StepUntil([] { return UiManager::Instance() && UiManager::Instance()->GetCurrentPage(); }, 30);
    again.Step(5);
    const Purse after = Purse::Now();
    const CheckpointData* data = CheckpointDataManager::GetCheckpointData(id);
    // The main line, its races and snipers' posts are marked passed; the special levels are played again
    // and again for their pay, and stay as they were.
    using DataCenter::CheckpointType;
    const bool marked =
        data && (data->Type == CheckpointType::MAINLINE || data->Type == CheckpointType::RACING ||
                 data->Type == CheckpointType::MAINLINE_SNIPE || data->Type == CheckpointType::SNIPE);
    if (!data || (marked && !data->Passed)) faults.push_back("after a restart the level is not passed");
    if (played.shownGold >= 0) {
      if (after.gold != before.gold + played.shownGold)
        faults.push_back(fmt::format("after a restart gold is {}, not {} + {}", after.gold, before.gold,
                                     played.shownGold));
      if (after.dna != before.dna + played.shownDna)
        faults.push_back(
            fmt::format("after a restart DNA is {}, not {} + {}", after.dna, before.dna, played.shownDna));
      if (after.level == before.level && after.experience <= before.experience)
        faults.push_back(fmt::format("after a restart experience is still {}", after.experience));
    }
    for (const std::string& error : again.TakeErrors()) faults.push_back("after a restart, logged: " + error);
  }
  fmt::print("{} {}: {}\n", faults.empty() ? "pass" : "FAIL", title, Summary(played));
  for (const std::string& fault : faults) fmt::print("    {}\n", fault);
  return faults.empty();
}

// A player who stands still and never fires, in a level reached as usual: the level must not be won, and
// nothing may be credited for it.
bool IdleCase(int id, const LevelOptions& options) {
  const std::string title = fmt::format("level {} (seed {}, standing still)", id, options.run.seed);
  const SaveFolder save;
  RunOptions runOptions = options.run;
  runOptions.saveFolder = save.Path();
  if (id > 2) PrepareSave(runOptions, id);
  std::vector<std::string> faults;
  Played played;
  {
    GameRun run(runOptions);
    Engine::Scenes::Load("MainScene");
    Pilot pilot(run, options);
    if (id == 2) {
      if (const Played first = pilot.Play(1, ""); !first.failure.empty())
        faults.push_back("level 1: " + first.failure);
    } else if (id > 2) {
      if (const std::string stop = GoInto(run, pilot, id); !stop.empty())
        faults.push_back("on the way in, " + stop);
    }
    const Purse before = Purse::Now();
    if (faults.empty()) {
      played = pilot.Play(id, fmt::format("level{}-idle", id), GiveUp::Death, true);
      const Purse after = Purse::Now();
      if (played.won) faults.push_back("a player who did nothing won");
      if (!played.failure.empty() && played.failure.rfind("no end in sight", 0) != 0)
        faults.push_back(played.failure);
      if (CheckpointDataManager::GetCheckpointData(id)->Passed) faults.push_back("the level was passed");
      if (after.gold != before.gold || after.dna != before.dna)
        faults.push_back(
            fmt::format("gold {} -> {}, DNA {} -> {}", before.gold, after.gold, before.dna, after.dna));
    }
  }
  const std::string how = played.gaveUp ? "lost" : played.failure.empty() ? "ended" : played.failure;
  fmt::print("{} {}: {}\n", faults.empty() ? "pass" : "FAIL", title, how);
  for (const std::string& fault : faults) fmt::print("    {}\n", fault);
  return faults.empty();
}

// The levels whose scenes exist: the main line in the order a player meets it, then the special levels.
std::vector<int> PlayableLevels() {
  std::vector<int> ids;
  std::vector<CheckpointData*> levels = CheckpointDataManager::GetMainLineList();
  for (const auto& level : CheckpointDataManager::GetCheckpoints())
    if (std::ranges::find(levels, level.get()) == levels.end()) levels.push_back(level.get());
  for (const CheckpointData* level : levels) {
    const std::string scene = level->Type == DataCenter::CheckpointType::RACING
                                  ? CheckpointDataManager::GetScene(level->SceneID)
                                  : "Scenes/" + CheckpointDataManager::GetScene(level->SceneID);
    if (std::filesystem::exists(std::filesystem::path(KESTRUNE_CONTENT_FOLDER) / (scene + ".xml")))
      ids.push_back(level->ID);
  }
  return ids;
}

}  // namespace

int PlayLevels(const LevelOptions& options) {
  std::vector<int> known;
  {
    // The tables alone, read once to know which levels exist.
    RunOptions look = options.run;
    GameRun run(look);
    DataCenter::LoadTables();
    known = PlayableLevels();
  }
  std::vector<int> ids;
  if (options.level == "all") {
    ids = known;
  } else {
    int id = 0;
    try {
      id = std::stoi(options.level);
    } catch (const std::exception&) {
    }
    if (std::ranges::find(known, id) == known.end()) {
      fmt::print(stderr, "playtest: level \"{}\" has no scene to play\n", options.level);
      return -1;
    }
    ids = {id};
  }
  int passed = 0, failed = 0;
  for (int id : ids) {
    ++((options.idle ? IdleCase(id, options) : PlayCase(id, options)) ? passed : failed);
    std::fflush(stdout);
  }
  fmt::print("{} passed, {} failed\n", passed, failed);
  return failed;
}

int PlayCampaign(const CampaignOptions& options) {
  constexpr int kMostTries = 6;
  LevelOptions levelOptions;
  levelOptions.run = options.run;
  levelOptions.trace = options.trace;
  const SaveFolder save;
  RunOptions runOptions = options.run;
  runOptions.saveFolder = save.Path();
  int won = 0, lost = 0, replays = 0, upgrades = 0;
  const int64_t clockBefore = GameRun::ClockMovedOn();
  float totalSeconds = 0;
  {
    GameRun run(runOptions);
    DataCenter::LoadTables();
    const std::vector<int> playable = PlayableLevels();
    Engine::Scenes::Load("MainScene");
    Pilot pilot(run, levelOptions);
    const auto visitHangar = [&](const std::string& when, bool always) {
      const Upgraded upgraded = UpgradeInHangar(run);
      if (always || upgraded.upgrades > 0 || upgraded.worn > 0 || !upgraded.stop.empty())
        fmt::print("  {}: {} upgrades in the hangar, {} pieces of armour put on, {:.2f} days waited{}{}\n",
                   when, upgraded.upgrades, upgraded.worn, upgraded.days, upgraded.stop.empty() ? "" : "; ",
                   upgraded.stop);
      upgrades += upgraded.upgrades;
    };
    for (const CheckpointData* level : CheckpointDataManager::GetMainLineList()) {
      if (options.levels > 0 && won >= options.levels) break;
      const int id = level->ID;
      if (std::ranges::find(playable, id) == playable.end()) {
        fmt::print("skip level {}: its scene is missing\n", id);
        continue;
      }
      Played played;
      int tries = 0;
      std::string stop;
      // Between levels a player spends the gold won so far on the guns they carry, as the loadouts of
      // single levels assume.
      if (id > 2) visitHangar(fmt::format("before level {}", id), false);
      while (tries < kMostTries) {
        ++tries;
        // The new player is taken from the start into the first level and on into the second.
        if (id > 2 || tries > 1) {
          if (id <= 2) break;
          stop = GoInto(run, pilot, id);
          if (!stop.empty()) break;
        }
        played = pilot.Play(id, "");
        totalSeconds += played.seconds;
        if (played.won) break;
        // A level that never ended is still being played: nothing after it would start from the menus.
        if (played.failure.starts_with("no end in sight")) break;
        // The first level hands on to the second, win or lose.
        if (id == 1) break;
        // Beaten twice, a player spends what they have won on their guns before trying again.
        if (tries % 2 == 0) visitHangar(fmt::format("after {} losses of level {}", tries, id), true);
      }
      replays += tries - 1;
      if (played.won) {
        ++won;
        fmt::print("won level {}: {}, {} replays\n", id, Summary(played), tries - 1);
      } else {
        ++lost;
        fmt::print("LOST level {} after {} tries: {}\n", id, tries,
                   !stop.empty()            ? "on the way in, " + stop
                   : played.failure.empty() ? "lost"
                                            : played.failure);
        break;
      }
    }
  }
  const float days = (totalSeconds + static_cast<float>(GameRun::ClockMovedOn() - clockBefore)) / 86400;
  fmt::print(
      "campaign (seed {}): {} levels won, {} replays, {} upgrades, {:.0f} s played, {:.2f} days on the "
      "game's clock\n",
      options.run.seed, won, replays, upgrades, totalSeconds, days);
  fmt::print("{} passed, {} failed\n", won, lost);
  return lost;
}

}  // namespace Playtest
