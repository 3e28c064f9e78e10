#include "engine/render/Texture.h"

#include <charconv>
#include <optional>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include "engine/content/Content.h"
#include "engine/content/Node.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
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

// The file a picture was read from, with its extension, to read it again after its pixels were let go.
struct Texture::Source {
  std::string file;
  float scale = 1;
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

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  Vec2 natural;
};

// Takes the surface, which may be null when reading failed.
Decoded FromSurface(SDL_Surface* loaded, std::string_view file) {
  if (!loaded) throw ValueError(fmt::format("{} is no picture: {}", file, IMG_GetError()));
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!surface) throw ValueError(fmt::format("{} could not be converted: {}", file, SDL_GetError()));
  Decoded decoded{surface->w, surface->h, {}, Vec2(surface->w, surface->h)};
  decoded.rgba.resize(static_cast<size_t>(surface->w) * surface->h * 4);
  SDL_LockSurface(surface);
  for (int row = 0; row < surface->h; ++row) {
    const auto* from =
        static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch;
    std::copy_n(from, surface->w * 4, decoded.rgba.data() + static_cast<size_t>(row) * surface->w * 4);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return decoded;
}

// An SVG's own size as its root states it in whole pixels, or nothing when it says it some other way (only
// the rasteriser can tell then).
std::optional<Vec2> StatedSize(std::string_view svg, std::string_view file) {
  const size_t start = svg.find("<svg");
  const size_t end = svg.find('>', start);
  if (start == std::string_view::npos || end == std::string_view::npos) return std::nullopt;
  std::string tag(svg.substr(start, end - start));
  if (tag.back() != '/') tag += '/';
  tag += '>';
  Node root;
  try {
    root = ParseXml(tag, file);
  } catch (const ContentError&) {
    return std::nullopt;
  }
  const auto whole = [&](std::string_view name) -> std::optional<int> {
    std::string_view text = root.Text(name);
    if (text.ends_with("px")) text.remove_suffix(2);
    int value = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || rest != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
  };
  const std::optional<int> width = whole("width"), height = whole("height");
  if (!width || !height) return std::nullopt;
  return Vec2(*width, *height);
}

Decoded Decode(const std::string& file, float scale) {
  const std::string data = Content::Read(file);
  // These readers leave the stream open.
  const auto read = [&](int width, int height) {
    SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* surface = !file.ends_with(".svg") ? IMG_LoadTyped_RW(stream, 0, "PNG")
                           : width                 ? IMG_LoadSizedSVG_RW(stream, width, height)
                                                   : IMG_LoadSVG_RW(stream);
    SDL_RWclose(stream);
    return surface;
  };
  if (!file.ends_with(".svg")) return FromSurface(read(0, 0), file);
  // Its own size, from its root or else by rasterising it once at that size, then the size to rasterise it
  // at, unless that is the same.
  std::optional<Vec2> size = StatedSize(data, file);
  SDL_Surface* natural = nullptr;
  if (!size) {
    natural = read(0, 0);
    if (!natural) throw ValueError(fmt::format("{} is no picture: {}", file, IMG_GetError()));
    size = Vec2(natural->w, natural->h);
  }
  const int width = std::max(1, static_cast<int>(std::lround(size->x * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(size->y * scale)));
  if (natural && width == natural->w && height == natural->h) return FromSurface(natural, file);
  SDL_FreeSurface(natural);
  Decoded decoded =
      FromSurface(width == size->x && height == size->y ? read(0, 0) : read(width, height), file);
  decoded.natural = *size;
  return decoded;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(std::string_view path, float scale) {
  std::string file = fmt::format("{}.svg", path);
  if (!Content::Exists(file)) file = fmt::format("{}.png", path);
  if (!Content::Exists(file)) {
    throw ValueError(fmt::format("there is no picture {}.svg or {}.png", path, path));
  }
  if (scale <= 0) scale = InterfaceScale();
  // An SVG that states its size is rasterised when it is first drawn or read: many pictures a page holds
  // (a map of every chapter, the pages of dying and of the scope) are never shown in a level.
  if (file.ends_with(".svg")) {
    const std::optional<Vec2> size = StatedSize(Content::Read(file), file);
    // Where the scaled size falls between whole pixels, the rasteriser rounds it its own way.
    if (size && size->x * scale == std::round(size->x * scale) &&
        size->y * scale == std::round(size->y * scale)) {
      const int width = std::max(1, static_cast<int>(size->x * scale));
      const int height = std::max(1, static_cast<int>(size->y * scale));
      std::shared_ptr<Texture> texture(new Texture(width, height, true));
      texture->naturalSize_ = *size;
      texture->source_ = std::make_unique<Source>(Source{std::move(file), scale});
      return texture;
    }
  }
  Decoded decoded = Decode(file, scale);
  std::shared_ptr<Texture> texture(new Texture(decoded.width, decoded.height, true));
  texture->gpu_->pixels = std::move(decoded.rgba);
  texture->naturalSize_ = decoded.natural;
  texture->source_ = std::make_unique<Source>(Source{std::move(file), scale});
  return texture;
}

void Texture::Reread() const {
  if (!gpu_->pixels.empty() || gpu_->isTarget || !source_) return;
  Decoded decoded = Decode(source_->file, source_->scale);
  // The file was read once at this size; one changed since cannot be put in its place.
  if (decoded.width != width_ || decoded.height != height_) {
    throw ValueError(fmt::format("{} changed size since it was read", source_->file));
  }
  gpu_->pixels = std::move(decoded.rgba);
}

bool Texture::HoldsPixels() const { return !gpu_->pixels.empty(); }

void Texture::Update(int x, int y, int width, int height, std::span<const uint8_t> rgba) {
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > width_ || y + height > height_ ||
      rgba.size() != static_cast<size_t>(width) * height * 4 || gpu_->isTarget) {
    throw ValueError(fmt::format("a {}x{} block at {} {} does not fit a {}x{} picture", width, height, x, y,
                                 width_, height_));
  }
  Reread();
  // Changed here, it can no longer be read again from its file.
  source_.reset();
  for (int row = 0; row < height; ++row) {
    std::copy_n(rgba.data() + static_cast<size_t>(row) * width * 4, width * 4,
                gpu_->pixels.data() + (static_cast<size_t>(y + row) * width_ + x) * 4);
  }
  gpu_->isStale = true;
}

std::span<const uint8_t> Texture::Pixels() const {
  Reread();
  return gpu_->pixels;
}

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
      try {
        Reread();
      } catch (const ValueError& error) {
        // A broken file is found only now that it is drawn; it is drawn clear rather than ending the frame.
        Log::Error("{}", error.what());
        gpu.pixels.assign(static_cast<size_t>(width_) * height_ * 4, 0);
      }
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
  // The renderer holds its own copy, and the file holds them too.
  if (source_ && !gpu.pixels.empty()) std::vector<uint8_t>().swap(gpu.pixels);
  return gpu.name;
}

}  // namespace Engine
