// Models: shapes from content merged into one mesh, with light and shade baked into the vertex colours.
#include <functional>

#include "engine/content/Codec.h"
#include "engine/content/Document.h"
#include "engine/render/Mesh.h"

namespace Engine {
namespace {

// Counts the parts open inside one another, not the parts in a model; `AddPart` refuses one more
// when 16 are open.
constexpr int kMostNestedParts = 16;
// How far from a surface other shapes are looked for when darkening it, in metres, and how much each counts.
constexpr std::array kOcclusionSteps{0.05f, 0.12f, 0.25f, 0.45f, 0.8f};
// Paired by index with the steps above, so both arrays need the same length. `BakeShade` divides
// by their sum, 3.45, so only the proportions matter.
constexpr std::array kOcclusionWeights{1.f, 0.9f, 0.7f, 0.5f, 0.35f};

// Shading settings of a model or part. A part starts from the look of what holds it and changes
// only what its own root names.
struct Look {
  float occlusion = 0.65f;
  float floorShade = 0.4f;
  float floorHeight = 1.6f;
  // Longer faces of boxes and quads are split, so that shade can vary along them.
  float grain = 1;
};

// A signed distance in the shape's own unscaled space: negative inside.
using DistanceField = std::function<float(Vec3)>;

// A shape as the baking sees it: a model point is taken through `toLocal`, measured by `distance`
// and multiplied by `scale`. With axis scales of 2, 1 and 1 the factor is 1, so a gap of one local
// unit along the long axis, 2 in the model, counts as 1.
struct Solid {
  Mat4 toLocal;
  // The smallest axis scale, which keeps distances from being overstated.
  float scale = 1;
  DistanceField distance;
  // For a field that is a true distance, a sphere in the model round the shape: from it, a point's distance
  // is at least (|point - centre| * stretch - radius) * scale. A radius below zero bounds nothing.
  Vec3 centre{0};
  float stretch = 1;
  float radius = -1;

  // Never more than `distance` gives at `point`.
  float LeastDistance(Vec3 point) const {
    // Minus infinity is below any reach, so an unbounded solid is measured each time.
    return radius < 0 ? -kInfinity : (Length(point - centre) * stretch - radius) * scale;
  }
};

// Collects the mesh while the document is walked. `vertices`, `unshaded` and `vertexLooks` run in
// parallel, one entry per vertex, and `Vertex` is the one place that adds to them; `BakeShade`
// reads them by the same index. `AddShape` sets the transform, colour, glow and shade before it
// adds geometry, and they hold until the next shape.
struct Builder {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Solid> solids;
  // Vertices that take no shade: glowing or marked so.
  std::vector<bool> unshaded;
  // The look of the model or part that each vertex came from.
  std::vector<uint16_t> vertexLooks;
  // Never empty, as `Vertex` tags each vertex with the last entry. Entries stay once used, since
  // vertices refer to them by index.
  std::vector<Look> looks{Look{}};
  Look look;
  std::vector<std::string> parts;

  // One flat or smooth surface of the shape being added, in its own space.
  Mat4 toModel{1};
  glm::mat3 normalToModel{1};
  Color color = kWhite;
  float glow = 0;
  bool shade = true;

  uint32_t Vertex(Vec3 position, Vec3 normal, Vec2 uv = {}) {
    vertices.push_back(
        {TransformPoint(toModel, position), Normalized(normalToModel * normal), color, uv, glow});
    // Any glow above zero exempts the vertex from baked shade, not just full glow.
    unshaded.push_back(!shade || glow > 0);
    vertexLooks.push_back(static_cast<uint16_t>(looks.size() - 1));
    return static_cast<uint32_t>(vertices.size() - 1);
  }

  // Winds the triangle clockwise as seen from the side its vertices' normals face.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    const Vec3 facing = Cross(pb - pa, pc - pa);
    // `facing` is twice the triangle's area in length, so this drops triangles with next to none.
    // The shapes below count on it: the poles of spheres and the strips of a zero bevel collapse
    // to nothing and are thrown away here.
    if (LengthSquared(facing) < 1e-14f) return;
    const Vec3 outward = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    // Tested on positions already in the model, so callers may give the corners in either order,
    // and a mirroring scale still winds correctly.
    if (Dot(facing, outward) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }

