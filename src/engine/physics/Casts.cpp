/*
 * Answers ray and sphere casts against the physics world. The functions in `Physics` all lead to
 * `PhysicsWorld::Cast`, which gathers every hit through a collector, drops those begun inside or
 * filtered out, and orders the rest by distance. Collectors only gather: filtering waits until the
 * library has finished, so a collider that is filtered out cannot hide one behind it. Hits carry
 * fractions of the cast's length until the end, when they become distances.
 */
#include <algorithm>
#include <set>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/RunState.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

// The library needs finite rays.
constexpr float kFarthest = 1e5f;

// The library's casts report colliders they begin inside, sometimes at the start and sometimes where they
// leave; a cast skips those, so they are found first by what touches the start.
class StartCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  StartCollector(const PhysicsWorld& world, const btCollisionObject& probe) : world_(world), probe_(probe) {}

  // Replaces the library's own group and mask test, so that `Passes` alone decides by layer.
  bool needsCollision(btBroadphaseProxy*) const override { return true; }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // A positive distance is a gap between the shapes; touching, at 0, counts as inside.
    if (point.getDistance() > 0) return 0;
    // The library may hand over the pair in either order, so the probe is recognised by its
    // address.
    const bool probeIsA = a->getCollisionObject() == &probe_;
    const btCollisionObject& other = *(probeIsA ? b : a)->getCollisionObject();
    // One library object can hold several colliders, and the index tells them apart. Serials go
    // into a set, as one collider may give several contact points.
    if (auto* state = world_.Find(other, probeIsA ? indexB : indexA)) found.insert(state->serial);
    return 0;
  }

  std::set<uint64_t> found;

 private:
  const PhysicsWorld& world_;
  const btCollisionObject& probe_;
};

struct Candidate {
  Detail::ColliderState* state;
  float fraction;
  Vec3 point, normal;
};

// Triggers count unless the filter ignores them. The walk up the object's parents comes last,
// after the cheaper tests.
bool Passes(const Detail::ColliderState& state, const Physics::CastFilter& filter) {
  const Collider& collider = *state.collider;
  if (&collider == filter.ignore) return false;
  if (collider.IsTrigger() && filter.triggers == Physics::Triggers::Ignore) return false;
  const Object& object = collider.Owner();
  if (!filter.layers.Has(object.Layer())) return false;
  return !filter.ignoreTree || !object.IsUnder(*filter.ignoreTree);
}

class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const PhysicsWorld& world, btVector3 from, btVector3 to)
      : world_(world), from_(from), to_(to) {
    // Selects the GJK ray test for convex shapes in place of the default one. As the only flag
    // set, it also leaves back faces of triangles to be hit.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy*) const override { return true; }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const btCollisionObject& object = *result.m_collisionObject;
    Detail::ColliderState* state = world_.Find(object, part);
    // The closest fraction is never lowered, here or below, so the library goes on to report
    // farther hits too. Lowering it would lose the ones `RaycastAll` needs.
    if (!state) return m_closestHitFraction;
    btVector3 normal = result.m_hitNormalLocal;
    // Only the rotation is applied, as a normal is a direction and has no position.
    if (!normalInWorldSpace) normal = object.getWorldTransform().getBasis() * normal;
    // The result holds no point, so it is worked out along the ray: fraction 0.25 from x = 0 to x
    // = 8 gives x = 2.
    const btVector3 point = from_.lerp(to_, result.m_hitFraction);
    found.push_back({state, result.m_hitFraction, FromBullet(point), Normalized(FromBullet(normal))});
    return m_closestHitFraction;
  }

  std::vector<Candidate> found;

 private:
  const PhysicsWorld& world_;
  btVector3 from_, to_;
};

class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
 public:
  explicit SweepCollector(const PhysicsWorld& world) : world_(world) {}

  bool needsCollision(btBroadphaseProxy*) const override { return true; }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const btCollisionObject& object = *result.m_hitCollisionObject;
    Detail::ColliderState* state = world_.Find(object, part);
    if (!state) return m_closestHitFraction;
    btVector3 normal = result.m_hitNormalLocal;
    if (!normalInWorldSpace) normal = object.getWorldTransform().getBasis() * normal;
    // Unlike a ray's, a sweep's result brings its own point. It is where the surfaces meet, not
    // the sphere's centre, and the library gives it in world space despite its name.
    found.push_back(
        {state, result.m_hitFraction, FromBullet(result.m_hitPointLocal), Normalized(FromBullet(normal))});
    return m_closestHitFraction;
  }

  std::vector<Candidate> found;

 private:
  const PhysicsWorld& world_;
};

}  // namespace

