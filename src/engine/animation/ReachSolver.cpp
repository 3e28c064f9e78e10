#include "engine/animation/ReachSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Frame.h"
#include "engine/core/RunState.h"

namespace Engine {
namespace {

// Runs every solver that is running, in the order they were first switched on.
struct ReachSystem {
  void Start() {
    During(Phase::Reach).Subscribe(owner, [this] {
      std::erase_if(solvers, [](const Ref<ReachSolver>& solver) { return !solver; });
      for (const auto snapshot = solvers; const Ref<ReachSolver>& solver : snapshot) {
        if (solver && solver->IsRunning()) solver->Solve();
      }
    });
  }

  Referable owner;
  std::vector<Ref<ReachSolver>> solvers;
};

// Turns `bone` in the world so that the direction `from` becomes `to`.
void Turn(Object& bone, Vec3 from, Vec3 to) {
  if (LengthSquared(from) < 1e-12f || LengthSquared(to) < 1e-12f) return;
  bone.SetRotation(RotationBetween(Normalized(from), Normalized(to)) * bone.Rotation());
}

}  // namespace

REGISTER_COMPONENT(ReachSolver);

void ReachSolver::Reflect(Schema<ReachSolver>& schema) {
  schema.Field("upper", &ReachSolver::upper)
      .Field("lower", &ReachSolver::lower)
      .Field("end", &ReachSolver::end)
      .Field("target", &ReachSolver::target)
      .Field("bend", &ReachSolver::bend)
      .Field("turnEnd", &ReachSolver::turnEnd)
      .Field("weight", &ReachSolver::weight);
}

void ReachSolver::OnEnable() {
  auto& system = RunState<ReachSystem>();
  for (const Ref<ReachSolver>& known : system.solvers) {
    if (known.Get() == this) return;
  }
  system.solvers.emplace_back(this);
}

void ReachSolver::Solve() {
  const float amount = Clamp01(weight);
  if (!upper || !lower || !end || !target || amount <= 0) return;
  const Vec3 root = upper->Position();
  const Vec3 joint = lower->Position();
  const Vec3 tip = end->Position();
  const float first = Distance(root, joint);
  const float second = Distance(joint, tip);
  if (first < 1e-5f || second < 1e-5f) return;
  const Vec3 goal = Lerp(tip, target->Position(), amount);
  const Vec3 toGoal = goal - root;
  const float reach = std::clamp(Length(toGoal), std::abs(first - second) + 1e-4f, first + second - 1e-4f);
  if (LengthSquared(toGoal) < 1e-10f) return;
  const Vec3 along = Normalized(toGoal);
  // The side the joint goes to: the wanted bend, else the side it is on now, square to the line to the goal.
  const Object* frame = upper->Parent();
  Vec3 side = frame ? frame->TransformDirection(bend) : bend;
  side -= along * glm::dot(side, along);
  if (LengthSquared(side) < 1e-8f) {
    side = (joint - root) - along * glm::dot(joint - root, along);
    if (LengthSquared(side) < 1e-8f) return;
  }
  side = Normalized(side);
  // The law of cosines puts the joint where both bones keep their lengths.
  const float cosine =
      std::clamp((first * first + reach * reach - second * second) / (2 * first * reach), -1.f, 1.f);
  const Vec3 wantedJoint = root + along * (first * cosine) + side * (first * std::sqrt(1 - cosine * cosine));
  Turn(*upper, joint - root, wantedJoint - root);
  Turn(*lower, end->Position() - lower->Position(), root + along * reach - lower->Position());
  if (turnEnd) end->SetRotation(Slerp(end->Rotation(), target->Rotation(), amount));
}

}  // namespace Engine
