#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "devtools/test_panel/test_panel_mediator.h"
#include "devtools/test_panel/test_panel_view.h"
#include "platform/host/headless_host.h"
#include "platform/system/log.h"
#include "platform/widgets/input_field.h"
#include "ui/screens/view_mediators.h"

namespace orvik::app {
namespace {

using model::ViewType;

// The developer's test panel in the running game against the local server: F12 opens it in a
// development run only, and its buttons are played by taps.
class TestPanelPlay : public testing::PlaySession {
 protected:
  static constexpr std::int32_t F12 = 0x40000045;

  void SetUp() override {
    // The game's own server logs a line for every request it serves.
    ::setenv("GLOOMDELVER_SERVER_LOG", "requests", 1);
    _listener = platform::EngineLog::Subscribe([this](const platform::LogMessage& message) {
      std::lock_guard lock(_mutex);
      if (message.text.starts_with("[LocalServer] ")) _served.push_back(message.text);
    });
  }
  void TearDown() override {
    platform::EngineLog::Unsubscribe(_listener);
    if (game) Stop();
    ::unsetenv("GLOOMDELVER_SERVER_LOG");
  }

  // The local server logged a request whose method and path begin so, after the first `after` lines.
  bool Served(std::string_view request, std::size_t after = 0) {
    std::lock_guard lock(_mutex);
    for (std::size_t i = after; i < _served.size(); ++i)
      if (_served[i].find(request) != std::string::npos) return true;
    return false;
  }
  std::size_t ServedCount() {
    std::lock_guard lock(_mutex);
    return _served.size();
  }

  void PressF12() {
    game->Host().KeyPress(F12);
    ASSERT_TRUE(Settled());
  }
  platform::Node& Panel() { return ViewNode(ViewType::TestPanelView); }
  // Scrolls the panel until the button reading `caption` can be tapped, then taps it.
  void TapCaptioned(std::string_view caption) {
    platform::Button* button = &Captioned(Panel(), caption);
    auto reachable = [&] {
      const glm::vec2 at = platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center();
      for (auto* hit = game->Host().Canvases().Raycast(at); hit != nullptr; hit = hit->Parent())
        if (hit == &button->OwnerNode()) return true;
      return false;
    };
    ASSERT_TRUE(reachable() || WheelUntil(Panel(), reachable, -3) || WheelUntil(Panel(), reachable, 3))
        << caption;
    Press(*button);
  }
  void Type(std::string text) {
    Panel().GetComponentInChildren<devtools::TestPanelView>()->SetInputText(std::move(text));
  }
  // Across the wide screen the panel stands wide, its buttons four a line and every one of them shown
  // at once; in the tall layout they stand two a line in a panel narrower than the screen. Either way the
  // panel stands whole on the screen.
  void ExpectThePanelLaidOutFor(bool wide) {
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    platform::Node* panelNode = testing::NodeNamed(Panel(), "_panel");
    platform::Node* grid = testing::NodeNamed(Panel(), "_buttons");
    platform::Node* viewport = testing::NodeNamed(Panel(), "viewport");
    ASSERT_TRUE(panelNode != nullptr && grid != nullptr && viewport != nullptr);
    const platform::Rect screen = bounds(Panel());
    const platform::Rect panel = bounds(*panelNode);
    const platform::Rect shown = bounds(*viewport);
    EXPECT_GE(panel.x, screen.x - 1);
    EXPECT_LE(panel.Right(), screen.Right() + 1);
    EXPECT_GE(panel.y, screen.y - 1);
    EXPECT_LE(panel.Top(), screen.Top() + 1) << "the panel stands whole on the screen";
    std::set<int> columns;
    std::size_t hidden = 0;
    for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
      const platform::Rect button = bounds(grid->Child(i));
      columns.insert(static_cast<int>(button.x));
      if (button.y < shown.y - 1 || button.Top() > shown.Top() + 1) ++hidden;
    }
    EXPECT_EQ(grid->ChildCount(), 24U);
    if (wide) {
      EXPECT_GT(panel.width, screen.width / 2) << "the wide panel uses the screen's width";
      EXPECT_EQ(columns.size(), 4U) << "four buttons a line";
      EXPECT_EQ(hidden, 0U) << "every button shows without scrolling";
    } else {
      EXPECT_LT(panel.width, screen.width) << "the tall panel keeps a margin";
      EXPECT_EQ(columns.size(), 2U) << "two buttons a line";
    }
  }
  // Scaled seconds over unscaled seconds across a stretch of frames: the frames are what is measured
  // over, not a wait.
  double MeasuredSpeed() {
    const auto& time = game->Host().Loop().Time();
    const double scaled = time.time;
    const double unscaled = time.unscaledTime;
    Frames(30);
    return (time.time - scaled) / (time.unscaledTime - unscaled);
  }

