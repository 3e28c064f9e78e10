/*
 * Collects the 2D triangles that overlays paint into batches and draws them with OpenGL ES,
 * together with blurred backgrounds and 3D models placed in pixel space. Overlays join a list in
 * the run's RenderWorld; PaintOverlays sorts a copy of it, builds one painter on the stack and
 * hands that to each overlay in turn. Triangles only wait in batches, so whatever depends on what
 * is already drawn, or changes the clip, flushes them first. The vertex array, buffers and blur
 * surfaces are shared by successive painters and rebuilt when the GL context changes.
 */
#include "engine/render/Painter.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/Asset.h"
#include "engine/core/RunState.h"
#include "engine/render/Drawing.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"

namespace Engine {

// The corners run low, right, high, left, and the two triangles share the low-to-high diagonal.
// The low uv corner goes with the low pixel corner, so swapping the uv corners mirrors the
// picture.
void Painter::Quad(const Texture* texture, const Rect& pixels, const Rect& uv, Color color) {
  const Vec2 low = pixels.Min(), high = pixels.Max(), uvLow = uv.Min(), uvHigh = uv.Max();
  const std::array<Vertex2D, 4> vertices{
      Vertex2D{low, uvLow, color}, Vertex2D{{high.x, low.y}, {uvHigh.x, uvLow.y}, color},
      Vertex2D{high, uvHigh, color}, Vertex2D{{low.x, high.y}, {uvLow.x, uvHigh.y}, color}};
  static constexpr std::array<uint16_t, 6> kIndices{0, 1, 2, 0, 2, 3};
  Triangles(texture, vertices, kIndices);
}

void AddOverlay(Overlay& overlay) { RenderWorld::Join(RunState<RenderWorld>().overlays, &overlay); }

// Looks the world up instead of asking for it as AddOverlay does, so removing an overlay does
// nothing when no world is found.
void RemoveOverlay(Overlay& overlay) {
  if (auto* world = FindRunState<RenderWorld>()) RenderWorld::Leave(world->overlays, &overlay);
}

namespace {

// How far models in pages reach towards and away from the viewer, in pixels.
constexpr float kModelDepth = 20000;
// The key light of models in pages: from above, to the left and in front.
const Vec3 kModelLight = Normalized(Vec3(-0.35f, 0.6f, 0.7f));
// Blurs wider than this are drawn at a lower resolution, which looks the same and costs far less.
constexpr float kSharpBlurRadius = 6;

// A colour texture with a framebuffer that draws into it, kept between uses. It may be larger than
// the area in use, so readers must scale their uv by used size over width and height.
struct Surface {
  GLuint texture = 0;
  GLuint framebuffer = 0;
  int width = 0;
  int height = 0;

