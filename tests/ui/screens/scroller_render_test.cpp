#include <gtest/gtest.h>

#include <memory>

#include "engine/orientation/screen.h"
#include "gui/scrolling/scroller.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/widgets/button.h"
#include "platform/world/camera.h"
#include "platform/world/world_view.h"
#include "ui/screens/widgets/scroller_render.h"

namespace orvik::ui {
namespace {

using platform::Node;
using platform::RectTransform;

// A 300 x 200 list in the middle of the screen whose 600-unit column holds a red block, a green
// button and a blue block, each 200 high, drawn through the component.
class ScrollerRenderTest : public ::testing::Test {
 protected:
  ScrollerRenderTest() {
    // The position is static and moves on with each instance, so it would carry over from one test
    // to the next. Starting from zero is what lets the tests expect the first instance at x 1000.
    ScrollerRender::CurrentPosition = {0, 0, 0};
    scene = &host.GetWorld().CreateScene("Main");
    Node& root = scene->CreateRoot("Screen");
    root.AddComponent<platform::Canvas>();
    list = &root.AddChild("List");
    auto& listRect = RectTransform::Of(*list);
    listRect.SetSizeDelta({300, 200});
    scroller = &list->AddComponent<gui::Scroller>();
    scroller->horizontal = false;
    scroller->inertia = false;
    content = &list->AddChild("Content");
    auto& contentRect = RectTransform::Of(*content);
    // Anchor and pivot both sit at the top left, so the column hangs down from the viewport's top
    // edge and a positive y scrolls it up.
    contentRect.SetAnchors({0, 1}, {0, 1});
    contentRect.SetPivot({0, 1});
    contentRect.SetSizeDelta({300, 600});
    scroller->SetContent(&contentRect);
    Block("Top", 0, {1, 0, 0, 1});
    button = &Block("Button", 1, {0, 1, 0, 1}).AddComponent<platform::Button>();
    button->onClick.Listeners.Subscribe(generic::Handler<>::Closure([this] { ++clicks; }));
    Block("Bottom", 2, {0, 0, 1, 1});
  }
  // Adds one row of the column. The anchors stretch it across the content, so a width delta of 0
  // gives the full 300, and the top pivot puts row n at 200 * n below the top: row 1 at -200, row
  // 2 at -400.
  Node& Block(const char* name, int row, platform::Color color) {
    Node& node = content->AddChild(name);
    auto& rect = RectTransform::Of(node);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5F, 1});
    rect.SetSizeDelta({0, 200});
    rect.SetAnchoredPosition({0, -200.0F * static_cast<float>(row)});
    node.AddComponent<platform::CanvasImage>().SetColor(color);
    return node;
  }
  // Adds the component and runs two frames for it to initialise. Whatever it should find at its
  // start has to be set before this call.
  ScrollerRender& Attach() {
    auto& render = list->AddComponent<ScrollerRender>();
    host.RunFrames(2);
    // Without GL there is no texture: the camera's screen stands in for it.
    if (render.Inited() && render.Render() == nullptr) render.RenderCamera()->SetScreenSize({300, 200});
    return render;
  }
  void ScrollTo(ScrollerRender& render, float y) {
    render.ViewportContent()->SetAnchoredPosition({0, y});
    host.RunFrames(2);
  }
  // Draws the world first, which fills the component's texture, and then captures the canvases
  // that show it. The renderer must exist before the call. A failed capture is recorded as a test
  // failure and gives an empty image.
  platform::Image Draw() {
    platform::WorldView view(host.GetWorld());
    view.Draw(*renderer, 0);
    auto image = host.Canvases().Capture(*renderer, host.ScreenSize(), {0, 0, 0, 1});
    EXPECT_TRUE(image.Ok()) << image.ErrorText();
    return image.Ok() ? std::move(image.Value()) : platform::Image();
  }

  platform::HeadlessHost host;
  platform::Scene* scene = nullptr;
  Node* list = nullptr;
  Node* content = nullptr;
  gui::Scroller* scroller = nullptr;
  platform::Button* button = nullptr;
  int clicks = 0;
  // Stays null except in the drawing test. Being declared after the host, it is destroyed before
  // it.
  std::unique_ptr<platform::Renderer> renderer;
};

TEST_F(ScrollerRenderTest, TakesTheContentOffTheScreenBehindAStandIn) {
  ScrollerRender& render = Attach();
  ASSERT_TRUE(render.Inited());
  ASSERT_NE(render.RenderCanvas(), nullptr);
  EXPECT_EQ(content->Parent(), &render.RenderCanvas()->OwnerNode());
  EXPECT_EQ(render.RenderCanvas()->OwnerNode().Name(), "Canvas - List");
  EXPECT_EQ(scroller->Content(), render.ViewportContent());
  EXPECT_EQ(render.ViewportContent()->OwnerNode().Name(), "ViewportContent");
  EXPECT_EQ(render.ViewportContent()->OwnerNode().SiblingIndex(), 0U);
  EXPECT_EQ(render.ViewportContent()->Size(), glm::vec2(300, 600));  // the stand-in takes the content's size
  EXPECT_EQ(render.BasePosition(), glm::vec3(1000, 0, 0));
  // The mask holds the single bit of the content's layer, so the camera draws nothing from other
  // layers.
  EXPECT_EQ(render.RenderCamera()->cullingMask, 1U << content->Layer());
  EXPECT_TRUE(render.RenderCamera()->orthographic);
  // An orthographic size is half the visible height: 200 / 2 = 100, so one unit of content fills
  // one unit of the viewport.
  EXPECT_FLOAT_EQ(render.RenderCamera()->orthographicSize, 100);
}

