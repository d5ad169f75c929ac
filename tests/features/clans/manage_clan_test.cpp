// The clan management from its shipped template: who may claim the clan's lead, how long the lead
// stays where it is, and the claim sent to the server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "clan_fakes.h"
#include "features/clans/install.h"
#include "features/clans/manage/manage_clan_ui_mediator.h"
#include "features/clans/manage/manage_clan_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/routines/routine_executor.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/clans/clan.h"
#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "ui/popups/info_popup.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/ui_components.h"

namespace orvik::features::clans {
namespace {

using generic::DateTime;
using generic::TimeSpan;
using model::ClanRank;

// The templates are read from the source tree named by ORVIK_SOURCE_DIR; without that variable the
// tests must be run from the folder that holds content.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

const localization::Localization& Texts() { return localization::Localization::Shared(); }

// The screen on a canvas of a given size, so that portrait and landscape share one set-up and one
// way of opening. The mediator is used without a NetworkingNotifier unless a test sets one.
template <int Width, int Height>
class ManageFixture : public ::testing::Test {
 public:
  void SetUp() override {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    mediator.UserProfile = &user;
    mediator.ProgressProfile = &level;
    mediator.DateTimeProvider = &clock;
    mediator.RoutineExecutor = &routines;
    mediator.RequestController = &requests;
    mediator.PopupManager = &popups;
    // A canvas wider than it is tall gives the view a strip of 640 units at the left; otherwise
    // the view fills the whole canvas.
    const std::string slot = Width > Height
                                 ? R"(<Node id="slot" anchor="left-stretch" width="640" pos="112, 0"/>)"
                                 : R"(<Node id="slot" anchor="stretch"/>)";
    library.AddSource("test/canvas", "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"" +
                                         std::to_string(Width) + ", " + std::to_string(Height) + "\"/>" +
                                         slot + "</Canvas>");
    platform::Node& canvas = library.Instantiate("test/canvas", nullptr);
    view = library.Instantiate("views/manage_clan_view", canvas.Find("slot"))
               .template GetComponentInChildren<ManageClanUIView>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use view without
    // checking it. The view is initialized once here, while Open may start the mediator many
    // times.
    ASSERT_NE(view, nullptr);
    static_cast<ui::BaseView*>(view)->Initialize();
    Frames(1);
  }
  void TearDown() override { mediator.Remove(); }
  // Each round draws one frame and then steps the routines once. A request is sent and its answer
  // handled only as these steps go on, so a test must run frames after pressing a button or
  // answering.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      host.RunFrames(1);
      routines.Step();
    }
  }
  // Opens the screen for a player of that rank, days in the clan and level, in a clan whose lead
  // passed on that long ago.
  void Open(ClanRank rank, TimeSpan member, std::int32_t reached, TimeSpan ownershipAgo) {
    // Detaches the mediator from the previous opening, so a test may call Open again and again on
    // the same view.
    mediator.Remove();
    user.Join(model::ClanPrivacy::Any, rank);
    // Both spans are taken back from the fake clock, so a case of 40 days stays 40 days whenever
    // the test runs.
    user.player.ClanMemberSince = clock.now - member;
    level.level = reached;
    auto clan = std::make_shared<model::Clan>();
    // The id comes back in the address of the claim, where the sending test looks for it.
    clan->Base.ID = "clan-7";
    clan->SetLastOwnershipChange(clock.now - ownershipAgo);
    // The clan is handed over before Initialize, so the popup's wording is worked out from it at
    // the opening.
    mediator.SetData(clan);
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
    Frames(1);
  }
  ClanRequestLeadershipPopup& Popup() { return *view->ReqPopup(); }
  // Reads the button's own switch and not its visibility on screen, so the offer can be checked
  // while the popup is still closed.
  bool Offered() { return Popup().YesButton()->OwnerNode().ActiveSelf(); }
  // A hidden line counts as no text, so a leftover wording in a switched-off label is not taken
  // for a block.
  std::string Block() {
    platform::Label* more = Popup().AddInfo();
    return more->OwnerNode().ActiveSelf() ? std::string(more->Text()) : std::string();
  }
  // The expected wording goes through the same localized format as the popup's, so the tests
  // compare the number of days and not a fixed sentence.
  static std::string Days(int days) {
    return Texts().Format(ClanRequestLeadershipPopup::BlockTillInfo, {std::to_string(days)});
  }

  ui::testing::EnglishTexts texts;
  platform::HeadlessHost host{glm::ivec2{Width, Height}};
  // Built on the host's world, so the host must be declared before it.
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  testing::FakeUser user;
  testing::Level level;
  features::testing::FakeServerClock clock;
  generic::RoutineRunner routines;
  features::testing::FakeRequests requests;
  loot::testing::RecordingPopups popups;
  ManageClanUIMediator mediator;
  ManageClanUIView* view = nullptr;
};

