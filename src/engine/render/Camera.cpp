/*
 * Keeps enabled cameras in the run's shared render world and converts points between world space
 * and target pixels. Enabling a camera joins it to that list and disabling takes it out; the
 * lookups filter and sort a copy. The conversions all rest on the pixel rectangle and the view and
 * projection matrices, so a change to one of these moves drawing positions and picking rays
 * together.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/RunState.h"
#include "engine/platform/Device.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

REGISTER_COMPONENT(Camera);

// `targetTexture` and `layerCullDistances` have no entry here, so the schema does not know them
// and code has to set them.
void Camera::Reflect(Schema<Camera>& schema) {
  schema.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("clear", &Camera::clear)
      .Field("background", &Camera::background)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("viewport", &Camera::viewport)
      .Field("replacementMaterial", &Camera::replacementMaterial)
      .Field("fog", &Camera::fog);
}

void Camera::OnEnable() { RenderWorld::Join(RunState<RenderWorld>().cameras, this); }

void Camera::OnDisable() {
  if (auto* world = FindRunState<RenderWorld>()) RenderWorld::Leave(world->cameras, this);
}

Camera* Camera::Main() {
  // The list is sorted by depth, so of several tagged cameras the one with the lowest depth is
  // returned.
  for (Camera* camera : All()) {
    if (camera->HasTag("MainCamera")) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::All() {
  auto* world = FindRunState<RenderWorld>();
  if (!world) return {};
  std::vector<Camera*> cameras;
  for (Camera* camera : world->cameras) {
    if (camera->IsRunning()) cameras.push_back(camera);
  }
  // `std::sort` would leave the order of cameras with equal depth unspecified, and with it which
  // one draws on top.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Vec2 Camera::TargetSize() const {
  if (targetTexture) return {targetTexture->Width(), targetTexture->Height()};
  return Device().screenSize;
}

Rect Camera::PixelRect() const {
  const Vec2 size = TargetSize();
  // On a 1280 x 720 target, a viewport of {0.5, 0, 0.5, 1} gives {640, 0, 640, 720}, the right
  // half.
  return {viewport.x * size.x, viewport.y * size.y, viewport.width * size.x, viewport.height * size.y};
}

float Camera::Aspect() const {
  const Rect pixels = PixelRect();
  return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Mat4 Camera::ViewMatrix() const {
  // Without scale: a camera's object may be scaled without changing what it sees.
  const Mat4 pose = Compose(Owner().Position(), Owner().Rotation(), Vec3(1));
  // The pose takes camera space to world space, so its inverse does the reverse: from an unturned
  // camera at (0, 0, -10), the world's origin is seen at (0, 0, 10).
  return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // A perspective matrix breaks down with a near plane at zero or with both planes at one depth.
  // With `nearClip` 0.3 and `farClip` 0.1, the far plane becomes 0.3003.
  const float nearPlane = std::max(nearClip, 1e-4f);
  const float farPlane = std::max(farClip, nearPlane * 1.001f);
  if (orthographic) {
    const float halfHeight = orthographicSize;
    const float halfWidth = halfHeight * aspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
  }
  // The matrix divides by the tangent of half this angle, which is zero at 0 degrees and unbounded
  // at 180.
  const float fov = std::clamp(fieldOfView, 0.01f, 179.f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect, nearPlane, farPlane);
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1);
  const Vec4 clip = ProjectionMatrix() * view;
  const Rect pixels = PixelRect();
  // A point on the camera's own plane has no direction on the screen; it lands at the centre.
  const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
  const Vec2 ndc = Vec2(clip) / w;
  // Maps -1..1 onto the pixel rectangle: 0.5 across a 1280 pixel view starting at 0 becomes 960.
  return {pixels.x + (ndc.x * 0.5f + 0.5f) * pixels.width, pixels.y + (ndc.y * 0.5f + 0.5f) * pixels.height,
          view.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
  const Ray ray = ScreenToRay(screen);
  const Vec3 forward = Owner().Forward();
  const float along = Dot(ray.direction, forward);
  const Vec3 origin = Owner().Position();
  // `screen.z` is measured along the camera's axis, not along the ray.
  const float startDepth = Dot(ray.origin - origin, forward);
  // The ray starts on the near plane, so that depth is taken off first. For depth 10, a start at
  // 0.3 and a ray with `along` 0.5, it travels 9.7 / 0.5 = 19.4 units.
  return ray.At(along > 1e-6f ? (screen.z - startDepth) / along : 0);
}

Ray Camera::ScreenToRay(Vec2 screen) const {
  const Rect pixels = PixelRect();
  // Undoes the mapping in `WorldToScreen`; an empty rectangle yields the centre instead of a
  // division by zero.
  const Vec2 ndc{pixels.width > 0 ? (screen.x - pixels.x) / pixels.width * 2 - 1 : 0,
                 pixels.height > 0 ? (screen.y - pixels.y) / pixels.height * 2 - 1 : 0};
  const Mat4 toWorld = glm::inverse(ProjectionMatrix() * ViewMatrix());
  // Clip depth runs from -1 at the near plane to 1 at the far one, matching the `_NO` projections
  // above.
  const Vec4 nearPoint = toWorld * Vec4(ndc, -1, 1);
  const Vec4 farPoint = toWorld * Vec4(ndc, 1, 1);
  const Vec3 start = Vec3(nearPoint) / nearPoint.w;
  const Vec3 end = Vec3(farPoint) / farPoint.w;
  return {start, Normalized(end - start)};
}

}  // namespace Engine
