/*
 * Drives the developer test panel through its button handlers and checks what reaches the services
 * behind it. In the first fixture a click goes from the view to the mediator, which acts on
 * recording fakes, the host's loop or its world; text is put into the input field first because
 * many handlers read it when clicked. Some handlers write values that outlive the fixture, so
 * those tests put them back at the end. The second suite has no mediator: it fills the view with
 * long sample texts, draws it at two screen shapes and looks for clipped labels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "../features/support/service_fakes.h"
#include "../ui/support/screen_fakes.h"
#include "devtools/devtools_components.h"
#include "devtools/test_panel/test_panel_mediator.h"
#include "devtools/test_panel/test_panel_view.h"
#include "features/battler/controller/battler_controller.h"
#include "features/battler/locations/battler_location.h"
#include "generic/routines/routine_executor.h"
#include "gui/sprites/sprite_sources.h"
#include "model/networking/networking_params.h"
#include "net/requests/request_task.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/color.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/input_field.h"
#include "ui/ui_components.h"

namespace orvik::devtools {
namespace {

// Uses the source directory from the environment, or the working directory when the variable is
// unset, so a plain run has to start at the source root.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// The panel from its template under a canvas of a headless host, driven by its mediator over fakes.
class TestPanelTest : public ::testing::Test {
 protected:
  // The order matters: components are installed before the template that uses them is
  // instantiated, the view gets its loop before the first frame, and the mediator has its services
  // set before Initialize connects it to the view.
  void SetUp() override {
    ui::InstallUiComponents();
    InstallDevtoolsComponents();
    library.LoadTheme();
    host.GetWorld().CreateScene("Main");
    platform::Node& node = host.GetWorld().ActiveScene().Holder().AddChild("Canvas");
    node.AddComponent<platform::Canvas>();
    view = library.Instantiate("devtools/test_panel", &node).GetComponent<TestPanelView>();
    ASSERT_NE(view, nullptr);
    view->Loop = &host.Loop();
    host.RunFrames(1);
    params.BackendUrl = "http://127.0.0.1:8080";
    mediator.RequestController = &requests;
    mediator.RoutineExecutor = &routines;
    mediator.ScreenManager = &screens;
    mediator.DateTimeProvider = &clock;
    mediator.NetworkingParams = &params;
    mediator.World = &host.GetWorld();
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
  }
  // The fakes are declared after the mediator and so are destroyed before it. Removing it here,
  // before any member goes, lets it detach while the view and the services still exist.
  void TearDown() override { mediator.Remove(); }

  // Fills the panel's main input, the one most click handlers read; the battle test values have
  // fields of their own.
  void Input(const char* text) { view->SetInputText(text); }

  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  TestPanelView* view = nullptr;
  TestPanelMediator mediator;
  features::testing::FakeRequests requests;
  features::testing::FakeServerClock clock;
  generic::RoutineRunner routines;
  ui::testing::RecordingScreens screens;
  model::NetworkingParams params;
};

TEST_F(TestPanelTest, BackHidesThePanelAndOpensTheHud) {
  view->OnBackButtonClick();
  EXPECT_EQ(screens.hidden, std::vector{model::ViewType::TestPanelView});
  EXPECT_EQ(screens.opened, std::vector{model::ViewType::GameHUDView});
}

// The click starts a routine and the request goes out on the first step. The three later steps,
// with a ping in between, must not send it again.
TEST_F(TestPanelTest, TheServerTimeButtonSendsTheTimeRequestUntilItIsDone) {
  view->OnGetServerTimeButtonClicked();
  routines.Step();
  ASSERT_EQ(requests.sent.size(), 1U);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/time");
  EXPECT_EQ(requests.sent[0]->Method, net::HttpMethod::GET);
  view->OnPing();  // no backend SDK here: the ping sends nothing and fails nothing
  for (int i = 0; i < 3; ++i) routines.Step();
  EXPECT_EQ(requests.sent.size(), 1U);
}

TEST_F(TestPanelTest, ATimeScaleOfTwoDoublesTheGamesSpeedAndOtherTextChangesNothing) {
  Input("2");
  view->OnTimeScale();
  // The scaled clock has already run during SetUp, so the difference is measured: a tick of 0.1 at
  // scale 2 adds 0.2.
  const double before = host.Loop().ScaledTime();
  host.Loop().Tick(0.1);
  EXPECT_NEAR(host.Loop().ScaledTime() - before, 0.2, 1e-9);
  // The scale is still 2 from above, so a text that was wrongly accepted, such as 1.5 or the
  // leading digit of an empty or mixed entry, would show up here.
  for (const char* text : {"fast", "1.5", "", "2x"}) {
    Input(text);
    view->OnTimeScale();
    EXPECT_EQ(host.Loop().TimeScale(), 2) << text;
  }
  // Zero is a valid scale and stops scaled time; it is not treated like text that fails to parse.
  Input("0");
  view->OnTimeScale();
  EXPECT_EQ(host.Loop().TimeScale(), 0);
  host.Loop().SetTimeScale(1);
}

TEST_F(TestPanelTest, NumbersAreTakenOnlyWhenTheyParse) {
  std::vector<std::int32_t> days;
  struct Days : generic::Tracked {
    std::vector<std::int32_t>* out;
    void On(std::int32_t d) { out->push_back(d); }
  } sink;
  sink.out = &days;
  view->SetupDayOfWeek.Please(true, &sink, &Days::On);
  // Spaces around a number are tolerated, so 3 and 5 arrive; a word or a fraction raises no signal
  // at all, which leaves exactly two entries.
  for (const char* text : {"3", " 5 ", "Monday", "7.5"}) {
    Input(text);
    view->OnDayOfWeekSetup();
  }
  EXPECT_EQ(days, (std::vector<std::int32_t>{3, 5}));

  // A static value shared by the whole process, so the old one is kept and restored at the end for
  // the tests that run later.
  auto& override = features::battler::BattlerLocationFactory::OverrideSiegeLocation;
  const std::int32_t kept = override;
  override = 4;
  // Zero and -3 parse as integers but are refused as locations, so the override keeps its 4 just
  // as it does for a word.
  for (const char* text : {"0", "-3", "twelve"}) {
    Input(text);
    view->OnSiegeLocationClick();
    EXPECT_EQ(override, 4) << text;
  }
  Input("12");
  view->OnSiegeLocationClick();
  EXPECT_EQ(override, 12);
  override = kept;

  EXPECT_EQ(TestPanelView::ParseFloat("0.25"), 0.25F);
  EXPECT_EQ(TestPanelView::ParseFloat("a"), std::nullopt);
  // 9000000000 is above the 32-bit maximum of 2147483647: the 64-bit parser returns it, while the
  // 32-bit one gives nothing instead of a truncated number.
  EXPECT_EQ(TestPanelView::ParseInt64("9000000000"), 9000000000);
  EXPECT_EQ(TestPanelView::ParseInt32("9000000000"), std::nullopt);
}

TEST_F(TestPanelTest, TheFlushStatusCountsDownToTheNextFlush) {
  using generic::DateTime;
  using generic::TimeSpan;
  const DateTime flushed(2026, 4, 1, 12, 0);
  const DateTime due = flushed + TimeSpan::FromSeconds(10);
  // Exactly at the due time nothing is left to count, which already reads as waiting. At
  // 12:00:07.5, with the flush due at 12:00:10, 2.50 seconds remain.
  EXPECT_EQ(TestPanelMediator::FlushStatus(false, flushed, 10, due), "WAITING FOR FLUSH");
  EXPECT_EQ(TestPanelMediator::FlushStatus(false, flushed, 10, due - TimeSpan::FromSeconds(2.5)),
            "FLUSH AFTER 2.50 SECONDS");
  // The running flag wins over the countdown, although ten seconds would still be left at this
  // moment.
  EXPECT_EQ(TestPanelMediator::FlushStatus(true, flushed, 10, flushed), "FLUSHING");
  // Before the first flush the due time is the earliest date plus the interval, long past.
  EXPECT_EQ(TestPanelMediator::FlushStatus(false, DateTime::MinValue(), 10, flushed), "WAITING FOR FLUSH");
  // The earliest date stands for no flush so far and is shown as N/A, not as a date.
  EXPECT_EQ(TestPanelMediator::LastFlushText(DateTime::MinValue()), "N/A");
  EXPECT_EQ(TestPanelMediator::LastFlushText(flushed), flushed.ToString());
}

TEST_F(TestPanelTest, ThePaymentButtonFillsInTheExportAddressOnlyFromAnAccessIdOfTheSettings) {
  Input("");
  view->OnFBPayButtonClick();
  EXPECT_EQ(view->InputText(), "") << "no access id: no address";
  mediator.ExportAccessId = "not-an-id";
  view->OnFBPayButtonClick();
  EXPECT_EQ(view->InputText(), "");
  // With a well-formed id and an empty input the address is built from the BackendUrl given in
  // SetUp, followed by the id inside the export path.
  mediator.ExportAccessId = "0123abcd-4567-89ef-0123-456789abcdef";
  view->OnFBPayButtonClick();
  EXPECT_EQ(view->InputText(),
            "http://127.0.0.1:8080/in_app_purchases/0123abcd-4567-89ef-0123-456789abcdef/export");
  // The id is still valid here, yet text already in the input is left alone: the address fills an
  // empty field and does not overwrite.
  Input("gems_100");
  view->OnFBPayButtonClick();
  EXPECT_EQ(view->InputText(), "gems_100");
}

TEST_F(TestPanelTest, TheObjectToggleFlipsAnObjectFoundByNameAndTheCrashButtonThrows) {
  platform::Node& target = host.GetWorld().ActiveScene().Holder().AddChild("Lamp");
  Input("Lamp");
  view->OnToggleObjectClick();
  EXPECT_FALSE(target.ActiveSelf());
  // A name that matches no object must pass quietly; an exception here would fail the test.
  Input("NoSuchObject");
  view->OnToggleObjectClick();
  // The exception leaves the click handler directly, on the caller's stack, so it can be caught
  // here.
  EXPECT_THROW(view->OnCrashButtonClick(), std::runtime_error);
}

TEST_F(TestPanelTest, TheBattleTestValuesAreStoredWhenTheyParse) {
  // Both references name static values that outlive the fixture, hence the reset to zero at the
  // end.
  auto& round = features::battler::BattlerController::TestRoundNum;
  auto& skip = features::battler::BattlerController::TestSkipBtlSeconds;
  auto* canvas = host.GetWorld().ActiveScene().Holder().Find("Canvas");
  // The main input, then the two battle test values, in the template's order.
  const auto inputs = canvas->GetComponentsInChildren<platform::InputField>();
  // The fields are picked by position, so adding or moving an input in the template changes which
  // ones are filled here.
  ASSERT_GE(inputs.size(), 3U);
  platform::InputField* first = inputs[1];
  platform::InputField* second = inputs[2];
  first->SetText("14", false);
  second->SetText("2.5", false);
  view->OnTestBtn1Click();
  view->OnTestBtn2Click();
  EXPECT_EQ(round, 14);
  EXPECT_EQ(skip, 2.5F);
  // Text that does not parse keeps the stored 14 and 2.5 and does not reset them to zero.
  first->SetText("many", false);
  second->SetText("soon", false);
  view->OnTestBtn1Click();
  view->OnTestBtn2Click();
  EXPECT_EQ(round, 14);
  EXPECT_EQ(skip, 2.5F);
  round = 0;
  skip = 0;
}

}  // namespace
}  // namespace orvik::devtools

namespace orvik::devtools {
namespace {

// The panel drawn at the game's two screen shapes, with the theme's sprites, and no text clipped.
class TestPanelLooks : public ::testing::TestWithParam<glm::ivec2> {};

// Needs a graphics context and is skipped without one. The theme and sprites are loaded with
// assertions, so a missing resource ends the test before any label is measured against the wrong
// looks.
TEST_P(TestPanelLooks, EveryControlFitsOnTheScreen) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  const glm::ivec2 size = GetParam();
  ui::InstallUiComponents();
  InstallDevtoolsComponents();
  platform::HeadlessHost host{size};
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  ASSERT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()).Ok());
  ASSERT_TRUE(gui::SpriteSources::Load(Content()).Ok());
  // The scaler's reference is the very size under test, so each orientation is laid out at its own
  // dimensions.
  library.AddSource("test/canvas", "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"" +
                                       std::to_string(size.x) + ", " + std::to_string(size.y) +
                                       "\"/></Canvas>");
  platform::Node& canvas = library.Instantiate("test/canvas", nullptr);
  auto* view = library.Instantiate("devtools/test_panel", &canvas).GetComponent<TestPanelView>();
  ASSERT_NE(view, nullptr);
  // Filled by hand, as no mediator runs here, with lines about as long as real status text, so
  // that overflow has a chance to show.
  view->SetText("\nOnline Sync Time: 2026-04-01 12:00:00\nX64, (X64), Is64: True, Graphics: OpenGLES3\n");
  view->SetTimeInfo(
      "Update: False, (0), Started at: 2026-04-01 11:58:00\nServer Full Time : 2026-04-01 12:00:00 ; "
      "Last Flush Time : N/A ; WAITING FOR FLUSH\nContent hash: ");
  host.RunFrames(3);
  platform::Renderer renderer;
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0b0910").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(),
                                    size.x > size.y ? "test_panel_landscape" : "test_panel_portrait");
  // Labels under an inactive node are passed over, since they are not drawn. The path and text in
  // the message identify the one that is clipped.
  for (platform::Label* label : view->OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy())
      EXPECT_FALSE(label->Overflows()) << label->OwnerNode().Path() << " " << label->Text();
}

INSTANTIATE_TEST_SUITE_P(Orientations, TestPanelLooks,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{720, 1280}));

}  // namespace
}  // namespace orvik::devtools
