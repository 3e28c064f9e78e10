#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include "engine/content/Content.h"
#include "engine/content/Node.h"
#include "engine/render/GpuContext.h"

namespace Engine {

struct Texture::Gpu {
  GLuint name = 0;
  uint32_t context = 0;
  bool isStale = true;
  // Drawn into on the GPU, with no pixels on this side.
  bool isTarget = false;
  std::vector<uint8_t> pixels;
};

Texture::Texture(int width, int height, bool smooth)
    : width_(width),
      height_(height),
      smooth_(smooth),
      naturalSize_(width, height),
      gpu_(std::make_unique<Gpu>()) {}

Texture::~Texture() {
  if (gpu_->name && gpu_->context == GpuContext::Current()) glDeleteTextures(1, &gpu_->name);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const uint8_t> rgba,
                                             bool smooth) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    throw ValueError(fmt::format("{} bytes are no {}x{} RGBA picture", rgba.size(), width, height));
  }
  std::shared_ptr<Texture> texture(new Texture(width, height, smooth));
  texture->gpu_->pixels.assign(rgba.begin(), rgba.end());
  return texture;
}

std::shared_ptr<Texture> Texture::ForTarget(int width, int height) {
  std::shared_ptr<Texture> texture(new Texture(width, height, true));
  texture->gpu_->isTarget = true;
  return texture;
}

namespace {

std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, std::string_view file, bool smooth) {
  if (!loaded) throw ValueError(fmt::format("{} is no picture: {}", file, IMG_GetError()));
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!surface) throw ValueError(fmt::format("{} could not be converted: {}", file, SDL_GetError()));
  std::vector<uint8_t> rgba(static_cast<size_t>(surface->w) * surface->h * 4);
  SDL_LockSurface(surface);
  for (int row = 0; row < surface->h; ++row) {
    const auto* source =
        static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch;
    std::copy_n(source, surface->w * 4, rgba.data() + static_cast<size_t>(row) * surface->w * 4);
  }
  SDL_UnlockSurface(surface);
  auto texture = Texture::FromPixels(surface->w, surface->h, rgba, smooth);
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(std::string_view path, float scale) {
  const std::string svg = fmt::format("{}.svg", path);
  const std::string png = fmt::format("{}.png", path);
  if (Content::Exists(svg)) {
    const std::string data = Content::Read(svg);
    // These readers leave the stream open.
    const auto rasterise = [&](int width, int height) {
      SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
      SDL_Surface* surface = width ? IMG_LoadSizedSVG_RW(stream, width, height) : IMG_LoadSVG_RW(stream);
      SDL_RWclose(stream);
      return surface;
    };
    // Its own size first, then the size to rasterise it at.
    SDL_Surface* natural = rasterise(0, 0);
    if (!natural) throw ValueError(fmt::format("{} is no picture: {}", svg, IMG_GetError()));
    const Vec2 size(natural->w, natural->h);
    SDL_FreeSurface(natural);
    const int width = std::max(1, static_cast<int>(std::lround(size.x * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(size.y * scale)));
    auto texture = FromSurface(rasterise(width, height), svg, true);
    texture->SetNaturalSize(size);
    return texture;
  }
  if (Content::Exists(png)) {
    const std::string data = Content::Read(png);
    return FromSurface(
        IMG_LoadTyped_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, "PNG"), png,
        true);
  }
  throw ValueError(fmt::format("there is no picture {}.svg or {}.png", path, path));
}

void Texture::Update(int x, int y, int width, int height, std::span<const uint8_t> rgba) {
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > width_ || y + height > height_ ||
      rgba.size() != static_cast<size_t>(width) * height * 4 || gpu_->isTarget) {
    throw ValueError(fmt::format("a {}x{} block at {} {} does not fit a {}x{} picture", width, height, x, y,
                                 width_, height_));
  }
  for (int row = 0; row < height; ++row) {
    std::copy_n(rgba.data() + static_cast<size_t>(row) * width * 4, width * 4,
                gpu_->pixels.data() + (static_cast<size_t>(y + row) * width_ + x) * 4);
  }
  gpu_->isStale = true;
}

std::span<const uint8_t> Texture::Pixels() const { return gpu_->pixels; }

uint32_t Texture::Bind() const {
  Gpu& gpu = *gpu_;
  if (gpu.context != GpuContext::Current()) {
    gpu.name = 0;
    gpu.isStale = true;
    gpu.context = GpuContext::Current();
  }
  if (!gpu.name) {
    glGenTextures(1, &gpu.name);
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    const GLint filter = smooth_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, gpu.isTarget ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, gpu.isTarget ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  } else {
    glBindTexture(GL_TEXTURE_2D, gpu.name);
  }
  if (gpu.isStale) {
    gpu.isStale = false;
    // Rows go up top first, so that the picture's top lands at v = 1.
    std::vector<uint8_t> flipped;
    const uint8_t* data = nullptr;
    if (!gpu.isTarget) {
      const size_t rowBytes = static_cast<size_t>(width_) * 4;
      flipped.resize(gpu.pixels.size());
      for (int row = 0; row < height_; ++row) {
        std::copy_n(gpu.pixels.data() + row * rowBytes, rowBytes,
                    flipped.data() + (height_ - 1 - row) * rowBytes);
      }
      data = flipped.data();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
  }
  return gpu.name;
}

}  // namespace Engine
