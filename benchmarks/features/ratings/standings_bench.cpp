// The weekly ratings screen taking a new answer: the standings of 200 players and 200 clans read from
// the reply's text into the period's lists, the own row added, the screen's rows rebuilt from them and
// the frame that lays the list out, as the screen's refresh does every 30 seconds while it is open.

#include <benchmark/benchmark.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../../tests/config/fixtures/fixture_tables.h"
#include "../../../tests/features/loot/loot_fakes.h"
#include "../../../tests/features/support/service_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/ratings/weekly_ratings_config.h"
#include "config/realms/realms_config.h"
#include "features/ratings/install.h"
#include "features/ratings/ratings_helper.h"
#include "features/ratings/ratings_ui_mediator.h"
#include "features/ratings/weekly_ratings_controller.h"
#include "features/ratings/weekly_ratings_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "gui/sprites/sprite_sources.h"
#include "model/clans/clan_profile.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/frame/frame_loop.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/recycling_list.h"
#include "ui/ui_components.h"

namespace orvik::features::ratings {
namespace {

using generic::DateTime;
using generic::Json;

std::filesystem::path SourceRoot() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return source ? source : ".";
}

// Aborts when the table cannot be opened, so a wrong source directory stops the run instead of
// measuring a screen without its tables. Binary mode passes the bytes on unchanged, line endings
// included.
std::string ReadContentTable(const std::string& name) {
  std::ifstream file(SourceRoot() / "content" / "tables" / name, std::ios::binary);
  if (!file) std::abort();
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The own player, whose nickname, icon and location all return the same string as the id, "me".
// The clan id is c7 while Clan() stays empty. Neither id occurs in Reply: its ranked clans are
// c1001 to c1200, and the clans of its players have numbers divisible by 3.
class Me final : public model::IUserProfile {
 public:
  const std::string& Id() const override { return id; }
  std::int32_t RealmId() const override { return 1; }
  std::optional<std::string> ClanId() const override { return std::string("c7"); }
  const model::Player& CurrentPlayer() const override { return player; }
  model::PlayerClanData& ClanData() override { return player; }
  const std::optional<model::ClanBaseData>& Clan() const override { return clan; }
  model::PlayerServerStatistics& Stats() override { return stats; }
  model::PlayerPrivateData& Data() override { return data; }
  const model::PlayerAccountData& Account() const override { return account; }
  const std::string& Nickname() const override { return id; }
  void SetNickname(const std::string&) override {}
  const std::string& PlayerIcon() const override { return id; }
  void SetPlayerIcon(const std::string&) override {}
  const std::string& PlayerLocation() const override { return id; }
  void SetPlayerLocation(const std::string&) override {}
  std::int32_t VipAccountLevel() const override { return 0; }
  void SetVipAccountLevel(std::int32_t) override {}
  std::int32_t RestartsCount() const override { return 0; }
  void Restore(const model::TitleData&) override {}
  void OnDarkRitual() override {}

  std::string id = "me";
  model::Player player;
  std::optional<model::ClanBaseData> clan;
  model::PlayerServerStatistics stats;
  model::PlayerPrivateData data;
  model::PlayerAccountData account;
};

// The realm's weeks: week 501 runs rating 2, week 500 ran rating 1.
class Weeks final : public model::IRealmsController {
 public:
  std::int32_t SiegeOffset() const override { return 0; }
  const model::RatingPeriod& RatingsCurrentPeriod() const override { return current; }
  const model::RatingPeriod& RatingsPreviousPeriod() const override { return previous; }
  // Sieges, the labyrinth and the hunt all share the one empty period with number 0, and their
  // enabled checks return false, so only the ratings have running weeks here.
  const model::RatingPeriod& SiegeCurrentPeriod() const override { return none; }
  const model::RatingPeriod& SiegePreviousPeriod() const override { return none; }
  const model::RatingPeriod& LabyrinthCurrentPeriod() const override { return none; }
  const model::RatingPeriod& LabyrinthPreviousPeriod() const override { return none; }
  const model::RatingPeriod& HuntCurrentPeriod() const override { return none; }
  const model::RatingPeriod& HuntPreviousPeriod() const override { return none; }
  bool SiegesEnabled(std::int32_t) const override { return false; }
  bool LeaguesEnabled(std::int32_t) const override { return false; }
  bool ClanMinesEnabled(std::int32_t) const override { return false; }
  bool LabyrinthEnabled(std::int32_t) const override { return false; }
  bool RoyalHuntEnabled(std::int32_t) const override { return false; }
  const model::RealmInfo* CurrentRealm() const override { return nullptr; }
  std::int32_t CurrentRealmId() const override { return 1; }
  bool MarketEnabled() const override { return false; }
  // Calls back at once, before returning, and reports false, so a caller must be ready for the
  // answer inside its own call.
  void RequestRealms(std::function<void(bool)> callback) override { callback(false); }
  bool RestoreRealm(const std::optional<model::RealmInfo>&, bool) override { return false; }
  bool RatingsEnabled(std::int32_t) const override { return true; }
  bool AreRatingsUnlocked(std::int32_t) const override { return true; }
  // Time stands still at noon on 8 April 2026, inside the current period of 6 to 12 April, so the
  // week cannot end however long the benchmark runs.
  model::ServerTime GetServerTime() const override {
    return model::ServerTime(DateTime(2026, 4, 8, 12, 0), 0);
  }

  // The two periods meet without a gap: the previous one ends on 5 April at 23:59:59 and this one
  // starts on 6 April at midnight. Changing these dates means checking GetServerTime as well,
  // which must stay between them.
  model::RatingPeriod current{501, 2, DateTime(2026, 4, 6), DateTime(2026, 4, 12, 23, 59, 59)};
  model::RatingPeriod previous{500, 1, DateTime(2026, 3, 30), DateTime(2026, 4, 5, 23, 59, 59)};
  model::RatingPeriod none{0, 0, DateTime(), DateTime()};
};

class Realms final : public config::IRealmsConfig {
 public:
  // Every realm id gets the same settings with only the id carried over, so no lookup can fail.
  // ShowLocation is on, which the reply matches by giving a country in every row.
  config::RealmConfig GetConfig(std::int32_t realmId) const override {
    config::RealmConfig realm;
    realm.Id = realmId;
    realm.ShowLocation = true;
    return realm;
  }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
};

// Has no avatar for anyone. The single lookups return a null pointer, and the profile info comes
// back default-made.
class NoAvatars final : public model::IProfileHelper {
 public:
  std::shared_ptr<const model::IAvatar> AvatarInfo(const std::string&, bool) const override {
    return nullptr;
  }
  std::shared_ptr<const model::IAvatar> AvatarInfo(const model::Player*, bool) const override {
    return nullptr;
  }
  model::PlayerInfo PlayerProfileInfo(const model::Player*, bool) const override { return {}; }
  std::map<std::string, std::shared_ptr<const model::IAvatar>> AvatarInfos(
      const std::vector<std::string>& keys, bool, bool) const override {
    std::map<std::string, std::shared_ptr<const model::IAvatar>> none;
    // Each key asked for is present in the map with a null avatar, so a caller that looks up its
    // own key finds an entry but must still check the pointer. A key given twice yields one entry.
    for (const auto& key : keys) none.emplace(key, nullptr);
    return none;
  }
};

// The server's answer: the top 200 players and clans with names, flags, avatars and clans, places jumping
// every 50 rows, the player and his clan among neither, as a player outside the top finds them.
std::string Reply() {
  Json scores = Json::MakeArray();
  Json clans = Json::MakeArray();
  for (std::int32_t i = 1; i <= 200; ++i) {
    // Integer division adds 3 to the place after each block of 50 rows: row 50 has place 50, row
    // 51 has 51 + 3 = 54, and row 200 has 200 + 9 = 209. Places therefore rise strictly but are
    // not the same as row numbers.
    const std::int32_t place = i + (i - 1) / 50 * 3;
    Json row = Json::MakeObject();
    // The sum stays twelve digits wide, from 100000000001 to 100000000200, so each id is unique
    // and keeps the usual length of a UUID's last group.
    row.Set("user_id", "0b5e6c2a-1f3d-4c8e-9a7b-" + std::to_string(100000000000 + i));
    row.Set("rank", place);
    // Points fall as the place grows, which keeps both orders in agreement: place 1 has 899963
    // points and place 209 has 892267.
    row.Set("points", 900000 - place * 37);
    Json info = Json::MakeObject();
    info.Set("name", "Delver of the Hollow " + std::to_string(i));
    info.Set("country", "FIN");
    info.Set("avatar_url", "icon_" + std::to_string(i % 12));
    // Every third player belongs to a clan, 66 of the 200, so the list mixes rows with and without
    // clan details.
    if (i % 3 == 0) {
      Json clan = Json::MakeObject();
      clan.Set("id", "c" + std::to_string(i));
      clan.Set("name", "Wardens of the Moth Garden");
      clan.Set("prefix", "WMG");
      clan.Set("privacy", 1);
      info.Set("clan_info", std::move(clan));
    }
    row.Set("user_info", std::move(info));
    scores.Push(std::move(row));

    Json clanRow = Json::MakeObject();
    // Numbering from 1001 keeps the ranked clans apart from those in the player rows, which go up
    // to c198. The same value is sent again below as clan_id.
    clanRow.Set("id", "c" + std::to_string(1000 + i));
    clanRow.Set("name", "Keepers of the Deep Vault " + std::to_string(i));
    clanRow.Set("prefix", "KDV");
    clanRow.Set("country", "GBR");
    clanRow.Set("privacy", 1);
    clanRow.Set("emblem", "3_2_5_7");
    clanRow.Set("clan_id", "c" + std::to_string(1000 + i));
    clanRow.Set("rank", place);
    clanRow.Set("points", 4000000 - place * 91);
    clans.Push(std::move(clanRow));
  }
  Json reply = Json::MakeObject();
  // Must equal the number of the current period in Weeks and the one given to SetActualPeriod.
  reply.Set("period", 501);
  // The totals are larger than the 200 rows sent for each list, which leaves room for an own place
  // below the last row.
  reply.Set("total_users", 1840);
  reply.Set("total_clans", 412);
  reply.Set("scores", std::move(scores));
  reply.Set("clan_scores", std::move(clans));
  return generic::WriteJson(reply);
}

// The shipped screen on a 720 by 1280 canvas, its mediator and controller over stand-in services.
struct RatingsScreen {
  // The world is declared first because the loop and the canvas system are built on it. Members
  // are destroyed in reverse order, so it also outlives them and the template library.
  platform::World world;
  platform::FrameLoop loop{world};
  platform::CanvasSystem canvases{world};
  std::unique_ptr<platform::TemplateLibrary> library;
  // Points at a component of a node made in the world's scene; this struct does not delete it.
  WeeklyRatingsUIView* view = nullptr;

  config::WeeklyRatingsConfig ratingsConfig;
  loot::testing::FewChests loot;
  loot::testing::EveryLootDescriber describer;
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::IRealmEvent> realmEvents;
  framework::Notifier<model::IClickerEvent> clicker;
  features::testing::FakeRequests requests;
  features::testing::FakeServerClock clock;
  generic::ManualRoutineClock routineClock;
  generic::RoutineRunner routines;
  Me me;
  model::ClanProfile clanProfile;
  Weeks weeks;
  Realms realms;
  NoAvatars avatars;
  WeeklyRatingsController controller;
  RatingsHelper helper;
  RatingsUIMediator mediator;

  RatingsScreen() {
    // The routine clock is set for the whole process and points at a member of this struct, so the
    // destructor has to take it back before the member goes.
    generic::SetRoutineClock(&routineClock);
    if (!gui::SpriteSources::Load(SourceRoot() / "content").Ok()) std::abort();
    // The component types are registered before any template is instantiated, since the templates'
    // elements are turned into these components.
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    canvases.Attach(loop);
    library = std::make_unique<platform::TemplateLibrary>(world, SourceRoot() / "content");
    library->LoadTheme();
    if (!platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared())) std::abort();
    // Wraps the shipped view in a canvas of its own, registered under a name that exists only in
    // this benchmark.
    library->AddSource("bench/ratings", R"(<Canvas anchor="stretch"><CanvasScaler reference="720, 1280"/>
      <Use template="views/weekly_ratings_view"/></Canvas>)");
    world.CreateScene("Bench");
    platform::Node& made = library->Instantiate("bench/ratings", &world.ActiveScene().Holder());
    view = made.GetComponentInChildren<WeeklyRatingsUIView>();
    if (view == nullptr) std::abort();

    config::testing::FixtureTables tables;
    tables.Add(config::tables::WeeklyRatingsConfigTable, ReadContentTable("ratings.ratings.csv"))
        .Add(config::tables::WeeklyRatingsWeeksConfigTable, ReadContentTable("ratings.weeks.csv"))
        .Add(config::tables::WeeklyRatingsPlaceRewardsConfigTable,
             ReadContentTable("ratings.rewards_place.csv"))
        .Add(config::tables::WeeklyRatingsScoreRewardsConfigTable,
             ReadContentTable("ratings.rewards_score.csv"));
    // Assigned before the configure pass, so that the loot config is in place while the reward
    // tables are being read.
    ratingsConfig.LootConfig = &loot;
    config::testing::ConfigurePass(ratingsConfig, tables);
    controller.GlobalNotifier = &global;
    controller.UserProfile = &me;
    controller.ClanProfile = &clanProfile;
    controller.RequestController = &requests;
    controller.RatingsConfig = &ratingsConfig;
    controller.RealmsController = &weeks;
    // Comes after all of the controller's pointers are assigned. The same holds for the mediator
    // below, which also needs the finished controller and helper.
    controller.OnInjected();
    helper.LootConfig = &loot;
    helper.LootDescriber = &describer;
    mediator.GlobalNotifier = &global;
    mediator.RealmNotifier = &realmEvents;
    mediator.ClickerNotifier = &clicker;
    mediator.LootConfig = &loot;
    mediator.DateTimeProvider = &clock;
    mediator.RatingsConfig = &ratingsConfig;
    mediator.RealmsConfig = &realms;
    mediator.UserProfile = &me;
    mediator.RatingsController = &controller;
    mediator.RealmsController = &weeks;
    mediator.RoutineExecutor = &routines;
    mediator.RatingsHelper = &helper;
    mediator.LootDescriber = &describer;
    mediator.ProfileHelper = &avatars;
    mediator.OnInjected();
    mediator.SetActualPeriod(501);
    // std::any remembers the exact type it was given, so the pointer is cast to ui::BaseView*
    // first. Stored as a WeeklyRatingsUIView*, it could not be read back with a cast to the base
    // pointer.
    mediator.Initialize({std::any(static_cast<ui::BaseView*>(view))});
    loop.Tick(1.0 / 60);
  }
  // Goes from the users to what they use: the mediator is removed while its controller still
  // works, the routines are stopped after both, and the clock is unset last.
  ~RatingsScreen() {
    mediator.Remove();
    controller.OnDispose();
    routines.StopAll();
    generic::SetRoutineClock(nullptr);
  }

  // Answers every request sent so far and lets the routines that waited for them go on.
  void AnswerAll(const std::string& reply) {
    // Lets routines that were just started run as far as their requests, so that these are in the
    // list before it is taken.
    routines.Step();
    std::vector<net::TaskPtr> sent;
    // Swapping empties the shared list before anything is answered. A request sent in reaction to
    // an answer lands in the new list and does not disturb the loop; it waits for the next call.
    sent.swap(requests.sent);
    for (const auto& task : sent) requests.Answer(task, reply);
    routines.Step();
  }
};

// One refresh of the open screen: the request's answer read and applied, the rows rebuilt at the own
// row and the frame that draws them.
void BM_WeeklyStandingsApplied(benchmark::State& state) {
  RatingsScreen screen;
  const std::string reply = Reply();
  // Answers what opening the screen has asked for, so the first fill of the lists stays outside
  // the measurement.
  screen.AnswerAll(reply);
  for (auto _ : state) {
    // Starting the routine only sets the refresh going. AnswerAll must follow in the same
    // iteration, or requests would pile up unanswered and the frame would draw the old standings.
    screen.routines.StartRoutine(screen.mediator.RequestUpdate(true, false));
    screen.AnswerAll(reply);
    screen.loop.Tick(1.0 / 60);
  }
  // Read once after the loop. Comparing the two counters shows how many rows the list holds and
  // how many cells are active for them; a view without a list reports 0 cells.
  state.counters["rows"] = static_cast<double>(screen.view->Items().size());
  state.counters["cells"] = screen.view->List() ? screen.view->List()->ActiveCellCount() : 0;
}
BENCHMARK(BM_WeeklyStandingsApplied)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvik::features::ratings
