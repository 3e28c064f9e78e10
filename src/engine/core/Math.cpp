#include "engine/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {
namespace {

// Below this length a vector has no direction.
constexpr float kShortest = 1e-5f;
// A spring asked to arrive sooner than this would divide by almost nothing.
constexpr float kShortestSmoothTime = 1e-4f;

float Radians(float degrees) { return glm::radians(degrees); }
float Degrees(float radians) { return glm::degrees(radians); }

float Along(float a, float b) { return a * b; }
float Along(Vec3 a, Vec3 b) { return glm::dot(a, b); }

// A critically damped spring. exp(-omega * dt) is replaced by a close polynomial that stays stable in long
// frames.
template <class T>
T Spring(T from, T to, T& velocity, float smoothTime, float deltaTime) {
  const float omega = 2 / std::max(kShortestSmoothTime, smoothTime);
  const float x = omega * deltaTime;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const T change = from - to;
  const T push = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * push) * decay;
  const T result = to + (change + push) * decay;
  // Never past the target: a spring that would overshoot stops on it.
  if (Along(to - from, result - to) > 0) {
    velocity = T{};
    return to;
  }
  return result;
}

}  // namespace

int Truncate(double value) {
  if (std::isnan(value)) return 0;
  if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

int SaturatingAdd(int a, int b) {
  const int64_t sum = int64_t{a} + b;
  return static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float InverseLerp(float from, float to, float value) {
  if (from == to) return 0;
  return Clamp01((value - from) / (to - from));
}

float MoveTowards(float from, float to, float maxStep) {
  if (std::abs(to - from) <= maxStep) return to;
  return from + std::copysign(maxStep, to - from);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  const Vec3 offset = to - from;
  const float distance = Length(offset);
  if (distance <= maxStep || distance == 0) return to;
  return from + offset / distance * maxStep;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
  return Spring(from, to, velocity, smoothTime, deltaTime);
}

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime) {
  return Spring(from, to, velocity, smoothTime, deltaTime);
}

float Wrap(float value, float length) {
  if (!(length > 0)) return 0;
  float wrapped = std::fmod(value, length);
  if (wrapped < 0) wrapped += length;
  // A tiny negative remainder plus `length` can round up to `length` itself.
  return wrapped >= length ? 0 : wrapped;
}

float DeltaAngle(float from, float to) {
  const float turn = Wrap(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

Vec2 Normalized(Vec2 v) {
  const float length = Length(v);
  return length > kShortest ? v / length : Vec2{};
}

Vec3 Normalized(Vec3 v) {
  const float length = Length(v);
  return length > kShortest ? v / length : Vec3{};
}

float Angle(Vec3 a, Vec3 b) {
  const Vec3 x = Normalized(a), y = Normalized(b);
  if (x == Vec3{} || y == Vec3{}) return 0;
  return Degrees(std::acos(std::clamp(Dot(x, y), -1.f, 1.f)));
}

float Angle(Quat a, Quat b) {
  // From the turn that leads from one to the other; an arccosine of their dot product loses small angles.
  const Quat turn = glm::conjugate(a) * b;
  return Degrees(2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 direction = Normalized(axis);
  if (direction == Vec3{}) return Quat{};
  return glm::angleAxis(Radians(degrees), direction);
}

Quat Euler(Vec3 degrees) {
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
  // With m = Ry * Rx * Rz, the third column is (sin yaw cos pitch, -sin pitch, cos yaw cos pitch) and the
  // second row is (cos pitch sin roll, cos pitch cos roll, -sin pitch). GLM indexes [column][row]. Worked in
  // double, so that a view close to straight up or down keeps its yaw and roll.
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  const double cosPitch = std::hypot(m[0][1], m[1][1]);
  const double pitch = std::atan2(-m[2][1], cosPitch);
  double yaw = 0, roll = 0;
  if (cosPitch > 1e-9) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Straight up or down, yaw and roll turn about the same axis: it is all put in yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  const auto degrees = [](double radians) { return Wrap(static_cast<float>(glm::degrees(radians)), 360); };
  return {degrees(pitch), degrees(yaw), degrees(roll)};
}

Quat RotationBetween(Vec3 from, Vec3 to) {
  const Vec3 a = Normalized(from), b = Normalized(to);
  if (a == Vec3{} || b == Vec3{}) return Quat{};
  const float cosine = Dot(a, b);
  if (cosine < -1 + 1e-6f) {
    // Opposite: half a turn about any axis square to both.
    Vec3 axis = Cross(kRight, a);
    if (LengthSquared(axis) < 1e-6f) axis = Cross(kUp, a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  const Vec3 axis = Cross(a, b);
  return glm::normalize(Quat(1 + cosine, axis.x, axis.y, axis.z));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == Vec3{}) return Quat{};
  Vec3 x = Normalized(Cross(up, z));
  if (x == Vec3{}) x = Normalized(Cross(kUp, z));
  // Straight up or down with no usable up: pitch there from the forward view.
  if (x == Vec3{}) return RotationBetween(kForward, z);
  const Vec3 y = Cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat Lerp(Quat from, Quat to, float t) {
  if (glm::dot(from, to) < 0) to = -to;
  const float k = Clamp01(t);
  return glm::normalize(from * (1 - k) + to * k);
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0) return to;
  return Slerp(from, to, maxDegrees / angle);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
  return glm::scale(glm::translate(Mat4{1}, position) * glm::mat4_cast(rotation), scale);
}

void Bounds::Add(Vec3 point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

void Bounds::Add(const Bounds& other) {
  if (other.IsEmpty()) return;
  Add(other.min);
  Add(other.max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
  if (IsEmpty()) return {};
  // Each axis of the moved box reaches as far as the absolute matrix carries the half extents.
  const Vec3 center = TransformPoint(matrix, Center());
  const Vec3 half = Size() / 2.f;
  Vec3 reach{};
  for (int column = 0; column < 3; ++column) reach += glm::abs(Vec3(matrix[column])) * half[column];
  return {center - reach, center + reach};
}

}  // namespace Engine
