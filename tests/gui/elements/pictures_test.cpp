/*
 * Checks the partial drawing of pictures, the grouping of togglers, the timing of routines and the
 * helpers that find elements by name. Picture tests read the generated mesh and compare its
 * corners and texture coordinates with worked values. Toggler tests send pointer events through
 * the host with frames in between, and routine tests advance the host in fixed steps so that tick
 * counts can be predicted.
 */
#include "gui/elements/pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/elements/element_ops.h"
#include "gui/widgets/gui_components.h"
#include "platform/canvas/label.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui::elements {
namespace {

class PicturesTest : public platform::testing::WidgetTest {
 protected:
  PicturesTest() { InstallGuiComponents(); }
};

// The quad's corners in the rectangle's units from its top left, y downwards, and their texture
// coordinates.
struct Quad {
  float x0, x1, y0, y1;
  // v runs upwards while y runs downwards, so v0 belongs to the bottom edge y1 and v1 to the top
  // edge y0.
  float u0, u1, v0, v1;
};

// Turns the mesh back into edges measured from the rectangle's top left. Local y grows upwards, so
// it is subtracted from the top edge: in a rectangle 100 high, a vertex 50 above the bottom gives
// 50, and one on the top edge gives 0. Call it only for a picture that draws something, as at(0)
// throws when the mesh has no parts.
Quad QuadOf(Picture& picture) {
  const platform::GraphicMesh& mesh = picture.LocalMesh();
  EXPECT_EQ(mesh.parts.size(), 1U);
  const platform::Rect& r = picture.Rectangle().LocalRect();
  const auto& v = mesh.parts.at(0).mesh.vertices;
  EXPECT_EQ(v.size(), 4U);
  // Two triangles that share the diagonal from bottom left to top right.
  EXPECT_EQ(mesh.parts.at(0).mesh.indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
  // Bottom left, top left, top right, bottom right.
  return {v[0].position.x - r.x,
          v[2].position.x - r.x,
          r.y + r.height - v[1].position.y,
          r.y + r.height - v[0].position.y,
          v[0].uv.x,
          v[2].uv.x,
          v[0].uv.y,
          v[1].uv.y};
}

TEST_F(PicturesTest, ARevealCutsTheTextureWithTheQuadFromItsSide) {
  platform::Node& root = Load(R"(<Picture size="200, 100"/>)");
  auto& picture = Get<Picture>(root);
  // A sprite in the top right quarter of its page.
  platform::Sprite sprite;
  // Origin and size, each half a page, so both u and v run from 0.5 to 1.
  sprite.uv = {0.5F, 0.5F, 0.5F, 0.5F};
  picture.SetRevealTexture(&sprite);
  struct Case {
    RevealType type;
    float value;
    Quad expected;
  };
  // The quad and its texture are cut by the same share. RightLeft at 0.25 keeps 50 of 200 units, x
  // from 150 to 200, and a quarter of the 0.5 wide texture, u from 0.875 to 1. The last two rows
  // go out of range: 1.5 counts as 1, and -1 counts as 0, which still yields a quad, only with no
  // width.
  const Case cases[] = {
      {RevealType::RightLeft, 0.25F, {150, 200, 0, 100, 0.875F, 1, 0.5F, 1}},
      {RevealType::LeftRight, 0.25F, {0, 50, 0, 100, 0.5F, 0.625F, 0.5F, 1}},
      {RevealType::TopBottom, 0.5F, {0, 200, 0, 50, 0.5F, 1, 0.75F, 1}},
      {RevealType::BottomTop, 0.5F, {0, 200, 50, 100, 0.5F, 1, 0.5F, 0.75F}},
      {RevealType::LeftRight, 1.5F, {0, 200, 0, 100, 0.5F, 1, 0.5F, 1}},
      {RevealType::LeftRight, -1, {0, 0, 0, 100, 0.5F, 0.5F, 0.5F, 1}},
  };
  for (const Case& c : cases) {
    picture.Reveal = c.type;
    picture.SetRevealValue(c.value);
    Quad q = QuadOf(picture);
    // Names the case in any failure below; the eight comparisons would otherwise read alike for
    // every pass.
    SCOPED_TRACE(std::string(generic::EnumName(c.type)) + " " + std::to_string(c.value));
    EXPECT_FLOAT_EQ(q.x0, c.expected.x0);
    EXPECT_FLOAT_EQ(q.x1, c.expected.x1);
    EXPECT_FLOAT_EQ(q.y0, c.expected.y0);
    EXPECT_FLOAT_EQ(q.y1, c.expected.y1);
    EXPECT_FLOAT_EQ(q.u0, c.expected.u0);
    EXPECT_FLOAT_EQ(q.u1, c.expected.u1);
    EXPECT_FLOAT_EQ(q.v0, c.expected.v0);
    EXPECT_FLOAT_EQ(q.v1, c.expected.v1);
  }
}

TEST_F(PicturesTest, APictureOfNoSizeOrWithoutATextureDrawsNothing) {
  platform::Sprite sprite;
  platform::Node& flat = Load(R"(<Picture size="0, 100"/>)");
  Get<Picture>(flat).SetRevealTexture(&sprite);
  // Unlike a reveal value of 0, a rectangle without width gives no mesh at all, even with a
  // texture set.
  EXPECT_TRUE(Get<Picture>(flat).LocalMesh().Empty());
  platform::Node& bare = Load(R"(<Picture size="100, 100"/>)");
  Get<Picture>(bare).SetSprite("no_such_sprite_anywhere");
  EXPECT_TRUE(Get<Picture>(bare).LocalMesh().Empty());
  // The name is kept although no sprite was found for it.
  EXPECT_EQ(Get<Picture>(bare).Sprite(), "no_such_sprite_anywhere");
}

TEST_F(PicturesTest, TogglersOfOneTagAreARadioGroupAndAnUntaggedOneFlips) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <Toggler name="A" tag="T" pos="-300, 0" size="100, 100"/>
      <Toggler name="B" tag="T" pos="-100, 0" size="100, 100" is-active="true"/>
      <Toggler name="Other" tag="U" pos="100, 0" size="100, 100" is-active="true"/>
      <Toggler name="Alone" pos="300, 0" size="100, 100"/>
    </Node>)");
  auto& a = Get<Toggler>(root, "A");
  auto& b = Get<Toggler>(root, "B");
  auto& other = Get<Toggler>(root, "Other");
  auto& alone = Get<Toggler>(root, "Alone");
  // Presses and releases at the element's centre with a frame after each, so the host handles them
  // as separate steps. The togglers are 100 wide and stand 200 apart, so a click meets only one.
  auto click = [&](const char* name) {
    glm::vec2 at = CenterOf(*root.Find(name));
    host.PointerDown(at);
    host.RunFrames(1);
    host.PointerUp(at);
    host.RunFrames(1);
  };
  std::vector<bool> told;
  a.OnToggle = [&](bool value) { told.push_back(value); };
  // A and B share the tag "T", so switching A on switches B off.
  click("A");
  EXPECT_TRUE(a.IsActive);
  EXPECT_FALSE(b.IsActive);
  EXPECT_TRUE(other.IsActive);  // another group's
  // A second click cannot switch off the active member of a group, yet OnToggle is still called
  // with true, hence two entries in told.
  click("A");
  EXPECT_TRUE(a.IsActive);
  EXPECT_EQ(told, (std::vector<bool>{true, true}));

