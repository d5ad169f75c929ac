// The rewarded adverts against a network that answers only when the test says: starting once, the
// growing pause between failed loads, the game blocked while an advert shows and given back by every
// ending or by the network's silence, and the counts of a paid-out advert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/service_fakes.h"
#include "../tutorial/tutorial_fakes.h"
#include "engine/app/project_settings.h"
#include "features/offers/ads_controller.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/settings_events.h"
#include "model/loot/offers_profile.h"
#include "model/offers/ad_mediation.h"
#include "net/session/common_session_controller.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_fade_interface.h"

namespace orvik::features::offers {
namespace {

// The fixture puts this id in the settings and the fake network names it in its events, so what
// the controller asks for and what the test answers concern the same unit.
constexpr const char* kUnit = "unit-1";

// A network that records what it is asked and answers only through the test.
struct Network final : model::IAdMediation {
  void InitializeSdk() override { ++starts; }
  bool IsInitialized() const override { return initialized; }
  void SetVerboseLogging(bool) override {}
  void SetCreativeDebuggerEnabled(bool) override {}
  void LoadRewardedAd(const std::string& unit) override { loads.push_back(unit); }
  bool IsRewardedAdReady(const std::string&) const override { return ready; }
  // Showing uses the loaded advert up: ready falls here, so a test has to call Load again before
  // the next ShowAd.
  void ShowRewardedAd(const std::string& unit) override {
    shows.push_back(unit);
    ready = false;
  }
  std::string CountryCode() const override { return "FRA"; }
  // The flag is set before the event goes out, so a handler that asks IsInitialized during the
  // call already gets true. Load keeps the same order with ready.
  void Start() {
    initialized = true;
    SdkInitialized.Invoke();
  }
  void Load() {
    ready = true;
    RewardedLoaded.Invoke(kUnit);
  }
  int starts = 0;
  bool initialized = false;
  bool ready = false;
  std::vector<std::string> loads, shows;
};

// The fades finish at once, since nothing here depends on their length. What counts is the flag,
// which Blocked reads as one of the three signs that the game is held.
struct Fade final : ui::IScreenFade {
  void Toggle(bool) override {}
  bool OnTransactionFadeEnabled() const override { return on; }
  void SetOnTransactionFadeEnabled(bool value) override { on = value; }
  generic::Steps FadeIn(const generic::Tracked*, ui::FadeType, float) override { co_return; }
  generic::Steps FadeOut(const generic::Tracked*, ui::FadeType, float) override { co_return; }
  generic::Steps FadeInOnTopOfWindows(float) override { co_return; }
  generic::Steps FadeOutOnTopOfWindows(float) override { co_return; }
  generic::Steps FadeIn(const generic::Tracked*) override { co_return; }
  generic::Steps FadeInOnTopOfWindows(bool) override { co_return; }
  generic::Steps FadeOut(const generic::Tracked*) override { co_return; }
  generic::Steps FadeOutOnTopOfWindows(bool) override { co_return; }
  void ResetFade() override {}
  bool on = false;
};

// Keeps the text of message popups alone. Arguments of another kind, or none, fail the cast and
// leave texts as it was.
struct Popups final : ui::IPopupManager {
  bool AnyPopupVisible() const override { return false; }
  ui::Popup* OpenedPopup() const override { return nullptr; }
  void ClosePopup(std::type_index, bool, bool) override {}
  void CloseAllPopups() override {}
  void EnqueueBlocker(ui::PopupBlocker&) override {}
  void Enqueue(std::type_index, std::shared_ptr<ui::PopupArgs> args, std::function<void()>, bool) override {
    if (auto* message = dynamic_cast<ui::MessagePopupArgs*>(args.get())) texts.push_back(message->Text);
  }
  void Update(std::type_index, std::shared_ptr<ui::PopupArgs>) override {}
  std::vector<std::string> texts;
};

// The answer of IsFirstSession picks the wait before the first load: 60 seconds when true, one
// second when false.
struct Session final : net::ICommonSessionController {
  generic::DateTime SessionStartTime() const override { return {}; }
  bool IsFirstSession() const override { return first; }
  bool IsFirstProfile() const override { return false; }
  std::int32_t Seed() const override { return 0; }
  bool SessionStarted() const override { return true; }
  generic::Steps StartSessionRoutine(bool, ErrorHandler) override { co_return; }
  void UpdateSessionData(generic::Json) override {}
  bool first = false;
};

struct Payouts : generic::Tracked {
  void OnWatched(std::int32_t lot, bool science) { paid.emplace_back(lot, science); }
  std::vector<std::pair<std::int32_t, bool>> paid;
};

// Keeps every call in order, so a pause that is given or lifted twice shows up as an extra entry.
struct Sounds : generic::Tracked {
  void OnPause(bool paused) { pauses.push_back(paused); }
  std::vector<bool> pauses;
};

class Adverts : public ::testing::Test {
 protected:
  // The unit id and the routine clock are in place before OnInjected, and each pointer is set
  // before it too, because from that call on the controller may answer events.
  void SetUp() override {
    engine::ProjectRuntimeSettings settings;
    settings.rewardedAdAndroidUnitId = kUnit;
    settings.Resolve();
    generic::SetRoutineClock(&clock);
    ads.NetworkingNotifier = &networking;
    ads.SettingsNotifier = &settings_;
    ads.GlobalNotifier = &global;
    ads.AdsNotifier = &adsEvents;
    ads.ScreenFade = &fade;
    ads.OffersProfile = &profile;
    ads.DateTimeProvider = &serverClock;
    ads.GameplayController = &gameplay;
    ads.PopupManager = &popups;
    ads.RoutineExecutor = &executor;
    ads.CommonSessionController = &session;
    ads.AdMediation = &network;
    ads.OnInjected();
    ads.AdWatched().Subscribe(&payouts, &Payouts::OnWatched);
    settings_.Please<model::SettingsEvents::PauseSounds>(true, &sounds, &Sounds::OnPause);
  }
  // The controller is disposed while the clock is still set; taking the clock away first would
  // leave its routines without one.
  void TearDown() override {
    ads.OnDispose();
    generic::SetRoutineClock(nullptr);
  }
  // Frames of `seconds` each, the routines stepped after each.
  void Run(double seconds, int frames = 1) {
    // The clock moves before the routines step, so a wait ends on the first frame that reaches its
    // time. Run(0.5, 20) is twenty frames and 10 s; Run(10) covers the same time in a single
    // frame.
    for (int i = 0; i < frames; ++i) {
      clock.Advance(seconds);
      executor.Step();
    }
  }
  // Signed in, the network started, and an advert loaded.
  void Ready() {
    networking.Notify<model::NetworkingEvents::Authenticated>();
    Run(0.016);
    network.Start();
    // Just over the one second that a session other than the first waits, so the load has been
    // asked for before Load answers it.
    Run(1.1);
    network.Load();
    Run(0.016);
  }
  // True only while all three holds are in place. Its opposite would already be met by one of them
  // being released, so the tests of an ending check each hold separately.
  bool Blocked() const { return ads.ShowingAd() && fade.on && !gameplay.owners.empty(); }

