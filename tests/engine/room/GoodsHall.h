#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ragdoll.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"

// The goods hall (tests/content/Scenes/GoodsHall.xml): thirty zombies chase a walking target round two
// partitions and up onto a loading dock, which only jump links reach. The engine's pieces all meet in it, so
// its tests and its benchmark share these parts.
namespace Engine::Testing {

// Follows its target and crosses links as an enemy does: it walks to the link's start, then writes its own
// position along an arc to the far end and completes the link there. Feeds its speed to the animator.
class RoomChaser : public Component {
 public:
  static void Reflect(Schema<RoomChaser>& schema) {
    schema.Field("target", &RoomChaser::target)
        .Field("repathSeconds", &RoomChaser::repathSeconds)
        .Field("jumpSeconds", &RoomChaser::jumpSeconds)
        .Field("jumpHeight", &RoomChaser::jumpHeight);
  }

  Ref<Object> target;
  float repathSeconds = 0.3f;
  float jumpSeconds = 0.55f;
  float jumpHeight = 0.6f;

  bool IsJumping() const { return jump_ >= 0; }

 private:
  // The agent has to be this close to a link's start before it jumps.
  static constexpr float kJumpReach = 0.1f;

  void OnCreate() override {
    // Spread the path searches over the frames, rather than all thirty at once.
    wait_ = repathSeconds * static_cast<float>(Owner().SiblingIndex() % 8) / 8;
  }

  void OnFrame() override {
    auto* agent = Owner().Get<NavMeshAgent>();
    if (!agent || !agent->IsRunning()) return;
    const float dt = Time::Delta();
    float speed = Length(Flat(agent->Velocity()));
    if (const OffMeshLinkData* link = agent->CurrentOffMeshLink()) {
      if (jump_ < 0) {
        // The agent waits at the start; bring it the last bit of the way.
        const Vec3 toStart = Flat(link->startPosition - Owner().Position());
        if (Length(toStart) > kJumpReach) {
          agent->Move(Normalized(toStart) * std::min(Length(toStart), agent->speed * dt));
          speed = agent->speed;
        } else {
          jump_ = 0;
        }
      }
      if (jump_ >= 0) {
        jump_ = std::min(1.f, jump_ + dt / jumpSeconds);
        const Vec3 along = Lerp(link->startPosition, link->endPosition, jump_);
        Owner().SetPosition(along + Vec3(0, jumpHeight * std::sin(jump_ * kPi), 0));
        const Vec3 ahead = Flat(link->endPosition - link->startPosition);
        if (Length(ahead) > 0) Owner().SetRotation(LookRotation(ahead));
        speed = Length(ahead) / jumpSeconds;
        if (jump_ >= 1) {
          agent->CompleteOffMeshLink();
          jump_ = -1;
        }
      }
    } else {
      wait_ -= dt;
      if (wait_ <= 0 && target) {
        agent->SetDestination(target->Position());
        wait_ = repathSeconds;
      }
    }
    if (auto* animator = Owner().Get<Animator>()) animator->SetFloat("MoveSpeed", speed);
  }

  float jump_ = -1;
  float wait_ = 0;
};

// Walks from one place to the next inside a box, each chosen by the game's random numbers.
class RoomWanderer : public Component {
 public:
  static void Reflect(Schema<RoomWanderer>& schema) {
    schema.Field("center", &RoomWanderer::center)
        .Field("extent", &RoomWanderer::extent)
        .Field("speed", &RoomWanderer::speed);
  }

  Vec3 center;
  // Half the box's size along x and z.
  Vec2 extent{2};
  float speed = 1;

 private:
  void OnFrame() override {
    const Vec3 here = Owner().Position();
    if (Distance(here, next_) < 0.05f || !chosen_) {
      next_ = center + Vec3(Random().Range(-extent.x, extent.x), 0, Random().Range(-extent.y, extent.y));
      chosen_ = true;
    }
    Owner().SetPosition(MoveTowards(here, next_, speed * Time::Delta()));
  }

