// The statistics reported to the web portal: the latest of each, in one burst five seconds on.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../tutorial/tutorial_fakes.h"
#include "features/achievements/achievements_web_helper.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/clans/science_controller.h"
#include "model/events/clicker_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/networking_events.h"
#include "model/events/pvp_events.h"
#include "model/obstacles/obstacle_models.h"
#include "model/players/store_controllers.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/pvp/pvp_records.h"
#include "model/pvp/versus_outcome.h"
#include "net/session/online_controller.h"

namespace orvik::features::achievements {
namespace {

// Keeps what SubmitStats is handed, in order and with repeats, so that a test can tell one burst
// from several sends. Apart from the stored diagnostics text, the other methods give fixed or
// empty answers.
class Portal final : public model::IWebController {
 public:
  bool Initialized() const override { return true; }
  std::vector<std::pair<std::string, std::string>> ProviderData() const override { return {}; }
  std::vector<std::string> GetPaymentMethods() const override { return {}; }
  void SetupPayment(model::PaymentType) override {}
  void Purchase(std::shared_ptr<const ostrel::IProduct>, ostrel::IPurchaseListener*) override {}
  bool IsPurchasing() const override { return false; }
  void StopPurchase() override {}
  void SubmitStats(const std::string& name, std::int32_t value) override { sent.emplace_back(name, value); }
  std::vector<std::pair<std::string, std::int32_t>> sent;
  std::vector<std::string> GetProviders() const override { return {}; }
  generic::Steps LinkRoutine(std::int32_t,
                             std::function<void(std::optional<model::WebProviderData>)>) override {
    // The co_return is what makes this function a coroutine and so gives it a Steps value to
    // return. The routine ends without yielding, and the callback is never called.
    co_return;
  }
  void ShowLoginWindow() override {}
  const std::string& Diagnostics() const override { return diagnostics; }
  void SetDiagnostics(std::string text) override { diagnostics = std::move(text); }
  std::string diagnostics;
};

class Online final : public net::IOnlineController {
 public:
  bool Connected() const override { return connected; }
  void Connect() override {}
  void Disconnect() override {}
  std::int32_t SessionsCounter() const override { return 1; }
  // The login test switches this off to see what becomes of a batch that falls due while offline.
  bool connected = true;
};

class Influence final : public model::IInfluenceController {
 public:
  // More than 2147483647, the most a std::int32_t holds, so this figure cannot reach SubmitStats
  // unchanged.
  std::int64_t Points() const override { return 5000000000; }
  bool CanFight() const override { return true; }
  std::int32_t BattlesFought() const override { return 9; }
  std::int32_t BattlesWon() const override { return won; }
  double Timer() override { return 0; }
  std::int32_t CalculateResetCooldownPrice() const override { return 0; }
  void ResetCooldown(std::int32_t) override {}
  std::int32_t won = 4;
};

class Science final : public model::IScienceController {
 public:
  bool IsArenaEnabled() const override { return false; }
  bool IsHuntEnabled() const override { return false; }
  model::ClanBonusInfo GetScienceBonuses() const override { return {}; }
  std::int32_t CalculateMinJoinLevel() const override { return 0; }
  std::int32_t Seed() const override { return 0; }
  std::int64_t SoulsCostModifier() const override { return 0; }
  bool CanUpgrade() const override { return false; }
  double Timer() override { return 0; }
  std::int32_t CalculateResetCost() const override { return 0; }
  std::int64_t StatisticsPoints() const override { return 77; }
};

class AchievementsWebHelperTest : public ::testing::Test {
 protected:
  AchievementsWebHelperTest() {
    // The routine clock is global, so it is set before OnInjected: whatever the helper starts is
    // then timed by the manual clock.
    generic::SetRoutineClock(&clock);
    helper.ScienceNotifier = &science;
    helper.GameplayNotifier = &gameplay;
    helper.PVPNotifier = &pvp;
    helper.ClickerNotifier = &clicker;
    helper.NetworkingNotifier = &networking;
    helper.WebController = &portal;
    helper.RoutineExecutor = &executor;
    helper.OnlineController = &online;
    helper.ScienceController = &scienceController;
    helper.InfluenceController = &influence;
    helper.StatisticsProfile = &stats;
    helper.UserProfile = &user;
    helper.ProgressProfile = &progress;
    helper.OnInjected();
    // Set after injection on purpose of order: the login test expects 42, which holds only if the
    // helper reads the level later than OnInjected.
    progress.level = 42;
  }
  // The helper is disposed while the notifiers and the executor it points to still exist. The
  // global clock pointer is cleared because the clock is a member and dies with the fixture.
  ~AchievementsWebHelperTest() override {
    helper.OnDispose();
    generic::SetRoutineClock(nullptr);
  }
  // Time moves before the executor steps, so each step sees the new time. Run(1) makes two steps
  // and Run(5.5F) eleven; 0.5 is exact in binary, so the loop counter does not drift.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.5F) {
      clock.Advance(0.5F);
      executor.Step();
    }
  }

