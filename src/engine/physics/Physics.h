#pragma once

#include <optional>
#include <vector>

#include "engine/physics/Collider.h"

// Casts, gravity and which layers meet, over the colliders that are running now.
namespace Engine::Physics {

enum class Triggers { Hit, Ignore };

// Which colliders a cast can hit.
struct CastFilter {
  LayerMask layers;
  Triggers triggers = Triggers::Hit;
  // This collider, if any, is never hit.
  const Collider* ignore = nullptr;
  // Nor is anything on this object or below it.
  const Object* ignoreTree = nullptr;
};

struct Hit {
  Vec3 point;
  // Away from the surface that was hit.
  Vec3 normal;
  // Along the cast, from its origin to where the ray, or the sphere's centre, stopped.
  float distance = 0;
  Ref<Collider> collider;
};

// Casts take any direction that is not zero, of any length, and skip colliders that they start inside or
// touching. Casts see every collider where its object is now, also between fixed steps. Hits of all-hit
// casts come nearest first, one per collider.
std::optional<Hit> Raycast(const Ray& ray, float maxDistance = kInfinity, const CastFilter& filter = {});
std::vector<Hit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, const CastFilter& filter = {});
std::optional<Hit> SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                              const CastFilter& filter = {});
std::vector<Hit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity,
                               const CastFilter& filter = {});

// Starts as "Physics/Layers" sets it.
Vec3 Gravity();
void SetGravity(Vec3 gravity);

// Whether colliders on these two layers collide and raise contacts. "Physics/Layers" sets them up.
bool LayersMeet(int a, int b);
void SetLayersMeet(int a, int b, bool meet);

// Where drawing puts an object: where it is, or between the last two steps of an interpolating body that
// carries it (`Rigidbody::interpolate`).
Mat4 DrawnLocalToWorld(const Object& object);

}  // namespace Engine::Physics
