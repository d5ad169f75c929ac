// The clicker offers in the game: a seeded run of 500 kills makes bonus and bank offers by the
// content's chances, shown on the game screen's offer buttons; a damage bonus bought for bottles from
// its button multiplies the damage, still runs after a restart and ends on time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/play_session.h"
#include "app/shell/shortfall_walk.h"
#include "config/enumerations/enum_rules.h"
#include "config/offers/offer_entry.h"
#include "config/offers/offers_config.h"
#include "features/offers/offers_controller.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/random/random.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "model/events/event_groups.h"
#include "model/events/offers_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_helper.h"
#include "model/loot/offers_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/stats/clicker_stats.h"
#include "model/time/date_time_provider.h"
#include "net/session/online_controller.h"
#include "platform/canvas/label.h"
#include "platform/input/input_events.h"
#include "platform/widgets/button.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/hud_offers_subview.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using config::OfferType;
using generic::Quad;
namespace kinds = config::OfferTypeExtensions;

// The damage bonus of the lowest rung: twice the damage for 20 bottles, from level 10.
constexpr std::int32_t DamageBonus = 1;
constexpr const char* FastKills = "test_fast_kills";

// Every offer made, and whether the rules held as it was: at most one bonus and one bank offer.
struct Made : generic::Tracked {
  model::OffersProfile* profile = nullptr;
  const config::IOffersConfig* offers = nullptr;
  std::vector<std::int32_t> ids;
  bool oneOfEachGroup = true;
  void On(std::int32_t id) {
    ids.push_back(id);
    int bonus = 0, bank = 0;
    for (const auto& [offer, limit] : profile->Offers()) {
      auto entry = (*offers)[offer];
      if (!entry) continue;
      bonus += kinds::IsBonus(entry->Type) ? 1 : 0;
      bank += kinds::IsBank(entry->Type) ? 1 : 0;
    }
    oneOfEachGroup = oneOfEachGroup && bonus <= 1 && bank <= 1;
  }
  std::size_t Count(bool bonus) const {
    std::size_t count = 0;
    for (std::int32_t id : ids)
      if (auto entry = (*offers)[id])
        count += (bonus ? kinds::IsBonus(entry->Type) : kinds::IsBank(entry->Type));
    return count;
  }
};

class OffersPlay : public testing::ShortfallWalks<testing::PlaySession>,
                   public ::testing::WithParamInterface<bool> {
 protected:
  model::IClickerStats& Stats() { return *container->Resolve<model::IClickerStats>(); }
  Quad Damage() { return Stats().GetStatValue(config::StatType::DPS, config::Element::Neutral); }
  Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  // Game time with the server's clock keeping pace.
  void PlayFor(double seconds, double frame = Frame) {
    for (double t = 0; t < seconds; t += frame) {
      game->ServerClock().Advance(generic::TimeSpan::FromSeconds(frame));
      game->Host().RunFrames(1, frame);
    }
  }
  bool BonusRuns() {
    return Stats().GetModifierValue(features::offers::OffersController::DpsBonusModifier) == Quad(2);
  }
  bool Online() { return container->Resolve<net::IOnlineController>()->Connected(); }
  generic::DateTime GameNow() { return container->Resolve<model::IDateTimeProvider>()->OnlineSyncTime(); }
  bool HasStoredBonus() {
    auto db = Server();
    auto row = db.Prepare("SELECT 1 FROM clicker_bonuses WHERE config_id = ?");
    row.Bind(1, static_cast<std::int64_t>(DamageBonus));
    return row.Step();
  }
  // When the server has the player's running damage bonus end.
  generic::DateTime StoredBonusEnd() {
    auto db = Server();
    auto row = db.Prepare("SELECT expires_at FROM clicker_bonuses WHERE config_id = ?");
    row.Bind(1, static_cast<std::int64_t>(DamageBonus));
    if (!row.Step()) throw std::runtime_error("the server keeps no damage bonus");
    return generic::DateTime(row.Int(0));
  }
  // Plays half-second frames until the game's own clock has stood at or past `until` for `frames` of
  // them. The server's clock moves on before each frame, but only once the server has
  // answered what the frames before asked: each reply then carries the time of the frame that asked
  // and reaches the game before the clocks move on, so the game's clock, which each reply sets, stands
  // where the server's does however slowly a loaded machine serves the requests. False when the
  // server leaves a request unanswered or the game's clock falls an hour behind.
  bool PlayUntilTheGameClock(generic::DateTime until, int frames = 1) {
    const generic::DateTime start = game->ServerClock().UtcNow();
    const double limit = (until - start).TotalSeconds() + 3600;
    for (int past = 0; past < frames;) {
      if (!game->AwaitTheServer()) {
        ADD_FAILURE() << "the server left a request unanswered for a minute";
        return false;
      }
      if ((game->ServerClock().UtcNow() - start).TotalSeconds() > limit) return false;
      PlayFor(0.5, 0.5);
      past = GameNow() >= until ? past + 1 : 0;
    }
    return true;
  }
  // The heroes kill each monster as it comes, so that kills are many and quick; the game's own rules
  // decide what each kill brings. The server counts the kills by the player's stored damage, which
  // `SetAscension` raises as far.
  void KillQuickly(double kills) {
    Stats().SetModifier(FastKills, config::StatType::DPS, model::ModifierType::Additive, Quad(1, 60),
                        config::Element::Neutral);
    auto* statistics = container->Resolve<model::StatisticsProfile>();
    const double until = statistics->MobsKilled + kills;
    for (int frame = 0; frame < 60000 && statistics->MobsKilled < until; ++frame) PlayFor(Frame);
    Stats().RemoveModifier(FastKills);
    ASSERT_GE(statistics->MobsKilled, until);
  }
  // The game screen's button that shows the offer, once it has slid in.
  platform::Button* OfferButton(std::int32_t offerId) {
    auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(model::ViewType::GameHUDView));
    ui::HudOffersUISubview* offers = hud ? hud->HudOffers() : nullptr;
    if (offers == nullptr) return nullptr;
    for (std::size_t slot = 0; slot < 4; ++slot) {
      if (offers->SlotOffer(slot) != offerId) continue;
      for (const char* entry : {"a", "b"}) {
        auto found =
            Buttons(ViewNode(model::ViewType::GameHUDView), "_offer" + std::to_string(slot + 1) + entry);
        if (!found.empty() && found.front()->Interactable() && found.front()->OwnerNode().ActiveInHierarchy())
          return found.front();
      }
    }
    return nullptr;
  }
  static platform::Node& Part(platform::Node& under, std::string_view name) {
    for (std::size_t i = 0; i < under.ChildCount(); ++i) {
      platform::Node& child = under.Child(i);
      if (child.Name() == name) return child;
    }
    for (std::size_t i = 0; i < under.ChildCount(); ++i)
      if (platform::Node* found = Find(under.Child(i), name)) return *found;
    throw std::runtime_error(std::string(name) + " is not on the screen");
  }
  static platform::Node* Find(platform::Node& under, std::string_view name) {
    if (under.Name() == name) return &under;
    for (std::size_t i = 0; i < under.ChildCount(); ++i)
      if (platform::Node* found = Find(under.Child(i), name)) return found;
    return nullptr;
  }
  void ClosePopups() {
    auto* popups = container->Resolve<ui::IPopupManager>();
    for (int back = 0; back < 20 && popups->OpenedPopup() != nullptr; ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Settled());
    }
    ASSERT_EQ(popups->OpenedPopup(), nullptr);
  }
};