  // A flat rectangle from `corner` along `u` and `v`, split to the model's grain.
  void Face(Vec3 corner, Vec3 u, Vec3 v, Vec3 normal) {
    // Measured after scaling, so the grain is a length in the model. A side 2.5 long with a grain
    // of 1 gets 3 cells and 4 rows of vertices; a grain of 0 leaves it whole.
    const float worldU = Length(Vec3(toModel * Vec4(u, 0)));
    const float worldV = Length(Vec3(toModel * Vec4(v, 0)));
    const int across =
        look.grain > 0 ? std::clamp(static_cast<int>(std::ceil(worldU / look.grain)), 1, 64) : 1;
    const int down = look.grain > 0 ? std::clamp(static_cast<int>(std::ceil(worldV / look.grain)), 1, 64) : 1;
    const uint32_t first = static_cast<uint32_t>(vertices.size());
    for (int j = 0; j <= down; ++j) {
      for (int i = 0; i <= across; ++i) {
        const float s = static_cast<float>(i) / across, t = static_cast<float>(j) / down;
        Vertex(corner + u * s + v * t, normal, {s, t});
      }
    }
    for (int j = 0; j < down; ++j) {
      for (int i = 0; i < across; ++i) {
        // Rows are `across + 1` vertices long. With 3 across and `first` 0, the first cell of the
        // second row has corners 4, 5, 9 and 8.
        const uint32_t a = first + j * (across + 1) + i;
        Triangle(a, a + 1, a + across + 2);
        Triangle(a, a + across + 2, a + across + 1);
      }
    }
  }
};

float BoxDistance(Vec3 p, Vec3 half) {
  // `q` is how far the point is past each pair of faces. Outside, the first term below gives the
  // distance; inside, the second gives the nearest face, negative. For a half size of 1, a point
  // at x = 2 gives 1 and the centre gives -1.
  const Vec3 q = glm::abs(p) - half;
  return Length(glm::max(q, Vec3(0))) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.f);
}

void AddBox(Builder& builder, Vec3 size) {
  const Vec3 h = size / 2.f;
  for (int axis = 0; axis < 3; ++axis) {
    // The other two axes in cyclic order. Each face starts from their low corner and runs the full
    // size along both.
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    for (float side : {-1.f, 1.f}) {
      Vec3 normal(0), corner(0), u(0), v(0);
      normal[axis] = side;
      corner[axis] = side * h[axis];
      corner[a] = -h[a];
      corner[b] = -h[b];
      u[a] = size[a];
      v[b] = size[b];
      builder.Face(corner, u, v, normal);
    }
  }
}

// A box whose edges and corners are cut off at `bevel`.
void AddBevelBox(Builder& builder, Vec3 size, float bevel) {
  const Vec3 h = size / 2.f;
  // Held just under the smallest half size, so that a flat piece of each face remains: a box of 1
  // by 1 by 0.1 with a bevel of 0.2 gets 0.0495.
  bevel = std::clamp(bevel, 0.f, std::min({h.x, h.y, h.z}) * 0.99f);
  const Vec3 inner = h - Vec3(bevel);
  for (int axis = 0; axis < 3; ++axis) {
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    for (float side : {-1.f, 1.f}) {
      Vec3 normal(0), corner(0), u(0), v(0);
      normal[axis] = side;
      corner[axis] = side * h[axis];
      corner[a] = -inner[a];
      corner[b] = -inner[b];
      u[a] = 2 * inner[a];
      v[b] = 2 * inner[b];
      builder.Face(corner, u, v, normal);
      // The strip towards the next axis's faces, on both of its sides.
      for (float other : {-1.f, 1.f}) {
        // Strips go only from an axis to the next one, x to y, y to z and z to x. With two sides
        // each way that makes the twelve edges once each.
        Vec3 edgeNormal = normal;
        edgeNormal[a] = other;
        Vec3 p0(0), p1(0);
        p0[axis] = side * h[axis];
        p0[a] = other * inner[a];
        p1[axis] = side * inner[axis];
        p1[a] = other * h[a];
        const Vec3 n = Normalized(edgeNormal);
        Vec3 low0 = p0, high0 = p0, low1 = p1, high1 = p1;
        low0[b] = low1[b] = -inner[b];
        high0[b] = high1[b] = inner[b];
        const uint32_t i0 = builder.Vertex(low0, n), i1 = builder.Vertex(high0, n);
        const uint32_t i2 = builder.Vertex(high1, n), i3 = builder.Vertex(low1, n);
        builder.Triangle(i0, i1, i2);
        builder.Triangle(i0, i2, i3);
      }
    }
  }
  for (float x : {-1.f, 1.f}) {
    for (float y : {-1.f, 1.f}) {
      for (float z : {-1.f, 1.f}) {
        const Vec3 s(x, y, z);
        const Vec3 n = Normalized(s);
        // Each corner is one triangle with a point on each of the three faces that meet there; the
        // signs in `s` pick the corner.
        const uint32_t i0 = builder.Vertex(s * Vec3(h.x, inner.y, inner.z), n);
        const uint32_t i1 = builder.Vertex(s * Vec3(inner.x, h.y, inner.z), n);
        const uint32_t i2 = builder.Vertex(s * Vec3(inner.x, inner.y, h.z), n);
        builder.Triangle(i0, i1, i2);
      }
    }
  }
}

// Around y, centred on the origin: `bottom` and `top` radii over `height`.
void AddCylinder(Builder& builder, float bottom, float top, float height, int sides, bool smooth,
                 bool caps = true) {
  const float h = height / 2;
  // Tilts the side normals to match a taper. A cone of radius 0.5 and height 1 has slope 0.5, so
  // its normal leans as (1, 0.5), at right angles to a side that runs as (-0.5, 1).
  const float slope = height > 0 ? (bottom - top) / height : 0;
  const auto around = [&](int i) {
    const float angle = 2 * kPi * static_cast<float>(i) / sides;
    return Vec3(std::cos(angle), 0, std::sin(angle));
  };
  for (int i = 0; i < sides; ++i) {
    const Vec3 d0 = around(i), d1 = around(i + 1);
    const Vec3 flat = Normalized(d0 + d1);
    const Vec3 n0 = Normalized(Vec3(smooth ? d0 : flat) + Vec3(0, slope, 0));
    const Vec3 n1 = Normalized(Vec3(smooth ? d1 : flat) + Vec3(0, slope, 0));
    // Sides share no vertices. That lets flat sides have their own normals, and the last one end
    // at u = 1 rather than run back to 0.
    const float u0 = static_cast<float>(i) / sides, u1 = static_cast<float>(i + 1) / sides;
    const uint32_t a = builder.Vertex(d0 * bottom + Vec3(0, -h, 0), n0, {u0, 0});
    const uint32_t b = builder.Vertex(d1 * bottom + Vec3(0, -h, 0), n1, {u1, 0});
    const uint32_t c = builder.Vertex(d1 * top + Vec3(0, h, 0), n1, {u1, 1});
    const uint32_t d = builder.Vertex(d0 * top + Vec3(0, h, 0), n0, {u0, 1});
    builder.Triangle(a, b, c);
    // At a pointed top `c` and `d` are the same place, so one triangle makes the side.
    if (top > 0) builder.Triangle(a, c, d);
  }
  for (float side : {-1.f, 1.f}) {
    const float radius = side < 0 ? bottom : top;
    if (radius <= 0 || !caps) continue;
    const Vec3 normal(0, side, 0);
    const uint32_t centre = builder.Vertex({0, side * h, 0}, normal, {0.5f, 0.5f});
    for (int i = 0; i < sides; ++i) {
      const uint32_t a = builder.Vertex(around(i) * radius + Vec3(0, side * h, 0), normal);
      const uint32_t b = builder.Vertex(around(i + 1) * radius + Vec3(0, side * h, 0), normal);
      builder.Triangle(centre, a, b);
    }
  }
}

float CylinderDistance(Vec3 p, float bottom, float top, float height) {
  const float h = height / 2;
  // How far up the point is, from 0 at the bottom to 1 at the top, held at the ends; the radius is
  // taken at that height. The small minimum avoids dividing by a zero height.
  const float t = Clamp01((p.y + h) / std::max(height, 1e-5f));
  const float radius = bottom + (top - bottom) * t;
  const float radial = Length(Vec2(p.x, p.z)) - radius;
  const float vertical = std::abs(p.y) - h;
  return Length(glm::max(Vec2(radial, vertical), Vec2(0))) + std::min(std::max(radial, vertical), 0.f);
}

// A sphere stretched by `middle` along y: a capsule, or a sphere when it is zero.
void AddRound(Builder& builder, float radius, float middle, int sides, int rings) {
  rings = std::max(rings, 2);
  // An even number of rings puts one at the equator, which a capsule doubles to make its straight part.
  if (middle > 0 && rings % 2) ++rings;
  const uint32_t first = static_cast<uint32_t>(builder.vertices.size());
  int emitted = 0;
  for (int ring = 0; ring <= rings; ++ring) {
    const float polar = kPi * static_cast<float>(ring) / rings;
    // The equator of a capsule is put out twice, once shifted down and once up, and the band
    // between the two is its straight part. With a radius of 0.25, a height of 1 and 6 rings, ring
    // 3 lies at -0.25 and again at 0.25, which makes 8 rows and 7 bands.
    const bool isEquator = middle > 0 && ring * 2 == rings;
    for (int copy = 0; copy < (isEquator ? 2 : 1); ++copy) {
      const float shift = ring * 2 < rings || (isEquator && copy == 0) ? -middle / 2 : middle / 2;
      for (int i = 0; i <= sides; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / sides;
        const Vec3 n(std::sin(polar) * std::cos(angle), -std::cos(polar), std::sin(polar) * std::sin(angle));
        builder.Vertex(n * radius + Vec3(0, shift, 0), n,
                       {static_cast<float>(i) / sides, static_cast<float>(ring) / rings});
      }
      ++emitted;
    }
  }
  // Goes by the rows actually put out, so the doubled equator is joined like any other pair.
  for (int ring = 0; ring + 1 < emitted; ++ring) {
    for (int i = 0; i < sides; ++i) {
      const uint32_t a = first + ring * (sides + 1) + i;
      const uint32_t c = a + sides + 1;
      builder.Triangle(a, a + 1, c + 1);
      builder.Triangle(a, c + 1, c);
    }
  }
}

// Ear clipping of a simple outline, either way round.
std::vector<std::array<int, 3>> TriangulateOutline(const std::vector<Vec2>& outline) {
  // Indices of the corners not yet cut off, in outline order. Each ear takes one out, so an
  // outline of n points gives n - 2 triangles when it can be clipped fully.
  std::vector<int> left(outline.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The sum is twice the signed area, so its sign tells which way round the outline runs.
  // Multiplying by `turn` lets the tests below treat both directions alike.
  const float turn = area >= 0 ? 1.f : -1.f;
  const auto cross = [](Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  std::vector<std::array<int, 3>> triangles;
  while (left.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < left.size(); ++i) {
      const int ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                ic = left[(i + 1) % left.size()];
      const Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
      // Only a corner that bulges outward can be an ear; a straight or inward one is passed over.
      if (cross(a, b, c) * turn <= 0) continue;
      bool empty = true;
      for (int other : left) {
        if (other == ia || other == ib || other == ic) continue;
        const Vec2 p = outline[other];
        // A point on the border counts as inside too, so an ear that touches another corner is not
        // cut.
        if (cross(a, b, p) * turn >= 0 && cross(b, c, p) * turn >= 0 && cross(c, a, p) * turn >= 0) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.push_back({ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // With no ear left, as an outline that crosses itself can cause, this ends the loop instead of
    // repeating it forever. The triangles found so far are returned.
    if (!clipped) break;
  }
  if (left.size() == 3) triangles.push_back({left[0], left[1], left[2]});
  return triangles;
}

void AddExtrusion(Builder& builder, const std::vector<Vec2>& outline, float depth) {
  const float h = depth / 2;
  for (float side : {-1.f, 1.f}) {
    const Vec3 normal(0, 0, side);
    const uint32_t first = static_cast<uint32_t>(builder.vertices.size());
    // The outline's own coordinates serve as uv, so a texture keeps its scale whatever the size of
    // the shape.
    for (Vec2 point : outline) builder.Vertex({point, side * h}, normal, point);
    for (const auto& triangle : TriangulateOutline(outline)) {
      builder.Triangle(first + triangle[0], first + triangle[1], first + triangle[2]);
    }
  }
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // Each edge gets four vertices of its own, which keeps the sides flat. The last point is joined
  // to the first, so the outline need not repeat it.
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const Vec2 edge = b - a;
    // Outward is to the right of an anticlockwise outline.
    const Vec2 out = Normalized(area >= 0 ? Vec2(edge.y, -edge.x) : Vec2(-edge.y, edge.x));
    const Vec3 normal(out, 0);
    const uint32_t i0 = builder.Vertex({a, -h}, normal), i1 = builder.Vertex({b, -h}, normal);
    const uint32_t i2 = builder.Vertex({b, h}, normal), i3 = builder.Vertex({a, h}, normal);
    builder.Triangle(i0, i1, i2);
    builder.Triangle(i0, i2, i3);
  }
}

float OutlineDistance(Vec3 p, const std::vector<Vec2>& outline, float depth) {
  const Vec2 q(p);
  float nearest = kInfinity;
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Vec2 a = outline[j], b = outline[i];
    const Vec2 edge = b - a;
    // Where on the edge the point is nearest, held to its two ends. The small minimum covers two
    // equal points in a row, whose edge has no length.
    const float t = Clamp01(glm::dot(q - a, edge) / std::max(glm::dot(edge, edge), 1e-10f));
    nearest = std::min(nearest, Distance(q, a + edge * t));
    // Counts edges crossed by a ray going towards +x; an odd count means inside. The first test
    // also rules out level edges, so the division never meets a zero.
    if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) / (b.y - a.y) * edge.x) inside = !inside;
  }
  const float flat = inside ? -nearest : nearest;
  const float vertical = std::abs(p.z) - depth / 2;
  // Joins the flat distance and the depth as `BoxDistance` joins its axes.
  return Length(glm::max(Vec2(flat, vertical), Vec2(0))) + std::min(std::max(flat, vertical), 0.f);
}

std::vector<Vec2> ParseOutline(const Attribute& attribute) {
  std::vector<Vec2> outline;
  try {
    ParseValue(outline, attribute.value);
  } catch (const ValueError& error) {
    FailAttribute(attribute, error.what());
  }
  if (outline.size() < 3) FailAttribute(attribute, "an outline needs three points or more");
  return outline;
}

template <class V>
V Get(const Node& node, std::string_view name, V fallback) {
  return AttributeOr<V>(node, name, fallback);
}

Mat4 Placement(const Node& node) {
  // Attributes that are left out give no move, no turn and a scale of one.
  return Compose(Get(node, "position", Vec3()), Euler(Get(node, "rotation", Vec3())),
                 Get(node, "scale", Vec3(1)));
}

// Declared ahead because it and `AddPart` call each other, once for each level of nesting.
void AddChildren(Builder& builder, const Node& root, const Mat4& placement, Color tint);

void AddShape(Builder& builder, const Node& node, const Mat4& placement, Color tint) {
  static const std::initializer_list<std::string_view> kCommon = {"position", "rotation", "scale",
                                                                  "color",    "glow",     "shade"};
  // Each kind of shape names its own attributes besides the common ones, so a misspelt or
  // misplaced attribute is an error, not silently ignored.
  const auto allow = [&](std::initializer_list<std::string_view> own) {
    std::vector<std::string_view> known(kCommon);
    known.insert(known.end(), own);
    for (const Attribute& attribute : node.attributes) {
      if (std::find(known.begin(), known.end(), attribute.name) == known.end()) {
        FailAttribute(attribute, fmt::format("a {} has no '{}'", node.name, attribute.name));
      }
    }
  };
  const Mat4 local = Placement(node);
  // The shape's own placement applies first, then that of the part holding it.
  builder.toModel = placement * local;
  // The inverse transpose keeps normals at right angles to surfaces under uneven scale. Stretched
  // twofold along x, a normal of (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
  builder.normalToModel = glm::transpose(glm::inverse(glm::mat3(builder.toModel)));
  builder.color = Get(node, "color", kWhite) * tint;
  builder.glow = Clamp01(Get(node, "glow", 0.f));
  builder.shade = Get(node, "shade", true);

  Solid solid;
  solid.toLocal = glm::inverse(builder.toModel);
  const Vec3 scale{Length(Vec3(builder.toModel[0])), Length(Vec3(builder.toModel[1])),
                   Length(Vec3(builder.toModel[2]))};
  // Distances measured in the shape's space are multiplied by this, and the smallest axis never
  // overstates them.
  solid.scale = std::min({scale.x, scale.y, scale.z});
  // A unit in the shape's space is at most this long in the model: the largest axis scale when the axes
  // stay square, and their combined length when they are sheared.
  const Vec3 x(builder.toModel[0]), y(builder.toModel[1]), z(builder.toModel[2]);
  const bool square = std::abs(glm::dot(x, y)) + std::abs(glm::dot(y, z)) + std::abs(glm::dot(z, x)) <
                      1e-4f * glm::dot(scale, scale);
  const float longest = square ? std::max({scale.x, scale.y, scale.z}) * 1.001f : Length(scale);
  solid.centre = TransformPoint(builder.toModel, Vec3(0));
  // For axis scales 2, 1 and 1, `longest` is 2.002 and this is about 0.4995. A point 10 from the
  // centre of a shape with radius 0.5 is then at least 4.995 - 0.5 = 4.495 away. A zero scale
  // gives 0, a bound that rules nothing out.
  solid.stretch = longest > 0 ? 1 / longest : 0;
  // Only for the fields below that are true distances, whose shapes lie within `radius` of their origin.
  const auto bound = [&solid](float radius) { solid.radius = radius; };

  const std::string& kind = node.name;
  const int sides = std::clamp(Get(node, "sides", 12), 3, 64);
  if (kind == "Box" || kind == "BevelBox") {
    const Vec3 size = Get(node, "size", Vec3(1));
    if (kind == "Box") {
      allow({"size"});
      AddBox(builder, size);
      solid.distance = [half = size / 2.f](Vec3 p) { return BoxDistance(p, half); };
      bound(Length(size / 2.f));
    } else {
      allow({"size", "bevel"});
      const float bevel = Get(node, "bevel", 0.05f);
      AddBevelBox(builder, size, bevel);
      // The field is that of the uncut box, so other shapes are darkened as if the bevel were not
      // there.
      solid.distance = [half = size / 2.f](Vec3 p) { return BoxDistance(p, half); };
      bound(Length(size / 2.f));
    }
  } else if (kind == "Cylinder" || kind == "Cone") {
    const float radius = Get(node, "radius", 0.5f);
    const float top = kind == "Cone" ? 0.f : Get(node, "top", radius);
    const float height = Get(node, "height", 1.f);
    if (kind == "Cone") {
      allow({"radius", "height", "sides", "smooth"});
    } else {
      allow({"radius", "top", "height", "sides", "smooth", "caps"});
    }
    // Ends hidden inside other shapes (a limb in its joint) need no caps.
    AddCylinder(builder, radius, top, height, sides, Get(node, "smooth", true), Get(node, "caps", true));
    solid.distance = [=](Vec3 p) { return CylinderDistance(p, radius, top, height); };
    // A tapered side is measured straight outward, which is not the shortest way to a slope, so it
    // gets no bound and is always asked.
    if (top == radius) bound(Length(Vec2(radius, height / 2)));
  } else if (kind == "Sphere" || kind == "Capsule") {
    const float radius = Get(node, "radius", 0.5f);
    const float height = kind == "Capsule" ? Get(node, "height", 2 * radius) : 2 * radius;
    // `height` includes both round ends: a radius of 0.25 and a height of 1 leave 0.5 straight. A
    // height below twice the radius gives a sphere.
    const float middle = std::max(height - 2 * radius, 0.f);
    if (kind == "Capsule") {
      allow({"radius", "height", "sides", "rings"});
    } else {
      allow({"radius", "sides", "rings"});
    }
    AddRound(builder, radius, middle, sides, std::clamp(Get(node, "rings", sides / 2), 2, 64));
    solid.distance = [=](Vec3 p) {
      // Folds the straight part away, so that what remains is the distance to a sphere.
      const float y = std::max(std::abs(p.y) - middle / 2, 0.f);
      return Length(Vec3(p.x, y, p.z)) - radius;
    };
    bound(radius + middle / 2);
  } else if (kind == "Quad") {
    allow({"size"});
    const Vec2 size = Get(node, "size", Vec2(1));
    builder.Face({-size.x / 2, 0, -size.y / 2}, {size.x, 0, 0}, {0, 0, size.y}, kUp);
    // Treated as a slab 0.002 thick in its own space, though only its top face is drawn.
    solid.distance = [half = Vec3(size.x / 2, 0.001f, size.y / 2)](Vec3 p) { return BoxDistance(p, half); };
    bound(Length(Vec3(size.x / 2, 0.001f, size.y / 2)));
  } else if (kind == "Blob") {
    // A soft round shadow to lay under a figure: its colour at the centre, fading out to the rim.
    allow({"radius", "sides"});
    const float radius = Get(node, "radius", 0.5f);
    const Color centreColor = builder.color;
    const uint32_t centre = builder.Vertex({}, kUp, {0.5f, 0.5f});
    // Dark most of the way out, then falling off, as a shadow under a lamp does.
    const auto ring = [&](float along, float alpha) {
      // `Vertex` takes the colour from the builder, so it has to be set before the ring is added.
      // With a centre alpha of 0.6 the inner ring gets 0.45 and the rim 0.
      builder.color = centreColor.WithAlpha(centreColor.a * alpha);
      const uint32_t first = static_cast<uint32_t>(builder.vertices.size());
      for (int i = 0; i < sides; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / sides;
        builder.Vertex({std::cos(angle) * radius * along, 0, std::sin(angle) * radius * along}, kUp);
      }
      return first;
    };
    const uint32_t inner = ring(0.55f, 0.75f);
    const uint32_t outer = ring(1, 0);
    for (int i = 0; i < sides; ++i) {
      // These rings do not repeat their first vertex, so the last side wraps round to it.
      const uint32_t next = static_cast<uint32_t>((i + 1) % sides);
      builder.Triangle(centre, inner + i, inner + next);
      builder.Triangle(inner + i, outer + i, outer + next);
      builder.Triangle(inner + i, outer + next, inner + next);
    }
    // Leaves before a solid is recorded, so a blob darkens nothing around it.
    return;
  } else if (kind == "Extrude") {
    allow({"points", "depth"});
    const auto outline = ParseOutline(node.Require("points"));
    const float depth = Get(node, "depth", 0.1f);
    AddExtrusion(builder, outline, depth);
    // The field is kept in `builder.solids` after this call ends, so it holds its own copy of the
    // outline. With no bound set, `SceneDistance` asks it for each point.
    solid.distance = [outline, depth](Vec3 p) { return OutlineDistance(p, outline, depth); };
  } else {
    node.Fail(fmt::format(
        "'{}' is no shape: Box, BevelBox, Cylinder, Cone, Sphere, Capsule, Quad, Extrude or Part", kind));
  }
  // Shapes that glow or are marked unshaded do not darken others either.
  if (builder.shade && builder.glow == 0) builder.solids.push_back(std::move(solid));
}

void ReadLook(const Node& node, Look& look) {
  // Each value falls back to the one already in `look`, which is how a part inherits.
  look.occlusion = Clamp01(Get(node, "occlusion", look.occlusion));
  look.floorShade = Clamp01(Get(node, "floorShade", look.floorShade));
  look.floorHeight = Get(node, "floorHeight", look.floorHeight);
  look.grain = std::max(Get(node, "grain", look.grain), 0.f);
}

void AddPart(Builder& builder, const Node& node, const Mat4& placement, Color tint) {
  const Attribute& model = node.Require("model");
  // Only parts still open are compared, so the same model can be used many times side by side but
  // not within itself.
  if (std::find(builder.parts.begin(), builder.parts.end(), model.value) != builder.parts.end() ||
      builder.parts.size() >= kMostNestedParts) {
    FailAttribute(model, fmt::format("{} would hold itself", model.value));
  }
  std::vector<Attribute> arguments;
  for (const Attribute& attribute : node.attributes) {
    if (attribute.name != "model" && attribute.name != "position" && attribute.name != "rotation" &&
        attribute.name != "scale" && attribute.name != "color") {
      // Whatever does not place or tint the part goes to its document as an argument.
      arguments.push_back(attribute);
    }
  }
  Node part;
  try {
    part = LoadDocument(model.value, arguments);
  } catch (const ValueError& error) {
    FailAttribute(model, error.what());
  } catch (const ContentError& error) {
    // Where the part was asked for says more than the missing file alone.
    FailAttribute(model, error.what());
  }
  builder.parts.push_back(model.value);
  const Look outer = builder.look;
  ReadLook(part, builder.look);
  // Has to come before the children, since `Vertex` tags with the last look in the list.
  builder.looks.push_back(builder.look);
  AddChildren(builder, part, placement * Placement(node), tint * Get(node, "color", kWhite));
  builder.parts.pop_back();
  builder.look = outer;
  // The outer look is added again rather than the part's removed, because the part's vertices
  // still point at theirs. After one part the list is outer, part, outer: vertices before it have
  // index 0, those in it 1 and those after it 2.
  builder.looks.push_back(outer);
}

void AddChildren(Builder& builder, const Node& root, const Mat4& placement, Color tint) {
  for (const Node& child : root.children) {
    if (child.name == "Part") {
      AddPart(builder, child, placement, tint);
    } else {
      AddShape(builder, child, placement, tint);
    }
  }
}

// The nearest of the solids' distances from `point` where it is below `reach`; otherwise some distance of
// `reach` or more. Solids that are surely that far away are not asked.
float SceneDistance(const std::vector<Solid>& solids, Vec3 point, float reach) {
  // Well above what rounding could make of a bound.
  constexpr float kMargin = 1e-3f;
  // Stays infinite when no solid is near enough to ask, which the caller reads as fully open.
  float nearest = kInfinity;
  for (const Solid& solid : solids) {
    if (solid.LeastDistance(point) >= reach + kMargin) continue;
    nearest = std::min(nearest, solid.distance(TransformPoint(solid.toLocal, point)) * solid.scale);
  }
  return nearest;
}

// Darker in creases and under things, where other shapes are near along the normal, and towards the floor.
void BakeShade(Builder& builder) {
  float totalWeight = 0;
  for (float weight : kOcclusionWeights) totalWeight += weight;
  for (size_t i = 0; i < builder.vertices.size(); ++i) {
    if (builder.unshaded[i]) continue;
    MeshVertex& vertex = builder.vertices[i];
    // The look in force when the vertex was added, so parts can be shaded differently within one
    // mesh.
    const Look& look = builder.looks[builder.vertexLooks[i]];
    float blocked = 0;
    if (look.occlusion > 0) {
      for (size_t step = 0; step < kOcclusionSteps.size(); ++step) {
        const float reach = kOcclusionSteps[step];
        // Steps out along the normal and asks how much room there is. The vertex's own flat face
        // is `reach` away from there, so by itself it blocks nothing.
        const float free = SceneDistance(builder.solids, vertex.position + vertex.normal * reach, reach);
        // At the 0.25 step, free room of 0.1 is 0.6 blocked, and weighted by 0.7 adds 0.42. If no
        // other step is blocked, the default look gives a light of 1 - 0.65 * 0.42 / 3.45, about
        // 0.92.
        blocked += kOcclusionWeights[step] * Clamp01((reach - free) / reach);
      }
    }
    float light = 1 - look.occlusion * blocked / totalWeight;
    if (look.floorHeight > 0) {
      const float rise = Clamp01(vertex.position.y / look.floorHeight);
      // A smooth ramp. With the default look a wall has 0.6 of its light at the floor, 0.8 at a
      // height of 0.8, and the whole from 1.6 up.
      const float nearFloor = 1 - look.floorShade * (1 - rise * rise * (3 - 2 * rise));
      // Faces that look up are spared by how far they do, so a floor or table top is not darkened
      // for being low.
      light *= Lerp(nearFloor, 1.f, std::max(vertex.normal.y, 0.f));
    }
    // Undersides catch less of the room's light than tops.
    light *= 0.9f + 0.1f * vertex.normal.y;
    // Alpha is kept, so shade never changes how transparent a vertex is.
    vertex.color = {vertex.color.r * light, vertex.color.g * light, vertex.color.b * light, vertex.color.a};
  }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Read(const Node& node) {
  node.AllowOnly({"occlusion", "floorShade", "floorHeight", "grain"});
  Builder builder;
  ReadLook(node, builder.look);
  // Replaces the default entry, so that vertices outside any part find the root's look at index 0.
  builder.looks = {builder.look};
  AddChildren(builder, node, Mat4(1), kWhite);
  // Waits until the whole tree is added, since a shape can be darkened by one that comes later in
  // the document.
  BakeShade(builder);
  return std::make_shared<Mesh>(std::move(builder.vertices), std::move(builder.indices));
}

std::shared_ptr<Mesh> Mesh::Load(std::string_view path) {
  const Node root = LoadDocument(path);
  // Checked only for files; a model written in place may sit under a node of another name.
  if (root.name != "Model") root.Fail(fmt::format("a model's root is <Model>, not <{}>", root.name));
  return Read(root);
}

}  // namespace Engine
