// The special heroes' popups on the game's own templates: the clan hero's leads to a clan, and the
// community hero's walks through its steps, pausing the game while the player is away joining and
// asking the server until the join is seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "../tutorial/tutorial_fakes.h"
#include "features/heroes/community/community_hero_mediators.h"
#include "features/heroes/community/community_hero_views.h"
#include "features/heroes/install.h"
#include "framework/events/notifier.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/events/global_events.h"
#include "model/events/heroes_events.h"
#include "model/events/request_events.h"
#include "model/events/settings_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_services.h"
#include "model/networking/networking_exception.h"
#include "net/features/profile_requests.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/system/url_opener.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/button.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::heroes {
namespace {

using model::DiscordHeroState;
using model::ViewType;

// The community hero's state as the test sets it; nothing else is asked of the heroes here.
class State final : public model::IHeroesHelper {
 public:
  float GetGildBasedMultiplier(std::int32_t) const override { return 1; }
  double GetStarsMultiplier(std::int32_t) const override { return 1; }
  double GetRarityDPSBonus(std::int32_t) const override { return 0; }
  std::int32_t GetRarityLevelCap(std::int32_t) const override { return 0; }
  generic::Quad GetHeroDPS(std::int32_t, bool) override { return generic::Quad(0); }
  generic::Quad GetHeroDPSWithAllBonuses(std::int32_t) override { return generic::Quad(0); }
  std::vector<std::int32_t> GetHeroesToIncreaseRarity() override { return {}; }
  generic::Quad GetPVPCharacterHP(std::int32_t) const override { return generic::Quad(0); }
  generic::Quad GetTotalMainStatForLevel(std::int32_t, std::int32_t) override { return generic::Quad(0); }
  bool AnyDPSHeroes() const override { return true; }
  generic::Quad GetTotalStatWithAllBonuses(std::int32_t, std::int32_t) override { return generic::Quad(0); }
  std::set<std::int32_t> SelectLostHeroes(std::int32_t, std::int32_t, bool,
                                          const std::vector<std::int32_t>&) override {
    return {};
  }
  // The field is read again at each call, so a test can change the state while the popup is open
  // or between two openings, and the mediator meets the new value the next time it asks.
  DiscordHeroState GetDiscordHeroState() const override { return state; }
  bool HasAbilities(const std::vector<std::int32_t>&, const std::set<config::HeroAbilityType>&, bool,
                    bool) const override {
    return false;
  }
  // Starts at the first step; a test that needs another sets it before it shows the popup.
  DiscordHeroState state = DiscordHeroState::Unlinked;
};

// Supplies the request that the community hero's mediator sends while it polls. The task is a real
// one whose converter ignores the reply's body and yields a default player, so "{}" is enough as
// an answer. The tests tell of a join through the user's data and the hero state instead.
class Profiles final : public net::INetworkingProfileRequests {
 public:
  std::shared_ptr<net::HashTask<model::Player>> RequestPlayerProfile() override {
    // A new task for each call, so that every poll is an entry of its own in requests.sent and can
    // be answered or failed by its index.
    return std::make_shared<net::HashTask<model::Player>>(
        net::HttpMethod::GET, "/profile", generic::Json(), std::vector<net::CustomHeader>{},
        [](net::RequestTask&, const generic::Json&) {
          return std::optional<model::Player>(model::Player{});
        });
  }
};

// The shipped English texts as the mediator reads them.
class Texts final : public localization::ILocalization {
 public:
  // Reads the shared localization at the moment of the call. The tests take their expected strings
  // from the same place, so they check which key and arguments the mediator picked, whatever the
  // wording.
  std::string Get(std::string_view key) const override {
    return localization::Localization::Shared().Get(key);
  }
  bool HasKey(std::string_view key) const override {
    return localization::Localization::Shared().HasKey(key);
  }
  std::string Language() const override { return "english"; }
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const override {
    return localization::Localization::Shared().Format(key, arguments);
  }
  std::string Join(const std::vector<std::string>& parts, std::string_view separator) const override {
    return localization::Localization::Shared().Join(parts, separator);
  }
};

// The mediators, notifiers and fakes live in the fixture, while each test makes its own UiFixture
// and hands it to Bind. A test that loops over screens therefore points the same mediators at a
// new interface on each pass, and what the recorders gathered on one screen is still there on the
// next.
class CommunityHeroesTest : public ::testing::Test {
 protected:
  // Has to run before a popup is shown: it registers the views, loads their sprites, maps both
  // view types to the fixture's mediators, starts the interface and then fills in the mediators'
  // collaborators.
  void Bind(ui::testing::UiFixture& ui) {
    // The registry is global and Bind runs once for each screen, so the components are installed
    // only if the clan hero's view is not found there yet.
    if (platform::ComponentRegistry::Global().Find(typeid(ClanHeroView)) == nullptr)
      InstallHeroesComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    ASSERT_TRUE(ui::testing::LoadGameArt());
    // The factory returns the fixture's own mediator, so a test can question the very object that
    // drives the popup, as with WaitingJoin and Polling.
    ui.map.Add(ViewType::ClanHeroView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &clanHero; });
    ui.map.Add(ViewType::DiscordHeroView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &discordHero; });
    ui.Start();
    clanHero.UINotifier = ui.ui;
    clanHero.ScreenManager = ui.screens;
    discordHero.NetworkingNotifier = ui.networking;
    discordHero.HeroesNotifier = &heroes;
    discordHero.SettingsNotifier = &settings;
    discordHero.GlobalNotifier = &global;
    discordHero.ScreenManager = ui.screens;
    discordHero.HeroesHelper = &state;
    // Play steps this executor, which is how the mediator's timed waits move on in test time, with
    // no real waiting.
    discordHero.RoutineExecutor = &ui.routines;
    discordHero.ProfileRequests = &profiles;
    discordHero.GameplayController = &interaction;
    discordHero.RequestController = &requests;
    discordHero.UserProfile = &user;
    discordHero.Localization = &texts;
  }
  void SetUp() override {
    // Opening the community's page must start nothing on the machine that runs the tests.
    platform::SetUrlOpenerProgram("true");
    // Keeps every value in order, true for a pause and false for a resume, so a repeated notice
    // would show as an extra element.
    settings.Subscribe<model::SettingsEvents::PauseSounds>(
        generic::Handler<bool>::Closure([this](bool paused) { sounds.push_back(paused); }));
    heroes.Subscribe<model::HeroesEvents::CreateDiscordHero>(
        generic::Handler<>::Closure([this] { events.push_back("create"); }));
    // Subscribed here and not in Bind: these notifiers outlast a single screen, and a subscription
    // on each pass would record each event several times. Only the first id is kept, and an empty
    // list makes at() throw.
    heroes.Subscribe<model::HeroesEvents::HeroesAreChanged>(
        generic::Handler<std::vector<std::int32_t>>::Closure([this](std::vector<std::int32_t> ids) {
          events.push_back("changed " + std::to_string(ids.at(0)));
        }));
  }
  // The opener's program is a setting outside the fixture, so it is put back for the tests that
  // run afterwards.
  void TearDown() override { platform::SetUrlOpenerProgram("xdg-open"); }
  // Runs the frames of that many seconds of play.
  void Play(ui::testing::UiFixture& ui, double seconds) {
    // Each pass advances a tenth of a second and then steps the routines, so Play(ui, 0.3) is
    // three passes. Waits are checked with some margin around them: 1.6 s is played to get past a
    // wait of 1.5 s.
    for (double t = 0; t < seconds; t += 0.1) {
      ui.host.RunFrames(1, 0.1);
      ui.routines.Step();
    }
  }
  void Look(ui::testing::UiFixture& ui, const std::string& what, glm::ivec2 screen) {
    // Without a window there is nothing to capture. It returns quietly and does not skip, so the
    // checks that follow in the test still run.
    if (!platform::testing::SharedWindow()) return;
    ui::testing::CaptureWithoutClipping(ui, "heroes_" + what + "_" + ui::testing::ScreenName(screen));
  }

  ui::testing::EnglishTexts english;
  Texts texts;
  framework::Notifier<model::IHeroesEvent> heroes;
  framework::Notifier<model::ISettingsEvent> settings;
  framework::Notifier<model::IGlobalEvent> global;
  State state;
  Profiles profiles;
  tutorial::testing::Interaction interaction;
  features::testing::FakeRequests requests;
  features::testing::FakeMember user;
  ClanHeroMediator clanHero;
  DiscordHeroMediator discordHero;
  std::vector<bool> sounds;
  std::vector<std::string> events;
};