TEST_P(OffersPlay, FiveHundredKillsMakeOffersAndABoughtDamageBonusRunsItsTimeAcrossARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam() ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(Stop());
  // The offers are made from level 10 on.
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(12));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(12));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 100));
  ASSERT_NO_FATAL_FAILURE(SetAscension(1e30));
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam() ? Landscape : Portrait));
  auto* gameplay = container->Resolve<model::IGameplayController>();
  ASSERT_TRUE(Await([&] { return gameplay->Enabled(); }, 10));

  Made made;
  made.profile = container->Resolve<model::OffersProfile>();
  made.offers = container->Resolve<config::IOffersConfig>();
  auto* offerEvents = container->Resolve<framework::INotifier<model::IOffersEvent>>();
  offerEvents->Subscribe<model::OffersEvents::OfferGenerated>(&made, &Made::On);
  generic::random_utils::SetSeed(500);
  ASSERT_NO_FATAL_FAILURE(KillQuickly(500));
  EXPECT_GT(made.Count(true), 0U) << "bonus offers come with the group's chance";
  EXPECT_GT(made.Count(false), 0U) << "and bank offers";
  EXPECT_TRUE(made.oneOfEachGroup) << "never two bonus or two bank offers at once";

  // The damage bonus comes first of the bonuses, for its value is the lowest; it waits on its button.
  ASSERT_EQ(made.profile->Offers().count(DamageBonus), 1U);
  ASSERT_TRUE(Await([&] { return OfferButton(DamageBonus) != nullptr; }, 10)) << "its button shows";
  {
    // The button says under its picture what its offer gives, as the loot button beside it says what it
    // is, so that it reads apart from the bank offer's button under it.
    std::vector<std::string> captions;
    for (auto* label : OfferButton(DamageBonus)->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy()) captions.emplace_back(label->Text());
    EXPECT_EQ(captions, std::vector<std::string>{"Damage"});
  }
  // The chests the levels gave open first.
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  Press(*OfferButton(DamageBonus));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::OffersView); }, 10));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(
      Save(GetParam() ? "offers_damage_bonus_landscape" : "offers_damage_bonus_portrait"));
  platform::Node& panel = Part(ViewNode(model::ViewType::OffersView), "_bonus");
  const Quad damage = Damage();
  const Quad bottles = Held(Bottles);
  Press(One(panel, "_buyButton"));
  ASSERT_TRUE(Await(
      [&] {
        return Stats().GetModifierValue(features::offers::OffersController::DpsBonusModifier) == Quad(2);
      },
      5));
  EXPECT_EQ(Damage(), damage * Quad(2)) << "the heroes deal twice the damage";
  EXPECT_EQ(Held(Bottles), bottles - Quad(20));
  ASSERT_TRUE(Await(
      [&] { return Part(ViewNode(model::ViewType::OffersView), "_bonusComplete").ActiveInHierarchy(); }, 5));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(
      Save(GetParam() ? "offers_damage_bonus_taken_landscape" : "offers_damage_bonus_taken_portrait"));
  // The server's clock has not moved since the tap, and stands still until the server keeps the
  // purchase: the game sends it in its own time, which a loaded machine may leave for later frames, so
  // the test waits for the stored bonus rather than for the requests in flight.
  ASSERT_TRUE(game->RunUntil([&] { return HasStoredBonus(); }, 30)) << "the server takes the purchase";
  ASSERT_TRUE(game->AwaitTheServer()) << "the server answers the purchase";
  const generic::DateTime bought = game->ServerClock().UtcNow();
  PlayFor(60, 0.5);
  ASSERT_NO_FATAL_FAILURE(Stop());
  const generic::DateTime end = StoredBonusEnd();
  EXPECT_NEAR((end - bought).TotalSeconds(), 1800, 1) << "the server keeps it for half an hour from the tap";

  ASSERT_NO_FATAL_FAILURE(Launch(GetParam() ? Landscape : Portrait));
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IGameplayController>()->Enabled(); }, 10));
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  EXPECT_TRUE(BonusRuns()) << "the bonus still runs after the restart";
  EXPECT_EQ(Held(Bottles), bottles - Quad(20)) << "paid once, on the server";
  const auto& running = container->Resolve<model::OffersProfile>()->Bonuses();
  ASSERT_EQ(running.count(DamageBonus), 1U);
  EXPECT_EQ(running.at(DamageBonus), end) << "the game runs it to the end the server names";
  // The end is watched on the game's own clock, which its timer reads: the replies that set that
  // clock may come some frames late on a loaded machine, and it is the game's clock, not the
  // server's, that the bonus must keep to. It runs until ten seconds before its end; a bonus that
  // started again at the restart would run 29 minutes over.
  ASSERT_TRUE(PlayUntilTheGameClock(end - generic::TimeSpan::FromSeconds(10)));
  EXPECT_TRUE(BonusRuns()) << "it runs until its end";
  // The timer looks once a second: once the game's clock has stood past the end for three seconds, the
  // bonus is gone.
  ASSERT_TRUE(PlayUntilTheGameClock(end, 6));
  EXPECT_FALSE(BonusRuns()) << "it ends on time: the game's clock stands at " << GameNow().ToString()
                            << ", the end it keeps at "
                            << (running.count(DamageBonus) ? running.at(DamageBonus).ToString() : "none");
  EXPECT_TRUE(Online()) << "the game is still online, as its timer needs to end the bonus";
}

