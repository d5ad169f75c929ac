/*
 * Checks cameras, billboards, ray casts and the things cameras draw: sprites, materials, render
 * textures, world canvases and text. WorldSceneTest needs no GL and compares coordinates and
 * directions on a screen of 200 by 100. WorldDrawTest lays coloured quads before an orthographic
 * camera, captures a 64 by 64 image through the WorldView and reads single pixels, so positions
 * and sizes are chosen to decide which quad covers which pixel. Billboards and canvases do their
 * work during a frame, so those tests run one through the host before looking at the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/world/billboard.h"
#include "platform/world/camera.h"
#include "platform/world/camera_render_listener.h"
#include "platform/world/physics.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_components.h"
#include "platform/world/world_text.h"
#include "platform/world/world_view.h"

namespace orvik::platform {
namespace {

class WorldSceneTest : public ::testing::Test {
 protected:
  WorldSceneTest() {
    InstallWorldComponents();
    scene = &host.GetWorld().CreateScene("Main");
  }
  // The fixed screen size makes the expected pixels computable without a window: its middle is
  // (100, 50).
  Camera& MakeCamera(bool orthographic, glm::vec3 position) {
    Node& node = scene->CreateRoot("Camera");
    node.SetLocalPosition(position);
    Camera& camera = node.AddComponent<Camera>();
    camera.orthographic = orthographic;
    camera.SetScreenSize({200, 100});
    return camera;
  }
  HeadlessHost host;
  Scene* scene = nullptr;
};

TEST_F(WorldSceneTest, CamerasMapBetweenWorldAndScreenBothWays) {
  for (bool orthographic : {true, false}) {
    Camera& camera = MakeCamera(orthographic, {1, 2, -10});
    camera.viewport = {0.5F, 0, 0.5F, 1};  // the right half of the screen
    // The point lies straight ahead of the camera, so it lands in the middle of the right half, x
    // = 100 + 100 / 2 = 150. The z of a screen point is the distance in front of the camera, here
    // 5 - (-10) = 15.
    glm::vec3 centre = camera.WorldToScreenPoint({1, 2, 5});
    EXPECT_NEAR(centre.x, 150, 1e-3) << orthographic;
    EXPECT_NEAR(centre.y, 50, 1e-3);
    EXPECT_NEAR(centre.z, 15, 1e-3);
    for (glm::vec3 world : {glm::vec3(2, 3, 0), glm::vec3(-1, 2.5F, 20)}) {
      glm::vec3 screen = camera.WorldToScreenPoint(world);
      // The way back needs that distance in z: under perspective one pixel stands for a whole line
      // of world points.
      glm::vec3 back = camera.ScreenToWorldPoint(screen);
      EXPECT_NEAR(back.x, world.x, 1e-3) << orthographic;
      EXPECT_NEAR(back.y, world.y, 1e-3);
      EXPECT_NEAR(back.z, world.z, 1e-3);
    }
    // Up on the screen is up in the world, right is right.
    EXPECT_GT(camera.WorldToScreenPoint({1, 3, 0}).y, camera.WorldToScreenPoint({1, 2, 0}).y);
    EXPECT_GT(camera.WorldToScreenPoint({2, 2, 0}).x, camera.WorldToScreenPoint({1, 2, 0}).x);
    // Removed at once, so the perspective pass starts without the orthographic camera. The
    // reference is dead from here on.
    camera.OwnerNode().DestroyNow();
  }
}

TEST_F(WorldSceneTest, CamerasAreOrderedByDepthAndTheTaggedOneIsMain) {
  Camera& a = MakeCamera(true, {});
  Camera& b = MakeCamera(true, {});
  a.depth = 2;
  // Lower depth comes first, although a was created before b. With no tag set, the first in this
  // order also serves as the main camera; the tag then outranks depth.
  EXPECT_EQ(Camera::AllOf(host.GetWorld()), (std::vector<Camera*>{&b, &a}));
  EXPECT_EQ(Camera::Main(host.GetWorld()), &b);
  a.OwnerNode().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(host.GetWorld()), &a);
  // An inactive node takes its camera out of the list, tag or not.
  a.OwnerNode().SetActive(false);
  EXPECT_EQ(Camera::AllOf(host.GetWorld()), (std::vector<Camera*>{&b}));
}

TEST_F(WorldSceneTest, ABillboardFacesItsCameraUnderATurnedParent) {
  Camera& camera = MakeCamera(false, {0, 6, -8});
  camera.OwnerNode().SetLocalEulerAngles({35, 20, 0});
  Node& model = scene->CreateRoot("Model");
  // A turned parent shows whether the billboard sets its rotation in the world: a local rotation
  // copied from the camera would end up 90 degrees off.
  model.SetLocalEulerAngles({0, 90, 0});
  Node& face = model.AddChild("Face");
  Billboard& billboard = face.AddComponent<Billboard>();
  Node& standing = model.AddChild("Standing");
  Billboard& upright = standing.AddComponent<Billboard>();
  upright.upright = true;
  upright.camera = &camera;
  // Billboards turn during a frame, so nothing has moved before this.
  host.RunFrames(1);
  auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4F; };
  // The main camera by default; its forward and up become the face's.
  EXPECT_TRUE(near(face.Forward(), camera.OwnerNode().Forward()));
  EXPECT_TRUE(near(face.Up(), camera.OwnerNode().Up()));
  // Upright: the camera's heading only, standing straight.
  EXPECT_TRUE(near(standing.Up(), {0, 1, 0}));
  glm::vec3 heading = camera.OwnerNode().Forward();
  // Dropping y and normalizing removes the camera's pitch of 35 degrees and keeps its heading of
  // 20.
  heading.y = 0;
  EXPECT_TRUE(near(standing.Forward(), glm::normalize(heading)));
  // The parent turns again: the next frame puts the faces back.
  model.SetLocalEulerAngles({0, -60, 10});
  host.RunFrames(1);
  EXPECT_TRUE(near(face.Forward(), camera.OwnerNode().Forward()));
  billboard.camera = nullptr;
}

TEST_F(WorldSceneTest, RaysFromTheScreenHitTheNearestBoxOnTheMaskedLayers) {
  Camera& camera = MakeCamera(false, {0, 0, -10});
  // The collider keeps its default size, a unit cube as the hits below show, so a box at z = 0 has
  // its front at -0.5.
  auto box = [&](const char* name, glm::vec3 at, int layer) -> BoxCollider& {
    Node& node = scene->CreateRoot(name);
    node.SetLocalPosition(at);
    node.SetLayer(layer);
    return node.AddComponent<BoxCollider>();
  };
  BoxCollider& far = box("Far", {0, 0, 10}, 0);
  BoxCollider& near = box("Near", {0, 0, 0}, 5);
  // Lies 4 units off the ray; it is there to be missed, and would make three hits of the two
  // counted below.
  box("Aside", {4, 0, 0}, 0);
  Ray ray = camera.ScreenPointToRay({100, 50});
  // The same ray from the point as a part of the viewport; on a viewport of the right half, its
  // middle is the middle of that half.
  const Rect full = camera.PixelRect();
  // 100 / 200 and 50 / 100 give the middle, (0.5, 0.5).
  const Ray fromViewport = camera.ViewportPointToRay({100 / full.width, 50 / full.height});
  EXPECT_NEAR(glm::distance(fromViewport.direction, ray.direction), 0, 1e-5);
  camera.viewport = {0.5F, 0, 0.5F, 1};
  const Ray middle = camera.ViewportPointToRay({0.5F, 0.5F});
  // The right half runs from pixel 100 to 200, so its middle is 150, three quarters of the full
  // width.
  EXPECT_NEAR(glm::distance(middle.direction,
                            camera.ScreenPointToRay({full.width * 0.75F, full.height / 2}).direction),
              0, 1e-5);
  camera.viewport = {0, 0, 1, 1};
  auto hit = physics::Raycast(host.GetWorld(), ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &near);
  // From the camera at -10 to the front at -0.5 is 9.5, less the 0.3 up to the near plane.
  EXPECT_NEAR(hit->distance, 9.2F, 1e-3);  // rays start on the near plane
  EXPECT_NEAR(hit->point.z, -0.5F, 1e-3);
  // The mask has every bit set except layer 5, the near box's, so the ray passes through it to the
  // far one on layer 0.
  hit = physics::Raycast(host.GetWorld(), ray, physics::kInfinity, ~(1U << 5));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &far);
  // The nearest box is 9.2 away, beyond the limit of 5.
  EXPECT_FALSE(physics::Raycast(host.GetWorld(), ray, 5));
  EXPECT_EQ(physics::RaycastAll(host.GetWorld(), ray).size(), 2U);
  // A scaled and turned node's box is met around its corners.
  near.OwnerNode().SetLocalScale({1, 1, 4});
  // Four times as deep, the box reaches from -2 to 2.
  EXPECT_NEAR(physics::Raycast(host.GetWorld(), ray)->point.z, -2, 1e-3);
  near.OwnerNode().SetLocalScale({1, 1, 1});
  near.OwnerNode().SetLocalEulerAngles({0, 45, 0});
  // Turned by 45 degrees, the cube meets the ray with an upright edge, half a diagonal from its
  // centre: the root of 0.5, about 0.707.
  EXPECT_NEAR(physics::Raycast(host.GetWorld(), ray)->point.z, -std::sqrt(0.5F), 1e-3);
  auto ground = physics::RaycastPlane(ray, {0, 0, -1}, {0, 0, 3});
  ASSERT_TRUE(ground);
  EXPECT_NEAR(ground->z, 3, 1e-4);
  // This plane lies behind the ray's start, and a ray does not reach backwards.
  EXPECT_FALSE(physics::RaycastPlane(ray, {0, 0, -1}, {0, 0, -20}));
}

TEST_F(WorldSceneTest, TemplatesMakeWorldComponents) {
  TemplateLibrary library{host.GetWorld(), "no-such-folder"};
  library.AddSource("world", R"(<Node>
    <Node id="cam" position="0,0,-10"><Camera orthographic="true" orthographicSize="3" depth="1" background="#203040"/></Node>
    <Node id="coin"><SpriteRenderer sprite="none" color="#ffcc00" size="2,1" sortingOrder="4" material="Sprites/Additive"/></Node>
  </Node>)");
  Node& made = library.Instantiate("world", &scene->Holder());
  auto* camera = made.Find("cam")->GetComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->orthographic);
  EXPECT_EQ(camera->orthographicSize, 3);
  auto* sprite = made.Find("coin")->GetComponent<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->SortingOrder(), 4);
  EXPECT_EQ(sprite->DrawnSize(), glm::vec2(2, 1));
  EXPECT_EQ(sprite->GetMaterial().Blend(), BlendMode::Additive);
}

class WorldDrawTest : public testing::GlTest {
 protected:
  WorldDrawTest() {
    InstallWorldComponents();
    scene = &host.GetWorld().CreateScene("Main");
  }
  // Given no sprite, the renderer fills its rectangle with the plain colour, which is what lets
  // the tests tell quads apart by pixel.
  SpriteRenderer& Quad(const char* name, glm::vec3 at, Color color, glm::vec2 size = {2, 2}) {
    Node& node = scene->CreateRoot(name);
    node.SetLocalPosition(at);
    auto& sprite = node.AddComponent<SpriteRenderer>();
    sprite.color = color;
    sprite.size = size;
    return sprite;
  }
  // A size of 2 is half the visible height, so 4 units fill the image. In a capture of 64 by 64
  // one unit is 16 pixels and world x falls on pixel 32 + 16 * x.
  Camera& OrthoCamera() {
    Node& node = scene->CreateRoot("Camera");
    node.SetLocalPosition({0, 0, -10});
    auto& camera = node.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 2;
    camera.background = {0, 0, 0, 1};
    return camera;
  }
  HeadlessHost host;
  Scene* scene = nullptr;
  // Has to stay declared after the host, whose world it is built from.
  WorldView view{host.GetWorld()};
};

TEST_F(WorldDrawTest, SpritesAreDrawnFarToNearUnlessTheirSortingOrderSaysOtherwise) {
  OrthoCamera();
  // Covers pixels 8 to 40 across, the far quad 24 to 56, so both lie under pixel 32. The near one
  // is created first: drawn in order of creation, the far one would end on top.
  Quad("Near", {-0.5F, 0, 0}, {1, 0, 0, 1});
  SpriteRenderer& far = Quad("Far", {0.5F, 0, 5}, {0, 0, 1, 1});
  auto image = view.Capture(*renderer, {64, 64});
  ASSERT_TRUE(image) << image.ErrorText();
  testing::SaveForViewing(*image, "world_depth");
  Rgba8 middle = image->At(32, 32);  // both cover it; the nearer is on top
  EXPECT_GT(middle.r, 200);
  EXPECT_LT(middle.b, 50);
  EXPECT_EQ(image->At(2, 2), (Rgba8{0, 0, 0, 255}));
  // The sorting order is compared before distance, so the farther quad now covers the nearer.
  far.SetSortingOrder(1);
  image = view.Capture(*renderer, {64, 64});
  EXPECT_GT(image->At(32, 32).b, 200);
  EXPECT_EQ(view.Stats().renderables, 2);
}

// Records what it was told and, before drawing, narrows the camera's view.
class RecordingListener final : public Component, public ICameraRenderListener {
 public:
  void OnPreRender(Camera& camera) override {
    log.push_back("pre");
    // Set before drawing, the new size has to hold for the same capture, not only for the next.
    camera.orthographicSize = narrowTo;
  }
  void OnPostRender(Camera&) override { log.push_back("post"); }
  std::vector<std::string> log;
  float narrowTo = 2;
};

TEST_F(WorldDrawTest, ListenersBesideACameraAreToldAroundItsDrawingAndMayChangeIt) {
  Camera& camera = OrthoCamera();
  camera.orthographicSize = 20;
  auto& listener = camera.OwnerNode().AddComponent<RecordingListener>();
  auto& off = camera.OwnerNode().AddComponent<RecordingListener>();
  // A disabled listener stays on the node but is not called, so its log must remain empty.
  off.SetEnabled(false);
  Quad("Red", {0, 0, 0}, {1, 0, 0, 1});
  auto image = view.Capture(*renderer, {64, 64});
  ASSERT_TRUE(image) << image.ErrorText();
  // The 2 by 2 quad fills half the narrowed view, not a tenth of the authored one.
  EXPECT_GT(image->At(20, 32).r, 200);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"pre", "post"}));
  EXPECT_TRUE(off.log.empty());
  // A camera that draws nothing, with an empty viewport, tells nobody.
  camera.viewport = {0, 0, 0, 0};
  ASSERT_TRUE(view.Capture(*renderer, {64, 64}));
  EXPECT_EQ(listener.log.size(), 2U);
}

TEST_F(WorldDrawTest, MaterialsTintAddDesaturateAndBlink) {
  OrthoCamera();
  SpriteRenderer& base = Quad("Base", {0, 0, 1}, {0.5F, 0, 0, 1}, {4, 4});
  // Covers pixels 24 to 40 in front of the base, which fills the view. Added together, half red
  // and half green both show at the centre; ordinary blending would have hidden the red.
  SpriteRenderer& glow = Quad("Glow", {0, 0, 0}, {0, 0.5F, 0, 1}, {1, 1});
  glow.SetMaterial(Material("Sprites/Additive"));
  auto image = view.Capture(*renderer, {64, 64});
  ASSERT_TRUE(image);
  Rgba8 added = image->At(32, 32);
  EXPECT_NEAR(added.r, 128, 6);
  EXPECT_NEAR(added.g, 128, 6);
  base.GetMaterial().Set("_Color", Color{1, 1, 1, 0.5F});
  // Full intensity drains the red to grey, so the red and green channels meet. The pixel read
  // below, x = 4, lies outside the glow.
  base.GetMaterial().Set("_Intensity", 1.0F);
  image = view.Capture(*renderer, {64, 64});
  Rgba8 edge = image->At(4, 32);  // half-transparent grey over black
  EXPECT_NEAR(edge.r, edge.g, 4);
  EXPECT_GT(edge.r, 10);
  EXPECT_LT(edge.r, 60);
  glow.GetMaterial().Set("_Blink", 1.0F);
  // These two captures differ only in the time passed in, so a different pixel can only come from
  // the blinking.
  Rgba8 lit = view.Capture(*renderer, {64, 64}, 0.25)->At(32, 32);
  Rgba8 dark = view.Capture(*renderer, {64, 64}, 0.75)->At(32, 32);
  EXPECT_NE(dark, lit);
  testing::SaveForViewing(*view.Capture(*renderer, {64, 64}, 0.25), "world_materials");
}

TEST_F(WorldDrawTest, ACameraRendersIntoATextureThatAnotherShowsOnAQuad) {
  Camera& main = OrthoCamera();
  // Puts the main camera after the hidden one, so the texture is already filled when the quad
  // showing it is drawn.
  main.depth = 1;
  main.cullingMask = 1U << 0;
  // The hidden camera looks at a yellow quad on layer 3, which the main camera does not see.
  Node& hiddenNode = scene->CreateRoot("Hidden");
  hiddenNode.SetLocalPosition({100, 0, -10});
  auto& hidden = hiddenNode.AddComponent<Camera>();
  hidden.orthographic = true;
  // Sees 2 units, so the yellow quad of 1 fills half of the texture each way and blue surrounds
  // it. Stretched over the main view, yellow covers pixels 16 to 48 and the corner stays blue.
  hidden.orthographicSize = 1;
  hidden.cullingMask = 1U << 3;
  hidden.background = {0, 0, 1, 1};
  // Owned by this test, while the camera and the sprite receive plain pointers, so it has to
  // outlive the capture.
  auto texture = RenderTarget::Create(32, 32);
  hidden.SetTargetTexture(texture.get());
  SpriteRenderer& yellow = Quad("Yellow", {100, 0, 0}, {1, 1, 0, 1}, {1, 1});
  yellow.OwnerNode().SetLayer(3);
  SpriteRenderer& screen = Quad("Screen", {0, 0, 0}, colors::White, {4, 4});
  screen.SetOwnSprite(Sprite::WholeTexture(&texture->Color(), true));
  auto image = view.Capture(*renderer, {64, 64});
  ASSERT_TRUE(image);
  testing::SaveForViewing(*image, "world_render_to_texture");
  EXPECT_EQ(view.Stats().cameras, 2);
  Rgba8 centre = image->At(32, 32);
  EXPECT_GT(centre.r, 200);
  EXPECT_GT(centre.g, 200);
  Rgba8 corner = image->At(4, 4);
  EXPECT_GT(corner.b, 200);
  EXPECT_LT(corner.r, 50);
}

TEST_F(WorldDrawTest, WorldCanvasesAreDrawnByTheCamerasAmongTheSprites) {
  OrthoCamera();
  Node& board = scene->CreateRoot("Board");
  board.SetLocalPosition({0, 0, 2});
  auto& canvas = board.AddComponent<Canvas>();
  canvas.SetRenderMode(CanvasRenderMode::World);
  RectTransform::Of(board).SetSizeDelta({2, 2});
  board.AddComponent<Graphic>().SetColor({0, 1, 0, 1});
  Quad("Behind", {0, 0, 3}, {1, 0, 0, 1}, {4, 4});
  // Spans pixels 40 to 56, overlapping the board, which ends at 48. Pixel 44 lies under both, so
  // blue there shows the canvas sorted by distance among the sprites, between z = 3 and z = 1.
  Quad("Before", {1, 0, 1}, {0, 0, 1, 1}, {1, 1});
  host.RunFrames(1);  // the canvas builds its list
  auto image = view.Capture(*renderer, {64, 64});
  ASSERT_TRUE(image);
  testing::SaveForViewing(*image, "world_canvas");
  EXPECT_EQ(view.Stats().canvases, 1);
  EXPECT_GT(image->At(24, 32).g, 200);  // the board, over the red behind it
  EXPECT_GT(image->At(44, 32).b, 200);  // the blue quad in front of the board
  EXPECT_GT(image->At(4, 32).r, 200);
}

TEST_F(WorldDrawTest, ATextureScaleAndOffsetShowOneCellOfASheetFromItsBottomLeft) {
  OrthoCamera();
  // A two by two sheet of two-texel cells: red, green on the top row; blue, white on the bottom one.
  Image cells(4, 4);
  const Rgba8 colours[2][2] = {{{255, 0, 0, 255}, {0, 255, 0, 255}},
                               {{0, 0, 255, 255}, {255, 255, 255, 255}}};
  for (int y = 0; y < 4; ++y) {
    // Integer division gives each colour a block of 2 by 2 texels: x of 0 and 1 picks column 0, 2
    // and 3 column 1. Row 0 is the top of the image.
    for (int x = 0; x < 4; ++x) cells.Set(x, y, colours[y / 2][x / 2]);
  }
  auto sheet = Texture::FromImage(std::move(cells));
  SpriteRenderer& quad = Quad("Sheet", {0, 0, 0}, colors::White, {4, 4});
  quad.SetOwnSprite(Sprite::WholeTexture(sheet.get()));
  // Half of the sheet each way is one cell. Offsets count from the bottom left, so {0, 0.5}
  // selects the upper left cell, red, and {0, 0} the lower left, blue.
  quad.textureScale = {0.5F, 0.5F};
  struct Case {
    glm::vec2 offset;
    Rgba8 shown;
  };
  for (const Case& c : {Case{{0, 0.5F}, {255, 0, 0, 255}}, Case{{0.5F, 0.5F}, {0, 255, 0, 255}},
                        Case{{0, 0}, {0, 0, 255, 255}}, Case{{0.5F, 0}, {255, 255, 255, 255}}}) {
    quad.textureOffset = c.offset;
    auto image = view.Capture(*renderer, {64, 64});
    ASSERT_TRUE(image) << image.ErrorText();
    if (c.offset == glm::vec2(0, 0.5F)) testing::SaveForViewing(*image, "world_sheet_cell");
    // The cell's two texels are centred on pixels 16 and 48. The samples lie between them, where
    // even linear filtering mixes only texels of the same cell.
    for (auto [x, y] : {std::pair{20, 20}, std::pair{32, 32}, std::pair{44, 44}}) {
      Rgba8 at = image->At(x, y);
      EXPECT_NEAR(at.r, c.shown.r, 8) << x << "," << y;
      EXPECT_NEAR(at.g, c.shown.g, 8) << x << "," << y;
      EXPECT_NEAR(at.b, c.shown.b, 8) << x << "," << y;
    }
  }
}

TEST_F(WorldDrawTest, TextStandsInTheWorld) {
  OrthoCamera();
  Node& node = scene->CreateRoot("Sign");
  auto& text = node.AddComponent<WorldText>();
  text.SetText("Gold");
  text.SetBox({4, 2});
  // Matches the camera's 16 pixels to a unit, so the text is drawn at its own scale and the box of
  // 4 by 2 units covers rows 16 to 48 of the image.
  text.pixelsPerUnit = 16;
  text.Style().size = 12;
  // The size was written straight into the style, so the text has to be told that it changed.
  text.MarkDirty();
  auto image = view.Capture(*renderer, {64, 64});
  ASSERT_TRUE(image);
  testing::SaveForViewing(*image, "world_text");
  EXPECT_GT(testing::CountInk(*image, {0, 16, 64, 32}, {0, 0, 0, 255}), 20);
  // The top eight rows lie outside the box and must stay background.
  EXPECT_EQ(testing::CountInk(*image, {0, 0, 64, 8}, {0, 0, 0, 255}), 0);
}

}  // namespace
}  // namespace orvik::platform
