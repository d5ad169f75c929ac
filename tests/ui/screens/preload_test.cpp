/*
 * Runs the screens' preloading against fake requests that a test answers by hand. Opening a view
 * with a registered step starts a FetchInto coroutine, which waits for its FakeRequest and then
 * hands the data to the view's mediator through the preload session. Reply sets the request's
 * flags and runs one frame, in which the waiting step can go on. The tests use this to hold a
 * preload open while other views are opened, errors are raised or replies come late.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "generic/routines/wait.h"
#include "platform/support/heard_log.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

// A request as a preload step waits for it.
struct FakeRequest {
  // Stays true after a reply, so a test that opens the same view again has to reset it first, or
  // the step finds its request already answered.
  bool done = false;
  bool ok = true;
  int sent = 0;
};

// The step of a screen whose data come from one request: handed to its mediator on success.
generic::Steps FetchInto(std::shared_ptr<PreloadSession> session, FakeRequest* request, std::string* data,
                         bool requireInProgress) {
  // The session is held by value and so lives as long as the suspended coroutine; request and data
  // are plain pointers and must outlive it.
  ++request->sent;
  co_yield generic::Wait::Until([request] { return request->done; });
  // A failed request ends the step before Hand, so the mediator's data stay as they were.
  if (!request->ok) co_return;
  session->Hand([&] { *data = "data of " + session->ItemId(); }, requireInProgress);
}

class PreloadTest : public ::testing::TestWithParam<bool> {
 protected:
  PreloadTest() : ui(GetParam()) {
    for (ViewType type :
         {ViewType::ClanProfileView, ViewType::ClansRatingsView, ViewType::HeroesView, ViewType::Quests})
      ui.AddView(type);
    // The two steps differ in requireInProgress, so that both ways of handing data over are
    // covered. HeroesView and Quests get no step and have nothing to wait for.
    AddStep(ViewType::ClanProfileView, profile, true);
    AddStep(ViewType::ClansRatingsView, ratings, false);
  }
  void SetUp() override { ui.Start(); }

  void AddStep(ViewType type, FakeRequest& request, bool requireInProgress) {
    // The address is kept by the step, so the mediator's entry must stay in place for as long as
    // the step may run.
    std::string* data = &ui.mediators[type].data;
    FakeRequest* fake = &request;
    ui.steps.Add(type, true, [fake, data, requireInProgress](std::shared_ptr<PreloadSession> session) {
      return FetchInto(std::move(session), fake, data, requireInProgress);
    });
  }
  bool Shown(ViewType type) { return ui.screens->ViewActive(type); }
  void Reply(FakeRequest& request, bool ok = true) {
    // Both flags are set before the frame runs, since the step reads ok as soon as it sees done.
    request.done = true;
    request.ok = ok;
    ui.Frames(1);
  }

  UiFixture ui;
  FakeRequest profile, ratings;
};

TEST_P(PreloadTest, AViewThatNeedsNothingOpensAtOnceAfterTheSpinnerBlinked) {
  int toggles = ui.spinner.toggles;
  ui.screens->OpenPanelByView(ViewType::Quests);
  ui.Frames(1);
  EXPECT_TRUE(Shown(ViewType::Quests));
  // On and off again make two toggles, counted from the value that the start left behind.
  EXPECT_EQ(ui.spinner.toggles, toggles + 2);
  EXPECT_FALSE(ui.spinner.IsActive());
}

TEST_P(PreloadTest, AViewOpensOnceItsDataAreInHandAndRemembersItsId) {
  ui.Open(ViewType::ClanProfileView, "c1");
  EXPECT_FALSE(Shown(ViewType::ClanProfileView));
  EXPECT_TRUE(ui.spinner.IsActive());
  EXPECT_TRUE(ui.screens->Preloader()->PreloadInProgress());
  Reply(profile);
  EXPECT_TRUE(Shown(ViewType::ClanProfileView));
  EXPECT_FALSE(ui.spinner.IsActive());
  EXPECT_EQ(ui.mediators[ViewType::ClanProfileView].data, "data of c1");

  profile.done = false;
  ui.Open(ViewType::ClanProfileView);  // no id: the one it was opened with before
  Reply(profile);
  EXPECT_EQ(ui.mediators[ViewType::ClanProfileView].data, "data of c1");
  // One initialization for each of the two openings.
  EXPECT_EQ(ui.mediators[ViewType::ClanProfileView].initializes, 2);
}

TEST_P(PreloadTest, OnlyTheGameScreenGetsThroughWhileAPreloadRuns) {
  ui.Open(ViewType::ClansRatingsView);
  {
    // The log is heard in a scope of its own, so the expected warning can only come from the
    // HeroesView opening.
    platform::testing::HeardLog heard;
    ui.Open(ViewType::HeroesView);  // dropped, and said so
    EXPECT_FALSE(Shown(ViewType::HeroesView));
    EXPECT_EQ(ui.mediators[ViewType::HeroesView].initializes, 0);
    EXPECT_THAT(heard.lines,
                ::testing::Contains("Warning [ScreenManager] HeroesView does not open: the data of "
                                    "ClansRatingsView are still loading"));
  }

  ui.Open(ViewType::Quests);
  ui.Open(ViewType::GameHUDView);  // always goes through, and overtakes the running preload
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::GameHUDView);
  EXPECT_FALSE(ui.screens->Preloader()->PreloadInProgress());
  EXPECT_FALSE(ui.spinner.IsActive());

  // The overtaken reply arrives: nothing of it reaches the screens.
  Reply(ratings);
  // The ratings step passes requireInProgress as false, so it is not this flag that keeps the late
  // data out, but the preload having been overtaken.
  EXPECT_EQ(ui.mediators[ViewType::ClansRatingsView].data, "");
  EXPECT_FALSE(Shown(ViewType::ClansRatingsView));
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::GameHUDView);
}

TEST_P(PreloadTest, ANetworkingErrorOrAFailedRequestOpensNothing) {
  ui.Open(ViewType::ClanProfileView, "c2");
  // The error alone ends the preload and hides the spinner, while the request is still unanswered.
  ui.networking->Notify<model::RequestEvents::NetworkingError>(nullptr);
  EXPECT_FALSE(ui.spinner.IsActive());
  EXPECT_FALSE(ui.screens->Preloader()->PreloadInProgress());
  Reply(profile);  // its step needs the preload still running
  EXPECT_FALSE(Shown(ViewType::ClanProfileView));
  EXPECT_EQ(ui.mediators[ViewType::ClanProfileView].data, "");

  ui.Open(ViewType::ClansRatingsView);
  ui.networking->Notify<model::RequestEvents::NetworkingError>(nullptr);
  // This step does not ask for a running preload; the failed reply makes it end before it hands
  // anything over.
  Reply(ratings, false);
  EXPECT_FALSE(Shown(ViewType::ClansRatingsView));
  ui.Open(ViewType::Quests);  // the next opening is not blocked
  EXPECT_TRUE(Shown(ViewType::Quests));
}

INSTANTIATE_TEST_SUITE_P(Orientations, PreloadTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::ui::testing