// Short of the damage bonus's bottles in the default edition, which sells no bottles, its buy button
// tells what is missing, where it did nothing; nothing is bought, and the message's OK leaves the offer
// standing.
TEST_P(OffersPlay, ShortOfBottlesInTheEditionThatSellsNoneTheBuyButtonTellsWhatIsMissing) {
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam() ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(12));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(12));
  ASSERT_NO_FATAL_FAILURE(SetAscension(1e30));
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam() ? Landscape : Portrait));
  auto* gameplay = container->Resolve<model::IGameplayController>();
  ASSERT_TRUE(Await([&] { return gameplay->Enabled(); }, 10));
  generic::random_utils::SetSeed(500);
  ASSERT_NO_FATAL_FAILURE(KillQuickly(500));
  ASSERT_TRUE(Await([&] { return OfferButton(DamageBonus) != nullptr; }, 10))
      << "the damage bonus is offered";
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  const Quad bottles = Held(Bottles);
  ASSERT_LT(bottles, Quad(20)) << "a new player cannot pay the bonus";
  Press(*OfferButton(DamageBonus));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::OffersView); }, 10));
  ASSERT_TRUE(Settled());
  // The shortfall's message stands over the offer, dimming the game once, and its button leaves the
  // offer as it stood, with nothing bought and nothing spent.
  platform::Node& offer = ViewNode(model::ViewType::OffersView);
  ASSERT_NO_FATAL_FAILURE(PlayBottlesMessage(
      "offers_bonus", &offer, [&] { Press(One(Part(offer, "_bonus"), "_buyButton")); }, 20, {Bottles},
      &One(Part(offer, "_bonus"), "_buyButton").OwnerNode()));
  EXPECT_FALSE(BonusRuns()) << "nothing is bought";
  EXPECT_EQ(Held(Bottles), bottles);
  EXPECT_TRUE(ViewActive(model::ViewType::OffersView)) << "the offer still stands";
}

INSTANTIATE_TEST_SUITE_P(Layouts, OffersPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
