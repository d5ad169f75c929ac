#pragma once
#include <cstdio>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/composition/game_container.h"
#include "app/shell/card_look_check.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/shell/cut_name_check.h"
#include "app/shell/disabled_look_check.h"
#include "app/shell/drawn_marks_check.h"
#include "app/shell/icon_text_check.h"
#include "app/shell/pictures_placed_check.h"
#include "app/shell/price_look_check.h"
#include "app/shell/quit_commands.h"
#include "app/shell/readable_text_check.h"
#include "app/shell/tab_column_check.h"
#include "app/support/headless_game.h"
#include "app/support/stored_game.h"
#include "backend_sdk/core/guid.h"
#include "core/gameplay/date_time_provider.h"
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/heroes_ui_mediator.h"
#include "features/mail/list/mail_ui_item.h"
#include "features/mail/list/mail_ui_view.h"
#include "features/mail/requests/mail_requests.h"
#include "framework/container/factory_container.h"
#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "local_server/server/database.h"
#include "localization/localization.h"
#include "model/chess/chess_rules.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_info.h"
#include "model/mail/letters.h"
#include "model/mail/mail_controller.h"
#include "model/obstacles/obstacle.h"
#include "model/players/player_records.h"
#include "model/ratings/rating_services.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "net/requests/request_controller.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/input/input_events.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "platform/storage/folders.h"
#include "platform/storage/preferences.h"
#include "platform/system/url_opener.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/toggle.h"
#include "platform/world/world_view.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/base_view.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::app::testing {

// What the refusal popup says of a request the game names: the common sentence of a refusal
// ("POPUP_REQUEST_REFUSED", a 4xx) or of the server's trouble ("POPUP_SERVER_TROUBLE", a 5xx), as
// `common` says, followed by `outcome`, what stands after it.
inline std::string RefusalWords(std::string_view common, std::string_view outcome) {
  const auto& texts = localization::Localization::Shared();
  return texts.Format(common == "POPUP_SERVER_TROUBLE" ? "POPUP_TROUBLE_THEN" : "POPUP_REFUSED_THEN",
                      {texts.Get(outcome)});
}

// Moves a clock on by each frame's time, which the game's time scale does not change.
class FrameClockFollower : public platform::Component {
 public:
  generic::VirtualClock* clock = nullptr;
  void Update(const platform::FrameTime& time) override {
    if (clock != nullptr) clock->Advance(generic::TimeSpan::FromSeconds(time.unscaledDelta));
  }
};

// What a test's taps met in a fight, told when the fight did not go as the test meant.
struct FightTaps {
  int frames = 0;
  // Frames in which play was turned off.
  int disabled = 0;
  // Frames with no opponent standing, and the opponents met: a second one replaced the first.
  int none = 0;
  int opponents = 0;
  // The least share of his hit points an opponent was left with.
  double lowest = 1;
  const model::IObstacle* last = nullptr;

  void Note(const model::IObstacle* opponent, bool enabled) {
    ++frames;
    if (!enabled) ++disabled;
    if (opponent == nullptr) {
      ++none;
      return;
    }
    if (opponent != last) ++opponents;
    last = opponent;
    if (opponent->MaxHealth() > generic::Quad(0))
      lowest = std::min(lowest, static_cast<double>(opponent->Health() / opponent->MaxHealth()));
  }
  std::string Told() const {
    return std::to_string(frames) + " frames of taps, " + std::to_string(disabled) + " with play off, " +
           std::to_string(none) + " with no opponent, " + std::to_string(opponents) +
           " opponents met, the least health left " + std::to_string(lowest);
  }
};

// The game played through taps alone, on a data folder that outlives each start: the player's purse and
// items are given through the local server's data while the game is stopped, and come with the next
// session. A test launches, taps, stops and launches again to see what was kept.
class PlaySession : public ::testing::Test {
 protected:
  static constexpr double Frame = 1.0 / 30.0;
  // Frames for a popup just opened to lay itself out: a tap sooner can land before its buttons have
  // reached their places.
  static constexpr int Settle = 20;
  // Frames a tap or a picture waits at most for what the screen shows to come to rest.
  static constexpr int Rest = 60;
  static inline const glm::ivec2 Landscape{1280, 720};
  static inline const glm::ivec2 Portrait{720, 1280};

  // The identifiers the games make come from one seed, the new account's first: its identifier puts the
  // player in one of the bank's screening groups, which decides the offers only some groups see (a hero
  // bought for bottles in the bank and on the heroes page), so that what a test meets is the same each
  // run rather than by the draw of its account.
  PlaySession() { ostrel::Guid::SeedRandom(kIdentifierSeed); }
  ~PlaySession() override { ostrel::Guid::SeedRandom(std::nullopt); }
  static constexpr std::uint64_t kIdentifierSeed = 1;

  // Starts the game and waits until the session is connected and the heroes list is open.
  void Launch(glm::ivec2 screen = Landscape) {
    // The settings' links and pages open in the browser; a test that taps them opens nothing.
    platform::SetUrlOpenerProgram("true");
    if (notificationsQuestionPut) PutNotificationsQuestion();
    if (tutorialPlayed) PutTutorialPlayed();
    game =
        std::make_unique<HeadlessGame>(HeadlessGame::Options{.dataRoot = root,
                                                             .serverUrl = serverUrl,
                                                             .screen = screen,
                                                             .serverTime = serverNow,
                                                             .sandbox = developmentRun,
                                                             .lockstep = lockstep,
                                                             .dealSeed = dealSeed,
                                                             .drawSeed = drawSeed,
                                                             .serverRoutesFirst = serverRoutesFirst,
                                                             .serverRoutesInstalled = serverRoutesInstalled});
    game->Start();
    // On a machine loaded many times over the server's first answers alone have taken a quarter of a
    // minute, and the game's time-outs and retries then ran the start past a minute.
    ASSERT_TRUE(game->RunUntil([&] { return game->StartedUp(); }, 180));
    ASSERT_NE(composition::ClickerContainer::Active(), nullptr);
    container = game->Runtime().Application()->Facade()->GlobalContainer();
    screens = container->Resolve<ui::IScreenManager>();
    if (screen == Landscape)
      ASSERT_TRUE(game->RunUntil([&] { return screens->ViewActive(model::ViewType::HeroesView); }, 10));
    else
      Frames(5);
  }
  // Stops the game as a player closing its window would: the progress is sent before it quits.
  void Stop() {
    game->Host().Loop().RequestQuit();
    ASSERT_TRUE(game->RunUntil([&] { return game->Host().Loop().IsQuitting(); }, 30));
    serverNow = game->ServerClock().UtcNow();
    game->Runtime().Shutdown();
    game.reset();
    container = nullptr;
    screens = nullptr;
  }

