/*
 * Ties effect names set in content to templates loaded on demand. The schema writes only a name
 * into an entry; the first request through that entry loads the template by prefix plus name and
 * keeps its address, so later requests skip the load. Writing a name drops the kept address, so
 * the next request follows the new name.
 */
#include "game/foundation/ResourceConfigScript.h"

REGISTER_COMPONENT(ResourceConfigScript);

const Object& EffectResource::resource() {
  // A resName of "Splash" loads "Prefabs/Effect/Splash". Only the address of the returned object
  // is kept, so the entry does not own the template.
  if (!resRef) resRef = &LoadTemplate(std::string(EFFECT_PREFAB_PATH) + resName);
  return *resRef;
}

namespace {

// The template names each entry's effect by its name alone.
template <EffectResource ResourceConfigScript::*Entry>
void AddEntry(Schema<ResourceConfigScript>& schema, const char* name) {
  // A property rather than a plain field, because the setter has to clear resRef along with the
  // name. The entry is a template argument, so the lambdas need no captures.
  schema.Property(
      name, [](ResourceConfigScript& registry) { return (registry.*Entry).resName; },
      [](ResourceConfigScript& registry, std::string value) {
        (registry.*Entry).resName = std::move(value);
        (registry.*Entry).resRef = nullptr;
      });
}

}  // namespace

void ResourceConfigScript::Reflect(Schema<ResourceConfigScript>& schema) {
  using R = ResourceConfigScript;
  AddEntry<&R::hitBlood_ref>(schema, "hitBlood_ref");
  AddEntry<&R::headShotBlood_ref>(schema, "headShotBlood_ref");
  AddEntry<&R::headShotEffect_ref>(schema, "headShotEffect_ref");
  AddEntry<&R::deadBlood_ref>(schema, "deadBlood_ref");
  AddEntry<&R::deadFoorblood_ref>(schema, "deadFoorblood_ref");
  AddEntry<&R::deadFoorblood2_ref>(schema, "deadFoorblood2_ref");
  AddEntry<&R::hitparticles_ref>(schema, "hitparticles_ref");
  AddEntry<&R::boomerExplosion_ref>(schema, "boomerExplosion_ref");
  AddEntry<&R::fireline_ref>(schema, "fireline_ref");
  AddEntry<&R::bullets_ref>(schema, "bullets_ref");
  AddEntry<&R::woodExplode_ref>(schema, "woodExplode_ref");
  AddEntry<&R::headShootParticle_ref>(schema, "headShootParticle_ref");
  AddEntry<&R::spitterBullet_ref>(schema, "spitterBullet_ref");
  AddEntry<&R::despotBullet_ref>(schema, "despotBullet_ref");
  AddEntry<&R::bombParticle_ref>(schema, "bombParticle_ref");
  AddEntry<&R::GrenadeLauncherBullet_ref>(schema, "GrenadeLauncherBullet_ref");
  AddEntry<&R::EnemyComeOutParticle_ref>(schema, "EnemyComeOutParticle_ref");
  AddEntry<&R::Bomber2Explod_ref>(schema, "Bomber2Explod_ref");
  AddEntry<&R::Bomber2Screen_ref>(schema, "Bomber2Screen_ref");
  AddEntry<&R::snipeNormalBullet_ref>(schema, "snipeNormalBullet_ref");
  AddEntry<&R::SnipeSpecialBullet_ref>(schema, "SnipeSpecialBullet_ref");
  AddEntry<&R::snipeFinalBullet_ref>(schema, "snipeFinalBullet_ref");
  AddEntry<&R::SnipeSpecialFinalBullet_ref>(schema, "SnipeSpecialFinalBullet_ref");
  AddEntry<&R::snipeLastShootGunFire_ref>(schema, "snipeLastShootGunFire_ref");
}

std::array<EffectResource*, 24> ResourceConfigScript::All() {
  // The pointers lead into this component and are valid only while it lives. An entry left out of
  // the list would still compile and leave a null pointer at the end of the array.
  return {&hitBlood_ref,
          &headShotBlood_ref,
          &headShotEffect_ref,
          &deadBlood_ref,
          &deadFoorblood_ref,
          &deadFoorblood2_ref,
          &hitparticles_ref,
          &boomerExplosion_ref,
          &fireline_ref,
          &bullets_ref,
          &woodExplode_ref,
          &headShootParticle_ref,
          &spitterBullet_ref,
          &despotBullet_ref,
          &bombParticle_ref,
          &GrenadeLauncherBullet_ref,
          &EnemyComeOutParticle_ref,
          &Bomber2Explod_ref,
          &Bomber2Screen_ref,
          &snipeNormalBullet_ref,
          &SnipeSpecialBullet_ref,
          &snipeFinalBullet_ref,
          &SnipeSpecialFinalBullet_ref,
          &snipeLastShootGunFire_ref};
}
