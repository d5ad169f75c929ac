#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "gui/talents/branch.h"
#include "gui/talents/spline_shapes.h"
#include "gui/widgets/gui_components.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

class SplinesTest : public platform::testing::WidgetTest {
 protected:
  SplinesTest() { InstallGuiComponents(); }

  // A branch under a node at the screen's centre, set up between two points of that node.
  Branch& MakeBranch(const std::string& fields, glm::vec2 a, glm::vec2 b) {
    root = &Load(R"(<Node anchor="center" size="600, 400"><Branch id="b" )" + fields + "/></Node>");
    Branch& branch = Get<Branch>(*root, "b");
    branch.Setup(a, b);
    return branch;
  }
  static const platform::Mesh* MeshOf(platform::Graphic& graphic) {
    const auto& parts = graphic.LocalMesh().parts;
    return parts.empty() ? nullptr : &parts[0].mesh;
  }

  platform::Node* root = nullptr;
};

TEST_F(SplinesTest, SetupPlacesTheRectangleSoThatTheCurveStartsAtTheFirstPoint) {
  Branch& branch = MakeBranch("", {0, 0}, {100, 50});
  platform::RectTransform& rect = platform::RectTransform::Of(branch.OwnerNode());
  EXPECT_EQ(rect.SizeDelta(), glm::vec2(100, 50));
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(50, 25));
  EXPECT_EQ(branch._anchorS, glm::vec2(0, 0));
  EXPECT_EQ(branch._anchorE, glm::vec2(1, 1));
  branch.CalculatePoints();
  EXPECT_EQ(branch.StartPoint(), glm::vec2(-50, -25));
  EXPECT_EQ(branch.EndPoint(), glm::vec2(50, 25));

  branch.Setup({100, 0}, {0, 0});
  EXPECT_EQ(branch._anchorS, glm::vec2(1, 0.5F));
  EXPECT_EQ(branch._anchorE, glm::vec2(0, 0.5F));
  branch.CalculatePoints();
  EXPECT_EQ(branch.StartPoint(), glm::vec2(50, 0));
  EXPECT_EQ(branch.Spline(1), glm::vec2(-50, 0));
}

TEST_F(SplinesTest, BandsBelowTenUnitsAreNotDrawn) {
  Branch& branch = MakeBranch(R"(thickness="9.9")", {0, 0}, {200, 0});
  EXPECT_EQ(MeshOf(branch), nullptr);
  branch._thickness = 10;
  branch.SetVerticesDirty();
  const platform::Mesh* mesh = MeshOf(branch);
  ASSERT_NE(mesh, nullptr);
  // Ten segments of two triangles, each point half the thickness off the line.
  EXPECT_EQ(mesh->indices.size(), 60U);
  EXPECT_EQ(mesh->vertices.size(), 22U);
  for (const auto& v : mesh->vertices) EXPECT_NEAR(std::fabs(v.position.y), 5, 1e-4);
}

TEST_F(SplinesTest, ModesAndShapesOfABranch) {
  Branch& branch = MakeBranch(R"(mode="Bezier3")", {0, 0}, {200, 0});
  branch.CalculatePoints();
  ASSERT_EQ(branch.Points().size(), 4U);
  // The inner points lie at 0.83 and 1.16 of the chord, a half chord to either side.
  EXPECT_NEAR(branch.Points()[1].x, -100 + 200 * 0.83F, 1e-3);
  EXPECT_NEAR(branch.Points()[1].y, -100, 1e-3);
  EXPECT_NEAR(branch.Points()[2].x, -100 + 200 * 1.16F, 1e-3);
  EXPECT_NEAR(branch.Points()[2].y, 100, 1e-3);

  branch._mode = static_cast<SplineMode>(9);
  branch.CalculatePoints();
  EXPECT_EQ(branch._mode, SplineMode::Line);
  EXPECT_EQ(branch.Points().size(), 2U);
  EXPECT_EQ(branch.Spline(0.5F), glm::vec2(0, 0));

  // An arc whose radius is half the chord is a half circle through the ends.
  branch._mode = SplineMode::Arc;
  branch._secons = 1;
  branch.CalculatePoints();
  EXPECT_NEAR(glm::length(branch.Spline(0.5F) - branch.Points()[1]), 100, 1e-3);
  EXPECT_NEAR(std::fabs(branch.Spline(0.5F).y), 100, 1e-3);
  EXPECT_NEAR(glm::length(branch.Spline(1) - branch.EndPoint()), 0, 1e-3);

  EXPECT_EQ(branch.Color(), branch._inactiveColor);
  branch.SetIsActivated(true);
  EXPECT_EQ(branch.Color(), branch._activeColor);
}

TEST_F(SplinesTest, ArcsNeedARadiusOfAtLeastHalfTheChordAndMeetingEndsTurnHalfway) {
  root = &Load(R"(<Node anchor="center" size="600, 400"><Arc id="a" secons="0.5"/></Node>)");
  Arc& arc = Get<Arc>(*root, "a");
  arc.Setup({0, 0}, {100, 0});
  EXPECT_FALSE(arc.CalculatePoints());
  EXPECT_EQ(arc.StartPoint(), glm::vec2(0));
  arc._secons = 10;
  EXPECT_TRUE(arc.CalculatePoints());
  EXPECT_FALSE(arc.CalculatePoints());
  EXPECT_EQ(arc.StartPoint(), glm::vec2(-50, 0));
  ArcCircle same = ArcCircle::Through({5, 5}, {5, 5}, 2, false);
  EXPECT_FLOAT_EQ(same.angle, std::numbers::pi_v<float>);
}

TEST_F(SplinesTest, TheSeedPlacesDecorativeTilesAlongAPuzzleBand) {
  // 300 units in ten segments of 30 under a band of 40: seed 2 asks for three tiles, each over
  // the segment it starts at and the next one.
  Branch& branch = MakeBranch(R"(drawMode="Puzzle" thickness="40" seed="2")", {0, 0}, {300, 0});
  const platform::Mesh* mesh = MeshOf(branch);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->vertices.size(), 40U);
  std::set<int> decorated;
  for (int i = 0; i < 10; ++i) {
    glm::vec2 uv = mesh->vertices[static_cast<std::size_t>(4 * i)].uv;
    if (uv != glm::vec2(0, 1)) decorated.insert(i);
  }
  EXPECT_EQ(decorated, (std::set<int>{1, 2, 4, 5, 6, 7}));
  for (const auto& v : mesh->vertices) {
    EXPECT_GE(v.uv.y, 0);
    EXPECT_LE(v.uv.y, 1);
  }

  // Seed 0 asks for none, and so does a band shorter than two thicknesses.
  for (auto [seed, length] : {std::pair{0, 300.0F}, std::pair{2, 70.0F}}) {
    branch.SetSeed(seed);
    branch.Setup({0, 0}, {length, 0});
    mesh = MeshOf(branch);
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(mesh->vertices[static_cast<std::size_t>(4 * i)].uv, glm::vec2(0, 1));
  }
  // A new seed rebuilds only the tiled modes.
  branch._drawMode = DrawMode::Default;
  branch.SetVerticesDirty();
  (void)branch.LocalMesh();
  branch.SetSeed(5);
  EXPECT_FALSE(branch.VerticesDirty());
}

}  // namespace
}  // namespace orvik::gui
