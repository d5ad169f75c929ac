// The way into the clan screens: the newbie clan a new player is placed in, the device's count of
// those joins, and the screen each route opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/service_fakes.h"
#include "clan_fakes.h"
#include "config/networking/networking_config.h"
#include "config/realms/realms_config.h"
#include "engine/preferences/cached_preferences.h"
#include "features/clans/commands/try_join_newbie_clan_command.h"
#include "features/clans/requests/clan_requests.h"
#include "generic/routines/routine_executor.h"
#include "model/clans/science_controller.h"
#include "model/clans/science_screens.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/session/online_controller.h"
#include "platform/storage/preferences.h"
#include "ui/screens/spinner_interface.h"
#include "ui/support/screen_fakes.h"

namespace orvik::features::clans {
namespace {

using model::ViewType;
using testing::Level;
using testing::Spinner;

// Only NewbieRetries matters here: it allows two placements on a device. The other values are
// there to satisfy the interface.
class Limits final : public config::INetworkingConfig {
 public:
  int32_t ValidationInterval() const override { return 0; }
  int32_t ValidationPackage() const override { return 0; }
  int32_t ValidationPing() const override { return 0; }
  int32_t ValidationState() const override { return 0; }
  int32_t CreateClanBottlesPrice() const override { return 0; }
  int32_t CreateClanSoulsPrice() const override { return 0; }
  const config::ChatRestrictions& GetChatRestrictions(int32_t) const override { return restrictions; }
  int32_t ConnectionPing() const override { return 0; }
  int32_t PongStatsInterval() const override { return 0; }
  int32_t NewbieRetries() const override { return 2; }
  config::ChatRestrictions restrictions;
};

// Every realm has the same row while known is true and none when it is false. NewbieMax is 50, and
// the tests treat level 50 itself as already past it.
class Realms final : public config::IRealmsConfig {
 public:
  config::RealmConfig GetConfig(std::int32_t id) const override {
    return FindConfig(id).value_or(config::RealmConfig{});
  }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
  std::optional<config::RealmConfig> FindConfig(std::int32_t id) const override {
    if (!known) return std::nullopt;
    config::RealmConfig row;
    row.Id = id;
    row.NewbieMax = 50;
    return row;
  }
  bool known = true;
};

// The server's newbie clan: it places the player, or has none (the 404 that changes nothing).
class NewbieServer final : public INetworkingClanRequests {
 public:
  std::shared_ptr<ClanTask> RequestClanInfo(const std::string&,
                                            std::shared_ptr<model::ClanBonusInfo>) override {
    return nullptr;
  }
  generic::Steps SendKickFromClanRequest(std::string) override { co_return; }
  generic::Steps SendLeaveClanRequest() override { co_return; }
  generic::Steps SendJoinClanRequest(std::string, std::function<void(generic::DateTime)>) override {
    co_return;
  }
  // Counts the asking even when there is no clan to give, so a test can tell a join that was
  // refused from one never asked for. A placement changes the shared user at once, which is how
  // the command can see it.
  generic::Steps TryJoinNewbieClan() override {
    ++asked;
    if (hasClan) user->Join(model::ClanPrivacy::Npc, model::ClanRank::Member);
    co_return;
  }
  std::shared_ptr<ClanTask> CreateClanRequest(const model::IClan&, std::int32_t) override { return nullptr; }
  std::shared_ptr<net::RequestTask> UpdateClanRequest(const model::IClan&) override { return nullptr; }
  std::shared_ptr<net::RequestTask> ChangePlayerClanRankRequest(const std::string&,
                                                                model::ClanRank) override {
    return nullptr;
  }
  // Must be set before the first run, as a granted join writes to it unchecked; SetUp does this.
  testing::FakeUser* user = nullptr;
  bool hasClan = true;
  int asked = 0;
};

class Online final : public net::IOnlineController {
 public:
  bool Connected() const override { return true; }
  void Connect() override {}
  void Disconnect() override {}
  std::int32_t SessionsCounter() const override { return 1; }
};

// Plays both the science controller and the science mediator, so the lock on the arena and the
// tree shown in its place are held by one object.
class Arena final : public model::IScienceController, public model::IClanScienceUIMediator {
 public:
  bool IsArenaEnabled() const override { return open; }
  bool IsHuntEnabled() const override { return false; }
  model::ClanBonusInfo GetScienceBonuses() const override { return {}; }
  std::int32_t CalculateMinJoinLevel() const override { return 0; }
  std::int32_t Seed() const override { return 0; }
  std::int64_t SoulsCostModifier() const override { return 0; }
  bool CanUpgrade() const override { return false; }
  double Timer() override { return 0; }
  std::int32_t CalculateResetCost() const override { return 0; }
  std::int64_t StatisticsPoints() const override { return 0; }
  std::int32_t SelectedTree() const override { return tree; }
  void SetSelectedTree(std::int32_t id) override { tree = id; }
  void ShowScienceTree(std::int32_t id) override { shown.push_back(id); }
  bool open = false;
  std::int32_t tree = 0;
  std::vector<std::int32_t> shown;
};

class NewbieClanCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.user = &user;
    // The command keeps its preferences in static state, so each test lends it a store of its own.
    TryToJoinNewbieClanCommand::UsePreferences(&prefs);
  }
  void TearDown() override {
    // Taken back before prefs is destroyed. Removing the file as well lets the next test start
    // from no joins.
    TryToJoinNewbieClanCommand::UsePreferences(nullptr);
    std::filesystem::remove(file);
  }
  // Makes a new command for each run, so whatever lasts from one run to the next lies in the
  // preferences, the user or the fakes, as it would between two visits to the screen.
  void Run(ViewType view) {
    auto command = std::make_shared<TryToJoinNewbieClanCommand>();
    command->NetworkingClanRequests = &server;
    command->RoutineExecutor = &routines;
    command->ScienceController = &arena;
    command->OnlineController = &online;
    command->UserProfile = &user;
    command->ProgressProfile = &level;
    command->NetworkingConfig = &limits;
    command->RealmsConfig = &realms;
    command->ScreenManager = &screens;
    command->Spinner = &spinner;
    command->ScienceMediator = &arena;
    command->Execute(view);
    // Execute leaves work to the routines; a few steps carry the join and the opening of the
    // screen to their end before anything is checked.
    for (int i = 0; i < 5; ++i) routines.Step();
    EXPECT_EQ(spinner.held, 0) << "the spinner is let go";
  }

