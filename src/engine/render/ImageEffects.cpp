// Whole-view effects: the camera's picture is copied out, passed through each effect's shaders between two
// textures, and drawn back where it was.
#include "engine/render/ImageEffects.h"

#include <GLES3/gl3.h>

#include "engine/content/Asset.h"
#include "engine/core/RunState.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawing.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Material.h"

namespace Engine {

REGISTER_COMPONENT(BlurEffect);
REGISTER_COMPONENT(RadialBlurEffect);
REGISTER_COMPONENT(SaturationEffect);
REGISTER_COMPONENT(BloomEffect);

void ImageEffect::Reflect(Schema<ImageEffect>& schema) {
  schema.Field("minimumQuality", &ImageEffect::minimumQuality);
}

// Active unless a subclass says otherwise; a kind that `Apply` does not recognise leaves the
// picture as it is.
bool ImageEffect::IsActive() const { return true; }

void BlurEffect::Reflect(Schema<BlurEffect>& schema) {
  // Taking in the base's schema is what makes `minimumQuality` available on this effect as well.
  schema.Base<ImageEffect>().Field("radius", &BlurEffect::radius);
}

// A radius of half a pixel or less counts as no blur, which saves both passes.
bool BlurEffect::IsActive() const { return radius > 0.5f; }

void RadialBlurEffect::Reflect(Schema<RadialBlurEffect>& schema) {
  schema.Base<ImageEffect>()
      .Field("blurFactor", &RadialBlurEffect::blurFactor)
      .Field("lerpFactor", &RadialBlurEffect::lerpFactor)
      .Field("downSampleFactor", &RadialBlurEffect::downSampleFactor)
      .Field("blurCenter", &RadialBlurEffect::blurCenter);
}

bool RadialBlurEffect::IsActive() const { return blurFactor > 0 && lerpFactor > 0; }

void SaturationEffect::Reflect(Schema<SaturationEffect>& schema) {
  schema.Base<ImageEffect>().Field("saturation", &SaturationEffect::saturation);
}

// The exact comparison is enough, since it only skips the pass for the neutral value of 1.
bool SaturationEffect::IsActive() const { return saturation != 1; }

void BloomEffect::Reflect(Schema<BloomEffect>& schema) {
  schema.Base<ImageEffect>()
      .Field("threshold", &BloomEffect::threshold)
      .Field("intensity", &BloomEffect::intensity)
      .Field("radius", &BloomEffect::radius);
}

bool BloomEffect::IsActive() const { return intensity > 0; }

namespace {

// A texture that can be drawn into.
struct Surface {
  // Zero until the first `Prepare`, which uses it to tell whether the GL names exist.
  GLuint texture = 0;
  GLuint framebuffer = 0;
  int width = 0;
  int height = 0;

  // Gives the surface storage of the wanted size, keeping it when the size is unchanged. New
  // storage has undefined contents, so a pass must fill it before it is read. It may leave this
  // surface's framebuffer and texture bound, so callers bind their own target afterwards.
  void Prepare(int newWidth, int newHeight) {
    if (texture && width == newWidth && height == newHeight) return;
    if (!texture) {
      glGenTextures(1, &texture);
      glGenFramebuffers(1, &framebuffer);
    }
    width = newWidth;
    height = newHeight;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter needs mipmaps, and with only level 0 the texture would be
    // incomplete. Linear filtering also smooths the reduced copies when they are stretched back
    // over the view.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Blur samples that fall outside the picture repeat its edge; wrapping would bleed in colour
    // from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  }
};

struct EffectsGpu {
  // The number of the context that all the names below were made in.
  uint32_t context = 0;
  GLuint quad = 0;
  GLuint quadBuffer = 0;
  // The view and its working copies; the small ones are for effects drawn at lower resolution.
  std::array<Surface, 2> full;
  std::array<Surface, 2> small;
  Surface bright;
  Asset<Shader> blur, passes;