  // The server's data, open while the game is stopped.
  local_server::Database Server() {
    return local_server::Database((serverFolder.empty() ? root / "server" : serverFolder) / "server.sqlite");
  }
  // The player's account: the first the server stored progress for, before any other account a test
  // brings into the world.
  std::string AccountUid() {
    auto db = Server();
    auto account = db.Prepare("SELECT account_uid FROM game_progress ORDER BY rowid LIMIT 1");
    if (!account.Step()) throw std::runtime_error("no player has progress stored");
    return account.Text(0);
  }
  void GrantGold(const generic::Quad& gold) {
    auto db = Server();
    auto update = db.Prepare("UPDATE game_progress SET gold = ?");
    update.Bind(1, generic::WriteJson(gold.ToDict()));
    update.Step();
    ASSERT_EQ(db.Changes(), 1) << "one player, with its progress stored";
  }
  // Sets how many of a loot item (a currency, a chest, a craft material) the player holds.
  void GrantItem(std::int32_t lootId, std::int64_t amount) {
    const std::string uid = AccountUid();
    auto db = Server();
    auto grant = db.Prepare(
        "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
        " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount");
    grant.Bind(1, uid);
    grant.Bind(2, std::to_string(lootId));
    grant.Bind(3, amount);
    grant.Step();
    ASSERT_EQ(db.Changes(), 1);
  }

  // An artifact the player owns at `level`, stored while the game is stopped.
  void GrantArtifact(std::int32_t configId, std::int32_t level) {
    const std::string uid = AccountUid();
    auto db = Server();
    auto grant = db.Prepare(
        "INSERT INTO game_artifacts (account_uid, config_id, level, currency_spent) VALUES (?, ?, ?, 0)");
    grant.Bind(1, uid);
    grant.Bind(2, static_cast<std::int64_t>(configId));
    grant.Bind(3, static_cast<std::int64_t>(level));
    grant.Step();
    ASSERT_EQ(db.Changes(), 1);
  }

  // How many of a loot item the server holds for the player, read while the game runs or is stopped.
  std::int64_t StoredItem(std::int32_t lootId) {
    auto db = Server();
    auto read =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    read.Bind(1, AccountUid());
    read.Bind(2, std::to_string(lootId));
    return read.Step() ? read.Int(0) : 0;
  }

