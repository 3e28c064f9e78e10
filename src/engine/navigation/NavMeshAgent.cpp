/*
 * Walks agents over a Detour mesh: each agent keeps a path corridor in its state, and
 * `NavigationWorld::Step` plans, steers, moves, separates and writes back the running ones in
 * turn. `Warp` ties an agent to a polygon and, when it succeeds, wipes its destination, so callers
 * that mean to keep the destination save it first and call `SetDestination` afterwards. The
 * state's `written` holds where the object stood after the agent's last write; `Adopt` compares it
 * with the present place to notice moves by others, so it is refreshed after each `SetPosition`.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "engine/core/RunState.h"
#include "engine/navigation/NavigationWorld.h"

namespace Engine {

REGISTER_COMPONENT(NavMeshAgent);

namespace {

constexpr int kMaxPathPolys = 256;
// Only the first corner is steered for; the others serve to measure the distance left and to see a
// link or the path's end coming.
constexpr int kMaxCorners = 4;
// How near the end of its path an agent has arrived.
constexpr float kArrival = 0.1f;
// An agent that moves this little between frames is not moving.
constexpr float kMoved = 1e-4f;
// Others are steered round within this much of touching.
constexpr float kAvoidMargin = 0.6f;
// Slower than this, in units a second, an agent is one to walk round rather than wait for.
constexpr float kStandingStill = 0.05f;
// Pushing one pair apart can press an agent into a third, so the separation is repeated, though it
// ends early once a pass finds no overlap.
constexpr int kSeparationPasses = 3;
constexpr int kMaxPriority = 99;

// Detour takes points as three floats in a row, so this relies on x, y and z being adjacent in
// `Vec3`. The pointer is into the argument: a temporary passed here lasts only until the end of
// the calling statement.
const float* Floats(const Vec3& v) { return &v.x; }
Vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

NavigationWorld& World() { return RunState<NavigationWorld>(); }

// The share of a push between two agents that falls on the first: the lower priority wins outright.
float ShareOf(const NavMeshAgent& self, const NavMeshAgent& other) {
  // Priorities 10 and 50 give 0 to the first and 1 to the second, and equal ones 0.5 each, so the
  // two shares of a pair add up to 1.
  if (self.AvoidancePriority() < other.AvoidancePriority()) return 0;
  if (self.AvoidancePriority() > other.AvoidancePriority()) return 1;
  return 0.5f;
}

}  // namespace

// The corridor's polygon buffer is allocated by `init`, which has to come before the first `reset`
// in `Warp`.
Detail::AgentState::AgentState() : corridor(std::make_unique<dtPathCorridor>()) {
  corridor->init(kMaxPathPolys);
}
// Defined here, where `dtPathCorridor` is a complete type, as the owning pointer needs in order to
// delete it.
Detail::AgentState::~AgentState() = default;

// The mask goes through a signed int with its bits unchanged, so the default of all areas reads as
// -1.
void NavMeshAgent::Reflect(Schema<NavMeshAgent>& schema) {
  schema.Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Property(
          "areaMask", [](NavMeshAgent& agent) { return static_cast<int>(agent.areaMask.bits); },
          [](NavMeshAgent& agent, int mask) { agent.areaMask.bits = static_cast<uint32_t>(mask); })
      .Property("avoidancePriority", &NavMeshAgent::AvoidancePriority, &NavMeshAgent::SetAvoidancePriority);
}

// The state exists from construction on, so the getters can read it without a null check, even
// before the agent first runs.
NavMeshAgent::NavMeshAgent() : state_(std::make_unique<Detail::AgentState>()) {}

// The world keeps bare pointers, so an agent must take itself off the list before it dies. When no
// world is found there is no list to leave.
NavMeshAgent::~NavMeshAgent() {
  if (auto* world = FindRunState<NavigationWorld>()) std::erase(world->agents, this);
}

void NavMeshAgent::SetAvoidancePriority(int priority) { priority_ = std::clamp(priority, 0, kMaxPriority); }

// Agents join once, at creation, and stay listed while disabled; `Step` and `SnapAgents` pass over
// those not running.
void NavMeshAgent::OnCreate() { World().agents.push_back(this); }

void NavMeshAgent::OnEnable() {
  // Comes before `Warp`, which needs a mesh to find a polygon on.
  World().BuildIfDue();
  Warp(Position());
}

// Leaves the corridor, the place and `stopped` as they are. The `Warp` in `OnEnable` sets the
// first two anew, while an agent that was stopped is still stopped when it runs again.
void NavMeshAgent::OnDisable() {
  Detail::AgentState& s = *state_;
  s.velocity = s.desiredVelocity = {};
  s.hasDestination = s.hasPath = s.onLink = s.approaching = false;
  s.status = PathStatus::Invalid;
}

bool NavMeshAgent::Warp(Vec3 position) {
  if (!IsRunning()) return false;
  NavigationWorld& world = World();
  Detail::AgentState& s = *state_;
  dtQueryFilter filter;
  world.MakeFilter(areaMask, filter);
  Vec3 nearest;
  const dtPolyRef ref = world.Nearest(position, world.QueryExtents(), filter, nearest);
  // A miss leaves destination and velocity untouched, which lets `Step` try again from the
  // object's place and then find the path once more.
  if (!ref) {
    s.onMesh = false;
    s.position = s.written = Owner().Position();
    return false;
  }
  // Shrinks the corridor to the one polygon under the agent; any longer path it held is gone.
  s.corridor->reset(ref, Floats(nearest));
  s.onMesh = true;
  s.position = nearest;
  s.velocity = s.desiredVelocity = {};
  s.hasPath = s.hasDestination = s.onLink = s.approaching = false;
  s.status = PathStatus::Invalid;
  if (updatePosition) Owner().SetPosition(nearest);
  // Read back from the object after the write, so that `Adopt` does not take the agent's own move
  // for somebody else's.
  s.written = Owner().Position();
  return true;
}

namespace {

// The polygons from an agent's place to the mesh's point nearest `target` (which `end` becomes), over the
// areas of `mask`; 0 when there is no way.
int FindPath(const Detail::AgentState& s, AreaMask mask, Vec3 target, dtPolyRef* polys, Vec3& end,
             PathStatus& status) {
  NavigationWorld& world = World();
  status = PathStatus::Invalid;
  if (!s.onMesh || !world.Mesh()) return 0;
  dtQueryFilter filter;
  world.MakeFilter(mask, filter);
  // The target is looked for twice as far out as `Warp` looks for the agent's own place.
  const dtPolyRef endRef = world.Nearest(target, world.QueryExtents() * 2.f, filter, end);
  int count = 0;
  if (!endRef ||
      dtStatusFailed(world.Query().findPath(s.corridor->getFirstPoly(), endRef, Floats(s.position),
                                            Floats(end), &filter, polys, &count, kMaxPathPolys)) ||
      count == 0) {
    return 0;
  }
  // Detour answers an unreachable target with a path to the nearest polygon it could reach, so a
  // last polygon other than the target's marks the path as partial.
  status = polys[count - 1] == endRef ? PathStatus::Complete : PathStatus::Partial;
  if (status == PathStatus::Partial) {
    float closest[3];
    world.Query().closestPointOnPoly(polys[count - 1], Floats(end), closest, nullptr);
    // The end has to lie on the path's last polygon, so for a partial path it is moved to that
    // polygon's closest point.
    end = ToVec(closest);
  }
  return count;
}

}  // namespace

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!IsRunning()) return false;
  Detail::AgentState& s = *state_;
  // Stored before the search and kept when it fails, so that `Adopt` or `SnapAgents` can search
  // for the same target again later.
  s.destination = target;
  s.hasDestination = true;
  // No search on a link: `CompleteOffMeshLink` does it from wherever the agent lands, so true here
  // does not yet promise a path.
  if (s.onLink) return true;
  dtPolyRef polys[kMaxPathPolys];
  Vec3 end;
  const int count = FindPath(s, areaMask, target, polys, end, s.status);
  s.hasPath = count > 0;
  if (count > 0) s.corridor->setCorridor(Floats(end), polys, count);
  return s.hasPath;
}

NavMeshPath NavMeshAgent::CalculatePath(Vec3 target) const {
  NavMeshPath path;
  if (!IsRunning() || state_->onLink) return path;
  dtPolyRef polys[kMaxPathPolys];
  Vec3 end;
  const int count = FindPath(*state_, areaMask, target, polys, end, path.status);
  if (count > 0) path.corners = Detail::StraightPath(World(), state_->position, end, polys, count);
  return path;
}

void NavMeshAgent::ResetPath() {
  if (!IsRunning()) return;
  Detail::AgentState& s = *state_;
  s.hasPath = s.hasDestination = false;
  s.status = PathStatus::Invalid;
  // On a link the corridor is left alone, as it has already been moved to the far side. Velocity
  // is not cleared either: `Step` brings it down at the agent's acceleration.
  if (s.onMesh && !s.onLink) s.corridor->reset(s.corridor->getFirstPoly(), Floats(s.position));
}

Vec3 NavMeshAgent::Destination() const { return state_->hasDestination ? state_->destination : Position(); }
bool NavMeshAgent::HasPath() const { return IsRunning() && state_->hasPath; }
PathStatus NavMeshAgent::GetPathStatus() const { return HasPath() ? state_->status : PathStatus::Invalid; }
bool NavMeshAgent::IsStopped() const { return state_->stopped; }
void NavMeshAgent::SetIsStopped(bool stopped) {
  if (IsRunning()) state_->stopped = stopped;
}

void NavMeshAgent::Move(Vec3 offset) {
  if (!IsRunning()) return;
  Detail::AgentState& s = *state_;
  // Takes up an outside move first; otherwise the offset would start from the old place and the
  // write below would undo that move.
  World().Adopt(*this);
  if (s.onLink) {
    s.position += offset;
  } else if (s.onMesh) {
    dtQueryFilter filter;
    World().MakeFilter(areaMask, filter);
    s.corridor->movePosition(Floats(s.position + offset), &World().Query(), &filter);
    // The corridor may stop short at an edge, so the place is read back from it rather than worked
    // out from the offset.
    s.position = ToVec(s.corridor->getPos());
  } else {
    return;
  }
  if (updatePosition) Owner().SetPosition(s.position);
  s.written = Owner().Position();
}

Vec3 NavMeshAgent::NextPosition() const { return IsRunning() ? state_->position : Position(); }
Vec3 NavMeshAgent::Velocity() const { return IsRunning() ? state_->velocity : Vec3(); }
Vec3 NavMeshAgent::DesiredVelocity() const { return IsRunning() ? state_->desiredVelocity : Vec3(); }

Vec3 NavMeshAgent::SteeringTarget() const {
  const auto corners = PathCorners();
  // Tested apart from the corners, because after `ResetPath` on a link there are none, yet the
  // link's end is still the way ahead.
  if (state_->onLink) return state_->link.endPosition;
  return corners.size() > 1 ? corners[1] : NextPosition();
}

std::vector<Vec3> NavMeshAgent::PathCorners() const {
  const Detail::AgentState& s = *state_;
  if (!HasPath() || !World().Mesh()) return {};
  if (s.onLink) return {s.position, s.link.endPosition};
  return Detail::StraightPath(World(), s.position, ToVec(s.corridor->getTarget()), s.corridor->getPath(),
                              s.corridor->getPathCount());
}

// Works the corners out anew on each call, so keep the result rather than asking repeatedly.
// Corners (0,0,0), (3,0,4) and (3,0,10) give 5 + 6 = 11.
float NavMeshAgent::RemainingDistance() const {
  const auto corners = PathCorners();
  if (corners.empty()) return kInfinity;
  float distance = 0;
  for (size_t i = 1; i < corners.size(); ++i) distance += Distance(corners[i - 1], corners[i]);
  return distance;
}

bool NavMeshAgent::HasArrived() const {
  // A stopping distance of 0 arrives within 0.1, one of 2 within 2. `Step` brakes for 0.05 when
  // the stopping distance is 0, which lies inside this limit. The end of a partial path counts as
  // arrival too.
  return HasPath() && !state_->onLink && RemainingDistance() <= std::max(stoppingDistance, kArrival);
}

bool NavMeshAgent::IsOnOffMeshLink() const { return IsRunning() && state_->onLink; }
const OffMeshLinkData* NavMeshAgent::CurrentOffMeshLink() const {
  // Points into the agent's own state, so the next link it takes overwrites what is read through
  // it.
  return IsOnOffMeshLink() ? &state_->link : nullptr;
}

void NavMeshAgent::CompleteOffMeshLink() {
  if (!IsOnOffMeshLink()) return;
  Detail::AgentState& s = *state_;
  World().Adopt(*this);
  // Saved before `Warp`, which clears both when it succeeds.
  const bool hadDestination = s.hasDestination;
  const Vec3 destination = s.destination;
  if (!Warp(s.position)) {
    // Nowhere on the mesh is near: it stays off it, and tries again each frame.
    s.onLink = s.approaching = false;
    s.hasDestination = hadDestination;
    s.destination = destination;
    return;
  }
  if (hadDestination) SetDestination(destination);
}

void NavMeshAgent::ActivateCurrentOffMeshLink(bool activated) {
  if (IsOnOffMeshLink()) state_->linkActivated = activated;
}

// Takes up a move of the agent's object by anything else: on a link as it stands, on the mesh at the mesh's
// nearest point, keeping its destination.
void NavigationWorld::Adopt(NavMeshAgent& agent) {
  Detail::AgentState& s = *agent.state_;
  const Vec3 now = agent.Owner().Position();
  // With `updatePosition` off, the object's place says nothing about the agent's, so moves of the
  // object are ignored.
  if (!agent.updatePosition || LengthSquared(now - s.written) <= kMoved * kMoved) return;
  s.written = now;
  if (s.onLink) {
    s.position = now;
    // The owner has begun to carry the agent, so `Step` must no longer pull it to the link's
    // start.
    s.approaching = false;
    return;
  }
  const bool hadDestination = s.hasDestination;
  const Vec3 destination = s.destination;
  const bool stopped = s.stopped;
  const Vec3 velocity = s.velocity;
  if (!agent.Warp(now)) return;
  // `Warp` zeroes the velocity; putting it back keeps a nudged agent from having to speed up again
  // from rest.
  s.velocity = velocity;
  s.stopped = stopped;
  if (hadDestination) agent.SetDestination(destination);
}

void NavigationWorld::SnapAgents() {
  // Goes over a copy, so the loop holds even if the list changes meanwhile. An agent that finds a
  // place loses its link and velocity but keeps its destination.
  for (NavMeshAgent* agent : std::vector(agents)) {
    if (!agent->IsRunning()) continue;
    Detail::AgentState& s = *agent->state_;
    const bool hadDestination = s.hasDestination;
    const Vec3 destination = s.destination;
    if (agent->Warp(agent->Owner().Position()) && hadDestination) agent->SetDestination(destination);
  }
}

// Runs in separate loops on purpose: steering reads the places and velocities of others, so none
// may move until each has its `newVelocity`. Separation then works on the places reached, and
// objects are written last.
void NavigationWorld::Step(float deltaTime) {
  if (!mesh_) return;
  std::vector<NavMeshAgent*> live;
  for (NavMeshAgent* agent : agents) {
    if (agent->IsRunning()) live.push_back(agent);
  }
  dtQueryFilter filter;
  for (NavMeshAgent* agent : live) {
    Detail::AgentState& s = *agent->state_;
    Adopt(*agent);
    if (!s.onMesh && !s.onLink) {
      const bool hadDestination = s.hasDestination;
      const Vec3 destination = s.destination;
      if (agent->Warp(agent->Owner().Position()) && hadDestination) agent->SetDestination(destination);
    }
    // One filter serves all agents, so it is filled again from the agent's own mask before its
    // corridor is used.
    MakeFilter(agent->areaMask, filter);
    // The corridor stops being valid when a polygon on it is gone or no longer passes the filter,
    // as after a change of `areaMask`; the path is then searched again.
    if (s.onMesh && !s.onLink && s.hasPath && !s.corridor->isValid(kMaxPathPolys, query_.get(), &filter)) {
      agent->SetDestination(s.destination);
    }
    // Cleared before the early exits below, so that an agent skipped this time carries nothing
    // over from the last step.
    s.desiredVelocity = {};
    s.push = {};
    if (!s.onMesh || s.onLink || !s.hasPath || s.stopped || deltaTime <= 0) continue;

    float points[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    const int count = s.corridor->findCorners(points, flags, refs, kMaxCorners, query_.get(), &filter);
    // Detour leaves out corners the agent already stands on, so there may be none left at the end
    // of a path.
    if (count == 0) continue;
    const Vec3 next = ToVec(points);
    const Vec3 last = ToVec(points + (count - 1) * 3);
    const bool reachesLink = (flags[count - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0;
    // A radius of 0.5 takes the link from 1 unit away; small agents get at least 0.5. Distance is
    // measured flat, so the height test keeps an agent from taking a link on another floor.
    const float linkReach = std::max(agent->radius * 2, 0.5f);
    if (reachesLink && Length(Flat(last - s.position)) < linkReach &&
        std::abs(last.y - s.position.y) < agent->height) {
      dtPolyRef ends[2];
      float start[3], end[3];
      // Another agent at the link's start, or on its way there, holds it.
      const bool held = std::any_of(live.begin(), live.end(), [&](NavMeshAgent* other) {
        const Detail::AgentState& o = *other->state_;
        return other != agent && o.onLink && Distance(o.link.startPosition, last) < 0.05f &&
               Length(Flat(o.position - last)) < agent->radius + other->radius;
      });
      if (held) {
        s.velocity = {};
        continue;
      }
      // Moves the corridor to the far side while the agent's own place stays here. The two
      // disagree until `Warp` resets the corridor, so it must not be used to move the agent while
      // on the link.
      if (s.corridor->moveOverOffmeshConnection(refs[count - 1], ends, start, end, query_.get())) {
        s.onLink = s.approaching = true;
        s.linkActivated = true;
        s.link = {ToVec(start), ToVec(end), AreaOf(refs[count - 1]), LinkOf(refs[count - 1])};
        s.velocity = {};
        continue;
      }
    }
    // Corners come only as far as the next link, and only so many of them, so the distance left is known
    // only when they reach the end of the path.
    float remaining = Distance(s.position, next);
    for (int i = 1; i < count; ++i) remaining += Distance(ToVec(points + (i - 1) * 3), ToVec(points + i * 3));
    const bool reachesEnd = (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
    const float stopAt = std::max(agent->stoppingDistance, kArrival * 0.5f);
    float wanted = agent->speed;
    if (!reachesLink && reachesEnd) {
      // Leaves the desired velocity at zero, and keeps the root below from being taken of a
      // negative number.
      if (remaining <= std::max(agent->stoppingDistance, kArrival * 0.5f)) continue;
      // The highest speed that can still be braked to nothing in the distance left. With
      // acceleration 8 and a stopping point of 0.05, 1.05 left allows 4, capped by a speed of 3.5,
      // while 0.55 left allows about 2.83.
      wanted = std::min(wanted, std::sqrt(2 * agent->acceleration * (remaining - stopAt)));
    }
    s.desiredVelocity = Normalized(Flat(next - s.position)) * wanted;
  }

  // Steering round others: each agent turns aside from those close ahead of it, by its share of the pair.
  for (size_t i = 0; i < live.size(); ++i) {
    Detail::AgentState& a = *live[i]->state_;
    // Set before the exits, so an agent that wants to stand still slows to zero instead of
    // following an old value. It does not step aside here; only the separation below moves it.
    a.newVelocity = a.desiredVelocity;
    const float wanted = Length(a.desiredVelocity);
    if (wanted <= 0 || a.onLink) continue;
    Vec3 aside{}, asideStill{};
    for (size_t j = 0; j < live.size(); ++j) {
      if (i == j) continue;
      const Detail::AgentState& b = *live[j]->state_;
      const Vec3 offset = Flat(a.position - b.position);
      const float reach = live[i]->radius + live[j]->radius + kAvoidMargin;
      const float distance = Length(offset);
      if (distance >= reach || distance <= 1e-5f || std::abs(a.position.y - b.position.y) > live[i]->height)
        continue;
      // Doubled so that equals push with weight 1, a clear winner feels 0 and a loser 2.
      const float share = b.onLink ? 1 : ShareOf(*live[i], *live[j]) * 2;
      // Grows from 0 at the edge of reach to 1 at touching. Two radii of 0.5 reach 1.6, so equals
      // 1.3 apart give 0.3 / 0.6 = 0.5.
      const Vec3 push = offset / distance * ((reach - distance) / kAvoidMargin) * share;
      (LengthSquared(b.velocity) < kStandingStill * kStandingStill ? asideStill : aside) += push;
    }
    // Those on the move make room in time, but a push straight back from one who stands still would stall
    // the walker in front of him for ever: that part turns it aside instead, to the side left open.
    const Vec3 ahead = a.desiredVelocity / wanted;
    // Heading along +x with a push of (-0.8, 0, 0.1), `back` is 0.8; taking it out leaves (0, 0,
    // 0.1), which is then stretched to length 0.8. With someone dead ahead nothing is left over,
    // so a fixed perpendicular is chosen.
    if (const float back = -glm::dot(asideStill, ahead); back > 0) {
      asideStill += ahead * back;
      const float sideways = Length(asideStill);
      const Vec3 side = sideways > 1e-3f ? asideStill / sideways : Vec3(-ahead.z, 0, ahead.x);
      asideStill = side * std::max(sideways, back);
    }
    aside += asideStill;
    Vec3 velocity = a.desiredVelocity + aside * wanted;
    // Avoidance may turn or slow an agent but not drive it faster than its path asks.
    if (Length(velocity) > wanted) velocity = Normalized(velocity) * wanted;
    a.newVelocity = velocity;
  }

  for (NavMeshAgent* agent : live) {
    Detail::AgentState& s = *agent->state_;
    if (s.onLink) {
      // Draws the agent onto the link's exact start at twice its speed, and at no less than 2
      // units a second, so that even an agent of speed 0 gets there. Within 0.01 it stops and
      // waits for its owner.
      if (s.approaching) {
        s.position =
            MoveTowards(s.position, s.link.startPosition, std::max(agent->speed, 1.f) * 2 * deltaTime);
        if (LengthSquared(s.position - s.link.startPosition) < 1e-4f) s.approaching = false;
      }
      continue;
    }
    if (!s.onMesh) continue;
    // Speeding up, braking and turning share one limit: acceleration 8 over 0.02 seconds changes
    // the velocity by at most 0.16. A wall shortens the move below but not the stored velocity.
    s.velocity = MoveTowards(s.velocity, s.newVelocity, agent->acceleration * deltaTime);
    if (LengthSquared(s.velocity) > 0) {
      MakeFilter(agent->areaMask, filter);
      s.corridor->movePosition(Floats(s.position + s.velocity * deltaTime), query_.get(), &filter);
      s.position = ToVec(s.corridor->getPos());
    }
  }

  // Agents that still overlap are pushed apart, the loser of each pair the further, also those standing
  // still.
  for (int pass = 0; pass < kSeparationPasses; ++pass) {
    bool any = false;
    for (size_t i = 0; i < live.size(); ++i) {
      Detail::AgentState& a = *live[i]->state_;
      for (size_t j = i + 1; j < live.size(); ++j) {
        Detail::AgentState& b = *live[j]->state_;
        const float reach = live[i]->radius + live[j]->radius;
        Vec3 offset = Flat(a.position - b.position);
        float distance = Length(offset);
        if (distance >= reach || std::abs(a.position.y - b.position.y) > live[i]->height) continue;
        if (distance <= 1e-5f) {
          // Two in one place part along a direction that depends only on their order.
          const float angle = static_cast<float>(i * 7 + j * 13);
          offset = Vec3(std::cos(angle), 0, std::sin(angle));
          distance = 0;
        } else {
          offset /= distance;
        }
        // An agent on a link or off the mesh is not moved, so its share is 0 and dividing by the
        // total hands the whole overlap to the other. If the other has share 0 as well, the pair
        // is left overlapping.
        float shareA = a.onLink || !a.onMesh ? 0 : ShareOf(*live[i], *live[j]);
        float shareB = b.onLink || !b.onMesh ? 0 : 1 - ShareOf(*live[i], *live[j]);
        if (shareA + shareB <= 0) continue;
        const float total = shareA + shareB;
        const float overlap = reach - distance;
        // Only gathered here and applied after the pair loop, so each pair in a pass is judged
        // from the same places. Equals overlapping by 0.2 move 0.1 each.
        a.push += offset * (overlap * shareA / total);
        b.push -= offset * (overlap * shareB / total);
        any = true;
      }
    }
    if (!any) break;
    for (NavMeshAgent* agent : live) {
      Detail::AgentState& s = *agent->state_;
      if (LengthSquared(s.push) <= 0) continue;
      MakeFilter(agent->areaMask, filter);
      s.corridor->movePosition(Floats(s.position + s.push), query_.get(), &filter);
      s.position = ToVec(s.corridor->getPos());
      // Emptied so that the next pass does not apply the same push twice.
      s.push = {};
    }
  }

  for (NavMeshAgent* agent : live) {
    Detail::AgentState& s = *agent->state_;
    Object& object = agent->Owner();
    if (agent->updatePosition) object.SetPosition(s.position);
    s.written = object.Position();
    const Vec3 heading = Flat(s.velocity);
    // Below 0.1 units a second the heading is too unsteady to face. At 120 degrees a second, a
    // step of 0.02 seconds turns the object by at most 2.4 degrees.
    if (agent->updateRotation && !s.onLink && LengthSquared(heading) > 0.01f) {
      object.SetRotation(
          RotateTowards(object.Rotation(), LookRotation(heading), agent->angularSpeed * deltaTime));
    }
  }
}

}  // namespace Engine