  generic::ManualRoutineClock clock;
  generic::RoutineRunner executor;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::ISettingsEvent> settings_;
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::IAdsEvent> adsEvents;
  Fade fade;
  model::OffersProfile profile;
  testing::FakeServerClock serverClock;
  tutorial::testing::Interaction gameplay;
  Popups popups;
  Session session;
  Network network;
  Payouts payouts;
  Sounds sounds;
  // Declared last and so destroyed first, while the notifiers and fakes it points to still exist.
  AdsController ads;
};

TEST_F(Adverts, NothingIsReadyBeforeSignInAndTheNetworkStartsOnceAFrameAfterTheFirst) {
  EXPECT_FALSE(ads.IsAdAvailable(true));
  ads.ShowAd(true, 5, false);
  EXPECT_EQ(popups.texts.size(), 1U) << "asked for an advert too early, the player is told";
  EXPECT_FALSE(ads.ShowingAd());
  EXPECT_TRUE(network.shows.empty());

  networking.Notify<model::NetworkingEvents::Authenticated>();
  // The sign-in alone starts nothing; the start comes when the executor next steps.
  EXPECT_EQ(network.starts, 0);
  Run(0.016);
  EXPECT_EQ(network.starts, 1);
  networking.Notify<model::NetworkingEvents::Authenticated>();
  Run(0.016, 3);
  EXPECT_EQ(network.starts, 1) << "a later sign-in does not start it again";
  EXPECT_FALSE(ads.IsAdAvailable(false)) << "not before the network says it has started";
}

TEST_F(Adverts, TheFirstLoadWaitsASecondOrAMinuteOnAFirstSessionAndFailuresDoubleThePauseUpTo64Seconds) {
  for (bool first : {false, true}) {
    SCOPED_TRACE(first);
    // Each turn has a controller and a network of its own, so loads are counted from none, while
    // the notifiers, the executor and the session are the fixture's.
    AdsController fresh;
    fresh.NetworkingNotifier = &networking;
    fresh.SettingsNotifier = &settings_;
    fresh.GlobalNotifier = &global;
    fresh.AdsNotifier = &adsEvents;
    fresh.ScreenFade = &fade;
    fresh.OffersProfile = &profile;
    fresh.DateTimeProvider = &serverClock;
    fresh.GameplayController = &gameplay;
    fresh.PopupManager = &popups;
    fresh.RoutineExecutor = &executor;
    fresh.CommonSessionController = &session;
    Network own;
    fresh.AdMediation = &own;
    // The fixture's controller listens to the same notifiers and would answer the sign-in as well.
    // With two turns and TearDown it is disposed three times, so OnDispose has to bear being
    // repeated.
    ads.OnDispose();
    fresh.OnInjected();
    // Changed after OnInjected, so the controller has to read it at the sign-in or later, not when
    // it is wired.
    session.first = first;
    networking.Notify<model::NetworkingEvents::Authenticated>();
    Run(0.016);
    own.Start();
    // The wait is caught between two moments: no load 0.1 s before it is due and one load 0.1 s
    // after, that is at 0.9 and 1.1 s, or at 59.9 and 60.1 s.
    const double firstDelay = first ? 60 : 1;
    Run(firstDelay - 0.1);
    EXPECT_TRUE(own.loads.empty());
    Run(0.2);
    ASSERT_EQ(own.loads.size(), 1U);
    fresh.OnDispose();
  }
}

TEST_F(Adverts, FailedLoadsWaitTwoFourEightSixteenThirtyTwoThenSixtyFourSecondsAndASuccessResets) {
  networking.Notify<model::NetworkingEvents::Authenticated>();
  Run(0.016);
  network.Start();
  Run(1.1);
  ASSERT_EQ(network.loads.size(), 1U);
  // The second 64 shows the ceiling: the sixth failure in a row reaches it and the seventh does
  // not go on to 128.
  for (double pause : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
    SCOPED_TRACE(pause);
    const std::size_t before = network.loads.size();
    network.RewardedLoadFailed.Invoke(kUnit);
    // For the pause of 2 s nothing may be asked at 1.5 s and one load must be at 2.5 s. That load
    // is the one which fails in the next turn.
    Run(pause - 0.5);
    EXPECT_EQ(network.loads.size(), before);
    Run(1.0);
    EXPECT_EQ(network.loads.size(), before + 1);
  }
  // Raised directly and not through Load, so the controller hears of a success while ready stays
  // false and the preload below still has something to ask for.
  network.RewardedLoaded.Invoke(kUnit);
  EXPECT_EQ(ads.LoadAdRetries(), 0);
  network.ready = false;
  const std::size_t before = network.loads.size();
  ads.PreloadAd(0);
  Run(1.1);
  EXPECT_EQ(network.loads.size(), before + 1) << "back to one second";
}

TEST_F(Adverts, AWatchedAdvertBlocksTheGameUntilItPaysOutAndCountsWhatItShould) {
  Ready();
  // Any count above zero would do; it lets the reset by the payout be seen.
  profile.MobsCountSinceAd = 40;
  ads.ShowAd(true, 7, false);
  ASSERT_EQ(network.shows, std::vector<std::string>{kUnit});
  EXPECT_TRUE(Blocked());
  EXPECT_EQ(sounds.pauses, std::vector<bool>{true});
  // The reward ends the block by itself, without waiting for the notice that the advert was
  // hidden.
  network.RewardedRewardReceived.Invoke(kUnit);
  EXPECT_FALSE(ads.ShowingAd());
  EXPECT_FALSE(fade.on);
  EXPECT_TRUE(gameplay.owners.empty());
  EXPECT_EQ(sounds.pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(payouts.paid, (std::vector<std::pair<std::int32_t, bool>>{{7, false}}));
  EXPECT_EQ(profile.MobsCountSinceAd, 0);
  EXPECT_EQ(profile.Ads().AdsWatchedTotal, 1);
  EXPECT_EQ(profile.Ads().NewAdWatchedCount, 1);
  EXPECT_EQ(profile.Ads().LastAdWatchedDate, serverClock.now);
  // The hidden notice that follows gives back nothing twice.
  network.RewardedHidden.Invoke(kUnit);
  EXPECT_EQ(sounds.pauses.size(), 2U);

  // An advert outside the day's allowance counts only in the total; one for the science says so.
  network.Load();
  ads.ShowAd(false, 0, true);
  network.RewardedRewardReceived.Invoke(kUnit);
  EXPECT_EQ(profile.Ads().AdsWatchedTotal, 2);
  EXPECT_EQ(profile.Ads().NewAdWatchedCount, 1);
  EXPECT_EQ(payouts.paid.back(), (std::pair<std::int32_t, bool>{0, true}));
  EXPECT_TRUE(popups.texts.empty());
}

TEST_F(Adverts, EveryOtherEndingGivesTheGameBackWithoutPayingOut) {
  // The flag message says whether the player is told of this ending. The lambdas capture nothing,
  // so they fit a plain function pointer and get the network as an argument.
  struct Ending {
    const char* name;
    bool message;
    void (*end)(Network&);
  };
  for (const Ending& ending :
       {Ending{"hidden", false, [](Network& n) { n.RewardedHidden.Invoke(kUnit); }},
        Ending{"display failed", true, [](Network& n) { n.RewardedDisplayFailed.Invoke(kUnit); }},
        Ending{"load failed", false, [](Network& n) { n.RewardedLoadFailed.Invoke(kUnit); }}}) {
    SCOPED_TRACE(ending.name);
    popups.texts.clear();
    // The first turn goes through the sign-in and the start. Later turns need just a new advert,
    // because the one before was used up when it was shown.
    if (!network.initialized) {
      Ready();
    } else {
      network.Load();
    }
    ads.ShowAd(true, 3, false);
    ASSERT_TRUE(Blocked());
    ending.end(network);
    EXPECT_FALSE(ads.ShowingAd());
    EXPECT_FALSE(fade.on);
    EXPECT_TRUE(gameplay.owners.empty());
    EXPECT_EQ(popups.texts.size(), ending.message ? 1U : 0U);
    // A reward that comes after all still pays out.
    EXPECT_TRUE(payouts.paid.empty());
  }
  // Three adverts were shown and none paid. The late reward pays once and the total becomes 1, so
  // it counts payouts and not showings.
  network.RewardedRewardReceived.Invoke(kUnit);
  EXPECT_EQ(payouts.paid.size(), 1U);
  EXPECT_EQ(profile.Ads().AdsWatchedTotal, 1);
}

TEST_F(Adverts, ASilentNetworkGivesTheGameBackAfterThirteenSecondsInFrontCountedAfreshOnReturn) {
  Ready();
  ads.ShowAd(true, 3, false);
  // Three seconds short of the limit, so the time away that follows would end the block if it were
  // counted.
  Run(0.5, 20);  // 10 s
  EXPECT_TRUE(Blocked());
  global.Notify<model::GlobalEvents::GamePausedOrLostFocus>(true);
  Run(0.5, 40);  // 20 s away do not count
  EXPECT_TRUE(Blocked());
  // The count starts again with the frame of the return: half a second, then 12 s more.
  global.Notify<model::GlobalEvents::GameUnpausedOrGainedFocus>();
  Run(0.5, 24);
  EXPECT_TRUE(Blocked()) << "the count started again from 13 s";
  EXPECT_TRUE(popups.texts.empty());
  // With the half second counted on return, these 25 frames make 13 s. Had the 10 s from before
  // the pause been kept, the block would have ended about 3 s after the return.
  Run(0.5);
  EXPECT_FALSE(ads.ShowingAd());
  EXPECT_TRUE(gameplay.owners.empty());
  // Silence is told to the player, as a failed display is, whereas a hidden advert ends without a
  // word.
  EXPECT_EQ(popups.texts.size(), 1U);
  EXPECT_TRUE(payouts.paid.empty());
}

TEST_F(Adverts, SwitchingToWhatIsAlreadySoChangesNothing) {
  // The argument says whether the game is given back: false blocks it and pauses the sounds, true
  // lifts the block. Nothing is blocked yet, so true has no effect here.
  ads.SwitchAdShowing(true);
  EXPECT_TRUE(sounds.pauses.empty());
  ads.SwitchAdShowing(false);
  ads.SwitchAdShowing(false);
  EXPECT_EQ(sounds.pauses, std::vector<bool>{true});
  // The event leads to the same switch as the direct call, with the same meaning of its argument.
  adsEvents.Notify<model::AdsEvents::SwitchAdShowing>(true);
  EXPECT_EQ(sounds.pauses, (std::vector<bool>{true, false}));
  EXPECT_FALSE(ads.ShowingAd());
}

TEST(DummyAdverts, NothingIsEverReadyAndShowingAsksNothing) {
  // Built without a single dependency, so its methods have to answer without reaching for a
  // network or a popup.
  DummyAdsController dummy;
  EXPECT_FALSE(dummy.IsAdAvailable(true));
  dummy.ShowAd(true, 1, false);
  EXPECT_FALSE(dummy.ShowingAd());
}

}  // namespace
}  // namespace orvik::features::offers