  void Prepare() {
    // In a new context everything is reset without deleting, because the old names mean nothing
    // there and could match new objects. The reset also returns the surfaces to texture 0, so
    // their own `Prepare` makes them again.
    if (context == GpuContext::Current() && quad) return;
    *this = EffectsGpu{.context = GpuContext::Current()};
    // Two triangles over the whole target: clip-space position, then uv.
    const std::array<float, 16> corners{-1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};
    glGenVertexArrays(1, &quad);
    glBindVertexArray(quad);
    glGenBuffers(1, &quadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // Each corner is four floats, 16 bytes, and the uv follows the 8 bytes of position.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(8));
    glBindVertexArray(0);
    blur = LoadAsset<Shader>("Shaders/Blur");
    passes = LoadAsset<Shader>("Shaders/ImageEffects");
  }
};

// Cameras share this one set, so views of different sizes resize the same surfaces in turn.
EffectsGpu& Gpu() {
  struct Holder {
    EffectsGpu gpu;
  };
  return RunState<Holder>().gpu;
}

// Covers the bound framebuffer's viewport as a fan of two triangles, corners 0-1-2 and 0-2-3. The
// program, its uniforms and its inputs must be set beforehand.
void DrawQuad() {
  glBindVertexArray(Gpu().quad);
  Drawing::CountDraw();
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  glBindVertexArray(0);
}

// `glUniform1i` acts on the program in use, so `shader` must already be in use. The given unit is
// left active.
void BindInput(const Shader& shader, const char* name, GLuint texture, int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(shader.Uniform(name), unit);
}

// The passes that `Shaders/ImageEffects` can draw.
enum class Pass { Copy, Saturation, RadialSmear, RadialBlend, BloomBright, BloomAdd };

// Starts a pass of `shader` into `into`; false when the shader cannot be used.
bool Begin(const Shader& shader, const Surface& into) {
  // Comes first because the uniform calls here and in the callers write to the current program.
  if (!shader.Use()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, into.framebuffer);
  glViewport(0, 0, into.width, into.height);
  glUniform2f(shader.Uniform("u_UvScale"), 1, 1);
  return true;
}

// Starts one of the effects' own passes over `source`.
bool Begin(Pass pass, const Surface& into, GLuint source) {
  const Shader& shader = *Gpu().passes;
  if (!Begin(shader, into)) return false;
  BindInput(shader, "u_Source", source, 0);
  // The position in `Pass` is the number the shader receives, from `Copy` as 0 to `BloomAdd` as 5,
  // so reordering the enum would select the wrong pass.
  glUniform1i(shader.Uniform("u_Mode"), static_cast<int>(pass));
  return true;
}

// A separable blur of `from` into `into`, through `across`, all of one size.
void Blur(const Surface& from, Surface& across, Surface& into, float radius) {
  const Shader& shader = *Gpu().blur;
  const auto pass = [&](const Surface& source, const Surface& target, Vec2 direction) {
    if (!Begin(shader, target)) return;
    BindInput(shader, "u_Texture", source.texture, 0);
    // Turns one pixel into a uv step: 1/1280 across a source 1280 wide.
    glUniform2f(shader.Uniform("u_Step"), direction.x / source.width, direction.y / source.height);
    glUniform1f(shader.Uniform("u_Radius"), radius);
    DrawQuad();
  };
  // `into` may be the same surface as `from`, since `from` has been read in full before the second
  // pass writes. `across` must be a different one, because sampling a texture while drawing into
  // it is undefined.
  pass(from, across, {1, 0});
  pass(across, into, {0, 1});
}

// Each effect reads `source` and leaves its result in the other full-size surface, whose index it returns.
int Apply(const ImageEffect& effect, int source) {
  EffectsGpu& gpu = Gpu();
  // The two full-size surfaces swap roles: with `source` 0 the effect reads surface 0 and may
  // write surface 1.
  Surface& from = gpu.full[source];
  Surface& into = gpu.full[1 - source];
  if (const auto* blur = dynamic_cast<const BlurEffect*>(&effect)) {
    // The second pass brings the result back into `from`, so the index stays the same; the other
    // surface only holds the half-finished blur.
    Blur(from, into, from, blur->radius);
    return source;
  }
  if (const auto* radial = dynamic_cast<const RadialBlurEffect*>(&effect)) {
    // The clamp keeps the shift valid. A shift of 2 takes 1280 x 720 to 320 x 180, and the minimum
    // of 1 keeps a tiny view from shrinking to nothing.
    const int shift = std::clamp(radial->downSampleFactor, 0, 4);
    gpu.small[0].Prepare(std::max(1, from.width >> shift), std::max(1, from.height >> shift));
    const Shader& shader = *gpu.passes;
    // When the shader cannot be used, returning `source` hands the picture on unchanged to the
    // next effect.
    if (!Begin(Pass::RadialSmear, gpu.small[0], from.texture)) return source;
    glUniform1f(shader.Uniform("_BlurFactor"), radial->blurFactor);
    glUniform2f(shader.Uniform("_BlurCenter"), radial->blurCenter.x, radial->blurCenter.y);
    DrawQuad();
    Begin(Pass::RadialBlend, into, from.texture);
    // Unit 0 already holds the sharp view, bound by `Begin`, so the smeared copy goes on unit 1.
    BindInput(shader, "_BlurTex", gpu.small[0].texture, 1);
    glUniform2f(shader.Uniform("_BlurCenter"), radial->blurCenter.x, radial->blurCenter.y);
    glUniform1f(shader.Uniform("_LerpFactor"), Clamp01(radial->lerpFactor));
    DrawQuad();
    return 1 - source;
  }
  if (const auto* saturation = dynamic_cast<const SaturationEffect*>(&effect)) {
    const Shader& shader = *gpu.passes;
    if (!Begin(Pass::Saturation, into, from.texture)) return source;
    glUniform1f(shader.Uniform("_Saturation"), std::max(saturation->saturation, 0.f));
    DrawQuad();
    return 1 - source;
  }
  if (const auto* bloom = dynamic_cast<const BloomEffect*>(&effect)) {
    // Bloom works at a quarter of the size each way, 320 x 180 for a 1280 x 720 view, so its blur
    // covers a sixteenth of the pixels.
    const int width = std::max(1, from.width / 4), height = std::max(1, from.height / 4);
    gpu.bright.Prepare(width, height);
    gpu.small[0].Prepare(width, height);
    gpu.small[1].Prepare(width, height);
    const Shader& shader = *gpu.passes;
    if (!Begin(Pass::BloomBright, gpu.bright, from.texture)) return source;
    glUniform1f(shader.Uniform("_Threshold"), bloom->threshold);
    DrawQuad();
    // The radius is given in view pixels, so it shrinks with the surfaces: 12 becomes 3. It is
    // held at 1 or more.
    Blur(gpu.bright, gpu.small[0], gpu.small[1], std::max(bloom->radius / 4, 1.f));
    // Reads the untouched full-size view again, so only the glow is at low resolution.
    Begin(Pass::BloomAdd, into, from.texture);
    BindInput(shader, "_BloomTex", gpu.small[1].texture, 1);
    glUniform1f(shader.Uniform("_Intensity"), bloom->intensity);
    DrawQuad();
    return 1 - source;
  }
  return source;
}

}  // namespace

void ApplyImageEffects(const Camera& camera, const Rect& pixels) {
  std::vector<const ImageEffect*> effects;
  for (const ImageEffect* effect : camera.Owner().GetAll<ImageEffect>()) {
    if (effect->IsRunning() && Device().qualityLevel >= effect->minimumQuality && effect->IsActive()) {
      effects.push_back(effect);
    }
  }
  const int x = static_cast<int>(pixels.x), y = static_cast<int>(pixels.y);
  const int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
  // Leaves before any GL call, so a camera without active effects changes no state.
  if (effects.empty() || width <= 0 || height <= 0) return;

  GLint target = 0;
  // Has to be read before the `Prepare` calls, which may bind framebuffers of their own.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  EffectsGpu& gpu = Gpu();
  gpu.Prepare();
  gpu.full[0].Prepare(width, height);
  gpu.full[1].Prepare(width, height);
  // The copy below reads from the read framebuffer, which must be the camera's target again. It
  // takes only the camera's rectangle and places it at (0, 0) in the surface.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
  glBindTexture(GL_TEXTURE_2D, gpu.full[0].texture);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);

  // The surfaces start at (0, 0), so a scissor box meant for the camera's rectangle could cut the
  // passes. Blending would mix old surface contents into the results.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  int result = 0;
  for (const ImageEffect* effect : effects) result = Apply(*effect, result);

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  // Limits the final copy to the camera's own rectangle, leaving the rest of the target as it was.
  glViewport(x, y, width, height);
  // If the shader cannot be used, nothing is copied back and the target keeps what the camera
  // drew.
  if (gpu.passes->Use()) {
    BindInput(*gpu.passes, "u_Source", gpu.full[result].texture, 0);
    glUniform1i(gpu.passes->Uniform("u_Mode"), static_cast<int>(Pass::Copy));
    DrawQuad();
  }
  glActiveTexture(GL_TEXTURE0);
  // Only the scissor test and depth writes are turned on again; blending, depth testing and
  // culling stay off until a later draw sets them.
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
}

}  // namespace Engine
