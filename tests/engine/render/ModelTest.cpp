/*
 * Checks that model XML turns into the right mesh: closed shapes of the stated size, parts placed
 * and tinted, shade baked into vertex colours, and errors that point at the faulty line. Each test
 * registers its XML under a path and then loads the mesh from that path, so the file must be added
 * before the load. The assertions read only the finished mesh's vertices, indices and bounds, or
 * the text of the error thrown.
 */
#include "engine/content/Node.h"
#include "engine/render/Mesh.h"
#include "support/RunTest.h"

namespace Testing {
namespace {

using Engine::Mesh;
using Engine::Vec3;

class ModelTest : public RunTest {
 protected:
  // `path` goes without its extension: the file is added with ".xml", while the loader gets the
  // bare path.
  std::shared_ptr<Mesh> Model(const std::string& path, const std::string& xml) {
    AddFile(path + ".xml", xml);
    return Mesh::Load(path);
  }
};

// Every triangle winds clockwise seen from the side its normals face.
void ExpectOutwardWinding(const Mesh& mesh) {
  const auto& v = mesh.Vertices();
  const auto& i = mesh.Indices();
  for (size_t t = 0; t < i.size(); t += 3) {
    const Vec3 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
    const Vec3 normal = v[i[t]].normal + v[i[t + 1]].normal + v[i[t + 2]].normal;
    // Summing the three corner normals lets smooth shapes pass, where each corner's normal differs
    // from the face's. A failure leaves only this helper, so the caller goes on to its next shape.
    ASSERT_GT(Engine::Dot(Engine::Cross(b - a, c - a), normal), 0) << "triangle " << t / 3;
  }
}

TEST_F(ModelTest, EveryShapeMakesAClosedOutwardFacingSurfaceOfItsSize) {
  struct Case {
    std::string shape;
    Vec3 size;
  };
  // Sizes are full extents, so a radius counts twice: the cylinder of radius 0.5 and height 2
  // measures 1 by 2 by 1. The quad lies flat, its second number running along z.
  const std::vector<Case> cases{
      {R"(<Box size="1 2 3" />)", {1, 2, 3}},
      {R"(<BevelBox size="1 2 3" bevel="0.1" />)", {1, 2, 3}},
      {R"(<Cylinder radius="0.5" top="0.25" height="2" sides="16" />)", {1, 2, 1}},
      {R"(<Cone radius="0.5" height="1" sides="16" />)", {1, 1, 1}},
      {R"(<Sphere radius="0.5" sides="16" rings="8" />)", {1, 1, 1}},
      {R"(<Capsule radius="0.25" height="2" sides="16" />)", {0.5f, 2, 0.5f}},
      {R"(<Quad size="2 3" />)", {2, 0, 3}},
      {R"(<Extrude points="0 0, 2 0, 2 1, 1 1, 1 2, 0 2" depth="0.5" />)", {2, 2, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const auto mesh = Model("Models/Shape", "<Model occlusion=\"0\">" + c.shape + "</Model>");
    // With no triangles the winding check would loop zero times and pass.
    ASSERT_GT(mesh->TriangleCount(), 0);
    const Vec3 size = mesh->LocalBounds().Size();
    EXPECT_NEAR(size.x, c.size.x, 0.02f);
    EXPECT_NEAR(size.y, c.size.y, 0.02f);
    EXPECT_NEAR(size.z, c.size.z, 0.02f);
    ExpectOutwardWinding(*mesh);
  }
}

TEST_F(ModelTest, PartsArePlacedTintedAndMergedIntoOneMesh) {
  // With length 2 the box is centred at y = 1 and spans y 0 to 2. The quarter turn takes y to -x,
  // giving 0 to -2, and the shift by 3 gives 1 to 3.
  AddFile("Models/Leg.xml", R"(<Model><Param name="length" default="1" />
      <Box size="0.1 $length 0.1" position="0 ${length / 2} 0" color="#ff0000" /></Model>)");
  const auto mesh = Model("Models/Stool", R"(<Model occlusion="0" floorShade="0">
      <Part model="Models/Leg" length="2" position="3 0 0" rotation="0 0 90" color="0.5 1 1" />
    </Model>)");
  // Rolled 90 degrees, the two-metre leg lies along -x from x = 3.
  EXPECT_NEAR(mesh->LocalBounds().min.x, 1, 0.01f);
  EXPECT_NEAR(mesh->LocalBounds().max.x, 3, 0.01f);
  EXPECT_NEAR(mesh->LocalBounds().Size().y, 0.1f, 0.01f);
  for (const auto& vertex : mesh->Vertices()) {
    // Red halved by the tint; undersides a little darker than tops.
    EXPECT_LE(vertex.color.r, 0.5f + 1e-5f);
    EXPECT_GE(vertex.color.r, 0.39f);
    EXPECT_EQ(vertex.color.g, 0);
  }
  ExpectOutwardWinding(*mesh);
}

TEST_F(ModelTest, ShadeIsBakedUnderThingsAndTowardsTheFloorButNotIntoGlow) {
  const auto mesh = Model("Models/Table", R"(<Model grain="0.25">
      <Quad size="4 4" />
      <Box size="1 0.1 1" position="0 0.5 0" />
      <Box size="0.2 3 0.2" position="1.5 1.5 1.5" />
      <Sphere radius="0.1" position="-1.5 0.1 -1.5" glow="1" />
    </Model>)");
  // Takes the red of the nearest vertex whose normal is within about 26 degrees of `normal`. The
  // filter separates surfaces that meet, such as the floor and the sphere's underside at the same
  // point. With no match it returns 0.
  const auto brightnessAt = [&](Vec3 point, Vec3 normal) {
    float best = 1e9f, brightness = 0;
    for (const auto& vertex : mesh->Vertices()) {
      if (Engine::Dot(vertex.normal, normal) < 0.9f) continue;
      const float distance = Engine::Distance(vertex.position, point);
      if (distance < best) {
        best = distance;
        brightness = vertex.color.r;
      }
    }
    return brightness;
  };
  const float open = brightnessAt({-1.5f, 0, 1.5f}, Engine::kUp);
  const float underTable = brightnessAt({0, 0, 0}, Engine::kUp);
  EXPECT_LT(underTable, open - 0.15f);
  // The post is darker at its foot than at its head.
  EXPECT_LT(brightnessAt({1.4f, 0.1f, 1.5f}, {-1, 0, 0}),
            brightnessAt({1.4f, 2.9f, 1.5f}, {-1, 0, 0}) - 0.2f);
  EXPECT_FLOAT_EQ(brightnessAt({-1.5f, 0, -1.5f}, {0, -1, 0}), 1);
}

TEST_F(ModelTest, BrokenModelsNameTheirFileAndLine) {
  struct Case {
    std::string xml;
    std::string problem;
  };
  const std::vector<Case> cases{
      {"<Model>\n  <Teapot />\n</Model>", "Models/Broken.xml:2"},
      {"<Model>\n  <Box size=\"1\" sides=\"4\" />\n</Model>", "Models/Broken.xml:2"},
      {"<Model>\n\n  <Extrude points=\"0 0, 1 1\" />\n</Model>", "Models/Broken.xml:3"},
      {"<Model>\n  <Part model=\"Models/Broken\" />\n</Model>", "would hold itself"},
      {"<Model>\n  <Part model=\"Models/Missing\" />\n</Model>", "Models/Broken.xml:2"},
      {"<Scene />", "Models/Broken.xml:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    AddFile("Models/Broken.xml", c.xml);
    try {
      Mesh::Load("Models/Broken");
      // Reached only when loading throws nothing; the loop then still tries the remaining cases.
      ADD_FAILURE() << "loaded";
    } catch (const Engine::ContentError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(c.problem));
    }
  }
}

}  // namespace
}  // namespace Testing
