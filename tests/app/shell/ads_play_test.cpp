// The pretend adverts in the game: the gold earned while away doubled once by an advert watched from
// the offers screen, its impression reported to the server, and a network that never answers giving
// the game back after 13 s with the not-available message. In both layouts.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <string>

#include "app/shell/play_session.h"
#include "framework/events/notifier.h"
#include "generic/numbers/quad.h"
#include "generic/time/time_span.h"
#include "gui/widgets/display_formats.h"
#include "local_server/server/database.h"
#include "model/events/event_groups.h"
#include "model/events/heroes_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/offers/ads_controller.h"
#include "model/profiles/player_profiles.h"
#include "model/time/client_consts.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/split.h"
#include "platform/canvas/label.h"
#include "platform/host/headless_host.h"
#include "ui/client/networking_helper.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/base_view.h"

namespace orvik::app {
namespace {

using generic::Quad;
using generic::TimeSpan;

constexpr std::int32_t FirstHero = 1;

class AdsPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    ::unsetenv("GLOOMDELVER_ADS");
    net::Split::SetPretendAds(false);
    PlaySession::TearDown();
  }
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  // The free part of the wide scene right of the heroes list, where a tap reaches the monster.
  static constexpr glm::vec2 Scene{1000, 420};
  void Start(glm::ivec2 screen) {
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    auto* gameplay = container->Resolve<model::IGameplayController>();
    ASSERT_TRUE(game->RunUntil([&] { return gameplay->Enabled(); }, 10));
  }
  void Play(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      game->ServerClock().Advance(TimeSpan::FromSeconds(Frame));
      Frames(1);
    }
  }
  void Kill(int kills) {
    auto* statistics = container->Resolve<model::StatisticsProfile>();
    double start = statistics->MobsKilled;
    for (int tap = 0; tap < 400 && statistics->MobsKilled < start + kills; ++tap) {
      game->Host().Tap(Scene);
      Play(3);
    }
    ASSERT_GE(statistics->MobsKilled, start + kills);
  }
  Quad Gold() const {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), config::LootType::Gold);
  }
  // Nine hours away from a game whose kills set a pace: the start brings gold earned meanwhile, and the
  // offers screen shows it.
  void ReturnWithOfflineGold(const char* adverts) {
    ::setenv("GLOOMDELVER_ADS", adverts, 1);
    // The kills that set the pace are made in the wide layout; the return is in the layout under test.
    ASSERT_NO_FATAL_FAILURE(Start(Landscape));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(GrantGold(Quad(1, 30)));
    // The offer of the offline gold is made from level 10 on.
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(12));
    ASSERT_NO_FATAL_FAILURE(Start(Landscape));
    ASSERT_NO_FATAL_FAILURE(Kill(3));
    container->Resolve<framework::INotifier<model::IHeroesEvent>>()
        ->Notify<model::HeroesEvents::CreateBaseHero>(FirstHero);
    ASSERT_TRUE(
        Await([&] { return container->Resolve<model::IHeroesProfile>()->HeroLevel(FirstHero) > 0; }, 10));
    ASSERT_NO_FATAL_FAILURE(Kill(6));
    ASSERT_NO_FATAL_FAILURE(Stop());
    AwayFor(TimeSpan::FromHours(9));
    ASSERT_NO_FATAL_FAILURE(Start(Screen()));
    offline = container->Resolve<net::IClickerSessionController>()->OfflineGold().Offline;
    ASSERT_GT(offline, Quad::Zero);
    ASSERT_TRUE(Await([&] { return screens->ViewActive(model::ViewType::OffersView); }, 5));
    ASSERT_TRUE(Settled());
  }
  platform::Node& Offers() { return screens->GetView(model::ViewType::OffersView)->OwnerNode(); }
  std::string ShownGold() {
    for (auto* label : Offers().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_valueText") return std::string(label->Text());
    return "";
  }
  // The watch button, once an advert has loaded and it can be pressed.
  void Watch() {
    ASSERT_TRUE(Await([&] { return !Buttons(Offers(), "_watchButton").empty(); }, 20)) << "an advert loads";
    Press(One(Offers(), "_watchButton"));
  }
  std::int64_t Impressions() {
    auto db = Server();
    auto count = db.Prepare("SELECT COUNT(*) FROM ad_impressions");
    return count.Step() ? count.Int(0) : -1;
  }

  Quad offline;
};

