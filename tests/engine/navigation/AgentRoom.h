#pragma once

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/physics/Collider.h"

// A small room for crowds: a floor with two walls that make a zig-zag, a gap, and three jump links over it to
// a second floor where a target walks in a circle.
namespace Engine::Testing {

inline BoxCollider& AddBox(const char* name, Vec3 center, Vec3 size) {
  Object& object = Object::Create(name);
  object.SetPosition(center);
  auto& box = object.Add<BoxCollider>();
  box.SetSize(size);
  return box;
}

inline OffMeshLink& AddLink(const char* name, Vec3 start, Vec3 end, int area) {
  Object& object = Object::Create(name);
  Object& from = Object::Create("Start", &object);
  from.SetPosition(start);
  Object& to = Object::Create("End", &object);
  to.SetPosition(end);
  auto& link = object.Add<OffMeshLink>();
  link.startTransform = &from;
  link.endTransform = &to;
  link.area = area;
  return link;
}

// Follows a target, and crosses links itself by writing its position along an arc.
class Chaser : public Component {
 public:
  Ref<Object> target;
  float repath = 0.25f;
  float crossSeconds = 0.4f;

 private:
  void OnFrame() override {
    auto* agent = Owner().Get<NavMeshAgent>();
    const float dt = Time::Delta();
    if (const OffMeshLinkData* link = agent->CurrentOffMeshLink()) {
      if (crossing_ < 0 && Distance(agent->NextPosition(), link->startPosition) < 0.05f) crossing_ = 0;
      if (crossing_ >= 0) {
        crossing_ = std::min(1.f, crossing_ + dt / crossSeconds);
        const Vec3 along = Lerp(link->startPosition, link->endPosition, crossing_);
        Owner().SetPosition(along + Vec3(0, std::sin(crossing_ * kPi), 0));
        if (crossing_ >= 1) {
          agent->CompleteOffMeshLink();
          crossing_ = -1;
        }
      }
      return;
    }
    wait_ -= dt;
    if (wait_ <= 0 && target) {
      agent->SetDestination(target->Position());
      wait_ = repath;
    }
  }

  float crossing_ = -1;
  float wait_ = 0;
};

// Walks round a circle.
class Circler : public Component {
 public:
  Vec3 center;
  float radius = 2;
  float turnsPerSecond = 0.05f;

 private:
  void OnFrame() override {
    angle_ += 2 * kPi * turnsPerSecond * Time::Delta();
    Owner().SetPosition(center + Vec3(std::cos(angle_), 0, std::sin(angle_)) * radius);
  }
  float angle_ = 0;
};

inline constexpr int kJumpArea = 2;
inline constexpr float kCrowdRadius = 0.3f;

struct AgentRoom {
  std::vector<NavMeshAgent*> agents;
  Object* target = nullptr;
};

inline NavMeshSettings CrowdSettings() {
  NavMeshSettings settings;
  settings.agentRadius = kCrowdRadius;
  settings.tileSize = 6;
  return settings;
}

// The level is built; the caller builds its mesh.
inline AgentRoom MakeAgentRoom(int count = 30) {
  AddBox("FloorA", {-6, -0.5f, 0}, {12, 1, 12});
  AddBox("FloorB", {7, -0.5f, 0}, {10, 1, 12});
  AddBox("WallA", {-8, 1, -2}, {0.4f, 2, 8});
  AddBox("WallB", {-4, 1, 2}, {0.4f, 2, 8});
  for (float z : {-3.f, 0.f, 3.f}) AddLink("Jump", {-0.5f, 0, z}, {2.5f, 0, z}, kJumpArea);

  AgentRoom room;
  room.target = &Object::Create("Target");
  auto& circler = room.target->Add<Circler>();
  circler.center = {7, 0, 0};
  room.target->SetPosition(circler.center + Vec3(circler.radius, 0, 0));
  for (int i = 0; i < count; ++i) {
    Object& body = Object::Create("Agent");
    body.SetPosition({-11.5f + static_cast<float>(i % 4) * 0.8f, 0, -5 + static_cast<float>(i / 4) * 1.3f});
    auto& agent = body.Add<NavMeshAgent>();
    agent.radius = kCrowdRadius;
    agent.speed = 3.5f;
    agent.stoppingDistance = 0.5f;
    agent.updateRotation = true;
    body.Add<Chaser>().target = room.target;
    room.agents.push_back(&agent);
  }
  return room;
}

// The closest any two agents come, as a share of what keeps them from touching.
inline float ClosestShare(const std::vector<NavMeshAgent*>& agents) {
  float closest = kInfinity;
  for (size_t i = 0; i < agents.size(); ++i) {
    for (size_t j = i + 1; j < agents.size(); ++j) {
      const float d = Length(Flat(agents[i]->Position() - agents[j]->Position()));
      closest = std::min(closest, d / (agents[i]->radius + agents[j]->radius));
    }
  }
  return closest;
}

}  // namespace Engine::Testing
