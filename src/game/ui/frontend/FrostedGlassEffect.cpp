#include "game/ui/frontend/FrostedGlassEffect.h"

#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/Constants.h"

REGISTER_COMPONENT(FrostedGlassEffect);

void FrostedGlassEffect::Reflect(Schema<FrostedGlassEffect>& schema) {
  schema.Field("mScreenx", &FrostedGlassEffect::mScreenx).Field("mScreeny", &FrostedGlassEffect::mScreeny);
}

void FrostedGlassEffect::OnFirstFrame() {
  mScreenx = static_cast<int>(Device().screenSize.x);
  mScreeny = static_cast<int>(Device().screenSize.y);
  Refresh();
}

void FrostedGlassEffect::OnEnable() {
  // Until the first picture is taken the frost over it blurs the live world instead.
  if (!picture_) {
    if (Image* image = Owner().Get<Image>()) image->SetAlpha(0);
  }
  Refresh();
}

void FrostedGlassEffect::Refresh() {
  if (mScreenx <= 0 || mScreeny <= 0) return;
  Camera* main = Camera::Main();
  Image* image = Owner().Get<Image>();
  if (!main || !image) return;
  GiveCameraBack();
  if (!picture_ || picture_->Width() != mScreenx || picture_->Height() != mScreeny) {
    picture_ = RenderTexture::Create(mScreenx, mScreeny);
  }
  // The world's cameras draw this frame into the picture instead of the screen; the image shows the picture
  // in the same frame, so the screen never lacks the world. The interface's own camera sees no world layer
  // and stays on the screen.
  for (Camera* camera : Camera::All()) {
    const bool drawsWorld =
        camera->cullingMask.bits != 0 && !camera->cullingMask.Has(Kestrune::PhysicsLayer::UI);
    if (camera->targetTexture || !drawsWorld || camera->depth < main->depth) continue;
    camera->targetTexture = picture_;
    capturing_.emplace_back(camera);
  }
  captureFrame_ = Time::FrameCount();
  image->SetPicture(picture_->ColorTexture());
  image->SetAlpha(1);
}

void FrostedGlassEffect::OnFrame() {
  if (!capturing_.empty() && Time::FrameCount() > captureFrame_) GiveCameraBack();
}

void FrostedGlassEffect::OnDisable() { GiveCameraBack(); }

void FrostedGlassEffect::GiveCameraBack() {
  for (const Ref<Camera>& ref : capturing_) {
    if (Camera* camera = ref.Get(); camera && camera->targetTexture == picture_)
      camera->targetTexture = nullptr;
  }
  capturing_.clear();
}