TEST_P(AdsPlay, AWatchedAdvertDoublesTheOfflineGoldOnceAndItsImpressionReachesTheServer) {
  ASSERT_NO_FATAL_FAILURE(ReturnWithOfflineGold("watched"));
  EXPECT_EQ(ShownGold(), gui::count_extensions::LootCountString(offline, config::LootType::Gold));
  const Quad before = Gold();
  ASSERT_NO_FATAL_FAILURE(Watch());
  auto* ads = container->Resolve<model::IAdsController>();
  EXPECT_TRUE(ads->ShowingAd()) << "the game waits behind the advert";
  ASSERT_TRUE(Await([&] { return !ads->ShowingAd(); }, 10));
  ASSERT_TRUE(Await(
      [&] {
        return ShownGold() ==
               gui::count_extensions::LootCountString(offline * Quad(2), config::LootType::Gold);
      },
      5))
      << "the taken panel shows the doubled gold, not " << ShownGold() << "; gold " << Gold().ToString()
      << " from " << before.ToString() << " with " << offline.ToString() << " away";
  // The game's copy of the doubled gold comes with the server's reply to the offer.
  EXPECT_TRUE(Await([&] { return Gold() >= before + offline; }, 5)) << "the gold came once more";
  EXPECT_LT(Gold(), before + offline * Quad(2)) << "and only once";
  EXPECT_EQ(container->Resolve<net::IClickerSessionController>()->OfflineGold().Offline, Quad::Zero);
  Press(One(Offers(), "_getButton"));
  ASSERT_TRUE(Await([&] { return !screens->ViewActive(model::ViewType::OffersView); }, 5));
  const Quad kept = Gold();
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(Impressions(), 1) << "reported at the payout";

  ASSERT_NO_FATAL_FAILURE(Start(Screen()));
  EXPECT_GE(Gold(), kept) << "the doubled gold is kept";
  EXPECT_FALSE(Await([&] { return screens->ViewActive(model::ViewType::OffersView); }, 3));
}

TEST_P(AdsPlay, ASilentNetworkGivesTheGameBackAfterThirteenSecondsWithTheNotAvailableMessage) {
  ASSERT_NO_FATAL_FAILURE(ReturnWithOfflineGold("silent"));
  const Quad before = Gold();
  ASSERT_NO_FATAL_FAILURE(Watch());
  auto* ads = container->Resolve<model::IAdsController>();
  auto* gameplay = container->Resolve<model::IGameplayController>();
  ASSERT_TRUE(ads->ShowingAd());
  game->Host().RunFrames(12 * 60, 1.0 / 60);
  EXPECT_TRUE(ads->ShowingAd()) << "12 s in, the game still waits";
  EXPECT_FALSE(gameplay->Enabled());
  ASSERT_TRUE(Await([&] { return !ads->ShowingAd(); }, 3));
  EXPECT_TRUE(gameplay->Enabled());
  const std::string message =
      fmt::format(fmt::runtime(ui::popup_texts::Localized(model::client_consts::NoAdsPopupKey)),
                  ui::NetworkingHelper::GetSupportUrl());
  auto* popups = container->Resolve<ui::IPopupManager>();
  ASSERT_TRUE(Await(
      [&] {
        ui::Popup* open = popups->OpenedPopup();
        if (open == nullptr) return false;
        for (auto* label : open->OwnerNode().GetComponentsInChildren<platform::Label>())
          if (label->Text() == message) return true;
        return false;
      },
      5))
      << message;
  EXPECT_EQ(Gold(), before) << "nothing was paid";
}

INSTANTIATE_TEST_SUITE_P(Layouts, AdsPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