 private:
  std::mutex _mutex;
  std::vector<std::string> _served;
  platform::EngineLog::ListenerId _listener = 0;
};

TEST_F(TestPanelPlay, ADevelopmentRunOpensThePanelWhoseButtonsReachTheServerAndTheClock) {
  developmentRun = true;
  for (glm::ivec2 screen : {Landscape, Portrait}) {
    SCOPED_TRACE(screen == Landscape ? "landscape" : "portrait");
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_TRUE(Settled());
    PressF12();
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::TestPanelView); }, 10)) << "F12 opens the panel";
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(ExpectThePanelLaidOutFor(screen == Landscape));

    std::size_t before = ServedCount();
    ASSERT_NO_FATAL_FAILURE(TapCaptioned("Server time"));
    EXPECT_TRUE(Await([&] { return Served("GET /api/time", before); }, 10)) << "the server is asked its time";
    before = ServedCount();
    ASSERT_NO_FATAL_FAILURE(TapCaptioned("Ping"));
    EXPECT_TRUE(
        Await([&] { return Served("GET /api/v2/ping", before) && Served("GET /api/time", before); }, 10))
        << "both pings reach the server";

    ASSERT_NEAR(MeasuredSpeed(), 1.0, 1e-6);
    for (const char* unparsable : {"", "fast", "2x", "1.5.2"}) {
      Type(unparsable);
      ASSERT_NO_FATAL_FAILURE(TapCaptioned("Time scale"));
      EXPECT_NEAR(MeasuredSpeed(), 1.0, 1e-6) << '"' << unparsable << "\" changes nothing";
    }
    Type("2");
    ASSERT_NO_FATAL_FAILURE(TapCaptioned("Time scale"));
    EXPECT_NEAR(MeasuredSpeed(), 2.0, 1e-6) << "the game runs twice as fast";
    Type("1");
    ASSERT_NO_FATAL_FAILURE(TapCaptioned("Time scale"));

    ASSERT_NO_FATAL_FAILURE(TapCaptioned("Back"));
    EXPECT_TRUE(Await([&] { return !ViewActive(ViewType::TestPanelView); }, 10)) << "Back closes the panel";
    EXPECT_TRUE(Await([&] { return ViewActive(ViewType::GameHUDView); }, 10)) << "and returns to the HUD";
    ASSERT_NO_FATAL_FAILURE(Stop());
  }
}

TEST_F(TestPanelPlay, ANormalRunCannotOpenThePanel) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_TRUE(Settled());
  PressF12();
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(ViewActive(ViewType::TestPanelView));
  auto* clicker = composition::ClickerContainer::Active();
  EXPECT_EQ(clicker->TryResolve<devtools::ITestPanelMediator>(), nullptr) << "no mediator in the game";
  EXPECT_FALSE(clicker->Resolve<ui::ViewMediatorMap>()->Contains(ViewType::TestPanelView));
}

}  // namespace
}  // namespace orvik::app
