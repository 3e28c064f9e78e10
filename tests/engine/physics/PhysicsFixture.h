/*
 * Builds the scenes of the physics tests in a line or two each and records the contacts that come
 * of them. The shape helpers create an object, put it in place and add one collider; Body then
 * makes that collider's object a moving one. They return references to components held by their
 * objects, which are good only until the object is destroyed.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/RunTest.h"

namespace Engine {

// Writes every contact it is told of as "name call other".
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;
  std::function<void(Collider&)> onEnter;
  // Steps told of a pair that still touches, kept apart from `lines`.
  int stays = 0;

 private:
  // The first name is that of the object holding the log, which for a body's child collider is the
  // body and not the child.
  void Note(std::string_view call, Collider& other) {
    lines.push_back(fmt::format("{} {} {}", Owner().Name(), call, other.Owner().Name()));
  }
  void OnTriggerEnter(Collider& other) override {
    Note("enter", other);
    // Called after the line is written, so a handler may switch objects off without losing the
    // record of its own call.
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void OnTriggerStay(Collider& /*other*/) override { ++stays; }
  void OnCollisionEnter(Collider& other) override { Note("hit", other); }
};

class PhysicsTest : public Testing::RunTest {
 protected:
  // The position is in world space even when a parent is given. Use SetLocalPosition afterwards
  // for an offset from the parent.
  static Object& Thing(std::string name, Vec3 position, Object* parent = nullptr) {
    Object& object = Object::Create(std::move(name), parent);
    object.SetPosition(position);
    return object;
  }

  static BoxCollider& Box(std::string name, Vec3 position, Vec3 size = Vec3(1), bool isTrigger = false) {
    auto& box = Thing(std::move(name), position).Add<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(isTrigger);
    return box;
  }

  static SphereCollider& Ball(std::string name, Vec3 position, float radius = 0.5f) {
    auto& ball = Thing(std::move(name), position).Add<SphereCollider>();
    ball.SetRadius(radius);
    return ball;
  }

  static Rigidbody& Body(Collider& collider, float mass = 1) {
    auto& body = collider.Owner().Add<Rigidbody>();
    body.SetMass(mass);
    return body;
  }

  // The top face lies at y = 0, so a thing at rest has its centre at its own half height.
  static BoxCollider& Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
};

}  // namespace Engine
