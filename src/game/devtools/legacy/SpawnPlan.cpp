/*
 * Turns one level of the older XML plan into nested waves, rounds and enemy entries, and works out
 * spawn points and names for the older arena. `Load` picks the level by its place in the file and
 * copies it out, so the returned plan does not depend on the parsed document. `CreateEnemy` either
 * scatters a point over a grave or takes the doors in turn, and leaves its answer in
 * `lastSpawnPosition` and `lastEnemyName`. The door index carries over from call to call.
 */
#include "game/devtools/legacy/SpawnPlan.h"

#include "engine/content/Node.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/devtools/legacy/GameConfig.h"
#include "game/devtools/legacy/LegacyEnemies.h"

namespace Kestrune {

REGISTER_COMPONENT(ArenaTriggerFromConfigScript);
REGISTER_COMPONENT(WeaponCfg);

namespace {

// Compared with a squared distance, so the real reach is about 316 units.
constexpr float kGraveReach = 99999;
// How many of the plan's last levels stand in for a level beyond it.
constexpr int kReplayedLevels = 10;

// A missing attribute counts as 0, while text that does not parse as an integer throws with the
// line it stands on. The value is returned as a float because intermissions are stored so; counts
// are cast back.
float ReadWhole(const Node& element, std::string_view attribute) {
  const std::string_view text = element.Text(attribute, "0");
  const std::optional<int> value = ParseInt(text);
  if (!value)
    throw LegacyConfigError(
        fmt::format("line {}: {}=\"{}\" is no whole number", element.location.line, attribute, text));
  return static_cast<float>(*value);
}

// Looks at direct children only and keeps their order in the file. The pointers lead into
// `parent`, so they are good only while that tree exists and is not changed.
std::vector<const Node*> Children(const Node& parent, std::string_view name) {
  std::vector<const Node*> found;
  for (const Node& child : parent.children)
    if (child.name == name) found.push_back(&child);
  return found;
}

}  // namespace

SpawnConfig GameParametersXML::Load(const std::string* path, int levelNum) const {
  SpawnConfig plan;
  Log::Info("Load");
  // Declared outside the branch because `levels` points into it until the end of the function.
  Node document;
  if (path) {
    Log::Info("path not null");
    document = ReadLegacyConfigFile(*path);
  }
  // A different root or a missing "EnemySpawns" leaves this empty, which leads to an empty plan
  // and not to an error.
  std::vector<const Node*> levels;
  if (document.name == "Config")
    if (const Node* spawns = document.Child("EnemySpawns")) levels = Children(*spawns, "Level");

  const int count = static_cast<int>(levels.size());
  // With 25 levels in the file, level 3 gives index 2, while level 40 draws from 15 up to 25. With
  // only 4 levels, a draw starts at 0.
  const int index =
      count >= levelNum ? levelNum - 1 : Random().Range(std::max(0, count - kReplayedLevels), count);
  Log::Info("levelNum{}", index);
  // Catches a `levelNum` below 1 as well as a file with no levels, before the index is used.
  if (index < 0 || index >= count) return plan;

  for (const Node* waveNode : Children(*levels[static_cast<size_t>(index)], "Wave")) {
    // The reference stays good because no further wave is added until this one is filled; the same
    // holds for `round` and `enemy` below.
    Wave& wave = plan.Waves.emplace_back();
    wave.intermission = ReadWhole(*waveNode, "intermission");
    for (const Node* roundNode : Children(*waveNode, "Round")) {
      Round& round = wave.Rounds.emplace_back();
      round.intermission = ReadWhole(*roundNode, "intermission");
      for (const Node* enemyNode : Children(*roundNode, "Enemy")) {
        // An entry begins as a grave spawn, and only a "from" of exactly "door" changes that.
        EnemyInfo& enemy = round.EnemyInfos.emplace_back();
        enemy.Count = static_cast<int>(ReadWhole(*enemyNode, "count"));
        // The comparison is exact: "Door" is not "door".
        if (enemyNode->Text("from") == "door") enemy.From = SpawnFromType::Door;
      }
    }
  }
  return plan;
}

void ArenaTriggerFromConfigScript::Reflect(Schema<ArenaTriggerFromConfigScript>& schema) {
  schema.Field("doors", &ArenaTriggerFromConfigScript::doors)
      .Field("doorCount", &ArenaTriggerFromConfigScript::doorCount)
      .Field("spawnSpeed", &ArenaTriggerFromConfigScript::spawnSpeed);
}

void ArenaTriggerFromConfigScript::OnFrame() {
  // The starting value of -1000 lies so far back that the first frame normally counts as due.
  if (Time::Now() - lastUpdateTime >= spawnSpeed) lastUpdateTime = Time::Now();
}

void ArenaTriggerFromConfigScript::OnAfterFrame() {
  constexpr float kMarkRadius = 0.3f;
  constexpr Color kMarkColour{0, 0, 1, 1};
  GameScene* scene = GameApp::GetInstance().GetGameScene();
  if (!Gizmos::Shown() || !scene) return;
  for (const auto& [name, enemy] : scene->GetEnemies()) {
    const auto* older = dynamic_cast<const LegacyEnemy*>(enemy);
    // A target within 1e-5 of the world's origin is taken as not yet set and gets no mark.
    if (older && glm::dot(older->lastTarget, older->lastTarget) >= 1e-10f)
      Gizmos::WireSphere(older->lastTarget, kMarkRadius, kMarkColour);
  }
}

void ArenaTriggerFromConfigScript::CreateEnemy(EnemyType /*type*/, int /*spawnNum*/, int /*index*/,
                                               Object* /*enemyTemplate*/, SpawnFromType from, Object* grave) {
  if (from == SpawnFromType::Grave) {
    // Returns before a name is made, so the results of the previous call stay as they were.
    if (!grave) return;
    const Vec3 scale = grave->LocalScale();
    // The grave's scale is taken as its size: a scale of (4, 1, 2) spreads points from -2 to 2 in
    // x and from -1 to 1 in z, along the world's axes.
    const Vec3 offset{Random().Range(-scale.x / 2, scale.x / 2), 0,
                      Random().Range(-scale.z / 2, scale.z / 2)};
    lastSpawnPosition = grave->Position() + offset;
  } else {
    // `doorCount` is set apart from `doors`, so the index may pass the end of the list. In that
    // case, or when the door is gone, the last position stays.
    if (currentDoorIndex >= 0 && currentDoorIndex < static_cast<int>(doors.size()))
      if (Object* door = doors[static_cast<size_t>(currentDoorIndex)].Get())
        lastSpawnPosition = door->Position();
    ++currentDoorIndex;
    // With a `doorCount` of 3 the doors are used 0, 1, 2 and then 0 again. With 0 or 1 the index
    // stays at 0.
    if (currentDoorIndex >= doorCount) currentDoorIndex = 0;
  }
  // Names such as "E_5" carry the prefix by which the machine gun tells an enemy from scenery.
  if (GameScene* scene = GameApp::GetInstance().GetGameScene())
    lastEnemyName = fmt::format("E_{}", scene->GetNextEnemyID());
}

Object* ArenaTriggerFromConfigScript::CalculateGravePosition(const Object& playerTrans) const {
  Object* nearest = nullptr;
  float nearestDistance = kGraveReach;
  for (Object* grave : FindObjectsWithTag("Grave")) {
    const Vec3 gap = grave->Position() - playerTrans.Position();
    const float distance = glm::dot(gap, gap);
    // The strict comparison lets the first of two equally near graves win.
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = grave;
    }
  }
  return nearest;
}

void WeaponCfg::Reflect(Schema<WeaponCfg>& schema) {
  schema.Field("expandSpeed", &WeaponCfg::expandSpeed).Field("shrinkSpeed", &WeaponCfg::shrinkSpeed);
}

}  // namespace Kestrune
