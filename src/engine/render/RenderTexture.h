#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Texture;

// A picture that a camera draws into, and that a painter or a material can then show.
class RenderTexture {
 public:
  static std::shared_ptr<RenderTexture> Create(int width, int height);
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;
  ~RenderTexture();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // What was drawn, to hand to `Painter` or a material. It has no pixels of its own on the CPU side.
  const std::shared_ptr<Texture>& ColorTexture() const { return color_; }
  // How many times a camera has drawn into it since the drawing context it lives in was made; 0 when
  // nothing was, or the context is new and its pixels are gone.
  int DrawCount() const;
  // Reads back what was drawn, rows top first; empty before anything was. Slow: for tests and captures.
  std::vector<uint8_t> ReadPixels() const;

  // Drawing code only: binds it as the framebuffer, making it on the way.
  void BindTarget() const;

 private:
  RenderTexture(int width, int height);

  struct Gpu;
  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<Texture> color_;
  std::unique_ptr<Gpu> gpu_;
};

}  // namespace Engine