TEST_F(CommunityHeroesTest, TheClanHeroLeadsAPlayerWithoutAClanToOne) {
  // Each screen size gets a fresh interface, bound anew.
  for (glm::ivec2 screen : ui::testing::Screens()) {
    SCOPED_TRACE(ui::testing::ScreenName(screen));
    ui::testing::UiFixture ui(screen);
    Bind(ui);
    std::vector<ViewType> tried;
    // Records the view the player should be taken to after joining, which the event carries.
    ui.ui->Subscribe<model::UIEvents::TryToJoinNewbieClan>(
        generic::Handler<ViewType>::Closure([&tried](ViewType then) { tried.push_back(then); }));
    ui.screens->ShowPopup(ViewType::ClanHeroView);
    ui.Frames(3);
    auto* view = dynamic_cast<ClanHeroView*>(ui.screens->GetView(ViewType::ClanHeroView));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ui.screens->ViewActive(ViewType::ClanHeroView));
    Look(ui, "clan_hero", screen);
    // The way back: the popup closes and no attempt to join a clan is raised.
    view->BackButton()->Button()->Press();
    ui.Frames(2);
    EXPECT_FALSE(ui.screens->ViewActive(ViewType::ClanHeroView));
    EXPECT_TRUE(tried.empty());

    ui.screens->ShowPopup(ViewType::ClanHeroView);
    ui.Frames(3);
    // The view found at the first opening serves the second one too, so the pointer is still good.
    // This time the press closes the popup and raises the attempt once, with the clan profile as
    // the view to go to.
    view->ActionButton()->Button()->Press();
    ui.Frames(2);
    EXPECT_FALSE(ui.screens->ViewActive(ViewType::ClanHeroView));
    EXPECT_EQ(tried, std::vector<ViewType>{ViewType::ClanProfileView});
  }
}