  // Grows but never shrinks: 200x100 asked for 100x300 becomes 200x300, so alternating sizes soon
  // stop reallocating. Growing discards the contents and leaves this surface's framebuffer bound,
  // so callers must bind their own target afterwards.
  void Prepare(int newWidth, int newHeight) {
    if (texture && width >= newWidth && height >= newHeight) return;
    if (texture) {
      glDeleteTextures(1, &texture);
      glDeleteFramebuffers(1, &framebuffer);
    }
    width = std::max(newWidth, width);
    height = std::max(newHeight, height);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  }
};

// GPU objects of the painter, for one context.
struct PainterGpu {
  // The context that the names below belong to; they mean nothing in another one.
  uint32_t context = 0;
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  Surface copy, across, down;
};

PainterGpu painterGpu;

class FramePainter final : public Painter {
 public:
  // Draws into whichever framebuffer is bound at construction, so the destination must be bound
  // before the painter is made. Its binding is remembered because the blur passes switch away from
  // it.
  explicit FramePainter(Vec2 targetSize) : size_(targetSize) {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    target_ = static_cast<GLuint>(bound);
    flat_ = LoadAsset<Shader>("Shaders/Painter");
    blur_ = LoadAsset<Shader>("Shaders/Blur");
    if (painterGpu.context != GpuContext::Current()) {
      // The old names are dropped without deleting them, since they belong to another context. The
      // surfaces return to zero too, which makes their next Prepare create them afresh.
      painterGpu = PainterGpu{.context = GpuContext::Current()};
      glGenVertexArrays(1, &painterGpu.vertexArray);
      glGenBuffers(1, &painterGpu.vertexBuffer);
      glGenBuffers(1, &painterGpu.indexBuffer);
      glBindVertexArray(painterGpu.vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, painterGpu.vertexBuffer);
      // This binding is recorded in the vertex array, so later draws reach the index buffer by
      // binding the vertex array alone. The GL_ARRAY_BUFFER binding is not recorded, which is why
      // each draw binds the vertex buffer again.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, painterGpu.indexBuffer);
      const auto offset = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
      constexpr GLsizei kStride = sizeof(Vertex2D);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, offset(offsetof(Vertex2D, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, offset(offsetof(Vertex2D, uv)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, offset(offsetof(Vertex2D, color)));
      glBindVertexArray(0);
    }
  }

  // Flushes first, so the previous overlay's triangles are still drawn under its own clip.
  // Dropping all clips then keeps an unmatched PushClip from reaching the next overlay, and the
  // reset flag lets the next overlay's models start with a new depth clear.
  void BeginOverlay() {
    Flush();
    modelsCleared_ = false;
    clips_.clear();
    ApplyClip();
  }

  // Must be called after the last overlay: triangles still waiting are drawn here, not on
  // destruction.
  void Finish() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
  }

  // Triangles of one picture go into one draw. A later one may join an earlier draw of its picture when
  // nothing drawn in between overlaps it: blending only depends on the order of what covers the same pixels.
  void Triangles(const Texture* texture, std::span<const Vertex2D> vertices,
                 std::span<const uint16_t> indices) override {
    if (vertices.empty()) return;
    Rect area = Rect::FromCorners(vertices[0].position, vertices[0].position);
    for (const Vertex2D& vertex : vertices) {
      area = Rect::FromCorners(glm::min(area.Min(), vertex.position), glm::max(area.Max(), vertex.position));
    }
    // A pixel beyond each side, for the edges that rounding may take.
    area = Rect::FromCorners(area.Min() - Vec2(1), area.Max() + Vec2(1));
    Batch* into = nullptr;
    // Searches from the newest batch back, and stops at the first one that covers the area, as
    // joining anything older would put these triangles beneath it. With batches A then B, a new
    // quad with A's texture joins A if it misses B, and otherwise opens a third batch.
    for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch) {
      // Indices have 16 bits: with at most 65535 vertices in a batch the highest index is 65534. A
      // full batch is passed over like one of another texture.
      if (batch->texture == texture && batch->vertices.size() + vertices.size() <= 65535) {
        into = &*batch;
        break;
      }
      if (batch->Covers(area)) break;
    }
    if (!into) into = &batches_.emplace_back(Batch{.texture = texture});
    into->Add(area);
    const auto first = static_cast<uint16_t>(into->vertices.size());
    into->vertices.insert(into->vertices.end(), vertices.begin(), vertices.end());
    // The caller's indices count from its own first vertex, so they are shifted by the vertices
    // already in the batch: index 2 becomes 6 after one quad.
    for (uint16_t index : indices) {
      if (index < vertices.size()) into->indices.push_back(static_cast<uint16_t>(first + index));
    }
  }

  // The scissor applies when a draw is issued, so waiting batches must go out before it changes.
  // Each stored clip is already cut to the one outside it, so only the top of the stack matters.
  void PushClip(const Rect& pixels) override {
    Flush();
    Rect clip = pixels;
    if (!clips_.empty()) {
      const Rect& outer = clips_.back();
      const Vec2 low = glm::max(clip.Min(), outer.Min()), high = glm::min(clip.Max(), outer.Max());
      // Lifting high to at least low makes disjoint clips empty instead of inverted: 120 to 150
      // inside 0 to 100 gives low 120 and high 100, which becomes 120 to 120.
      clip = Rect::FromCorners(low, glm::max(low, high));
    }
    clips_.push_back(clip);
    ApplyClip();
  }

  void PopClip() override {
    Flush();
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
  }