  // Sets the player's stored ascension multiplier, which multiplies all of its damage in the game and
  // in the server's bound of the kills it reports.
  void SetAscension(double bonus) {
    const std::string uid = AccountUid();
    auto db = Server();
    auto update = db.Prepare(
        "INSERT INTO game_ascension (account_uid, antient_bonus) VALUES (?, ?)"
        " ON CONFLICT (account_uid) DO UPDATE SET antient_bonus = excluded.antient_bonus");
    update.Bind(1, uid);
    update.Bind(2, std::to_string(bonus));
    update.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  // Sets the highest level the player has reached.
  // Every account of the store has come at least as far as the game opens autochess to it.
  void ReachAutochess() {
    auto db = Server();
    (void)StoreReachedAtLeast(db, model::chess::ChessConstants::LobbyLevel);
  }
  void SetMaxReachedLevel(std::int32_t level) {
    auto db = Server();
    ASSERT_EQ(StoreMaxReachedLevel(db, level), 1);
  }
  // Puts the run on `level`, as the level played and the run's maximum, with no kills made there yet.
  void SetRunLevel(std::int32_t level) {
    const std::string uid = AccountUid();
    auto db = Server();
    ASSERT_EQ(StoreRunLevel(db, uid, level), 1);
  }
  // Changes a hired hero's stored record.
  void EditHero(std::int32_t heroId, const std::function<void(model::HeroData&)>& edit) {
    const std::string uid = AccountUid();
    auto db = Server();
    auto read = db.Prepare("SELECT record FROM game_heroes WHERE account_uid = ? AND config_id = ?");
    read.Bind(1, uid);
    read.Bind(2, static_cast<std::int64_t>(heroId));
    ASSERT_TRUE(read.Step()) << "hero " << heroId << " is hired";
    auto hero = model::HeroData::Parse(generic::ParseJson(read.Text(0)));
    ASSERT_TRUE(hero.has_value());
    edit(*hero);
    auto write = db.Prepare("UPDATE game_heroes SET record = ? WHERE account_uid = ? AND config_id = ?");
    write.Bind(1, generic::WriteJson(hero->ToJson()));
    write.Bind(2, uid);
    write.Bind(3, static_cast<std::int64_t>(heroId));
    write.Step();
    ASSERT_EQ(db.Changes(), 1);
  }

  // Stores a hero of the player's on the server while the game is stopped, as the hero screens would
  // have hired him: a hero the player holds already keeps his record unless `replace`. True when the
  // record was written.
  bool PutHero(const model::HeroData& hero, bool replace = false) {
    const std::string uid = AccountUid();
    auto db = Server();
    auto write =
        db.Prepare(replace ? "INSERT INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?)"
                             " ON CONFLICT (account_uid, config_id) DO UPDATE SET record = excluded.record"
                           : "INSERT INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?) ON "
                             "CONFLICT DO NOTHING");
    write.Bind(1, uid);
    write.Bind(2, static_cast<std::int64_t>(hero.ConfigId));
    write.Bind(3, generic::WriteJson(hero.ToJson()));
    write.Step();
    return db.Changes() == 1;
  }
  // The same for a hero hired and levelled up to `level`, and no more.
  bool PutHero(std::int32_t heroId, std::int32_t level, bool replace = false) {
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = level;
    return PutHero(hero, replace);
  }

  // Stores a clan on the server while the game is stopped: founded now, open to every player and
  // fifty strong at most, under its name, tag and emblem.
  void PutClan(const std::string& id, const std::string& name, const std::string& tag,
               const std::string& emblem = "3_2_5_7") {
    auto db = Server();
    auto clan = db.Prepare(
        "INSERT INTO world_clans (id, name, prefix, description, country, emblem, privacy, min_level,"
        " min_influence, min_science, max_users, created_at) VALUES (?, ?, ?, '', 'WOR', ?, 1, 0, 0, 0, 50, "
        "?)");
    clan.Bind(1, id).Bind(2, name).Bind(3, tag).Bind(4, emblem).Bind(5, serverNow.Ticks());
    clan.Step();
    ASSERT_EQ(db.Changes(), 1) << "clan " << name;
  }
  // Makes a player a member of the clan at `rank` from now, on the server while the game is stopped.
  void PutClanMember(const std::string& clanId, const std::string& player, model::ClanRank rank) {
    auto db = Server();
    auto row =
        db.Prepare("INSERT INTO world_clan_members (player_id, clan_id, rank, since) VALUES (?, ?, ?, ?)");
    row.Bind(1, player).Bind(2, clanId).Bind(3, static_cast<std::int64_t>(rank)).Bind(4, serverNow.Ticks());
    row.Step();
    ASSERT_EQ(db.Changes(), 1) << "member " << player;
  }

  // The clan takes the first realm's main castle now and claims its throne for `claim`, on the server
  // while the game is stopped; the realm's castles are made by a first look at them.
  void PutClaimOnTheThrone(const std::string& clanId, generic::TimeSpan claim) {
    auto db = Server();
    auto castle = db.Prepare(
        "UPDATE realm_entities SET owner = ?, captured_at = ? WHERE number = (SELECT MIN(number) FROM"
        " realm_entities)");
    castle.Bind(1, clanId).Bind(2, serverNow.Ticks());
    castle.Step();
    ASSERT_EQ(db.Changes(), 1) << "the realm's castles were made";
    ASSERT_NO_FATAL_FAILURE(PutThroneClaim(clanId, serverNow + claim));
  }
  // The clan claims the first realm's throne until `until`, on the server while the game is stopped: a
  // claim that ran out has made it the realm's king since.
  void PutThroneClaim(const std::string& clanId, generic::DateTime until) {
    auto db = Server();
    auto throne = db.Prepare(
        "INSERT INTO realm_throne (realm, king, pretender, claim_until) VALUES (1, '', ?, ?)"
        " ON CONFLICT (realm) DO UPDATE SET pretender = excluded.pretender, claim_until = "
        "excluded.claim_until");
    throne.Bind(1, clanId).Bind(2, until.Ticks());
    throne.Step();
    ASSERT_EQ(db.Changes(), 1) << "the throne's claim";
  }

  // A party at a realm's entity, as the send panel would have sent it: its units' cards as the server
  // keeps them, arriving at `arrives`; `side` 0 attacks and 1 defends, and a party that has `joined`
  // stands there already.
  struct RealmParty {
    std::string id, entity, account, clan;
    std::int64_t side = 0;
    std::string cards;
    generic::DateTime arrives;
    bool joined = false;
    std::int64_t sequence = 0;
  };
  // The player's parties the server keeps at the realm's entities, on their way or standing there.
  std::int64_t PartiesOnTheWay() {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM realm_parties WHERE account = ?");
    row.Bind(1, AccountUid());
    row.Step();
    return row.Int(0);
  }
  // Writes the party into the server's store.
  static void PutRealmParty(local_server::Database& db, const RealmParty& party) {
    auto row = db.Prepare(
        "INSERT INTO realm_parties (id, entity, account, clan, side, cards, arrives_at, joined, sequence)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    row.Bind(1, party.id)
        .Bind(2, party.entity)
        .Bind(3, party.account)
        .Bind(4, party.clan)
        .Bind(5, party.side)
        .Bind(6, party.cards)
        .Bind(7, party.arrives.Ticks())
        .Bind(8, static_cast<std::int64_t>(party.joined ? 1 : 0))
        .Bind(9, party.sequence);
    row.Step();
    ASSERT_EQ(db.Changes(), 1) << "party " << party.id;
  }

  void Frames(int count) {
    if (!lockstep) return game->Host().RunFrames(count, Frame);
    for (int frame = 0; frame < count; ++frame) {
      game->Host().RunFrames(1, Frame);
      EXPECT_TRUE(game->AwaitTheServer()) << "the server left a request unanswered for a minute";
    }
  }
  // The screen as the window draws it: the world under the screen's canvases, unless a canvas hides
  // the whole screen. A side screen in the wide layout stands beside the game's scene, so a picture of
  // the canvases alone would show that place black.
  platform::Image Drawn() {
    const glm::ivec2 size = game->Host().ScreenSize();
    platform::Renderer renderer;
    platform::WorldView view(game->Host().GetWorld());
    view.SetScreenSize(glm::vec2(size));
    renderer.SetScreenSize(size.x, size.y);
    auto target = platform::RenderTarget::Create(size.x, size.y);
    renderer.Clear(platform::Color{0.05F, 0.04F, 0.06F, 1.0F}, target.get());
    if (!game->Host().Canvases().HidesScreen(target.get()))
      view.Draw(renderer, game->Host().Loop().ScaledTime(), target.get());
    game->Host().Canvases().Draw(renderer, target.get());
    return renderer.ReadPixels(target.get());
  }
  // The screen as the window draws it, kept for viewing when the tests render, once what it shows has
  // come to rest (as a tap waits for it, whether the tests render or not, so that a test plays alike).
  void Save(const std::string& name) {
    (void)game->AwaitStill(Rest);
    // Taken once the screen has come to rest or as long as a player would wait for it: all is read.
    ExpectTheScreenLooksRight(name, true);
    if (!platform::testing::SharedWindow()) return;
    platform::testing::SaveForViewing(Drawn(), name);
  }
  // What every screen a player sees holds, read of the screen as it stands: of each screen a test saves
  // and of each one before a tap. On a screen still moving only what its motion cannot change is read:
  // the marks its labels write, where a card's picture shows and what stands itself from the layout,
  // which follows the layout at every frame. The rest would read a frame on its way: a popup growing in
  // sets its texts small and its names cut (the readable-text and cut-name checks), a card sliding in
  // stands off its slot (the card names' check) and a button's colour fades to its pressed or disabled
  // look (the disabled-look and price-plate checks).
  void ExpectTheScreenLooksRight(const std::string& where, bool still) {
    const platform::World& world = game->Host().GetWorld();
    ExpectNoMarkWrittenAlone(world, where);
    ExpectTheCardsPicturedOnce(world, where);
    ExpectLayoutFollowed(world, where);
    if (!still) return;
    ExpectButtonsShowWhetherTheyPress(world, where);
    ExpectPricesLookAsTheirCurrency(world, where);
    ExpectEveryCardNamed(world, where);
    ExpectTextReadable(game->Host(), where);
    ExpectNoNameCutWhereItFits(game->Host(), where);
    ExpectNoMarkOverTextOnScreen(game->Host(), where);
    ExpectNoDialogOverTheTabColumns(game->Host(), where);
  }
  // A battle as the window draws it: the field under the screen's canvases, once it has come to rest or
  // as long as a player would wait for it, held to what every screen holds; a fight that moves on is
  // read only for what its motion cannot change. Drawn only when $ORVIK_SAVE_RENDERS names a folder.
  void SaveTheBattle(const std::string& name) {
    (void)game->AwaitStill(Rest);
    ExpectTheScreenLooksRight(name, game->Moving().empty());
    SaveAsItStands(name);
  }
  // The screen as a player sees it, world and canvases, named after the test, the layout and a running
  // count: saved before every tap when $ORVIK_SAVE_RENDERS names a folder, so that every screen a test
  // plays can be looked at.
  void SaveTheLook(const std::string& what) {
    if (game) RecordTextUnderTheFloor(game->Host(), "before a tap on " + what.substr(what.find('-') + 1));
    if (game) ReadTheCutTexts(game->Host(), "before a tap on " + what.substr(what.find('-') + 1), false);
    if (std::getenv("ORVIK_SAVE_RENDERS") == nullptr || !game) return;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("look_") + (test ? std::string(test->test_suite_name()) + "." + test->name() : "");
    std::replace(name.begin(), name.end(), '/', '-');
    char count[8];
    std::snprintf(count, sizeof count, "%03d", ++looks);
    const glm::ivec2 size = game->Host().ScreenSize();
    // What a tap waited for and still moves is told in the picture's name.
    const std::string moving = game->Moving();
    SaveAsItStands(name + (size.x > size.y ? "_W_" : "_T_") + count + "_" + what +
                   (moving.empty() ? "" : "_moving"));
  }
  // The screen as it stands at this frame, moving or not, kept when $ORVIK_SAVE_RENDERS names a folder.
  void SaveAsItStands(const std::string& name) {
    if (std::getenv("ORVIK_SAVE_RENDERS") == nullptr || !platform::testing::SharedWindow()) return;
    platform::testing::SaveForViewing(Drawn(), name);
  }
  // From here until the game stops, the game's server-synchronised clock moves on by the frames it runs
  // rather than by the wall's time: what the game counts in the server's time, as a card battle's
  // playback does against its steps' stamps, then has as many frames for each of its seconds however
  // slowly a loaded machine runs them. (A fight's own clock runs on the frames by itself.) The clock
  // carries on from where it stands, and the server's reports still set it.
  void RunTheGameClockOnFrames() {
    auto* provider = dynamic_cast<core::DateTimeProvider*>(container->Resolve<model::IDateTimeProvider>());
    ASSERT_NE(provider, nullptr);
    ASSERT_NE(provider->Clock.Get(), nullptr);
    const generic::TimeSpan sinceStart = provider->Clock->SinceStart();
    frameClock = generic::VirtualClock(provider->Clock->UtcNow() - sinceStart);
    frameClock.Advance(sinceStart);
    provider->Clock = &frameClock;
    frameFollower = generic::Ref<FrameClockFollower>(&UiRoot().AddComponent<FrameClockFollower>());
    frameFollower->clock = &frameClock;
  }
  // From here the server's clock moves on with the game's frames, as a real server's does beside a
  // player's game, so that each reply carries a later time than those before it and a fight lasts on
  // the server as long as its taps took.
  void RunTheServerClockOnFrames() {
    UiRoot().AddComponent<FrameClockFollower>().clock = &game->ServerClock();
  }
  // Lets time pass on the server's clock, which carries on from one start to the next.
  void AwayFor(generic::TimeSpan span) { serverNow += span; }
  // Waits for what a tap asked of the server: `done` holds within the time.
  bool Await(const std::function<bool()>& done, double seconds = 20) { return game->RunUntil(done, seconds); }
  // Waits until the game has nothing asked of its servers still to come: every request sent, queued or
  // waiting to be tried again is answered and its answer applied, and every message to the match server
  // and back has arrived. A stop then cuts off no answer on its way, and a check that something came only
  // once, or not at all, meets a second coming already arrived. What a routine of the game has yet to ask
  // (after a fade, or at the progress' next report) is not waited for.
  bool Answered(double seconds = 30) {
    auto* requests = container->Resolve<net::IRequestController>();
    // What a tap sends may be queued only at the next frame.
    Frames(1);
    const bool answered = Await([&] { return game->AwaitTheServer() && !requests->Any(); }, seconds);
    // The last answer's follow-ups run at the frame after it.
    Frames(1);
    return answered;
  }
  // Waits for what the screen shows to come to rest, a screen's fade, a popup opening, a tween or a count
  // going up, as a player waits before he reads it: `Rest` frames at most. True once it rests.
  bool Still() {
    // A screen just opened lays itself out at the next frames, each read so that what moves from one
    // to the next, as a side panel's slide, is seen.
    for (int frame = 0; frame < 2; ++frame) {
      Frames(1);
      (void)game->Moving();
    }
    return game->AwaitStill(Rest).empty();
  }
  // Waits for all that a tap or a screen's opening set going to end, as a player waits before he reads
  // what came of it or taps again: what it asked of the servers answered (a list's rows, a purchase, or
  // a refusal that sends nothing) and the screen come to rest. True once both hold.
  bool Settled() {
    const bool answered = Answered();
    return Still() && answered;
  }
  // Plays on, a frame at a time, until `shown` holds, `frames` frames at most, putting away as a player
  // would whatever other popup the way brings (a level's pack, a reward): once it has settled, its OK or
  // close button is pressed. True once `shown` holds.
  bool PlayOnUntil(const std::function<bool()>& shown, int frames) {
    auto* popups = container->Resolve<ui::IPopupManager>();
    auto closer = [](platform::Node& popup) -> platform::Button* {
      platform::Button* captioned = nullptr;
      for (auto* button : popup.GetComponentsInChildren<platform::Button>()) {
        if (!button->IsInteractable() || !button->OwnerNode().ActiveInHierarchy()) continue;
        const std::string& name = button->OwnerNode().Name();
        if (name == "_okButton" || name == "_closeButton") return button;
        for (auto* label : button->OwnerNode().GetComponentsInChildren<platform::Label>())
          if (captioned == nullptr && label->Text() == "OK") captioned = button;
      }
      return captioned;
    };
    for (int frame = 0; frame < frames && !shown(); ++frame) {
      Frames(1);
      if (popups->OpenedPopup() == nullptr || shown()) continue;
      (void)Settled();
      ui::Popup* other = popups->OpenedPopup();
      if (other == nullptr || shown()) continue;
      if (platform::Button* close = closer(other->OwnerNode())) Press(*close);
    }
    return shown();
  }
  // Waits for the lists under `area` to come to rest after a drag or a scroll button sent them gliding,
  // as a player waits before he reads a row: no list's content moves by half a pixel or more from one
  // frame to the next (for `Rest` frames at most). True once they rest.
  bool ListsStill(platform::Node& area) {
    const generic::Ref<platform::Node> under(&area);
    auto positions = [&] {
      std::vector<glm::vec2> at;
      if (under)
        for (auto* scroll : under->GetComponentsInChildren<platform::ScrollRect>())
          if (auto* content = scroll->Content()) at.push_back(content->AnchoredPosition());
      return at;
    };
    std::vector<glm::vec2> before = positions();
    for (int frame = 0; frame < Rest; ++frame) {
      Frames(1);
      std::vector<glm::vec2> now = positions();
      const bool rests =
          now.size() == before.size() && std::ranges::equal(now, before, [](glm::vec2 a, glm::vec2 b) {
            return std::abs(a.x - b.x) < 0.5F && std::abs(a.y - b.y) < 0.5F;
          });
      if (rests) return true;
      before = std::move(now);
    }
    return false;
  }

  // Taps the middle of a node once nothing lies over it and what the player sees has come to rest: a
  // level change darkens the whole screen for a moment and takes the taps meanwhile, as it does a
  // player's, and a fade under the screens, a popup opening or a card turning draw a screen still on its
  // way, which a player waits out before he taps (for `Rest` frames at most). The middle is taken where
  // the node stands at each frame, so that a node its layout has yet to place is tapped where it comes
  // to stand. `settle` frames run after the tap; with none, the caller watches the frames that take it.
  // The look is taken then, so that it shows what the player taps rather than the dark of a fade. The
  // node is held weakly while the tap waits: a list rebuilt meanwhile destroys its rows, and the tap is
  // then missed, as a player's finger would miss a row that went. True when the tap was given.
  bool TapOn(platform::Node& target, int settle = 3) {
    const generic::Ref<platform::Node> node(&target);
    const std::string path = target.Path();
    glm::vec2 point{};
    auto reachable = [&] {
      if (!node) return false;
      point = platform::RectTransform::Of(*node).WorldBounds().Center();
      for (auto* hit = game->Host().Canvases().Raycast(point); hit != nullptr; hit = hit->Parent())
        if (hit == node.Get()) return true;
      return false;
    };
    for (int frame = 0; frame < 150 && node && !reachable(); ++frame) Frames(1);
    // A node that cannot be reached is tapped where it stands, as before; one that can waits for the
    // screen to rest, and for whatever came over it meanwhile to go.
    if (node && reachable()) {
      const std::uint64_t from = game->Host().Loop().FrameCount();
      if (const std::string moving = game->AwaitStill(Rest); !moving.empty())
        std::fprintf(stderr, "tap on %s: the screen still moves after %d frames: %s\n", path.c_str(), Rest,
                     moving.c_str());
      if (game->Host().Loop().FrameCount() != from)
        for (int frame = 0; frame < 150 && node && !reachable(); ++frame) Frames(1);
    }
    // The night's gold greets a player back over everything, half a second after his session's start
    // has told of it, whatever he was about to tap: he takes it first, and then taps what he meant to.
    if (node && !reachable() && TheNightsGoldShown()) {
      std::fprintf(stderr, "tap on %s: the night's gold came over it and is taken first\n", path.c_str());
      for (int frame = 0; frame < 600 && TheNightsGoldShown(); ++frame) {
        if (frame % 30 == 0) {
          platform::Node& gold = *ViewNode(model::ViewType::OffersView).Find("_gold");
          auto taken = Buttons(gold, "_getButton");
          if (taken.empty()) taken = Buttons(gold, "_closeButton");
          if (!taken.empty())
            game->Host().Tap(platform::RectTransform::Of(taken.front()->OwnerNode()).WorldBounds().Center());
        }
        Frames(1);
      }
      game->AwaitStill(Rest);
      for (int frame = 0; frame < 150 && node && !reachable(); ++frame) Frames(1);
    }
    game->Guard().BeforeTap();
    ExpectTheScreenLooksRight("before a tap on " + path, game->Moving().empty());
    if (!node) {
      std::fprintf(stderr, "tap on %s: the node was destroyed before the tap could reach it\n", path.c_str());
      Frames(settle);
      return false;
    }
    SaveTheLook("tap-" + node->Name());
    if (!reachable()) {
      auto* top = game->Host().Canvases().Raycast(point);
      std::fprintf(stderr, "tap on %s at %.0f,%.0f lands on %s, which covers it\n", path.c_str(), point.x,
                   point.y, top ? top->Path().c_str() : "(nothing)");
    }
    game->Host().Tap(point);
    Frames(settle);
    return true;
  }
  // Taps, and taps again while what the tap should bring has not come, three times at most. What
  // answers in the tap's own frame (a list that opens on the HUD) is worth more taps with shorter
  // waits: a fighter strong enough to clear a level in moments switches levels every few seconds, and
  // the switch's fade takes a tap that came as it rose.
  bool TapUntil(const std::function<void()>& tap, const std::function<bool()>& done, double wait = 7,
                int attempts = 3) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
      tap();
      if (Await(done, wait)) return true;
      std::fprintf(stderr, "the tap did not take (attempt %d): tapping again\n", attempt + 1);
    }
    return false;
  }
  void Press(platform::Button& button) { TapOn(button.OwnerNode()); }
  // A button held weakly is pressed only while it lives: a list that an earlier tap rebuilt has
  // destroyed it. True when the tap was given.
  bool Press(const generic::Ref<platform::Button>& button) {
    platform::Button* alive = button.Get();
    return alive != nullptr && TapOn(alive->OwnerNode());
  }