TEST_F(CommunityHeroesTest, EachStateShowsItsStepAndTheFinalOneGivesTheHero) {
  const auto& shared = localization::Localization::Shared();
  for (glm::ivec2 screen : ui::testing::Screens()) {
    SCOPED_TRACE(ui::testing::ScreenName(screen));
    ui::testing::UiFixture ui(screen);
    Bind(ui);
    // Ties each state to the step number it should show and to the key of its button's text.
    struct Case {
      DiscordHeroState state;
      int step;
      const char* button;
    } cases[] = {
        {DiscordHeroState::Unlinked, 1, DiscordHeroView::LinkKey},
        {DiscordHeroState::Unjoined, 2, DiscordHeroView::JoinKey},
        {DiscordHeroState::Unactivated, 3, DiscordHeroView::ActivateKey},
    };
    for (const Case& c : cases) {
      // Set before the popup is shown, as the state decides which step the mediator fills in.
      state.state = c.state;
      ui.screens->ShowPopup(ViewType::DiscordHeroView);
      ui.Frames(3);
      auto* view = dynamic_cast<DiscordHeroView*>(ui.screens->GetView(ViewType::DiscordHeroView));
      ASSERT_NE(view, nullptr);
      // For step 2 this is StepKey formatted with "2", and the description below is the text under
      // StepDescrKey with "2" added to its end.
      EXPECT_EQ(view->StepLabel()->Text(), shared.Format(DiscordHeroView::StepKey, {std::to_string(c.step)}));
      EXPECT_EQ(view->DescriptionLabel()->Text(),
                shared.Get(std::string(DiscordHeroView::StepDescrKey) + std::to_string(c.step)));
      EXPECT_EQ(view->ActionButton()->_text->Text(), shared.Get(c.button));
      Look(ui, "discord_hero_step" + std::to_string(c.step), screen);
      // The last state's popup is left open on purpose: the press after the loop needs it on
      // screen.
      if (c.state != DiscordHeroState::Unactivated) {
        view->BackButton()->Button()->Press();
        ui.Frames(2);
        EXPECT_FALSE(ui.screens->ViewActive(ViewType::DiscordHeroView));
      }
    }
    // The last step hands the hero over and closes.
    auto* view = dynamic_cast<DiscordHeroView*>(ui.screens->GetView(ViewType::DiscordHeroView));
    // Drops what earlier openings and earlier screens recorded, so the list compared below holds
    // only what this press raised.
    events.clear();
    view->ActionButton()->Button()->Press();
    ui.Frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"create"});
    EXPECT_FALSE(ui.screens->ViewActive(ViewType::DiscordHeroView));
    // Opened once the hero is held, it refreshes the list and closes at once.
    state.state = DiscordHeroState::Presented;
    events.clear();
    ui.screens->ShowPopup(ViewType::DiscordHeroView);
    ui.Frames(3);
    // The one event is the change notice for hero 35; "create" does not come a second time.
    EXPECT_EQ(events, std::vector<std::string>{"changed 35"});
    EXPECT_FALSE(ui.screens->ViewActive(ViewType::DiscordHeroView));
  }
}

