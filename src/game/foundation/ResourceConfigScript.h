/*
 * Gives callers one accessor per visual effect and hides when its template is loaded. A call
 * passes from the accessor to its entry, which loads on the first request and hands back the kept
 * template afterwards, so an effect nobody asks for costs no load here. The registry is reached
 * through the singleton's Instance, which answers null once the run is ending, so callers check it
 * first.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/Prelude.h"
#include "game/foundation/Singleton.h"

// One visual effect's template, found under "Prefabs/Effect/" by name and loaded on first use.
struct EffectResource {
  static constexpr std::string_view EFFECT_PREFAB_PATH = "Prefabs/Effect/";

  std::string resName;
  // Null until the first request and again after the schema sets a name. Code that assigns resName
  // directly must clear this too, or the earlier template keeps being returned.
  const Object* resRef = nullptr;

  // The template, to be copied; a missing one is a content error.
  const Object& resource();
};

// The registry of the level's visual effects: blood, hits, tracers, bullets, blasts and the sniper's shots.
class ResourceConfigScript : public Singleton<ResourceConfigScript> {
 public:
  static void Reflect(Schema<ResourceConfigScript>& schema);

  // A new entry also needs its accessor, its line in Reflect and its place in All, whose array
  // size is written out by hand.
  EffectResource hitBlood_ref, headShotBlood_ref, headShotEffect_ref, deadBlood_ref, deadFoorblood_ref,
      deadFoorblood2_ref, hitparticles_ref, boomerExplosion_ref, fireline_ref, bullets_ref, woodExplode_ref,
      headShootParticle_ref, spitterBullet_ref, despotBullet_ref, bombParticle_ref, GrenadeLauncherBullet_ref,
      EnemyComeOutParticle_ref, Bomber2Explod_ref, Bomber2Screen_ref, snipeNormalBullet_ref,
      SnipeSpecialBullet_ref, snipeFinalBullet_ref, SnipeSpecialFinalBullet_ref, snipeLastShootGunFire_ref;

  // Returns the shared template itself, const so that callers copy it instead of changing it for
  // everyone.
  const Object& hitBlood() { return hitBlood_ref.resource(); }
  const Object& headShotBlood() { return headShotBlood_ref.resource(); }
  const Object& headShotEffect() { return headShotEffect_ref.resource(); }
  const Object& deadBlood() { return deadBlood_ref.resource(); }
  const Object& deadFoorblood() { return deadFoorblood_ref.resource(); }
  const Object& deadFoorblood2() { return deadFoorblood2_ref.resource(); }
  const Object& hitparticles() { return hitparticles_ref.resource(); }
  const Object& boomerExplosion() { return boomerExplosion_ref.resource(); }
  const Object& fireline() { return fireline_ref.resource(); }
  const Object& bullets() { return bullets_ref.resource(); }
  const Object& woodExplode() { return woodExplode_ref.resource(); }
  const Object& headShootParticle() { return headShootParticle_ref.resource(); }
  const Object& spitterBullet() { return spitterBullet_ref.resource(); }
  const Object& despotBullet() { return despotBullet_ref.resource(); }
  const Object& bombParticle() { return bombParticle_ref.resource(); }
  const Object& GrenadeLauncherBullet() { return GrenadeLauncherBullet_ref.resource(); }
  const Object& EnemyComeOutParticle() { return EnemyComeOutParticle_ref.resource(); }
  const Object& Bomber2Explod() { return Bomber2Explod_ref.resource(); }
  const Object& Bomber2Screen() { return Bomber2Screen_ref.resource(); }
  // This accessor starts with a capital although its entry does not; the schema key follows the
  // entry's spelling, "snipeNormalBullet_ref".
  const Object& SnipeNormalBullet() { return snipeNormalBullet_ref.resource(); }
  const Object& SnipeSpecialBullet() { return SnipeSpecialBullet_ref.resource(); }
  const Object& SnipeFinalBullet() { return snipeFinalBullet_ref.resource(); }
  const Object& SnipeSpecialFinalBullet() { return SnipeSpecialFinalBullet_ref.resource(); }
  const Object& SnipeLastShootGunFire() { return snipeLastShootGunFire_ref.resource(); }

  // Every entry, in the order above.
  std::array<EffectResource*, 24> All();
};
