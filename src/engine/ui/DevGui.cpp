/*
 * Tool calls queue boxes, labels and pictures as commands, which an overlay paints later in the
 * order they were queued. Every call reaches the shared layer through Layer(), which first brings
 * it up to the current frame: painted commands are dropped and the frame's touches become the down
 * and lift points that Button tests. A button can therefore answer at once, while its look waits
 * for the next paint.
 */
#include "engine/ui/DevGui.h"

#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLayout.h"

namespace Engine {
namespace {

// Above every page.
constexpr int kDevGuiOrder = 1000;

struct Command {
  Rect area;
  Color color;
  const Texture* texture = nullptr;
  std::string text;
  float size = 0;
};

class DevGuiLayer final : public Referable, public Overlay {
 public:
  void Start() { AddOverlay(*this); }

  ~DevGuiLayer() override { RemoveOverlay(*this); }

  int OverlayOrder() const override { return kDevGuiOrder; }

  static float Scale() { return InterfaceScale(); }

  void Paint(Painter& painter, Vec2) override {
    const float scale = Scale();
    for (const Command& command : commands_) {
      const Rect pixels{command.area.x * scale, command.area.y * scale, command.area.width * scale,
                        command.area.height * scale};
      if (command.text.empty()) {
        painter.Quad(command.texture, pixels, {0, 0, 1, 1}, command.color);
        continue;
      }
      TextStyle style;
      style.size = command.size;
      style.alignment = TextAnchor::MiddleCenter;
      style.rich = false;
      // Layout happens in reference units and only the glyphs are scaled. Laid-out y runs down
      // from the top of the area, so it is subtracted: with y 10, height 20 and scale 2, a glyph
      // at y 5 lands on pixel 20 + 40 - 10 = 50.
      const LaidOutText text = LayOutText(command.text, style, command.area.Size());
      PaintGlyphs(
          painter, text,
          [&](Vec2 at) { return Vec2(pixels.x + at.x * scale, pixels.y + pixels.height - at.y * scale); },
          scale, command.color);
    }
    drawn_ = true;
  }

  // Catches up with the frame at the first call in it, so that a tool drawn for the first time still sees
  // the finger that went down in that frame.
  void NewFrame() {
    // Later calls in a frame must stop here, or they would throw away commands and lifts that the
    // first call gathered.
    if (frame_ == Time::FrameCount()) return;
    frame_ = Time::FrameCount();
    // What was asked for before a frame was drawn is kept until one is, so nothing flickers out.
    if (drawn_) commands_.clear();
    drawn_ = false;
    released_.clear();
    // A finger lifted in a frame that drew no tools is gone.
    std::erase_if(downAt_, [](const auto& entry) { return !Input::FindTouch(entry.first); });
    for (const Touch& touch : Input::Touches()) {
      if (touch.phase == TouchPhase::Began) downAt_[touch.fingerId] = touch.position / Scale();
      if (touch.phase == TouchPhase::Ended) {
        // A finger with no recorded down point presses nothing when lifted.
        if (const auto found = downAt_.find(touch.fingerId); found != downAt_.end()) {
          released_.emplace_back(found->second, touch.position / Scale());
          downAt_.erase(found);
        }
      }
      if (touch.phase == TouchPhase::Canceled) downAt_.erase(touch.fingerId);
    }
  }

  std::vector<Command> commands_;
  std::map<int, Vec2> downAt_;
  // Where each finger lifted this frame went down, then where it was lifted, in reference units.
  std::vector<std::pair<Vec2, Vec2>> released_;
  bool drawn_ = false;
  // Starts at -1 so that a frame count of 0 still counts as new.
  int frame_ = -1;
};

DevGuiLayer& Layer() {
  DevGuiLayer& layer = RunState<DevGuiLayer>();
  layer.NewFrame();
  return layer;
}

}  // namespace

namespace DevGui {

void Box(const Rect& area, Color color) { Layer().commands_.push_back({area, color}); }

void Label(const Rect& area, std::string_view text, float size, Color color) {
  Layer().commands_.push_back({area, color, nullptr, std::string(text), size});
}

bool Button(const Rect& area, std::string_view text, float size) {
  DevGuiLayer& layer = Layer();
  bool held = false;
  // Tests where the finger went down, not where it is now, so the button stays lit when the finger
  // slides off, though lifting it there returns false.
  for (const auto& [finger, at] : layer.downAt_) held = held || area.Contains(at);
  Box(area, held ? Color::Bytes(245, 166, 35) : Color::Bytes(51, 64, 75, 230));
  Label(area, text, size, held ? Color::Bytes(14, 18, 22) : Color::Bytes(233, 238, 242));
  for (const auto& [down, up] : layer.released_) {
    if (area.Contains(down) && area.Contains(up)) return true;
  }
  return false;
}

void Picture(const Rect& area, const Texture* texture, Color tint) {
  Layer().commands_.push_back({area, tint, texture});
}

}  // namespace DevGui
}  // namespace Engine