// Follows one popup through the whole join. The indices into requests.sent carry the story: the
// first poll is answered without a join, the second fails, and the third stays unanswered while
// the player is away, so no further poll goes out until it is answered.
TEST_F(CommunityHeroesTest, JoiningPausesTheGameUntilThePlayerComesBackAndThePollSeesTheJoin) {
  ui::testing::UiFixture ui(glm::ivec2{1280, 720});
  Bind(ui);
  state.state = DiscordHeroState::Unjoined;
  ui.screens->ShowPopup(ViewType::DiscordHeroView);
  ui.Frames(3);
  auto* view = dynamic_cast<DiscordHeroView*>(ui.screens->GetView(ViewType::DiscordHeroView));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(requests.sent.size(), 1u) << "the profile is asked for at once";
  // An empty reply with the user's data unchanged means the player has not joined, so the poll
  // goes on.
  requests.Answer(requests.sent[0], "{}");
  Play(ui, 1.0);
  // One second is still short of the 1.5 s between polls; the next second carries it past.
  EXPECT_EQ(requests.sent.size(), 1u);
  Play(ui, 1.0);
  ASSERT_EQ(requests.sent.size(), 2u) << "and again 1.5 s after a reply without the join";
  requests.FailTask(requests.sent[1]);
  Play(ui, 1.6);
  ASSERT_EQ(requests.sent.size(), 3u) << "a failure is asked again too";

  view->ActionButton()->Button()->Press();
  ui.Frames(2);
  // The press silences the sounds and disables interaction, and the mediator then waits for the
  // player's return.
  EXPECT_EQ(sounds, std::vector<bool>{true});
  EXPECT_FALSE(interaction.Enabled());
  EXPECT_TRUE(discordHero.WaitingJoin());
  // The step has not changed, so the button can still be pressed. While the wait lasts, a second
  // press must not pause again, or there would be two pauses for one resume.
  view->ActionButton()->Button()->Press();
  EXPECT_EQ(sounds, std::vector<bool>{true}) << "paused once";

  // The focus starts a wait of half a second before the game resumes. After 0.3 s it is still
  // paused; after 0.4 s more, 0.7 s in all, it runs.
  global.Notify<model::GlobalEvents::GameUnpausedOrGainedFocus>();
  Play(ui, 0.3);
  EXPECT_FALSE(interaction.Enabled()) << "half a second after the focus returns";
  Play(ui, 0.4);
  EXPECT_TRUE(interaction.Enabled());
  EXPECT_EQ(sounds, (std::vector<bool>{true, false}));
  global.Notify<model::GlobalEvents::GameUnpausedOrGainedFocus>();
  Play(ui, 1.0);
  EXPECT_EQ(sounds, (std::vector<bool>{true, false})) << "a second return does nothing more";

  // The server saw the join: the next step shows and the poll ends.
  user.data.OffDiscordJoined = true;
  // The user's data and the hero state must both be changed before the reply is delivered, because
  // the reply is what makes the popup move on and its body says nothing of the join.
  state.state = DiscordHeroState::Unactivated;
  requests.Answer(requests.sent[2], "{}");
  ui.Frames(2);
  EXPECT_EQ(view->StepLabel()->Text(),
            localization::Localization::Shared().Format(DiscordHeroView::StepKey, {"3"}));
  EXPECT_FALSE(discordHero.Polling());
  // Three seconds are twice the wait between polls, so a poll still alive would have sent a fourth
  // request.
  Play(ui, 3.0);
  EXPECT_EQ(requests.sent.size(), 3u);

  // Closing while away resumes the game at once.
  view->BackButton()->Button()->Press();
  ui.Frames(2);
  state.state = DiscordHeroState::Unjoined;
  ui.screens->ShowPopup(ViewType::DiscordHeroView);
  ui.Frames(3);
  // A second trip away, begun from a new opening. The game is paused within the press itself, as
  // no frame runs before the check.
  view->ActionButton()->Button()->Press();
  EXPECT_FALSE(interaction.Enabled());
  // Closed by the screen manager, without the back button or a return of the focus. The resume
  // must come from the closing itself, and two frames leave no time for the half second wait.
  ui.screens->HideView(ViewType::DiscordHeroView, false);
  ui.Frames(2);
  EXPECT_TRUE(interaction.Enabled());
  EXPECT_EQ(sounds, (std::vector<bool>{true, false, true, false}));
}