  generic::ManualRoutineClock clock;
  generic::RoutineRunner executor;
  framework::Notifier<model::IScienceEvent> science;
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<model::IPVPEvent> pvp;
  framework::Notifier<model::IClickerEvent> clicker;
  framework::Notifier<model::INetworkingEvent> networking;
  Portal portal;
  Online online;
  Science scienceController;
  Influence influence;
  model::StatisticsProfile stats;
  model::UserProfile user;
  tutorial::testing::MaxLevel progress;
  // Declared last and so destroyed first, before the members it holds pointers to.
  AchievementsWebHelper helper;
};

// The kills fall at 0, 1 and 2 seconds and the burst is expected by second 6. A delay restarted by
// each kill would end at 7, so this also checks that the wait runs from the first one.
TEST_F(AchievementsWebHelperTest, BossKillsWithinTheDelayGoOutOnceWithTheLastValueAndADefeatPushesNothing) {
  model::Obstacle boss(model::ObstacleHpData{}, 0, model::ObstacleGoldData{}, 0, 1,
                       model::ObstacleType::Boss);
  for (int i = 1; i <= 3; ++i) {
    // The profile is raised before the event, so the count is current when the helper is notified.
    stats.BossesKilled = i;
    gameplay.Notify<model::GameplayEvents::ObstacleDestroyed>(&boss);
    Run(1);
  }
  pvp.Notify<model::PVPEvents::PVPFinished>(std::make_shared<model::PVPInfo>(
      "Rival", "FIN", model::VersusOutcome::Defeat, config::LootType::None, 0));
  pvp.Notify<model::PVPEvents::ArenaPVPFinished>(model::VersusOutcome::Defeat);
  // Three seconds have passed, which is short of the delay, so the kills must still be waiting.
  EXPECT_TRUE(portal.sent.empty());
  Run(3);
  // The whole list is compared: a second BossesKilled entry, or one caused by the two defeats,
  // would fail here.
  EXPECT_EQ(portal.sent, (std::vector<std::pair<std::string, std::int32_t>>{{"BossesKilled", 3}}));
  EXPECT_TRUE(helper.Pending().empty());
}

TEST_F(AchievementsWebHelperTest, ALoginSendsSixNamesAndWhatGathersOfflineIsDropped) {
  networking.Notify<model::NetworkingEvents::Authenticated>();
  // Eleven half-second steps, one more than the delay takes.
  Run(5.5F);
  // The map folds repeated names together, so the size below counts distinct names and not calls.
  std::map<std::string, std::int32_t> sent(portal.sent.begin(), portal.sent.end());
  EXPECT_EQ(sent.size(), 6u);
  EXPECT_FALSE(sent.contains("SciencePoints"));
  EXPECT_EQ(sent["MaxLevelReached"], 42);
  // 5000000000 has to be limited; a plain cast to 32 bits would give 705032704.
  EXPECT_EQ(sent["InfluencePoints"], 2147483647) << "clamped to the int range";

  portal.sent.clear();
  online.connected = false;
  // The connection is already down when this event arrives and stays down until the batch is due.
  clicker.Notify<model::ClickerEvents::NewMaxLevelReached>(43);
  Run(5.5F);
  EXPECT_TRUE(portal.sent.empty());
  EXPECT_TRUE(helper.Pending().empty()) << "dropped, not resent";
}

}  // namespace
}  // namespace orvik::features::achievements