  Vec3 next_;
  bool chosen_ = false;
};

// Names each hit collider's object "<figure>|<bone>", as the game names an enemy's, so that whatever a cast
// hits says whose bone it is.
class HitZones : public Component {
 public:
  static void Reflect(Schema<HitZones>& /*schema*/) {}

  static std::string FigureOf(const Collider& hit) {
    const std::string& name = hit.Owner().Name();
    return name.substr(0, name.find('|'));
  }
  static std::string BoneOf(const Collider& hit) {
    const std::string& name = hit.Owner().Name();
    const size_t bar = name.find('|');
    return bar == std::string::npos ? std::string() : name.substr(bar + 1);
  }

 private:
  void OnCreate() override {
    for (Collider* collider : Owner().GetAllInChildren<Collider>(Search::IncludeInactive)) {
      if (!collider->IsTrigger()) continue;
      Object& zone = collider->Owner();
      if (Object* bone = zone.Parent()) zone.SetName(Owner().Name() + "|" + bone->Name());
    }
  }
};

// Keeps one layer apart from others, for as long as its scene runs: hit bones have no business with each
// other or with the floor, and every pair that overlaps costs a contact test per step.
class LayersApart : public Component {
 public:
  static void Reflect(Schema<LayersApart>& schema) {
    schema.Field("layer", &LayersApart::layer).Field("apart", &LayersApart::apart);
  }

  int layer = 0;
  LayerMask apart{0};

 private:
  void OnCreate() override {
    for (int other = 0; other < 32; ++other) {
      if (apart.Has(other)) Physics::SetLayersMeet(layer, other, false);
    }
  }
};

inline const bool kIsLayersApartRegistered = RegisterComponent(
    "LayersApart",
    {TypeOf<LayersApart>, []() -> std::unique_ptr<Component> { return std::make_unique<LayersApart>(); }});
inline const bool kIsRoomChaserRegistered = RegisterComponent(
    "RoomChaser",
    {TypeOf<RoomChaser>, []() -> std::unique_ptr<Component> { return std::make_unique<RoomChaser>(); }});
inline const bool kIsRoomWandererRegistered = RegisterComponent(
    "RoomWanderer",
    {TypeOf<RoomWanderer>, []() -> std::unique_ptr<Component> { return std::make_unique<RoomWanderer>(); }});
inline const bool kIsHitZonesRegistered = RegisterComponent(
    "HitZones",
    {TypeOf<HitZones>, []() -> std::unique_ptr<Component> { return std::make_unique<HitZones>(); }});

inline constexpr int kFigureCount = 30;
inline constexpr int kHitLayer = 9;
inline constexpr float kDockHeight = 1;
inline constexpr float kDockEdge = 4;

inline std::vector<Object*> HallFigures() {
  std::vector<Object*> figures;
  for (int i = 0; i < kFigureCount; ++i) {
    if (Object* figure = FindObject("Zombie" + std::to_string(i))) figures.push_back(figure);
  }
  return figures;
}

// Puts a fallen body where `figure` stands, in its pose, and takes the figure out of the world. The body is
// built in the skeleton's rest pose, so that its joints' angles count from there, and posed afterwards.
inline Ragdoll& BecomeRagdoll(Object& figure) {
  Object& body = Instantiate("Room/Ragdoll", figure.Position(), figure.Rotation());
  auto& ragdoll = body.Require<Ragdoll>();
  Object* livePelvis = figure.Find("Pelvis");
  Object* bodyPelvis = body.Find("Pelvis");
  std::vector<std::pair<Object*, Object*>> pairs{{livePelvis, bodyPelvis}};
  for (size_t i = 0; i < pairs.size(); ++i) {
    auto [live, posed] = pairs[i];
    posed->SetLocalPosition(live->LocalPosition());
    posed->SetLocalRotation(live->LocalRotation());
    for (Object* child : live->Children()) {
      if (Object* match = posed->Find(child->Name())) pairs.emplace_back(child, match);
    }
  }
  figure.SetActive(false);
  return ragdoll;
}

}  // namespace Engine::Testing