  // Flushes so that the copy includes everything painted so far, blurs that copy and draws it back
  // with the tint as vertex colour. With a radius of 0.5 or less the copy is drawn back unblurred.
  void BlurBehind(const Rect& pixels, float radius, Color tint) override {
    Flush();
    Rect area = Rect::FromCorners(glm::max(pixels.Min(), Vec2(0)), glm::min(pixels.Max(), size_));
    if (!clips_.empty()) {
      area = Rect::FromCorners(glm::max(area.Min(), clips_.back().Min()),
                               glm::min(area.Max(), clips_.back().Max()));
    }
    // Rounds outwards to whole pixels, so partly touched ones are included: 10.4 to 20.2 starts at
    // 10 and is 11 wide.
    const int x = static_cast<int>(std::floor(area.x)), y = static_cast<int>(std::floor(area.y));
    const int width = static_cast<int>(std::ceil(area.Max().x)) - x;
    const int height = static_cast<int>(std::ceil(area.Max().y)) - y;
    if (width <= 0 || height <= 0 || !flat_->Use()) return;

    // The target cannot be read while it is drawn into: copy the area out first.
    painterGpu.copy.Prepare(width, height);
    glBindTexture(GL_TEXTURE_2D, painterGpu.copy.texture);
    // Prepare may have left the copy's own framebuffer bound, and the copy below reads from the
    // bound one.
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    GLuint result = painterGpu.copy.texture;
    Vec2 resultSize(painterGpu.copy.width, painterGpu.copy.height);
    Vec2 used(width, height);

    if (radius > 0.5f && blur_->Use()) {
      // Radii up to 6 keep full size, those up to 24 use half and larger ones a quarter. At radius
      // 30 an area 400 wide is blurred at 100 wide with a radius of 7.5, which spans the same
      // distance on screen.
      const int scale = radius > kSharpBlurRadius ? (radius > 4 * kSharpBlurRadius ? 4 : 2) : 1;
      const int smallWidth = std::max(1, width / scale), smallHeight = std::max(1, height / scale);
      painterGpu.across.Prepare(smallWidth, smallHeight);
      painterGpu.down.Prepare(smallWidth, smallHeight);
      // The clip is in target pixels and would cut the small surfaces in the wrong place, and
      // blending would mix in what an earlier blur left there.
      glDisable(GL_SCISSOR_TEST);
      glDisable(GL_BLEND);
      const auto pass = [&](const Surface& into, GLuint from, Vec2 fromSize, Vec2 fromUsed, Vec2 direction) {
        glBindFramebuffer(GL_FRAMEBUFFER, into.framebuffer);
        glViewport(0, 0, smallWidth, smallHeight);
        blur_->Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, from);
        glUniform1i(blur_->Uniform("u_Texture"), 0);
        glUniform2f(blur_->Uniform("u_Step"), direction.x / fromSize.x, direction.y / fromSize.y);
        glUniform2f(blur_->Uniform("u_UvScale"), fromUsed.x / fromSize.x, fromUsed.y / fromSize.y);
        glUniform1f(blur_->Uniform("u_Radius"), radius / static_cast<float>(scale));
        DrawFullQuad();
      };
      // The first pass reads the full-size copy, so one pixel of its output spans scale texels of
      // the source. The second reads a surface that is already small and steps by one.
      pass(painterGpu.across, result, resultSize, used, {static_cast<float>(scale), 0});
      pass(painterGpu.down, painterGpu.across.texture,
           Vec2(painterGpu.across.width, painterGpu.across.height), Vec2(smallWidth, smallHeight), {0, 1});
      result = painterGpu.down.texture;
      resultSize = Vec2(painterGpu.down.width, painterGpu.down.height);
      used = Vec2(smallWidth, smallHeight);
      // Undoes what the passes changed, so that the result and later batches land in the target
      // under the current clip. Blending is switched on again by DrawBatch.
      glBindFramebuffer(GL_FRAMEBUFFER, target_);
      glViewport(0, 0, static_cast<int>(size_.x), static_cast<int>(size_.y));
      ApplyClip();
    }

    // Only the used corner of the surface holds this picture: 100 used of 400 wide ends at u 0.25.
    const Vec2 uvHigh = used / resultSize;
    const std::array<Vertex2D, 4> quad{
        Vertex2D{{x, y}, {0, 0}, tint}, Vertex2D{{x + width, y}, {uvHigh.x, 0}, tint},
        Vertex2D{{x + width, y + height}, uvHigh, tint}, Vertex2D{{x, y + height}, {0, uvHigh.y}, tint}};
    static constexpr std::array<uint16_t, 6> kIndices{0, 1, 2, 0, 2, 3};
    DrawBatch(result, quad, kIndices);
  }