TEST_F(ScrollerRenderTest, EachInstanceTakesItsOwnPlaceAndHorizontalOnesSitHigher) {
  ScrollerRender& first = Attach();
  Node& other = scene->CreateRoot("Other");
  other.AddComponent<platform::Canvas>();
  Node& row = other.AddChild("Row");
  RectTransform::Of(row).SetSizeDelta({200, 100});
  auto& sideways = row.AddComponent<gui::Scroller>();
  // With the vertical axis off this scroller counts as horizontal, which is what lifts its place
  // to y 10000. The x step is shared by both kinds, so it still gets 2000 and not 1000.
  sideways.vertical = false;
  Node& items = row.AddChild("Items");
  RectTransform::Of(items).SetSizeDelta({400, 100});
  sideways.SetContent(&RectTransform::Of(items));
  auto& second = row.AddComponent<ScrollerRender>();
  host.RunFrames(1);
  EXPECT_EQ(first.BasePosition(), glm::vec3(1000, 0, 0));
  EXPECT_EQ(second.BasePosition(), glm::vec3(2000, 10000, 0));
}

TEST_F(ScrollerRenderTest, TheTextureCountsTheCanvasScaleAndFollowsAResize) {
  // Set before Attach, so that the first texture is already measured with the scale: 300 * 1.5 =
  // 450 by 200 * 1.5 = 300.
  list->Parent()->GetComponent<platform::Canvas>()->SetScaleOverride(1.5F);
  ScrollerRender& render = Attach();
  EXPECT_EQ(render.GetPixelSize(), glm::ivec2(450, 300));
  RectTransform::Of(*list).SetSizeDelta({400, 100});
  // The resize is announced through the resolution event, and the new measures are expected one
  // frame later: 400 * 1.5 = 600 by 100 * 1.5 = 150.
  engine::screen::ResolutionUpdated().Invoke(1280, 720);
  host.RunFrames(1);
  EXPECT_EQ(render.GetPixelSize(), glm::ivec2(600, 150));
  // The camera works in canvas units, so the scale does not enter here: half of the height 100 is
  // 50.
  EXPECT_FLOAT_EQ(render.RenderCamera()->orthographicSize, 50);
  if (render.Render() != nullptr) EXPECT_EQ(render.Render()->Width(), 600);
}

TEST_F(ScrollerRenderTest, AShortListIsCentredOnlyWhenAsked) {
  RectTransform::Of(*content).SetSizeDelta({300, 100});
  for (bool centre : {false, true}) {
    ScrollerRender::CurrentPosition = {0, 0, 0};
    auto& render = list->AddComponent<ScrollerRender>();
    // Has to be set before the first frames run, which is why this test adds the component itself
    // instead of calling Attach.
    render._centerContent = centre;
    host.RunFrames(2);
    ASSERT_TRUE(render.Inited());
    // The content is 100 high in a viewport of 200, which leaves 100 spare. Centring shifts the
    // camera by half of that, 50; otherwise it stays at 0 and the list keeps to the top.
    EXPECT_FLOAT_EQ(render.RenderCamera()->OwnerNode().Position().y, centre ? 50 : 0) << centre;
    // The removal and the frame after it put the content back under the list, so the second pass
    // starts from the same tree as the first.
    render.Destroy();
    host.RunFrames(1);
  }
}

TEST_F(ScrollerRenderTest, WithoutAScrollViewItStaysIdle) {
  scroller->SetContent(nullptr);
  ScrollerRender& render = Attach();
  EXPECT_FALSE(render.Inited());
  EXPECT_EQ(content->Parent(), list);
}

TEST_F(ScrollerRenderTest, PressesReachTheButtonUnderTheMovedContent) {
  ScrollerRender& render = Attach();
  glm::vec2 centre{640, 360};
  host.Tap(centre);  // over the red block, which takes no presses
  host.RunFrames(1);
  EXPECT_EQ(clicks, 0);
  ScrollTo(render, 200);  // the button now fills the viewport
  host.Tap(centre);
  host.RunFrames(1);
  EXPECT_EQ(clicks, 1);
  // At 400 the blue block fills the viewport and the button has scrolled out above it, so the
  // count must stay at 1.
  ScrollTo(render, 400);
  host.Tap(centre);
  host.RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollerRenderTest, MapsViewportPointsIntoTheTexture) {
  ScrollerRender& render = Attach();
  platform::PointerEventData data;
  data.position = {490, 260};  // the viewport's lower-left corner
  data.pressPosition = {790, 460};
  data.delta = {5, 5};
  // The viewport's lower-left corner becomes the origin: 790 - 490 = 300 and 460 - 260 = 200. Both
  // positions are rewritten in place, while the delta is a distance and keeps its value.
  render.GetData(data);
  EXPECT_NEAR(data.position.x, 0, 1e-3);
  EXPECT_NEAR(data.position.y, 0, 1e-3);
  EXPECT_NEAR(data.pressPosition.x, 300, 1e-3);
  EXPECT_NEAR(data.pressPosition.y, 200, 1e-3);
  EXPECT_EQ(data.delta, glm::vec2(5, 5));
}