std::vector<Physics::Hit> PhysicsWorld::Cast(const Ray& ray, float radius, float maxDistance,
                                             const Physics::CastFilter& filter, bool nearestOnly) {
  const Vec3 direction = Normalized(ray.direction);
  // A ray without direction finds nothing. The negated comparisons also turn away NaN, which
  // `maxDistance < 0` would let through.
  if (direction == Vec3(0) || !(maxDistance >= 0) || !(radius >= 0)) return {};
  // Comes before both the contact test and the cast, so that the two see the same state of the
  // world.
  Sync();
  const float length = std::min(maxDistance, kFarthest);
  const btVector3 from = ToBullet(ray.origin);
  const btVector3 to = ToBullet(ray.origin + direction * length);

  // A ray has no radius, but the contact test needs a shape, so a tiny sphere stands at its start.
  // A sphere cast uses its real radius, and the same shape is swept below.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), from));
  StartCollector inside(*this, probe);
  world_->contactTest(&probe, inside);

  std::vector<Candidate> found;
  if (radius > 0) {
    SweepCollector sweep(*this);
    world_->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), to), sweep, 0);
    found = std::move(sweep.found);
  } else {
    RayCollector rays(*this, from, to);
    world_->rayTest(from, to, rays);
    found = std::move(rays.found);
  }
  // Filtering must come before the cut to one hit, or a nearest hit that is ignored would leave
  // the answer empty.
  std::erase_if(found, [&](const Candidate& candidate) {
    return inside.found.contains(candidate.state->serial) || !Passes(*candidate.state, filter);
  });
  // Nearest first, one per collider, in the order they were made where two are as near.
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    // Groups each collider's hits with its nearest first, so that `unique` keeps that one. Serial
    // and fraction pairs (7, 0.5), (3, 0.5), (7, 0.2) become (3, 0.5), (7, 0.2), (7, 0.5), and the
    // last is dropped.
    return a.state->serial != b.state->serial ? a.state->serial < b.state->serial : a.fraction < b.fraction;
  });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const Candidate& a, const Candidate& b) { return a.state == b.state; }),
              found.end());
  // A stable sort keeps the serial order between equal fractions, so the same scene gives the same
  // order each time.
  std::stable_sort(found.begin(), found.end(),
                   [](const Candidate& a, const Candidate& b) { return a.fraction < b.fraction; });
  if (nearestOnly && found.size() > 1) found.resize(1);

  std::vector<Physics::Hit> hits;
  hits.reserve(found.size());
  for (const Candidate& candidate : found) {
    // `length` is the distance really cast, after the limit: asked for 1e6, a hit at fraction 0.5
    // lies at 50000, not 500000.
    hits.push_back(
        {candidate.point, candidate.normal, candidate.fraction * length, candidate.state->collider});
  }
  return hits;
}

namespace Physics {

std::optional<Hit> Raycast(const Ray& ray, float maxDistance, const CastFilter& filter) {
  // Radius 0 chooses the ray test in `Cast`; a sphere cast with radius 0 therefore gives the same
  // result as a ray.
  auto hits = RunState<PhysicsWorld>().Cast(ray, 0, maxDistance, filter, true);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<Hit> RaycastAll(const Ray& ray, float maxDistance, const CastFilter& filter) {
  return RunState<PhysicsWorld>().Cast(ray, 0, maxDistance, filter, false);
}

std::optional<Hit> SphereCast(const Ray& ray, float radius, float maxDistance, const CastFilter& filter) {
  auto hits = RunState<PhysicsWorld>().Cast(ray, radius, maxDistance, filter, true);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<Hit> SphereCastAll(const Ray& ray, float radius, float maxDistance, const CastFilter& filter) {
  return RunState<PhysicsWorld>().Cast(ray, radius, maxDistance, filter, false);
}

Vec3 Gravity() { return RunState<PhysicsWorld>().Gravity(); }
void SetGravity(Vec3 gravity) { RunState<PhysicsWorld>().SetGravity(gravity); }
bool LayersMeet(int a, int b) { return RunState<PhysicsWorld>().LayersMeet(a, b); }
void SetLayersMeet(int a, int b, bool meet) { RunState<PhysicsWorld>().SetLayersMeet(a, b, meet); }

Mat4 DrawnLocalToWorld(const Object& object) {
  // Without a physics world the object's own matrix is used, so drawing does not depend on
  // physics.
  const PhysicsWorld* world = FindRunState<PhysicsWorld>();
  return world ? world->DrawnLocalToWorld(object) : object.LocalToWorld();
}

}  // namespace Physics
}  // namespace Engine