  // The buttons of that name a player can use now: shown and interactable.
  static std::vector<platform::Button*> Buttons(platform::Node& under, std::string_view name) {
    std::vector<platform::Button*> found;
    for (auto* button : under.GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == name && button->IsInteractable() &&
          button->OwnerNode().ActiveInHierarchy())
        found.push_back(button);
    return found;
  }
  // The same, held weakly, for a walk that taps one after another: a tap may rebuild their list and
  // destroy the rest, which then test false.
  static std::vector<generic::Ref<platform::Button>> HeldButtons(platform::Node& under,
                                                                 std::string_view name) {
    std::vector<generic::Ref<platform::Button>> held;
    for (platform::Button* button : Buttons(under, name)) held.emplace_back(button);
    return held;
  }
  static platform::Button& One(platform::Node& under, std::string_view name) {
    auto found = Buttons(under, name);
    EXPECT_FALSE(found.empty()) << name;
    if (found.empty()) throw std::runtime_error(std::string(name) + " is not on the screen");
    return *found.front();
  }
  // The usable button that reads `caption`, as a player finds it.
  static platform::Button& Captioned(platform::Node& under, std::string_view caption) {
    for (auto* button : under.GetComponentsInChildren<platform::Button>()) {
      if (!button->IsInteractable() || !button->OwnerNode().ActiveInHierarchy()) continue;
      for (auto* label : button->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->Text() == caption) return *button;
    }
    ADD_FAILURE() << "no button reads " << caption;
    throw std::runtime_error(std::string("no button reads ") + std::string(caption));
  }
  // The usable button whose face shows the drawn picture `sprite` and writes no glyph in its place, as a
  // player finds a close button by its cross.
  static platform::Button& Pictured(platform::Node& under, std::string_view sprite) {
    for (auto* button : under.GetComponentsInChildren<platform::Button>()) {
      if (!button->IsInteractable() || !button->OwnerNode().ActiveInHierarchy()) continue;
      bool pictured = false, written = false;
      for (auto* image : button->OwnerNode().GetComponentsInChildren<platform::CanvasImage>())
        pictured = pictured || (&image->OwnerNode() != &button->OwnerNode() && image->SpriteName() == sprite);
      for (auto* label : button->OwnerNode().GetComponentsInChildren<platform::Label>())
        written = written || !label->Text().empty();
      if (pictured && !written) return *button;
    }
    ADD_FAILURE() << "no button shows " << sprite << " alone";
    throw std::runtime_error(std::string("no button shows ") + std::string(sprite));
  }
  // Scrolls with the mouse wheel over `area` until `shown` holds; the wheel stops once the area is
  // destroyed, as a rebuilt list's is.
  bool WheelUntil(platform::Node& area, const std::function<bool()>& shown, float lines = -6) {
    const generic::Ref<platform::Node> over(&area);
    for (int turn = 0; turn < 80 && over && !shown(); ++turn) {
      game->Host().Wheel(platform::RectTransform::Of(*over).WorldBounds().Center(), {0, lines});
      Frames(2);
    }
    return shown();
  }
  // Turns the wheel over `area` until the usable button of that name under it can be tapped where it
  // stands, the list scrolled down first and then up, as a player looks for a row. True once it can.
  bool ScrollToReach(platform::Node& area, std::string_view name) {
    auto reachable = [&] {
      auto found = Buttons(area, name);
      if (found.empty()) return false;
      const glm::vec2 at = platform::RectTransform::Of(found.front()->OwnerNode()).WorldBounds().Center();
      for (auto* hit = game->Host().Canvases().Raycast(at); hit != nullptr; hit = hit->Parent())
        if (hit == &found.front()->OwnerNode()) return true;
      return false;
    };
    return WheelUntil(area, reachable, -3) || WheelUntil(area, reachable, 3);
  }
  // The game's own container, under the application's.
  framework::IFactoryContainer* Game() { return composition::ClickerContainer::Active(); }
  // A service as the application's container finds it, else the game's own.
  template <class T>
  T* Find() {
    if (auto* found = container->TryResolve<T>()) return found;
    return Game()->Resolve<T>();
  }
  platform::Node& ViewNode(model::ViewType type) { return screens->GetView(type)->OwnerNode(); }
  platform::Node& UiRoot() { return ViewNode(model::ViewType::GameHUDView).Root(); }
  bool ViewActive(model::ViewType type) { return screens->ViewActive(type); }
  // Whether the offer of the night's gold stands on the screen.
  bool TheNightsGoldShown() {
    if (screens == nullptr || !ViewActive(model::ViewType::OffersView)) return false;
    platform::Node* gold = ViewNode(model::ViewType::OffersView).Find("_gold");
    return gold != nullptr && gold->ActiveInHierarchy();
  }

