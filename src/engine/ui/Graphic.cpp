/*
 * Images and blurs are painted from their object's rectangle, colour and world transform.
 * Image::Paint settles the colour and area, stops early when nothing would show, and passes on to
 * the simple, sliced or filled painter. Those build a Mesh in fractions of the area, from 0 to 1,
 * and Corners maps the fractions through the world transform, so the shapes need no code of their
 * own for rotation or scale. Texture coordinates use the same 0 to 1 range across the picture.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Triangles gathered for one draw call. Indices are 16 bits wide, which is plenty here: a sliced
// image has at most nine quads, or 36 vertices.
struct Mesh {
  std::vector<Vertex2D> vertices;
  std::vector<uint16_t> indices;

  void Quad(const Corners& corners, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
    // Offsets the indices past the vertices already present: a second quad starts at 4 and adds 4,
    // 5, 6 and 4, 6, 7, two triangles that share the diagonal from min to max.
    const auto base = static_cast<uint16_t>(vertices.size());
    vertices.push_back({corners.At(min), uvMin, color});
    vertices.push_back({corners.At({min.x, max.y}), {uvMin.x, uvMax.y}, color});
    vertices.push_back({corners.At(max), uvMax, color});
    vertices.push_back({corners.At({max.x, min.y}), {uvMax.x, uvMin.y}, color});
    for (const int index : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + index));
  }

  void Draw(Painter& painter, const Texture* texture) const {
    if (!indices.empty()) painter.Triangles(texture, vertices, indices);
  }
};

// Where a ray from the centre of the unit square at `degrees` (0 along +x, counter-clockwise) leaves it.
Vec2 SquareEdgeAt(float degrees) {
  const float radians = degrees * kPi / 180;
  const Vec2 direction{std::cos(radians), std::sin(radians)};
  // Stretches the direction until its larger part reaches half the side. At 0 degrees that gives
  // (1, 0.5); at 45 degrees both parts are about 0.707, so the reach is 0.707 and the point is the
  // corner (1, 1). Sine and cosine are never both zero, so the division holds.
  const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
  return Vec2(0.5f) + direction * reach;
}

}  // namespace

REGISTER_COMPONENT(Image);
REGISTER_COMPONENT(BlurImage);

// Three transformed corners are enough, as At finds the fourth by adding both axes to the origin.
// The axes carry any rotation and scale.
Corners Corners::Of(const RectTransform& rect, const Engine::Rect& local) {
  const Mat4& toWorld = rect.Owner().LocalToWorld();
  const Vec2 origin = Engine::TransformPoint(toWorld, {local.x, local.y, 0});
  const Vec2 right = Engine::TransformPoint(toWorld, {local.x + local.width, local.y, 0});
  const Vec2 up = Engine::TransformPoint(toWorld, {local.x, local.y + local.height, 0});
  return {origin, right - origin, up - origin};
}

void Graphic::Reflect(Schema<Graphic>& schema) {
  schema.Property("color", &Graphic::GetColor, &Graphic::SetColor)
      .Property("alpha", &Graphic::Alpha, &Graphic::SetAlpha)
      .Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform& Graphic::Rect() const { return Owner().Require<RectTransform>(); }

bool Graphic::IsHitAt(Vec2 screen) const {
  // Uses Get rather than Require, so a graphic without a rectangle is simply never hit.
  const auto* rect = Owner().Get<RectTransform>();
  return rect && rect->ContainsScreenPoint(screen);
}

Color Graphic::FinalColor(const PaintContext& context) const {
  Color color = color_ * tint_;
  // Group alpha scales only the alpha channel, and the stored colour is left as it was set.
  color.a *= context.alpha;
  return color;
}

void Image::Reflect(Schema<Image>& schema) {
  // `picture` is set through a lambda because SetPicture is overloaded, so its bare address would
  // be ambiguous.
  schema.Base<Graphic>()
      .Field("type", &Image::type)
      .Field("border", &Image::border)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
      .Field("preserveAspect", &Image::preserveAspect)
      .Property("picture", &Image::Picture,
                [](Image& image, Asset<Texture> picture) { image.SetPicture(std::move(picture)); })
      .Shorthand();
}

// Clears the empty state even for a null picture, which then paints as a plain rectangle of the
// colour. The path overload below differs: when it finds nothing, the image draws nothing.
void Image::SetPicture(Asset<Texture> picture) {
  picture_ = std::move(picture);
  empty_ = false;
}

void Image::SetPicture(std::string_view path) {
  // The path comes without an extension; either an .svg or a .png will do. An empty path empties
  // the image silently, while a path that isn't found also logs a warning.
  if (path.empty() ||
      !(Content::Exists(std::string(path) + ".svg") || Content::Exists(std::string(path) + ".png"))) {
    if (!path.empty()) Log::Warning("{}: no picture '{}'", Owner().Path(), path);
    picture_ = nullptr;
    empty_ = true;
    return;
  }
  SetPicture(LoadAsset<Texture>(path));
}

void Image::SetNativeSize() {
  if (picture_) Rect().SetSize(picture_->NaturalSize());
}

Engine::Rect Image::DrawArea() const {
  Engine::Rect area = Rect().LocalRect();
  if (!preserveAspect || !picture_) return area;
  const Vec2 natural = picture_->NaturalSize();
  if (natural.x <= 0 || natural.y <= 0 || area.width <= 0 || area.height <= 0) return area;
  // The smaller ratio makes the whole picture fit, and the rest is split evenly on both sides. A
  // 50 by 50 picture in a 200 by 100 area has ratios 4 and 2, so it is drawn 100 by 100, starting
  // 50 in from the left.
  const float scale = std::min(area.width / natural.x, area.height / natural.y);
  const Vec2 size = natural * scale;
  const Vec2 min = area.Center() - size / 2.f;
  return {min.x, min.y, size.x, size.y};
}

void Image::Paint(PaintContext& context) {
  if (empty_) return;
  const Color color = FinalColor(context);
  if (color.a <= 0) return;
  const Engine::Rect area = DrawArea();
  // PaintSliced divides by the area's width and height, so both must be above zero from here on.
  if (area.width <= 0 || area.height <= 0) return;
  switch (type) {
    case ImageType::Simple: PaintSimple(context, area, color); break;
    case ImageType::Sliced: PaintSliced(context, area, color); break;
    case ImageType::Filled: PaintFilled(context, area, color); break;
  }
}

void Image::PaintSimple(PaintContext& context, const Engine::Rect& area, Color color) {
  Mesh mesh;
  mesh.Quad(Corners::Of(Rect(), area), {0, 0}, {1, 1}, {0, 0}, {1, 1}, color);
  mesh.Draw(context.painter, picture_.get());
}

void Image::PaintSliced(PaintContext& context, const Engine::Rect& area, Color color) {
  const Vec2 natural = picture_ ? picture_->NaturalSize() : Vec2(1);
  // Without a natural size the borders can't be turned into texture coordinates, so the whole area
  // is drawn as one quad.
  if (!picture_ || natural.x <= 0 || natural.y <= 0) return PaintSimple(context, area, color);
  // Borders shrink together when the rectangle is smaller than both of them.
  Vec2 low{border.x, border.y};
  Vec2 high{border.z, border.w};
  const Vec2 size = area.Size();
  for (int axis = 0; axis < 2; ++axis) {
    // Borders of 30 and 10 in a width of 20 total 40, so both are halved, to 15 and 5, and the
    // middle column vanishes.
    const float total = low[axis] + high[axis];
    if (total > size[axis] && total > 0) {
      low[axis] *= size[axis] / total;
      high[axis] *= size[axis] / total;
    }
  }
  const std::array<float, 4> xs{0, low.x / size.x, 1 - high.x / size.x, 1};
  const std::array<float, 4> ys{0, low.y / size.y, 1 - high.y / size.y, 1};
  // The area cuts above are fractions of the drawn size, these of the picture. A left border of 10
  // on a picture 40 wide and an area 200 wide cuts at 0.25 here and 0.05 there, which is 10 units
  // in both, so the edge isn't stretched. The unshrunk border is used, so a squeezed edge still
  // shows its whole part of the picture.
  const std::array<float, 4> us{0, border.x / natural.x, 1 - border.z / natural.x, 1};
  const std::array<float, 4> vs{0, border.y / natural.y, 1 - border.w / natural.y, 1};
  const Corners corners = Corners::Of(Rect(), area);
  Mesh mesh;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Skips slices with no extent, from a zero border or a squeezed-out middle.
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      mesh.Quad(corners, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                {us[column + 1], vs[row + 1]}, color);
    }
  }
  mesh.Draw(context.painter, picture_.get());
}

void Image::PaintFilled(PaintContext& context, const Engine::Rect& area, Color color) {
  if (fillAmount_ <= 0) return;
  const Corners corners = Corners::Of(Rect(), area);
  Mesh mesh;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    Vec2 min{0, 0}, max{1, 1};
    if (fillOrigin == 0) {
      max[axis] = fillAmount_;
    } else {
      min[axis] = 1 - fillAmount_;
    }
    // The same fractions serve as texture coordinates, so the picture is uncovered rather than
    // squashed. An amount of 0.25 from origin 1 draws the part from 0.75 to 1.
    mesh.Quad(corners, min, max, min, max, color);
    return mesh.Draw(context.painter, picture_.get());
  }

  // A fan from the centre, through the corners that the sweep passes.
  static constexpr std::array<float, 4> kOriginAngles{270, 0, 90, 180};
  const float start = kOriginAngles[static_cast<size_t>(std::clamp(fillOrigin, 0, 3))];
  // Angles grow counter-clockwise, so a clockwise fill sweeps through negative degrees.
  const float sweep = 360 * fillAmount_ * (fillClockwise ? -1.f : 1.f);
  std::vector<float> angles{start};
  // Without these points, the straight edge between two rim points would cut off the square's
  // corner. From the top (90), clockwise by half, the corners at 45 and 315 lie 45 and 135 degrees
  // along and are kept; those at 225 and 135 lie 225 and 315 along, past the sweep of 180.
  for (const float corner : {45.f, 135.f, 225.f, 315.f}) {
    // How far along the sweep the corner lies.
    const float along = fillClockwise ? Wrap(start - corner, 360) : Wrap(corner - start, 360);
    if (along > 0 && along < std::abs(sweep)) angles.push_back(corner);
  }
  // The corners were added in a fixed order and must follow the sweep for the fan not to fold over
  // itself. The start angle stays first, outside the sort.
  std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) {
    const auto along = [&](float angle) {
      return fillClockwise ? Wrap(start - angle, 360) : Wrap(angle - start, 360);
    };
    return along(a) < along(b);
  });
  angles.push_back(start + sweep);
  mesh.vertices.push_back({corners.At(Vec2(0.5f)), Vec2(0.5f), color});
  for (const float angle : angles) {
    const Vec2 edge = SquareEdgeAt(angle);
    mesh.vertices.push_back({corners.At(edge), edge, color});
  }
  // Vertex 0 is the centre, and each triangle joins it to two neighbouring rim points. A full fill
  // ends on the point it started from, which closes the fan.
  for (size_t i = 1; i + 1 < mesh.vertices.size(); ++i) {
    mesh.indices.insert(mesh.indices.end(), {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
  }
  mesh.Draw(context.painter, picture_.get());
}

void BlurImage::Reflect(Schema<BlurImage>& schema) {
  schema.Base<Graphic>().Field("blurSize", &BlurImage::blurSize);
}

void BlurImage::Paint(PaintContext& context) {
  // Each step of size widens the blur by a few screen pixels, as on a phone.
  static constexpr float kPixelsPerStep = 4;
  // A size of 3 at a canvas scale of 2 gives 3 * 4 * 2 = 24 pixels; sizes above 5 count as 5.
  const float radius = std::clamp(blurSize, 0.f, 5.f) * kPixelsPerStep * context.scale;
  context.painter.BlurBehind(Rect().ScreenRect(), radius, FinalColor(context));
}

}  // namespace Engine