TEST_F(ScrollerRenderTest, ADragPastTheAllowanceReleasesThePressedButton) {
  ScrollerRender& render = Attach();
  ScrollTo(render, 200);
  int ups = 0;
  struct UpCounter final : platform::Component, platform::IPointerUpHandler {
    int* count = nullptr;
    void OnPointerUp(platform::PointerEventData&) override { ++*count; }
  };
  // The counter sits on the button's own node, so it hears the pointer-up that the component
  // passes on to the pressed object.
  button->OwnerNode().AddComponent<UpCounter>().count = &ups;
  platform::PointerEventData data;
  data.position = data.pressPosition = {640, 360};
  render.OnPointerDown(data);
  // Three drag events stay within the allowance and keep the press alive; the fourth, sent below,
  // ends it. The pointer does not move here, so it is the number of events that counts and not the
  // distance.
  for (int drag = 1; drag <= 3; ++drag) render.OnPointerDrag(data);
  EXPECT_EQ(ups, 0);
  render.OnPointerDrag(data);
  EXPECT_EQ(ups, 1);
  // The click that follows no longer finds its pressed button and is dropped.
  render.OnPointerClick(data);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollerRenderTest, RemovingItPutsTheContentBackOnTheCanvas) {
  ScrollerRender& render = Attach();
  Node* canvasNode = &render.RenderCanvas()->OwnerNode();
  // The reference turns empty when its node is destroyed, so it can be checked after the removal,
  // when the plain pointer can no longer be used.
  generic::Ref<Node> canvasRef = canvasNode;
  render.Destroy();
  host.RunFrames(2);
  EXPECT_EQ(content->Parent(), list);
  EXPECT_EQ(content->SiblingIndex(), 0U);
  EXPECT_EQ(scroller->Content(), &RectTransform::Of(*content));
  EXPECT_EQ(list->ChildCount(), 1U);  // the stand-in is gone
  EXPECT_FALSE(canvasRef);
  host.Tap({640, 360});
  host.RunFrames(1);
  EXPECT_EQ(clicks, 0);  // the red block is on top again
}

TEST_F(ScrollerRenderTest, ClosingTheScreenTakesItsCameraAndContentAlong) {
  ScrollerRender& render = Attach();
  generic::Ref<Node> camera = &render.RenderCamera()->OwnerNode();
  generic::Ref<Node> canvas = &render.RenderCanvas()->OwnerNode();
  generic::Ref<Node> moved = content;
  // The content now hangs under the component's canvas and not under the list, so its end depends
  // on the component taking its own objects down with the screen.
  list->Parent()->Destroy();
  host.RunFrames(2);
  EXPECT_FALSE(camera);
  EXPECT_FALSE(canvas);
  EXPECT_FALSE(moved);
}

TEST_F(ScrollerRenderTest, DrawsTheContentIntoTheViewportAndFollowsTheScroll) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  // Made after the check for a window, because the renderer needs the GL context.
  renderer = std::make_unique<platform::Renderer>();
  ScrollerRender& render = Attach();
  ASSERT_NE(render.Render(), nullptr);
  EXPECT_EQ(render.Render()->Width(), 300);
  EXPECT_EQ(render.Render()->Height(), 200);
  platform::Image top = Draw();
  platform::testing::SaveForViewing(top, "scroller_render_top");
  // Images are top row first: the viewport spans rows 260..460 and columns 490..790.
  platform::Rgba8 middle = top.At(640, 360);
  EXPECT_GT(middle.r, 200);
  EXPECT_LT(middle.g, 50);
  // Column 400 lies left of the viewport, which starts at 490, so the black that the capture was
  // cleared to must remain.
  EXPECT_LT(top.At(400, 360).r, 50);  // nothing outside the viewport
  ScrollTo(render, 200);
  platform::Image scrolled = Draw();
  platform::testing::SaveForViewing(scrolled, "scroller_render_scrolled");
  EXPECT_GT(scrolled.At(640, 360).g, 200);
  EXPECT_LT(scrolled.At(640, 360).r, 50);
  // The viewport now shows the column from 100 to 300. Red fills its upper half, image rows 260 to
  // 360, and green the lower half, rows 360 to 460, so rows 300 and 420 lie well inside each
  // colour.
  ScrollTo(render, 100);  // red above, green below
  platform::Image half = Draw();
  platform::testing::SaveForViewing(half, "scroller_render_half");
  EXPECT_GT(half.At(640, 300).r, 200);
  EXPECT_GT(half.At(640, 420).g, 200);
}

}  // namespace
}  // namespace orvik::ui
