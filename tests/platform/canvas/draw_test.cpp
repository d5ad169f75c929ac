/*
 * Builds small node trees on a test canvas, runs frames and checks what the canvases hand on for
 * drawing: vertices, batches, clips, rebuild counts and sprites. Most tests change a node, call
 * host.RunFrames and then read the result, since the draw data is brought up to date by the frame.
 * The screen is 1280 by 720, and a Box without an offset is centred on its parent, here around
 * (640, 360). A plain graphic gives four vertices, the unit behind the counts expected here.
 * Glyphs, atlases and the text shaper are shared through CanvasResources, so what a test changes
 * there reaches beyond its own nodes.
 */
#include <gtest/gtest.h>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/image/sprite_atlas.h"

namespace orvik::platform::testing {
namespace {

using CanvasDrawTest = CanvasTest;

// Turns every vertex yellow: a mesh modifier of the graphic on its node.
class Yellow final : public Component, public IMeshModifier {
 public:
  void ModifyMesh(Mesh& mesh) override {
    // The alpha is carried over, so a fade from a CanvasGroup still shows in the recoloured
    // vertices.
    for (Vertex& v : mesh.vertices) v.color = {255, 255, 0, v.color.a};
  }
};

TEST_F(CanvasDrawTest, TheDrawListIsKeptUntilSomethingInTheCanvasChanges) {
  Node& a = Box(canvas->OwnerNode(), "a", {100, 100});
  a.AddComponent<Graphic>();
  Node& b = Box(canvas->OwnerNode(), "b", {50, 50});
  b.AddComponent<Graphic>().SetColor({1, 0, 0, 1});
  host.RunFrames(1);
  // Held by reference: the expectations after later frames read the new counts through it. The
  // counts are per frame, which is why an idle frame brings them back to 0.
  const CanvasStats& stats = host.Canvases().Stats();
  EXPECT_EQ(stats.graphics, 2);
  EXPECT_EQ(stats.listsRebuilt, 1);
  // Two graphics of four vertices each.
  EXPECT_EQ(stats.vertices, 8);
  host.RunFrames(1);
  EXPECT_EQ(stats.listsRebuilt, 0);
  EXPECT_EQ(stats.meshesRebuilt, 0);
  // A move, a colour, a new order and a hidden node each build the list again.
  R(b).SetAnchoredPosition({10, 0});
  host.RunFrames(1);
  EXPECT_EQ(stats.meshesRebuilt, 1);
  // Draw order follows sibling order, so b, now the first sibling, must supply the first command
  // of the new list.
  b.SetAsFirstSibling();
  host.RunFrames(1);
  EXPECT_EQ(stats.listsRebuilt, 1);
  EXPECT_EQ(canvas->Commands().front().graphic, b.GetComponent<Graphic>());
  b.SetActive(false);
  host.RunFrames(1);
  // Only the quad of a is left once b is inactive.
  EXPECT_EQ(stats.vertices, 4);
}

TEST_F(CanvasDrawTest, AnOpaqueFullScreenCanvasHidesTheWorldAndTheCanvasesUnderIt) {
  Node& under = Box(canvas->OwnerNode(), "under", {100, 100});
  under.AddComponent<Graphic>();
  Node& coverNode = host.GetWorld().ActiveScene().Holder().AddChild("Cover");
  Canvas& cover = coverNode.AddComponent<Canvas>();
  cover.SetSortOrder(10);
  // Exactly the size of the screen. HidesScreen needs both full cover and full opacity, and the
  // two changes below take away one at a time.
  Node& backdrop = Box(coverNode, "backdrop", {1280, 720});
  Graphic& fill = backdrop.AddComponent<Graphic>();
  fill.SetColor({0.06F, 0.1F, 0.13F, 1});
  host.RunFrames(1);
  EXPECT_TRUE(host.Canvases().HidesScreen());
  // Fading it in or out shows what is under it again.
  fill.SetColor({0.06F, 0.1F, 0.13F, 0.9F});
  host.RunFrames(1);
  EXPECT_FALSE(host.Canvases().HidesScreen());
  // The alpha goes back to 1 first, so that the missing 20 units of height are the one reason left
  // for the screen to show.
  fill.SetColor({0.06F, 0.1F, 0.13F, 1});
  R(backdrop).SetSizeDelta({1280, 700});
  host.RunFrames(1);
  EXPECT_FALSE(host.Canvases().HidesScreen());
}

TEST_F(CanvasDrawTest, GroupAlphaFadesTheSubtreeAndMasksClipIt) {
  Node& panel = Box(canvas->OwnerNode(), "panel", {100, 100});
  panel.AddComponent<Graphic>();
  panel.AddComponent<CanvasGroup>().SetAlpha(0.5F);
  panel.AddComponent<RectMask>();
  // Wider than the panel on purpose: centred, it spans x 490 to 790 while the mask ends at 590 and
  // 690, so it needs clipping.
  Node& child = Box(panel, "child", {300, 20});
  child.AddComponent<Graphic>();
  child.AddComponent<Yellow>();
  host.RunFrames(1);
  auto vertices = canvas->Draws().Vertices();
  // Asserted, not expected, because the lines below index up to vertex 4.
  ASSERT_EQ(vertices.size(), 8u);
  // Half of 255 is 127.5, which rounds to 128. The child's vertices, from index 4 on, get the same
  // alpha although the group sits on the parent.
  EXPECT_EQ(vertices[0].color.a, 128);
  EXPECT_EQ(vertices[4].color, (Rgba8{255, 255, 0, 128}));
  ASSERT_EQ(canvas->Draws().Clips().size(), 1u);
  // The mask is the panel's own rectangle: 640 - 50 = 590 and 360 - 50 = 310.
  EXPECT_EQ(canvas->Draws().Clips()[0], (Rect{590, 310, 100, 100}));
  EXPECT_EQ(canvas->Draws().Batches().size(), 2u);  // the panel, then the clipped child
  // A child wholly outside the mask is not drawn at all.
  R(child).SetAnchoredPosition({0, 200});
  host.RunFrames(1);
  EXPECT_EQ(canvas->Draws().Vertices().size(), 4u);
}

TEST_F(CanvasDrawTest, NestedCanvasesWithTheirOwnSortOrderDrawApart) {
  Node& popup = Box(canvas->OwnerNode(), "popup", {100, 100});
  auto& nested = popup.AddComponent<Canvas>();
  // With its own sorting the nested canvas leaves the parent's order and is placed by its sort
  // order, 10.
  nested.SetOverrideSorting(true);
  nested.SetSortOrder(10);
  popup.AddComponent<Graphic>();
  // A later sibling of the same size in the same place, so by tree order alone it would cover the
  // popup and take the pointer.
  Node& under = Box(canvas->OwnerNode(), "under", {100, 100});
  under.AddComponent<Graphic>();
  host.RunFrames(1);
  auto canvases = host.Canvases().Canvases();
  ASSERT_EQ(canvases.size(), 2u);
  // The list runs from the lowest canvas to the highest, so the one with order 10 comes last.
  EXPECT_EQ(canvases[1], &nested);
  // The outer canvas keeps just the graphic of "under"; the popup's graphic belongs to the nested
  // canvas on its node.
  EXPECT_EQ(canvas->Commands().size(), 1u);
  // The nested canvas is above, though its node comes first.
  EXPECT_EQ(host.Canvases().Raycast({640, 360}), &popup);
}

TEST_F(CanvasDrawTest, ARootCanvasUnderARectangleOfItsOwnCoversTheScreenFromItsFirstFrame) {
  // The game's interface root: canvases under a stretched node that has no canvas.
  Node& holder = host.GetWorld().ActiveScene().Holder().AddChild("Root");
  R(holder).SetAnchors({0, 0}, {1, 1});
  Node& node = holder.AddChild("Fade");
  node.AddComponent<Canvas>().SetSortOrder(10);
  R(node).SetAnchors({0, 0}, {1, 1});
  Node& fill = node.AddChild("fill");
  R(fill).SetAnchors({0, 0}, {1, 1});
  R(fill).SetSizeDelta({0, 0});
  fill.AddComponent<Graphic>();
  // A single frame must be enough: the sizes of the holder, the canvas node and the fill all have
  // to be settled before the cover is worked out.
  host.RunFrames(1);
  const Rect& cover = node.GetComponent<Canvas>()->Draws().OpaqueCover();
  EXPECT_EQ(cover, (Rect{0, 0, 1280, 720}));
  EXPECT_TRUE(host.Canvases().HidesScreen());
}

TEST_F(CanvasDrawTest, AWorldCanvasKeepsItsOwnSizeAndIsLeftToTheCameras) {
  Node& marker = host.GetWorld().ActiveScene().Holder().AddChild("Marker");
  auto& world = marker.AddComponent<Canvas>();
  // In this mode the node's size is not replaced by the screen's, so the 2 by 1 set next survives
  // the frame.
  world.SetRenderMode(CanvasRenderMode::World);
  R(marker).SetSizeDelta({2, 1});
  marker.AddComponent<Graphic>();
  host.RunFrames(1);
  EXPECT_EQ(R(marker).Size(), glm::vec2(2, 1));
  EXPECT_EQ(world.Draws().Vertices().size(), 4u);
  // The quad is built, yet a pointer ray through the screen does not find the marker.
  EXPECT_EQ(host.Canvases().Raycast({0, 0}), nullptr);
  world.SetWorldPixelsPerUnit(64);
  // Read without running another frame: the graphic's scale follows the canvas setting at once.
  EXPECT_EQ(marker.GetComponent<Graphic>()->CanvasScale(), 64);
}

TEST_F(CanvasDrawTest, ImagesFillAndLabelsDrawTheirGlyphs) {
  Node& made = Load(R"(<Node anchor="stretch">
    <Image id="bar" size="200, 20" type="Filled" fillMethod="Horizontal" fillAmount="0.25" color="#e8c170"/>
    <Label id="text" size="300, 40" fontSize="24" text="Gold 1.5K" outline="2"/>
  </Node>)");
  auto* bar = made.Find("bar")->GetComponent<CanvasImage>();
  const GraphicMesh& mesh = bar->LocalMesh();
  ASSERT_EQ(mesh.parts.size(), 1u);
  // Starts far below any vertex, so the loop ends with the rightmost x of the mesh.
  float right = -1e9F;
  for (const Vertex& v : mesh.parts[0].mesh.vertices) right = std::max(right, v.position.x);
  // The bar is 200 wide around its centre, so its left edge is at -100; a fill of 0.25 adds 50 and
  // ends it at -50.
  EXPECT_NEAR(right, -100 + 50, 1e-3);
  // Pointers follow the filled part: 0 lies in the empty three quarters, -80 in the filled stretch
  // from -100 to -50.
  EXPECT_FALSE(bar->HitTest({0, 0}));
  EXPECT_TRUE(bar->HitTest({-80, 0}));
  auto* label = made.Find("text")->GetComponent<Label>();
  EXPECT_EQ(host.TextAt("text"), "Gold 1.5K");
  std::size_t quads = 0;
  for (const auto& part : label->LocalMesh().parts) quads += part.mesh.vertices.size() / 4;
  // "Gold 1.5K" has nine characters, one of them a space, which leaves eight glyphs, doubled by
  // the outline.
  EXPECT_GE(quads, 2 * 8u);  // each visible glyph and its outline
}

TEST_F(CanvasDrawTest, ALabelDrawsItsGlyphsAgainWhenTheAtlasStartsOver) {
  Node& made = Load(R"(<Label size="300, 40" fontSize="24" text="Deputies"/>)");
  auto* label = made.GetComponent<Label>();
  host.RunFrames(1);
  // Copied before the atlas is cleared, so the later version can be compared with it.
  std::uint64_t built = label->MeshVersion();
  CanvasResources::Shared().Glyphs().Clear();
  host.RunFrames(1);
  EXPECT_GT(label->MeshVersion(), built) << "the label still points at the wiped atlas";
  // "Deputies" has eight letters but seven different ones, as the e occurs twice and shares a
  // glyph.
  EXPECT_GE(CanvasResources::Shared().Glyphs().GlyphCount(), 7u) << "its glyphs are drawn again";
}

TEST_F(CanvasDrawTest, ALabelDrawsTheInlineSpritesThatItsShaperFinds) {
  // Sprites that others add to the shaper's lookup (the game's icons) are drawn, not only laid out.
  TextShaper* shaper = CanvasResources::Shared().Shaper();
  if (shaper == nullptr) GTEST_SKIP() << "no fonts";
  SpriteAtlas icons("inline_icons", 32);
  icons.Add("inline_gem", Image(8, 8, {200, 60, 240, 255}));
  icons.Build();
  // A copy of the lookup in place, because the shaper is shared. It is put back before the test
  // ends, since the lambda below holds a reference to the local icons.
  const SpriteLookup before = shaper->Sprites();
  shaper->SetSpriteLookup([&icons](std::string_view name) { return icons.Find(name); });
  Node& made = Load(
      R"(<Label id="text" size="300, 40" fontSize="24" text="5 <sprite=&quot;inline_gem&quot; index=0>"/>)");
  auto* label = made.GetComponent<Label>();
  bool drawn = false;
  // The sprite counts as drawn when some part of the label's mesh uses the texture of its atlas; a
  // gap left for it in the layout would not be enough.
  for (const auto& part : label->LocalMesh().parts)
    drawn = drawn || part.texture == icons.Find("inline_gem")->texture;
  shaper->SetSpriteLookup(before);
  EXPECT_TRUE(drawn);
}

TEST_F(CanvasDrawTest, AnImageFindsItsSpriteWhenItsAtlasArrivesLater) {
  Node& node = Box(canvas->OwnerNode(), "late", {40, 40});
  auto& image = node.AddComponent<CanvasImage>();
  image.SetSpriteName("late-arrival");
  host.RunFrames(1);
  // A name that no atlas knows yet draws nothing, rather than a blank quad.
  EXPECT_EQ(canvas->Draws().Vertices().size(), 0u);
  auto atlas = std::make_unique<SpriteAtlas>("late", 64);
  atlas->Add("late-arrival", Image(8, 8, {255, 0, 0, 255}));
  atlas->Build();
  // The image is not touched again after this; it has to look its name up anew by itself during
  // the next frame.
  CanvasResources::Shared().AddAtlas(std::move(atlas));
  host.RunFrames(1);
  EXPECT_NE(image.GetSprite(), nullptr);
  EXPECT_EQ(canvas->Draws().Vertices().size(), 4u);
}

TEST_F(CanvasDrawTest, ALabelTooSmallForItsTextSaysSoUnlessItMayShrink) {
  Node& made = Load(R"(<Node anchor="stretch">
    <Label id="clipped" size="60, 30" fontSize="24" text="Legendary"/>
    <Label id="shrunk" size="60, 30" fontSize="24" text="Legendary" shrink="true" minSize="6"/>
  </Node>)");
  auto* clipped = made.Find("clipped")->GetComponent<Label>();
  auto* shrunk = made.Find("shrunk")->GetComponent<Label>();
  EXPECT_TRUE(clipped->Overflows());
  EXPECT_FALSE(shrunk->Overflows());
  // It fits because its type was set smaller than the 24 it asks for, with 6 as the lower limit.
  EXPECT_LT(shrunk->Layout().FontSize(), 24);
}

}  // namespace
}  // namespace orvik::platform::testing
