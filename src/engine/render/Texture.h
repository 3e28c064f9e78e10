#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

// Pixels for drawing. Making, loading and changing one needs no display: the GPU copy is made when it is
// first drawn, and remade after a change.
//
// A picture read from content lets go of its pixels on this side once its GPU copy is made, as long as
// nothing has changed them: `Pixels`, `Update` and a new context read the file again.
class Texture {
 public:
  // Rows of RGBA bytes, the top row first. `smooth` filters when scaled.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const uint8_t> rgba,
                                             bool smooth = true);
  // A picture from content: "UI/Icons/Gold" reads Gold.svg or Gold.png. An SVG is rasterised at `scale` times
  // its own size, by default the interface's scale on the screen (`InterfaceScale`), the size it is drawn
  // at. A missing file is a `ValueError`, and so is a broken one, found here or, for an SVG whose root states
  // its size (which is rasterised only when first drawn or read), by `Pixels`; drawn, a broken one is clear
  // and logged. Through `LoadAsset<Texture>` each is read once.
  static std::shared_ptr<Texture> Load(std::string_view path, float scale = 0);

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The size to draw it at in interface units; an SVG's own size, whatever it was rasterised at.
  Vec2 NaturalSize() const { return naturalSize_; }
  void SetNaturalSize(Vec2 size) { naturalSize_ = size; }
  // Replaces a block of pixels, rows top first.
  void Update(int x, int y, int width, int height, std::span<const uint8_t> rgba);
  // Valid until the next call that changes or drops them. A dropped picture is read again here.
  std::span<const uint8_t> Pixels() const;
  // Whether its pixels are held on this side now.
  bool HoldsPixels() const;

  // The GPU name, made or refreshed on the way. Only drawing code calls this, with a context current.
  uint32_t Bind() const;

 private:
  friend class RenderTexture;
  Texture(int width, int height, bool smooth);
  // One that only the GPU draws into.
  static std::shared_ptr<Texture> ForTarget(int width, int height);

  struct Gpu;
  struct Source;
  // Puts the pixels back from the file after they were let go.
  void Reread() const;
  int width_ = 0;
  int height_ = 0;
  bool smooth_ = true;
  Vec2 naturalSize_;
  std::unique_ptr<Gpu> gpu_;
  // Set for a picture read from content and not changed since.
  std::unique_ptr<Source> source_;
};

}  // namespace Engine