using ManageClanTest = ManageFixture<720, 1280>;

// Well past the time the lead is held after a change, so only the player's own rank, days and
// level decide a case.
const TimeSpan kLongAgo = TimeSpan::FromDays(100);

// Each refused case misses the terms by rank, days or level alone. Both limits are strict: 30 days
// and a minute pass while 30 days do not, and level 1501 passes while 1500 does not.
TEST_F(ManageClanTest, OnlyAnAdminOfOverAMonthPastLevel1500IsOfferedTheClaim) {
  struct Case {
    ClanRank rank;
    TimeSpan member;
    std::int32_t level;
    bool offered;
  } cases[] = {
      {ClanRank::Admin, TimeSpan::FromDays(30) + TimeSpan::FromMinutes(1), 1501, true},
      {ClanRank::Admin, TimeSpan::FromDays(30), 1501, false},  // exactly a month
      {ClanRank::Admin, TimeSpan::FromDays(40), 1500, false},  // at 1500, not past it
      {ClanRank::Leader, TimeSpan::FromDays(40), 2000, false},
      {ClanRank::Member, TimeSpan::FromDays(40), 2000, false},
  };
  for (const Case& c : cases) {
    Open(c.rank, c.member, c.level, kLongAgo);
    EXPECT_EQ(Offered(), c.offered) << static_cast<int>(c.rank) << " " << c.level;
    // The popup has either the button that claims or the one that just closes, not both.
    EXPECT_EQ(Popup().OkButton()->OwnerNode().ActiveSelf(), !c.offered);
    EXPECT_EQ(Popup().Title()->Text(), Texts().Get(c.offered ? ClanRequestLeadershipPopup::CanSendTitle
                                                             : ClanRequestLeadershipPopup::CannotSendTitle));
    // A refused player is told which rank may claim; the explanation names the admin's rank even
    // if the player has it and fails by days or level.
    if (!c.offered) {
      EXPECT_EQ(Popup().Info()->Text(),
                Texts().Format(ClanRequestLeadershipPopup::CannotSendInfo, {Texts().Get("CLAN_ROLE_ADMIN")}));
    }
    EXPECT_EQ(Block(), "") << "the lead passed on long ago";
  }
}

TEST_F(ManageClanTest, TheLeadStaysAMonthAndSixMinutesAfterItPassedOn) {
  const TimeSpan fit = TimeSpan::FromDays(40);
  // The lead is held for 30 days and 6 minutes. After 10 days 20 days and 6 minutes remain, and
  // the part of a day counts as a whole one, which gives 21.
  Open(ClanRank::Admin, fit, 1600, TimeSpan::FromDays(10));
  EXPECT_EQ(Block(), Days(21)) << "20 days and 6 minutes, taken up to the next day";
  EXPECT_FALSE(Offered()) << "a fit admin still waits for the lead to be free";
  // The lead passed on this very moment: 30 days and 6 minutes would round up to 31, but the text
  // stops at 30.
  Open(ClanRank::Admin, fit, 1600, TimeSpan());
  EXPECT_EQ(Block(), Days(30)) << "31 days, capped at 30";
  // 30 days are 43200 minutes, and 6 more make 43206. At exactly that age the lead is already
  // free, so the limit itself no longer blocks.
  Open(ClanRank::Admin, fit, 1600, TimeSpan::FromMinutes(43206));
  EXPECT_EQ(Block(), "");
  EXPECT_TRUE(Offered());
}

TEST_F(ManageClanTest, TheClaimIsSentAndConfirmedAndAFailureOnlyClosesTheQuestion) {
  Open(ClanRank::Admin, TimeSpan::FromDays(40), 1600, kLongAgo);
  // The screen's button only opens the question; nothing is sent until Yes is pressed and a frame
  // has run.
  view->RequestButton()->Button()->Press();
  EXPECT_TRUE(Popup().IsShown());
  Popup().YesButton()->Button()->Press();
  Frames(1);
  ASSERT_EQ(requests.sent.size(), 1U);
  EXPECT_EQ(requests.sent[0]->Method, net::HttpMethod::POST);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/clans/clan-7/request_ownership");
  requests.Answer(requests.sent[0], "{}");
  Frames(2);
  EXPECT_FALSE(Popup().IsShown());
  ASSERT_EQ(popups.Count<ui::InfoPopup>(), 1U);
  // The confirmation is read from the arguments of the recorded popup, which has no title and
  // carries only the text.
  auto info = popups.Args<ui::InfoPopupArgs>(0);
  EXPECT_TRUE(info->HideTitle);
  EXPECT_EQ(info->Info, Texts().Get(ManageClanUIMediator::ReqSentSuccessfullyKey));

  Popup().Show();
  Popup().YesButton()->Button()->Press();
  Frames(1);
  ASSERT_EQ(requests.sent.size(), 2U);
  // The request is failed and marked done before any frame runs, so the mediator's next step meets
  // a finished request that has failed. It closes the question and adds no popup, so the count
  // stays at the first claim's one.
  requests.FailTask(requests.sent[1]);
  requests.sent[1]->IsDone = true;
  Frames(2);
  EXPECT_FALSE(Popup().IsShown());
  EXPECT_EQ(popups.Count<ui::InfoPopup>(), 1U) << "no second confirmation";
}

