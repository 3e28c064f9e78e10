#pragma once

#include <memory>
#include <vector>

#include "game/Prelude.h"

namespace Engine {
class Camera;
class Image;
class RenderTexture;
}  // namespace Engine

// Holds the world still behind a popup: each time it is shown, the cameras that draw the world to the screen
// (the main one and any drawn over it, such as the lobby's camera for the survivors in focus) draw one frame
// into a picture that its image then keeps showing. The blur and the dimming come from the template. The
// picture is kept and drawn into again on the next showing, as long as the screen keeps its size.
class FrostedGlassEffect : public Component {
 public:
  static void Reflect(Schema<FrostedGlassEffect>& schema);

  // The screen in pixels; 0 until the first frame.
  int mScreenx = 0, mScreeny = 0;

  void Refresh();
  // The picture drawn into; none before the first refresh.
  const std::shared_ptr<RenderTexture>& Picture() const { return picture_; }

 private:
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;
  void GiveCameraBack();

  std::shared_ptr<RenderTexture> picture_;
  std::vector<Ref<Camera>> capturing_;
  int captureFrame_ = 0;
};