  std::vector<bool> flips;
  alone.OnToggle = [&](bool value) { flips.push_back(value); };
  click("Alone");
  click("Alone");
  // Without a tag there is no group to keep one member active, so the second click switches it
  // off.
  EXPECT_EQ(flips, (std::vector<bool>{true, false}));
  // One of A and B is still on and the other off: the untagged clicks left the group alone.
  EXPECT_FALSE(a.IsActive == b.IsActive);
}

TEST_F(PicturesTest, ARoutineResumedAfterALongPauseCountsOnlyTheTimeSincePlay) {
  platform::Node& root = Load(R"(<Node size="10, 10"/>)");
  std::vector<float> ticks;
  // The interval is 100 ms, and the returned handle keeps the routine running.
  auto routine = StartRoutine(root, [&](float dt) { ticks.push_back(dt); }, 100);
  host.RunFrames(1, 0.05);
  ASSERT_EQ(ticks.size(), 1U);  // at once
  // Six frames of 0.05 s hold three intervals, which with the first tick makes four.
  host.Advance(0.3, 0.05);
  EXPECT_EQ(ticks.size(), 4U);  // and every tenth of a second
  // Starts at 1 because the first tick comes at once and not after a full interval.
  for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], 0.1, 1e-6);
  EXPECT_TRUE(routine->Stop());
  host.Advance(5, 0.05);
  EXPECT_EQ(ticks.size(), 4U);
  EXPECT_TRUE(routine->Play());
  host.RunFrames(1, 0.05);
  ASSERT_EQ(ticks.size(), 5U);
  // Play ticks on the next frame, and the step covers about that one frame of 0.05 s; counting the
  // pause would give more than 5 s.
  EXPECT_LT(ticks.back(), 0.06);

  // A routine let go by its owner runs no more.
  routine.reset();
  host.Advance(0.5, 0.05);
  EXPECT_EQ(ticks.size(), 5U);
}

TEST_F(PicturesTest, ElementsAreFoundByNameAndAButtonsHandlingIsReplaced) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
      <Node name="Panel"><Label name="Title" text="x"/></Node>
      <Graphic name="Go" size="120, 40"><Button fadeDuration="0"/></Graphic>
    </Node>)");
  // Finds a nested node by its bare name, with no path. The qualifier is needed because plain Get
  // in a test body means the fixture's own template.
  EXPECT_EQ(elements::Get(root, "Title"), root.Find("Panel/Title"));
  EXPECT_EQ(elements::Get(root, "Missing"), nullptr);
  // The optional third argument sets the text; the call without it only looks the label up.
  ASSERT_NE(GetLabel(root, "Title", std::string("Shown")), nullptr);
  EXPECT_EQ(GetLabel(root, "Title")->Text(), "Shown");
  int first = 0, second = 0;
  platform::Button* button = GetButton(root, "Go", [&] { ++first; });
  ASSERT_NE(button, nullptr);
  // A second GetButton on the same button replaces the earlier handler, so the press reaches only
  // this one.
  GetButton(root, "Go", [&] { ++second; });
  button->Press();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // GetDocumentButton adds its handler beside the existing one, so the next press raises both
  // counters.
  GetDocumentButton(root, "Go", [&] { ++first; });
  button->Press();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

}  // namespace
}  // namespace orvik::gui::elements