  // The heroes' list, open beside the fight in the wide layout and opened from the bar in the tall one,
  // scrolled until the hero's button that `of` gives is in sight.
  platform::Button* HeroButton(
      std::int32_t heroId, const std::function<platform::Button*(features::heroes::HeroUIItemBase&)>& of) {
    if (!ViewActive(model::ViewType::HeroesView)) screens->OpenPanelByView(model::ViewType::HeroesView);
    EXPECT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
    auto* list = dynamic_cast<features::heroes::HeroesUIMediator*>(
        container->Resolve<features::heroes::IHeroesUIMediator>());
    if (list == nullptr) return nullptr;
    EXPECT_TRUE(Await([&] { return !list->RefreshPending(); }, 5));
    platform::Node& view = ViewNode(model::ViewType::HeroesView);
    auto* scroll = view.GetComponentInChildren<platform::ScrollRect>();
    if (scroll == nullptr) return nullptr;
    const platform::Rect area = scroll->Viewport().WorldBounds();
    platform::Button* button = nullptr;
    auto shown = [&] {
      for (auto* cell : view.GetComponentsInChildren<features::heroes::HeroUIItemBase>()) {
        auto* data = cell->Data();
        if (!data || !data->HeroInfo || data->HeroInfo->ID() != heroId) continue;
        button = of(*cell);
        if (button == nullptr || !button->OwnerNode().ActiveInHierarchy()) continue;
        return area.Contains(platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center());
      }
      return false;
    };
    EXPECT_TRUE(WheelUntil(scroll->OwnerNode(), shown) || WheelUntil(scroll->OwnerNode(), shown, 6))
        << "hero " << heroId << " is reached by scrolling";
    return shown() ? button : nullptr;
  }
  // The hero's portrait tapped to expand him.
  void ExpandHero(std::int32_t heroId) {
    platform::Button* expand =
        HeroButton(heroId, [](features::heroes::HeroUIItemBase& cell) { return cell._expandButton.Get(); });
    ASSERT_NE(expand, nullptr);
    Press(*expand);
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroExpandedView); }, 10));
    auto* list = dynamic_cast<features::heroes::HeroesUIMediator*>(
        container->Resolve<features::heroes::IHeroesUIMediator>());
    ASSERT_EQ(list->ExpandedEntryIndex(), heroId);
  }

  // A panel's tab, a toggle that opens its screen on a click.
  void OpenTab(std::string_view tabName, model::ViewType opens) {
    platform::Toggle* tab = nullptr;
    for (auto* toggle : UiRoot().GetComponentsInChildren<platform::Toggle>())
      if (toggle->OwnerNode().Name() == tabName) tab = toggle;
    ASSERT_NE(tab, nullptr) << tabName << " is shown";
    TapOn(tab->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(opens); }, 10)) << tabName;
    Frames(2);
  }

  // Opens the settings as a player does: the bank's button opens the right panel on its first tab, the
  // bank or the mail, and the settings' tab takes its place.
  void OpenSettings() {
    Press(One(ViewNode(model::ViewType::GameHUDView), "_bankButton"));
    ASSERT_TRUE(Await(
        [&] { return ViewActive(model::ViewType::BankView) || ViewActive(model::ViewType::MailView); }, 10))
        << "the right panel opens";
    ASSERT_NO_FATAL_FAILURE(OpenTab("_settingsTab", model::ViewType::SettingsView));
    ASSERT_TRUE(Settled());
  }
  // The clans menu, reached as a player does from where the game stands: the back key closes up to three
  // screens until the clans button shows among the left panel's tabs, whose press opens the menu.
  void BackToTheClansMenu() {
    for (int back = 0;
         back < 3 && !ViewActive(model::ViewType::ClansMenuView) && Buttons(UiRoot(), "_clansButton").empty();
         ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      Await([&] { return ViewActive(model::ViewType::ClansMenuView); }, 2);
    }
    if (!ViewActive(model::ViewType::ClansMenuView)) Press(One(UiRoot(), "_clansButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::ClansMenuView); }, 10))
        << "the clans menu opens";
    ASSERT_TRUE(Settled());
  }
  // Opens a screen of the clans menu by its button's caption, the text `captionKey`: the clans button
  // stands among the left panel's tabs, which the tall layout shows once a side screen is open. `ready`
  // says that the screen has what it shows.
  void OpenFromTheClansMenu(
      const std::string& captionKey, model::ViewType opens,
      const std::function<bool()>& ready = [] { return true; }) {
    if (Buttons(UiRoot(), "_clansButton").empty()) {
      Press(One(UiRoot(), "_heroesButton"));
      ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
      ASSERT_TRUE(Settled());
    }
    Press(One(UiRoot(), "_clansButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::ClansMenuView); }, 10));
    ASSERT_TRUE(Settled());
    Press(Captioned(ViewNode(model::ViewType::ClansMenuView),
                    localization::Localization::Shared().Get(captionKey)));
    ASSERT_TRUE(Await([&] { return ViewActive(opens) && ready(); }, 20))
        << "the clans menu's " << captionKey << " opens its screen";
    ASSERT_TRUE(Settled());
  }
  // Opens the profile editor from the PvP screen `pvp`'s edit button and types `name`, up to where its
  // button saves it; `editor` is the editor, open.
  void TypeANameInTheEditor(platform::Node& pvp, const std::string& name,
                            features::accounts::LoginOrEditProfilePopup*& editor) {
    Press(One(pvp, "_editButton"));
    ASSERT_TRUE(Await(
        [&] {
          editor = UiRoot().GetComponentInChildren<features::accounts::LoginOrEditProfilePopup>();
          return editor != nullptr && editor->CurrentState() == ui::Popup::State::Opened;
        },
        20))
        << "the edit button opens the editor";
    ASSERT_TRUE(Settled());
    auto* field = editor->OwnerNode().GetComponentInChildren<platform::InputField>();
    ASSERT_NE(field, nullptr);
    field->SetText(name);
    ASSERT_TRUE(Await([&] { return !Buttons(editor->OwnerNode(), "_editProfileButton").empty(); }, 5))
        << "the name may be saved";
  }
  // Moves the server's clock into the weeks that the ratings' calendar names, then a week at a time
  // until the week's rating counts completed levels, the weeks the rating boss is fought in, and `also`
  // holds; the game is then running on `screen`.
  void UntilALevelsWeek(glm::ivec2 screen, const std::function<bool()>& also = [] { return true; }) {
    AwayFor(generic::TimeSpan::FromDays(85));
    for (int week = 0; week < 6; ++week) {
      ASSERT_NO_FATAL_FAILURE(Launch(screen));
      ASSERT_TRUE(Answered());
      if (container->Resolve<model::IWeeklyRatingsController>()->CurrentRatingType() ==
              config::RatingStatType::CompletedLevels &&
          also())
        return;
      ASSERT_NO_FATAL_FAILURE(Stop());
      AwayFor(generic::TimeSpan::FromDays(7));
    }
    FAIL() << "no levels week in six";
  }
  // Scrolls the settings' rows until the button of that name can be tapped, then taps it.
  void TapSettingsRow(std::string_view name) {
    platform::Node& page = ViewNode(model::ViewType::SettingsView);
    ASSERT_TRUE(ScrollToReach(page, name)) << "the settings' row of " << name;
    Press(One(page, name));
  }
  // Opens the mail and waits for a letter of that type among those it lists: `letter`, the last listed.
  void OpenTheMailFor(model::MailType type, std::shared_ptr<model::LetterInfo>& letter) {
    auto* mail = container->Resolve<model::IMailController>();
    screens->OpenPanelByView(model::ViewType::MailView);
    ASSERT_TRUE(Await(
        [&] {
          for (const auto& income : mail->IncomeLetters())
            if (income->Type == type) letter = income;
          return ViewActive(model::ViewType::MailView) && letter != nullptr;
        },
        20))
        << "a letter of type " << generic::EnumToString(type) << " in the mail";
  }
  // Taps the letter's row in the open mail's list, as a player opens it, and waits for the letter to show.
  // The letter the mail opened by itself after the last one was taken is read as it stands; another
  // letter standing over the list is closed first, and a row further down than the list shows is scrolled
  // to, as a player turns the wheel to it.
  void OpenLetter(const model::LetterInfo& letter) {
    ASSERT_TRUE(Settled());
    platform::Node& mailView = ViewNode(model::ViewType::MailView);
    auto* view = dynamic_cast<features::mail::MailUIView*>(screens->GetView(model::ViewType::MailView));
    ASSERT_NE(view, nullptr);
    if (view->SelectedLetter() == std::optional<std::string>(letter.ID)) return;
    auto rowOf = [&]() -> features::mail::MailUIItem* {
      features::mail::MailUIItem* row = nullptr;
      for (auto* item : mailView.GetComponentsInChildren<features::mail::MailUIItem>())
        if (item->MailInfo() && item->MailInfo()->ID == letter.ID && item->OwnerNode().ActiveInHierarchy())
          row = item;
      return row;
    };
    ASSERT_NE(rowOf(), nullptr) << "the letter's row is in the list";
    auto reachable = [&] {
      features::mail::MailUIItem* row = rowOf();
      if (row == nullptr) return false;
      const glm::vec2 at = platform::RectTransform::Of(row->OwnerNode()).WorldBounds().Center();
      for (auto* hit = game->Host().Canvases().Raycast(at); hit != nullptr; hit = hit->Parent())
        if (hit == &row->OwnerNode()) return true;
      return false;
    };
    if (!reachable() && view->SelectedLetter().has_value()) {
      auto back = Buttons(mailView, "_landscapeBackBtn");
      if (!back.empty()) {
        Press(*back.front());
        ASSERT_TRUE(Await([&] { return !view->SelectedLetter().has_value(); }, 10))
            << "the open letter closes";
        ASSERT_TRUE(Settled());
      }
    }
    platform::Node* list = mailView.Find("_lists/_list");
    platform::Node& area = list != nullptr ? *list : mailView;
    ASSERT_TRUE(reachable() || WheelUntil(area, reachable, -3) || WheelUntil(area, reachable, 3))
        << "the letter's row can be tapped";
    ASSERT_TRUE(Settled());
    features::mail::MailUIItem* row = rowOf();
    ASSERT_NE(row, nullptr) << "the letter's row shows";
    Press(One(row->OwnerNode(), "_background"));
    ASSERT_TRUE(Await([&] { return view->SelectedLetter() == std::optional<std::string>(letter.ID); }));
    ASSERT_TRUE(Settled());
  }
  // Takes the open letter's loot by its first button and waits until the server has the letter gone. The
  // first few times a player takes what another player sent him, the game warns him against giving loot
  // for promises; he reads it and closes it before his next tap, as a player does.
  void TakeLetter() {
    Press(One(ViewNode(model::ViewType::MailView), "_firstButton"));
    auto* requests = container->Resolve<features::mail::INetMailReqs>();
    ASSERT_TRUE(Await([&] { return !requests->HasUnconfirmedRemovedLetters(); }))
        << "the taken letter's deletion reached the server";
    ASSERT_TRUE(Settled());
    auto* popups = container->Resolve<ui::IPopupManager>();
    if (auto* warning = dynamic_cast<ui::InfoPopup*>(popups->OpenedPopup()); warning != nullptr) {
      Press(One(warning->OwnerNode(), "_button"));
      ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10)) << "the warning closes";
      ASSERT_TRUE(Settled());
    }
  }
  // Opens the HUD's shortcut list beside the scene, tapping it open as a player does, and waits for the
  // button of the shortcut `type` to show in it. Null, the failure told, when the list does not offer it.
  ui::LeftButton* ShowShortcut(ui::ShortcutButtonType type) {
    auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(model::ViewType::GameHUDView));
    ui::GameHUDLeftButtons* list = hud != nullptr ? hud->LeftHudButtons() : nullptr;
    if (list == nullptr) {
      ADD_FAILURE() << "the HUD has its shortcut list";
      return nullptr;
    }
    if (!Await([&] { return list->OwnerNode().ActiveInHierarchy(); }, 10)) {
      ADD_FAILURE() << "the shortcut list shows";
      return nullptr;
    }
    // The list opens in the tap's own frame; a tap that a level's fade took, as a strong fighter clears
    // levels every few seconds, is made again a moment later, as a player would.
    for (int tap = 0; tap < 20 && !list->ListShown(); ++tap) {
      TapOn(list->OwnerNode());
      (void)Await([&] { return list->ListShown(); }, 1);
    }
    if (!list->ListShown()) {
      ADD_FAILURE() << "the shortcut list opens";
      return nullptr;
    }
    ui::LeftButton* button = nullptr;
    if (!Await(
            [&] {
              button = list->ButtonOf(type);
              return button != nullptr && button->Shown();
            },
            20)) {
      ADD_FAILURE() << "the shortcut list offers shortcut " << static_cast<int>(type);
      return nullptr;
    }
    return button;
  }

  // The device's notification question counts as put before every start, so that it does not come
  // over the screens a test plays from its third start on; the test of the question clears this.
  void PutNotificationsQuestion() { StoreNotificationsQuestionPut(root); }
  // Marks the level-pack tutorial as played in the server's copy of a player who has one, as a player
  // who comes back past level 16 has, so that a test about another screen is not led to the world map.
  void PutTutorialPlayed() {
    const auto file = (serverFolder.empty() ? root / "server" : serverFolder) / "server.sqlite";
    if (!std::filesystem::exists(file)) return;
    auto db = Server();
    StoreTutorialPlayed(db);
  }

  bool notificationsQuestionPut = true;
  bool tutorialPlayed = true;
  // Starts as a development run, with the developer panel first and the developer's tools in the game.
  bool developmentRun = false;
  // The start waits for each of the server's answers before the next frame (HeadlessGame's lockstep).
  bool lockstep = false;
  // What the local server's autochess deals are drawn from; none draws them afresh.
  std::optional<std::uint64_t> dealSeed;
  // What the local server's chests, drops and crafts are drawn from; none draws them afresh.
  std::optional<std::uint64_t> drawSeed;
  // The local server's own answers of the test (`RefusedRoutes`).
  std::function<void(local_server::RouteTable&)> serverRoutesFirst;
  std::function<void(const local_server::RouteTable&)> serverRoutesInstalled;
  std::filesystem::path root = HeadlessGame::FreshFolder("data");
  // A server outside the game, and its data folder, in place of the game's own.
  std::optional<std::string> serverUrl;
  std::filesystem::path serverFolder;
  // The game's clock while it runs on the frames; it outlives the game that reads it.
  generic::VirtualClock frameClock;
  generic::Ref<FrameClockFollower> frameFollower;
  std::unique_ptr<HeadlessGame> game;
  int looks = 0;  // the pictures SaveTheLook has saved
  framework::IFactoryContainer* container = nullptr;
  ui::IScreenManager* screens = nullptr;
  generic::DateTime serverNow = HeadlessGame::Options{}.serverTime;
};

}  // namespace orvik::app::testing
