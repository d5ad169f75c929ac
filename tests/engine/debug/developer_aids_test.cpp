/*
 * Covers the helpers a developer sees on screen: debug lines and their material, gizmo colours,
 * the frame-rate meter and the error console. Lines are collected as segments in the shared
 * `DebugDraw`, `DebugDrawLines` turns them into vertices, and the end-of-frame event then removes
 * those whose time is over. The meter and the console write their text into a label on their own
 * node.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/debug/debug_draw.h"
#include "engine/debug/debug_draw_lines.h"
#include "engine/debug/debug_draw_settings.h"
#include "engine/debug/error_console.h"
#include "engine/debug/fps_meter.h"
#include "engine/debug/gizmos.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/system/log.h"
#include "platform/world/world_view.h"

namespace orvik::engine {
namespace {

const platform::Color Red{1, 0, 0, 1}, Blue{0, 0, 1, 1};

class DeveloperAidsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // The drawing instance and the gizmo colour outlive a test, so they are put back both before and
  // after each one. The renderers are included because the line material, once found, is kept and
  // would otherwise reach the next test.
  void Reset() {
    draw.SetRendererType(DebugDraw::RendererType::GL);
    draw.Segments().clear();
    draw.ResetRenderers();
    draw.Color = platform::colors::White;
    draw.DepthTest = true;
    draw.SetTime(0);
    gizmos::SetColor(platform::colors::White);
  }
  DebugDraw& draw = DebugDraw::Instance();
  platform::World world;
};

TEST_F(DeveloperAidsTest, TheFirstSettingsGiveTheLineMaterialAndItStays) {
  // A search that finds no settings is not final: the call further down looks again and finds the
  // ones added since.
  draw.InitRenderers(world);
  EXPECT_EQ(draw.SelectMaterial(), nullptr) << "no settings: no material of its own";
  draw.Line({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(draw.Segments().back().material, nullptr);

  platform::Node& hidden = world.ActiveScene().CreateRoot("DebugDraw");
  hidden.SetActive(false);
  hidden.AddComponent<DebugDrawSettings>().shader = "UI/Add";
  draw.InitRenderers(world);
  ASSERT_NE(draw.SelectMaterial(), nullptr) << "inactive settings count";
  EXPECT_EQ(draw.SelectMaterial()->Shader(), "UI/Add");
  draw.DepthTest = false;
  EXPECT_EQ(draw.SelectMaterial()->Shader(), "UI/Add") << "one material serves both";
  draw.Line({0, 0, 0}, {1, 0, 0});
  // A segment takes its material when it is drawn. The line drawn before the settings existed got
  // none.
  EXPECT_EQ(draw.Segments().back().material, draw.SelectMaterial());

  auto own = std::make_shared<platform::Material>("UI/Desaturate");
  world.ActiveScene().CreateRoot("Other").AddComponent<DebugDrawSettings>().material = own;
  draw.InitRenderers(world);
  EXPECT_EQ(draw.SelectMaterial()->Shader(), "UI/Add") << "found once, kept";
}

TEST_F(DeveloperAidsTest, GizmoLinesTakeTheColourForTheirSegmentsOnly) {
  gizmos::SetColor(Blue);
  draw.SetRendererType(DebugDraw::RendererType::GIZMO);
  draw.Color = Red;
  draw.Line({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(draw.Segments().back().color, Red);
  EXPECT_EQ(gizmos::CurrentColor(), Blue) << "restored after the segments";

  {
    // The scope sets the colour at once and gives back the earlier one when disposed. Red is set
    // again before the block closes, so a second restore by the destructor would show up as blue.
    GizmoColor scope = Gizmas::ToGizmo(Red);
    EXPECT_EQ(gizmos::CurrentColor(), Red);
    scope.Dispose();
    EXPECT_EQ(gizmos::CurrentColor(), Blue);
    gizmos::SetColor(Red);
  }
  EXPECT_EQ(gizmos::CurrentColor(), Red) << "a disposed scope restores nothing more";
  gizmos::SetColor(Blue);

  draw.Segments().clear();
  platform::Node& node = world.ActiveScene().CreateRoot("Panel");
  platform::RectTransform& rect = platform::RectTransform::Of(node);
  rect.SetSizeDelta({4, 2});
  Gizmas::Draw(rect, Red);
  ASSERT_EQ(draw.Segments().size(), 4u);
  auto corners = rect.WorldCorners();
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(draw.Segments()[i].from, corners[i]);
    // The remainder closes the outline: side 3 runs from corner 3 back to corner 0.
    EXPECT_EQ(draw.Segments()[i].to, corners[(i + 1) % 4]);
    EXPECT_EQ(draw.Segments()[i].color, Red);
  }
  EXPECT_EQ(gizmos::CurrentColor(), Blue);
}

TEST_F(DeveloperAidsTest, WorldLinesAreDrawnForTheirFrameAndDebugLinesForTheirTime) {
  auto& lines = world.ActiveScene().CreateRoot("Lines").AddComponent<DebugDrawLines>();
  // The time must be set before drawing, since a debug line's expiry counts from it: with a
  // duration of 1 the lines below last until 6.
  draw.SetTime(5);
  draw.Line({0, 0, 0}, {1, 0, 0});
  draw.SetRendererType(DebugDraw::RendererType::GL2D);
  draw.Line({0, 0, 0}, {10, 0, 0});  // screen pixels: not the world's
  draw.SetRendererType(DebugDraw::RendererType::DEBUG);
  draw.Duration = 1;
  draw.Line({0, 0, 0}, {0, 1, 0});
  draw.Line({0, 0, 0}, {0, 0, 0});  // no length: nothing to draw
  // `Reset` does not cover the duration, so the test puts it back itself.
  draw.Duration = 0.1F;

  platform::DrawList list;
  lines.Append(list, 5);
  // The counted lines are the GL line and the debug line that has a length. Two lines of two
  // strips with four vertices each give 16.
  EXPECT_EQ(list.Vertices().size(), 2u * 2 * 4) << "two world lines of two strips each";
  platform::WorldView::EndFrameRendering().Dispatch();
  // Both debug lines remain, including the one without length: it is skipped when drawing but
  // still kept until its time is over.
  EXPECT_EQ(draw.Segments().size(), 2u) << "the frame's lines go; the debug ones stay";

  platform::FrameTime time;
  time.time = 6.5;
  // The update passes the frame's time on to the drawing instance. 6.5 is past the expiry at 6, so
  // the next end of frame removes the debug lines too.
  lines.Update(time);
  EXPECT_DOUBLE_EQ(draw.Time(), 6.5);
  platform::WorldView::EndFrameRendering().Dispatch();
  EXPECT_TRUE(draw.Segments().empty());
}

TEST(FPSMeter, CountsUnscaledFramesAndColoursBetweenItsEnds) {
  platform::World world;
  platform::Node& node = world.ActiveScene().CreateRoot("Fps");
  platform::RectTransform::Of(node);
  auto& label = node.AddComponent<platform::Label>();
  auto& meter = node.AddComponent<FPSMeter>();
  struct Case {
    float fps;
    platform::Color color;
  };
  // Red at 10 and below, then a blend to green. 35 gives equal halves, so a linear blend is fully
  // green at 60, and 90 stays there.
  const Case cases[] = {{5, {1, 0, 0, 1}}, {10, {1, 0, 0, 1}}, {35, {0.5F, 0.5F, 0, 1}}, {90, {0, 1, 0, 1}}};
  for (const Case& c : cases) EXPECT_EQ(meter.ColorFor(c.fps), c.color) << c.fps;

  meter.Start();
  platform::FrameTime time;
  // Seventeen updates span sixteen intervals of 1/32 s, half a second in all, which gives 16 / 0.5
  // = 32. Thirty-seconds are exact in binary, so no rounding shifts the end of the span.
  for (int frame = 0; frame <= 16; ++frame) {
    time.unscaledTime = frame / 32.0;
    time.time = 0;  // a paused game still counts
    meter.Update(time);
  }
  EXPECT_FLOAT_EQ(meter.Fps(), 32);
  EXPECT_EQ(label.Text(), "32 FPS");
  EXPECT_EQ(label.GetColor(), meter.ColorFor(32));
}

TEST(ErrorConsole, ShowsTheLatestErrorsOnly) {
  platform::World world;
  platform::Node& node = world.ActiveScene().CreateRoot("Console");
  platform::RectTransform::Of(node);
  auto& label = node.AddComponent<platform::Label>();
  auto& console = node.AddComponent<ErrorConsole>();
  platform::LogWarning("a warning");
  platform::LogError("first\nwith its trace");
  // One error is already waiting, so these make one more than fits and push out the oldest. The
  // warning takes up no line.
  for (std::size_t i = 0; i < ErrorConsole::MaxLines; ++i) platform::LogError("error " + std::to_string(i));
  // Logged messages wait in a queue, and the console sees them only when they are delivered.
  platform::EngineLog::DeliverPending();
  ASSERT_EQ(console.Lines().size(), ErrorConsole::MaxLines);
  EXPECT_EQ(console.Lines().front(), "error 0") << "the oldest went first";
  EXPECT_EQ(label.Text().substr(0, 16), "error 0\nerror 1\n");
  EXPECT_EQ(label.GetColor(), console._textColor);

  // 302 bytes in all, since the last character takes two. The limit is counted in bytes.
  platform::LogError(std::string(300, 'x') + "\xC3\xA9");
  platform::EngineLog::DeliverPending();
  EXPECT_EQ(console.Lines().back().size(), ErrorConsole::MaxLineLength);

  // The console has to be gone before the next error is delivered. Nothing is expected of that
  // delivery except that it no longer reaches the console.
  node.Destroy();
  world.EndOfFrame();
  platform::LogError("after the console");
  platform::EngineLog::DeliverPending();
}

}  // namespace
}  // namespace orvik::engine