  // The store is opened on this file and the cache on the store, so these three must stay in this
  // order.
  std::filesystem::path file = std::filesystem::temp_directory_path() / "newbie_clan_prefs.txt";
  platform::Preferences store{file};
  engine::PlayerPrefsWithCache prefs{store};
  testing::FakeUser user;
  NewbieServer server;
  generic::RoutineRunner routines;
  Arena arena;
  Online online;
  Level level;
  Limits limits;
  Realms realms;
  ui::testing::RecordingScreens screens;
  Spinner spinner;
};

// The count of joins outlives the membership: leaving the clan does not give a player another try.
TEST_F(NewbieClanCommandTest, ANewPlayerIsPlacedInANewbieClanTwiceADeviceAtMost) {
  Run(ViewType::ClanProfileView);
  EXPECT_EQ(server.asked, 1);
  EXPECT_EQ(TryToJoinNewbieClanCommand::JoinsCount(), 1);
  EXPECT_EQ(screens.opened, (std::vector<ViewType>{ViewType::ClanProfileView}));

  // The player is without a clan again, so the next run meets the same conditions except for the
  // stored count.
  user.clan.reset();
  Run(ViewType::ClanProfileView);
  user.clan.reset();
  Run(ViewType::ClanProfileView);
  // Two runs asked the server and the third found the count at its limit of 2, so it neither asked
  // nor raised the count.
  EXPECT_EQ(server.asked, 2) << "the third time goes straight to the search";
  EXPECT_EQ(TryToJoinNewbieClanCommand::JoinsCount(), 2);
  EXPECT_EQ(screens.opened.back(), ViewType::ClansSearchUIView);
}

// The count goes up only when the player has really been placed, so a server without a clan to
// offer does not use up one of the two tries.
TEST_F(NewbieClanCommandTest, ARefusedJoinCountsForNothingAndOpensTheSearch) {
  server.hasClan = false;
  Run(ViewType::ClanProfileView);
  EXPECT_EQ(server.asked, 1);
  EXPECT_EQ(TryToJoinNewbieClanCommand::JoinsCount(), 0);
  EXPECT_EQ(screens.opened, (std::vector<ViewType>{ViewType::ClansSearchUIView}));
}

// Each case breaks one condition and keeps the other two. No case asks the server, so the user
// stays without a clan and the cases do not affect each other.
TEST_F(NewbieClanCommandTest, OnlyANewPlayerOfAKnownRealmOnHisFirstProfileIsPlaced) {
  struct Case {
    const char* who;
    int level;
    bool realm, first;
  } cases[] = {{"past the realm's newbie levels", 50, true, true},
               {"of a realm without a row", 10, false, true},
               {"on a later profile", 10, true, false}};
  for (const Case& c : cases) {
    level.level = c.level;
    realms.known = c.realm;
    user.data.FirstProfile = c.first;
    screens.opened.clear();
    Run(ViewType::ClanProfileView);
    // The count is not reset between the cases, so it must stay at 0 through all of them.
    EXPECT_EQ(server.asked, 0) << c.who;
    EXPECT_EQ(screens.opened, (std::vector<ViewType>{ViewType::ClansSearchUIView})) << c.who;
  }
}

// A member skips the placement altogether. With the arena locked no screen opens and the mediator
// is asked for a science tree instead.
TEST_F(NewbieClanCommandTest, AMemberReachesThePreferredScreenAndALockedArenaShowsItsScienceTree) {
  user.Join(model::ClanPrivacy::Any, model::ClanRank::Member);
  Run(ViewType::ClanArenaView);
  EXPECT_TRUE(screens.opened.empty());
  EXPECT_EQ(arena.shown, (std::vector<std::int32_t>{10}));
  // With the arena open, the same request now opens its screen. Titles is not one of the screens
  // reached this way, so that run ends at the clan's profile.
  arena.open = true;
  Run(ViewType::ClanArenaView);
  Run(ViewType::ClanScienceView);
  Run(ViewType::Titles);
  EXPECT_EQ(screens.opened, (std::vector<ViewType>{ViewType::ClanArenaView, ViewType::ClanScienceView,
                                                   ViewType::ClanProfileView}));
  EXPECT_EQ(server.asked, 0);
}

}  // namespace
}  // namespace orvik::features::clans