// The profile polled while the player joins the community, refused by the server, goes unsaid and the
// poll asks again; a lost connection stops the game.
TEST_F(CommunityHeroesTest, ARefusedPollGoesUnsaidAndIsAskedAgain) {
  ui::testing::UiFixture ui(glm::ivec2{1280, 720});
  Bind(ui);
  std::vector<std::int32_t> told;
  // Collects the status of each refusal that would be told to the player.
  ui.networking->Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  state.state = DiscordHeroState::Unjoined;
  ui.screens->ShowPopup(ViewType::DiscordHeroView);
  ui.Frames(3);
  std::size_t polls = 0;
  // Two refusals by the server and then status 0, the lost connection. Each pass first expects one
  // more request than the last, which proves that the 409 and the 500 were each followed by a new
  // poll.
  for (const int status : {409, 500, 0}) {
    ASSERT_EQ(requests.sent.size(), ++polls);
    // The exception is built by the request it belongs to, and only its status is replaced.
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
    // Long enough to pass the 1.5 s wait before the next poll.
    Play(ui, 1.6);
  }
  EXPECT_TRUE(told.empty()) << "a poll in passing tells nothing";
  // One stop for three failures: the 409 and the 500 stop nothing, and the popup stays open
  // through them all.
  EXPECT_EQ(requests.stops, 1) << "the lost connection";
  EXPECT_TRUE(ui.screens->ViewActive(ViewType::DiscordHeroView));
}

}  // namespace
}  // namespace orvik::features::heroes
