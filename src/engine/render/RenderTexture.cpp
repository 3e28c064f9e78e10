/*
 * Gives cameras a colour texture with a depth buffer to draw into, and reads the picture back. The
 * GL objects are made by the first BindTarget in a drawing context, and again when another context
 * is current. The draw count starts over with them, so DrawCount and ReadPixels report nothing
 * until something is drawn in the new context.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include "engine/content/Node.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Texture.h"

namespace Engine {

struct RenderTexture::Gpu {
  GLuint framebuffer = 0;
  GLuint depth = 0;
  uint32_t context = 0;
  int draws = 0;
};

RenderTexture::RenderTexture(int width, int height)
    : width_(width),
      height_(height),
      color_(Texture::ForTarget(width, height)),
      gpu_(std::make_unique<Gpu>()) {}

RenderTexture::~RenderTexture() {
  // Names made in another context are left alone: here the same numbers could belong to other
  // objects.
  if (gpu_->context && gpu_->context == GpuContext::Current()) {
    glDeleteFramebuffers(1, &gpu_->framebuffer);
    glDeleteRenderbuffers(1, &gpu_->depth);
  }
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    throw ValueError(fmt::format("{}x{} is no size for a render texture", width, height));
  }
  // The constructor is private, so std::make_shared could not reach it.
  return std::shared_ptr<RenderTexture>(new RenderTexture(width, height));
}

void RenderTexture::BindTarget() const {
  Gpu& gpu = *gpu_;
  if (gpu.context != GpuContext::Current() || !gpu.framebuffer) {
    gpu.context = GpuContext::Current();
    gpu.draws = 0;
    const GLuint color = color_->Bind();
    glGenFramebuffers(1, &gpu.framebuffer);
    glGenRenderbuffers(1, &gpu.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
  }
  ++gpu.draws;
}

int RenderTexture::DrawCount() const { return gpu_->context == GpuContext::Current() ? gpu_->draws : 0; }

std::vector<uint8_t> RenderTexture::ReadPixels() const {
  if (DrawCount() == 0 || gpu_->context != GpuContext::Current()) return {};
  GLint previous = 0;
  // The framebuffer bound before is put back below, so that drawing under way goes on where it
  // was.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu_->framebuffer);
  std::vector<uint8_t> bottomFirst(static_cast<size_t>(width_) * height_ * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  std::vector<uint8_t> topFirst(bottomFirst.size());
  const size_t rowBytes = static_cast<size_t>(width_) * 4;
  for (int row = 0; row < height_; ++row) {
    // GL returns the bottom row first: with a height of 4, row 0 lands in row 3.
    std::copy_n(bottomFirst.data() + row * rowBytes, rowBytes,
                topFirst.data() + (height_ - 1 - row) * rowBytes);
  }
  return topFirst;
}

}  // namespace Engine