// A claim sent by an admin his clan has since sent away is refused 404: the news of the kick, not a
// failure that stops the game; the claim's own refusal (403, its terms unmet) and the server's trouble
// are told with the game going on, and only a lost connection stops it.
TEST_F(ManageClanTest, AClaimRefusedAsNoMemberIsTheNewsOfAKickAndItsOwnRefusalIsTold) {
  framework::Notifier<model::INetworkingEvent> networking;
  mediator.NetworkingNotifier = &networking;
  int kicks = 0;
  // Kept in a variable because the same handler is needed again to unsubscribe at the end of the
  // test.
  const auto onRefused = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&kicks](std::shared_ptr<const model::NetworkingException>) { ++kicks; });
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  // Collects the status codes in the order they are told, so the check below shows both which
  // refusals were announced and which were not.
  std::vector<std::int32_t> told;
  const auto onTold = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const model::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onTold);
  Open(ClanRank::Admin, TimeSpan::FromDays(40), 1600, kLongAgo);
  // One claim for each status on the same opened screen. Status 0 plays the lost connection, the
  // only one of the four that must stop the game.
  for (const int status : {404, 403, 500, 0}) {
    Popup().Show();
    Popup().YesButton()->Button()->Press();
    Frames(1);
    ASSERT_FALSE(requests.sent.empty());
    // The exception is made from the request itself and only its status is replaced. Fail stores
    // it on the request, and DispatchFailed then announces it to whoever listens for the failure.
    auto failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
    Frames(2);
    // Whatever the reason for the refusal, the question must not stay open.
    EXPECT_FALSE(Popup().IsShown()) << status;
  }
  // Totals over all four rounds: 404 raised the one kick, 403 and 500 were told in that order, and
  // 0 made the one stop. A status handled in two ways would show up in two of these counts.
  EXPECT_EQ(kicks, 1);
  EXPECT_EQ(told, (std::vector<std::int32_t>{403, 500}));
  EXPECT_EQ(requests.stops, 1) << "the lost connection";
  EXPECT_EQ(popups.Count<ui::InfoPopup>(), 0U) << "nothing confirmed";
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onTold);
}

// Draws the screen in three states: the question closed, the claim offered, and the claim held
// back by a recent change of lead. It is a template so that the fixtures of both orientations can
// use it.
template <int W, int H>
void LooksRight(ManageFixture<W, H>& f, const std::string& name) {
  platform::Renderer renderer;
  auto look = [&](const std::string& shot) {
    // A few frames are run before each picture so that changes made just before it have been taken
    // up by the layout.
    f.Frames(3);
    auto image =
        f.host.Canvases().Capture(renderer, f.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), shot);
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(f.host.GetWorld()), std::vector<std::string>{}) << shot;
    // Labels in hidden parts are passed over, since only text the player can see may fail the
    // check.
    for (platform::Label* label : f.view->OwnerNode().template GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy())
        EXPECT_FALSE(label->Overflows()) << shot << ": " << label->OwnerNode().Path() << " " << label->Text();
  };
  f.Open(ClanRank::Admin, TimeSpan::FromDays(40), 1600, kLongAgo);
  look(name + "_screen");
  f.Popup().Show();
  look(name + "_offer");
  // Ten days after the change the popup carries the extra line about the days left, which makes
  // this the state with the most text to fit.
  f.Open(ClanRank::Admin, TimeSpan::FromDays(40), 1600, TimeSpan::FromDays(10));
  f.Popup().Show();
  look(name + "_restricted");
}

TEST_F(ManageClanTest, TheScreenShowsWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "manage_clan_portrait");
}

using ManageClanLandscapeTest = ManageFixture<1280, 720>;

// The same three pictures with the view in the narrow strip at the left instead of over the full
// canvas.
TEST_F(ManageClanLandscapeTest, TheScreenShowsWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "manage_clan_landscape");
}

}  // namespace
}  // namespace orvik::features::clans