  // Draws at once instead of batching, so waiting triangles are flushed first to stay beneath the
  // model.
  void Model(const MeshRenderer& renderer, const Mat4& toPixels) override {
    Flush();
    if (!renderer.mesh) return;
    if (!modelsCleared_) {
      modelsCleared_ = true;
      // glClear leaves depth untouched while depth writes are masked, and each model drawn here
      // ends by masking them.
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    Drawing::MeshDraw draw;
    draw.mesh = renderer.mesh.get();
    draw.material = &renderer.GetMaterial();
    draw.overrides = renderer.Overrides().IsEmpty() ? nullptr : &renderer.Overrides();
    draw.model = toPixels;
    // One unit is one pixel with y counted upwards, matching the scissor. Greater z is nearer the
    // viewer, and parts beyond 20000 either way are cut off.
    draw.viewProjection = glm::ortho(0.f, size_.x, 0.f, size_.y, -kModelDepth, kModelDepth);
    // Cards turn round in pages, and a transform into pixels may mirror: show both faces.
    draw.twoSided = true;
    Drawing::Surroundings light;
    light.ambient = Vec3(0.45f, 0.47f, 0.5f);
    light.lightCount = 1;
    light.lightPositions[0] = Vec4(kModelLight, 0);
    light.lightColors[0] = Vec4(0.85f, 0.83f, 0.8f, 1);
    light.eye = Vec3(size_ / 2.f, kModelDepth);
    Drawing::Draw(draw, light);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
  }

 private:
  // Brings the scissor into line with the top of the stack; call it after every change to clips_.
  // An empty clip gives a zero-sized scissor, which hides everything, while an empty stack means
  // no clipping.
  void ApplyClip() {
    if (clips_.empty()) {
      glDisable(GL_SCISSOR_TEST);
      return;
    }
    const Rect& clip = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    const int x = static_cast<int>(std::floor(clip.x)), y = static_cast<int>(std::floor(clip.y));
    glScissor(x, y, std::max(0, static_cast<int>(std::ceil(clip.Max().x)) - x),
              std::max(0, static_cast<int>(std::ceil(clip.Max().y)) - y));
  }

  // Draws the batches from oldest to newest, which keeps overlapping pictures in painting order. A
  // null texture is replaced by the white one.
  void Flush() {
    for (const Batch& batch : batches_) {
      if (!batch.indices.empty())
        DrawBatch(batch.texture ? batch.texture->Bind() : Drawing::White().Bind(), batch.vertices,
                  batch.indices);
    }
    batches_.clear();
  }

  // Sets all the state it relies on, because models and blur passes change it between batches.
  void DrawBatch(GLuint texture, std::span<const Vertex2D> vertices, std::span<const uint16_t> indices) {
    if (!flat_->Use()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(flat_->Uniform("u_Texture"), 0);
    glUniform2f(flat_->Uniform("u_TargetSize"), size_.x, size_.y);
    glBindVertexArray(painterGpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, painterGpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex2D)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STREAM_DRAW);
    Drawing::CountDraw();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
  }

  // The whole viewport, for the blur passes: uv from 0 to 1.
  void DrawFullQuad() {
    const std::array<Vertex2D, 4> quad{Vertex2D{{-1, -1}, {0, 0}, kWhite}, Vertex2D{{1, -1}, {1, 0}, kWhite},
                                       Vertex2D{{1, 1}, {1, 1}, kWhite}, Vertex2D{{-1, 1}, {0, 1}, kWhite}};
    static constexpr std::array<uint16_t, 6> kIndices{0, 1, 2, 0, 2, 3};
    glBindVertexArray(painterGpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, painterGpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof kIndices, kIndices.data(), GL_STREAM_DRAW);
    Drawing::CountDraw();
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
  }

  Vec2 size_;
  GLuint target_ = 0;
  std::shared_ptr<const Shader> flat_;
  std::shared_ptr<const Shader> blur_;
  // The draws waiting, in order, and the areas that each one's triangles cover.
  struct Batch {
    // Not owned, and used only at the next flush, so the texture must live until then.
    const Texture* texture = nullptr;
    std::vector<Vertex2D> vertices;
    std::vector<uint16_t> indices;
    std::vector<Rect> areas;
    Rect bounds;

    void Add(const Rect& area) {
      // The first area replaces the default bounds, which would otherwise be merged in as if
      // something had been drawn there.
      bounds = areas.empty() ? area
                             : Rect::FromCorners(glm::min(bounds.Min(), area.Min()),
                                                 glm::max(bounds.Max(), area.Max()));
      areas.push_back(area);
    }
    // The bounds give a quick no. The single areas decide the rest, since two quads in opposite
    // corners have bounds that span the empty space between them.
    bool Covers(const Rect& area) const {
      if (!Overlap(bounds, area)) return false;
      return std::any_of(areas.begin(), areas.end(), [&](const Rect& own) { return Overlap(own, area); });
    }
    // Touching edges do not count. As areas are widened by a pixel on each side, quads ending at
    // 10 and starting at 12 only touch at 11 and stay apart, while quads sharing an edge overlap.
    static bool Overlap(const Rect& a, const Rect& b) {
      return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
    }
  };
  std::vector<Batch> batches_;
  // Nested clips in pixels, innermost last, each lying within the one before.
  std::vector<Rect> clips_;
  bool modelsCleared_ = false;
};

}  // namespace

namespace Drawing {

void PaintOverlays(Vec2 targetSize) {
  auto* world = FindRunState<RenderWorld>();
  if (!world || world->overlays.empty()) return;
  // Works on a copy because Paint may add or remove overlays, which would upset a loop over the
  // list itself. One added meanwhile waits for the next call.
  std::vector<Overlay*> overlays = world->overlays;
  // Lower orders are painted first and so lie beneath; the stable sort keeps equal ones in list
  // order.
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](Overlay* a, Overlay* b) { return a->OverlayOrder() < b->OverlayOrder(); });
  FramePainter painter(targetSize);
  for (Overlay* overlay : overlays) {
    // An overlay painted earlier may have removed this one.
    if (std::find(world->overlays.begin(), world->overlays.end(), overlay) == world->overlays.end()) continue;
    painter.BeginOverlay();
    overlay->Paint(painter, targetSize);
  }
  painter.Finish();
}

}  // namespace Drawing
}  // namespace Engine
