// Weeks of play of a new player and the players beside him on one server, each week crossing a day's
// end and a week's end of the server's clock with a restart of the game in the middle: what the server
// granted stays granted once, in the game as on the server, what was done is counted, what a player
// held for his clan stays his clan's, and no refusal stops the game behind its reconnect prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "features/achievements/achievements_controller.h"
#include "features/day_rewards/day_rewards_ui_view.h"
#include "features/market/market_controller.h"
#include "features/realms/camp_controller.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/time_span.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/server/database.h"
#include "localization/localization.h"
#include "model/achievements/achievements_controller.h"
#include "model/bank/promos_controller.h"
#include "model/events/event_groups.h"
#include "model/events/heroes_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/mail/letters.h"
#include "model/mail/mail_controller.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/quests/quest_data.h"
#include "model/quests/quests_controller.h"
#include "model/stats/clicker_stats.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/input/input_events.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using generic::Quad;
using generic::TimeSpan;
using model::ViewType;
using platform::HttpMethod;

constexpr std::int32_t Bottles = 10;
// A tradeable item of the game's loot table.
constexpr std::int32_t Item = 50;
constexpr std::int32_t FirstHero = 1;
// The free part of the scene right of the heroes list, where a tap reaches the monster.
constexpr glm::vec2 Scene{1000, 420};

class RolloverPlay : public testing::PlaySession {
 protected:
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch());
    auto* gameplay = container->Resolve<model::IGameplayController>();
    ASSERT_TRUE(game->RunUntil([&] { return gameplay->Enabled(); }, 10));
    // The others' sessions are their own; each signs in again against the game's server as it starts.
    SignInAgain();
  }
  // The others sign in again, as their games do once a token has run out.
  void SignInAgain() {
    auto db = Server();
    for (auto& [uid, player] : others) player->SignIn(*game, db, uid);
  }
  // Stops the game once nothing it asked is still on its way, and asks that it never showed its
  // reconnect prompt meanwhile.
  void Close() {
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(ReconnectShown()) << "a refusal stopped the game";
    ASSERT_NO_FATAL_FAILURE(Stop());
  }
  // Another player of the server, signed in while the game runs, under his own name and at `level`.
  std::string NewPlayer(const std::string& name, std::int64_t level = 500) {
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    const std::string uid = local_server::backend::CreateAccount(context, "");
    auto& player = others[uid];
    player = std::make_unique<testing::OtherPlayer>();
    player->SignIn(*game, db, uid);
    testing::StorePlayer(db, uid, name);
    auto update = db.Prepare("UPDATE game_progress SET max_reached_level = ? WHERE account_uid = ?");
    update.Bind(1, level).Bind(2, uid);
    update.Step();
    EXPECT_EQ(db.Changes(), 1) << name << " has his progress stored";
    return uid;
  }
  testing::OtherPlayer& As(const std::string& uid) { return *others.at(uid); }
  void PutItem(const std::string& uid, std::int32_t lootId, std::int64_t amount) {
    auto db = Server();
    auto grant = db.Prepare(
        "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
        " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount");
    grant.Bind(1, uid).Bind(2, std::to_string(lootId)).Bind(3, amount);
    grant.Step();
  }
  void PutInfluence(const std::string& uid, std::int64_t points) {
    auto db = Server();
    auto influence = db.Prepare(
        "INSERT INTO member_influence (player_id, points, battles_fought, battles_won) VALUES (?, ?, 0, 0)"
        " ON CONFLICT (player_id) DO UPDATE SET points = excluded.points");
    influence.Bind(1, uid).Bind(2, points);
    influence.Step();
  }
  std::int64_t ServerItem(const std::string& uid, std::int32_t lootId) {
    auto db = Server();
    auto read =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    read.Bind(1, uid).Bind(2, std::to_string(lootId));
    return read.Step() ? read.Int(0) : 0;
  }
  // Every item the server holds for the player, by id.
  std::map<std::int32_t, std::int64_t> ServerItems(const std::string& uid) {
    std::map<std::int32_t, std::int64_t> items;
    auto db = Server();
    auto read = db.Prepare("SELECT item, amount FROM game_loot WHERE account_uid = ? AND kind = 'item'");
    read.Bind(1, uid);
    while (read.Step()) items[std::stoi(read.Text(0))] = read.Int(1);
    return items;
  }
  Quad Held(std::int32_t lootId) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), lootId);
  }
  // The game holds of every item what the server holds.
  void ExpectTheGameHoldsWhatTheServerHolds(const std::string& when) {
    for (const auto& [id, amount] : ServerItems(AccountUid()))
      EXPECT_EQ(Held(id), Quad(amount)) << "item " << id << " " << when;
  }
  bool ReconnectShown() {
    const std::string reconnect = localization::Localization::Shared().Get("RECONNECT");
    for (auto* label : UiRoot().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && label->Text() == reconnect) return true;
    return false;
  }
  // Moves the running server's clock on, as the day passes while the game plays.
  void PlayOnFor(TimeSpan span) {
    game->ServerClock().Advance(span);
    Frames(10);
  }

  // The clicker: taps the monster until `kills` more have died, ten taps a second.
  void Kill(int kills) {
    auto* statistics = container->Resolve<model::StatisticsProfile>();
    const double start = statistics->MobsKilled;
    for (int tap = 0; tap < 400 && statistics->MobsKilled < start + kills; ++tap) {
      game->Host().Tap(Scene);
      for (int frame = 0; frame < 3; ++frame) {
        game->ServerClock().Advance(TimeSpan::FromSeconds(1.0 / 60));
        Frames(1);
      }
    }
    ASSERT_GE(statistics->MobsKilled, start + kills);
  }
  void Hire(std::int32_t hero) {
    container->Resolve<framework::INotifier<model::IHeroesEvent>>()
        ->Notify<model::HeroesEvents::CreateBaseHero>(hero);
    auto* heroes = container->Resolve<model::IHeroesProfile>();
    ASSERT_TRUE(game->RunUntil(
        [&] {
          for (std::int32_t id : heroes->IDs())
            if (id == hero) return true;
          return false;
        },
        10));
  }
  std::optional<model::PromoUseResult> Redeem(const std::string& code) {
    std::optional<model::PromoUseResult> answer;
    auto* promos = container->Resolve<model::IPromosController>();
    container->Resolve<generic::IRoutineExecutor>()->StartRoutine(
        promos->TryToUsePromoCode(code, [&answer](model::PromoUseResult result) { answer = result; }, false));
    EXPECT_TRUE(Await([&] { return answer.has_value(); }, 20)) << code;
    EXPECT_TRUE(Settled());
    return answer;
  }

  // The day calendar, from the HUD's list of places.
  features::day_rewards::DailyBonusesUIView* Calendar() {
    return dynamic_cast<features::day_rewards::DailyBonusesUIView*>(
        screens->GetView(ViewType::DailyBonusesView));
  }
  void OpenCalendar() {
    ui::LeftButton* calendar = ShowShortcut(ui::ShortcutButtonType::DailyBonus);
    ASSERT_NE(calendar, nullptr) << "the list offers the calendar";
    ASSERT_TRUE(Settled());
    TapOn(calendar->OwnerNode());
    ASSERT_TRUE(Await([&] { return Calendar() && Calendar()->OwnerNode().ActiveInHierarchy(); }, 20));
    ASSERT_TRUE(Settled());
  }
  // The days of the calendar the server counts claimed.
  int ClaimedDays() {
    auto db = Server();
    auto rows = db.Prepare("SELECT COUNT(*) FROM day_reward_days WHERE account_uid = ? AND consumed = 1");
    rows.Bind(1, AccountUid());
    return rows.Step() ? static_cast<int>(rows.Int(0)) : -1;
  }
  // Claims the day's reward from the calendar and closes what the claim shows; the items the server
  // granted for it.
  std::map<std::int32_t, std::int64_t> ClaimTheDay() {
    const auto before = ServerItems(AccountUid());
    OpenCalendar();
    EXPECT_TRUE(Calendar()->GetButtonEnabled()) << "the day's reward waits";
    Press(One(Calendar()->OwnerNode(), "_get"));
    EXPECT_TRUE(Await([&] { return !Calendar()->GetButtonEnabled(); }, 20)) << "the claim is taken";
    auto* popups = container->Resolve<ui::IPopupManager>();
    for (int back = 0; back < 3 && popups->AnyPopupVisible(); ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      EXPECT_TRUE(Settled());
    }
    game->Host().KeyPress(platform::keys::kEscape);
    EXPECT_TRUE(Settled());
    std::map<std::int32_t, std::int64_t> granted;
    for (const auto& [id, amount] : ServerItems(AccountUid()))
      if (const auto was = before.find(id); was == before.end() || was->second != amount)
        granted[id] = amount - (was == before.end() ? 0 : was->second);
    return granted;
  }

  // Taps the monster `taps` times, one every six frames, with the server's clock going along.
  void TapTheMonster(int taps) {
    for (int made = 0; made < taps; ++made) {
      game->Host().Tap(Scene);
      for (int frame = 0; frame < 6; ++frame) {
        game->ServerClock().Advance(TimeSpan::FromSeconds(1.0 / 60));
        Frames(1);
      }
    }
  }
  // An achievement statistic as the server counts it for the player; -1 for none.
  Quad ServerStat(const std::string& uid, std::int32_t statId) {
    auto db = Server();
    auto row =
        db.Prepare("SELECT bits, exponent FROM achievement_stats WHERE account_uid = ? AND stat_id = ?");
    row.Bind(1, uid).Bind(2, static_cast<std::int64_t>(statId));
    if (!row.Step()) return Quad(-1);
    std::array<std::int64_t, 2> parts{row.Int(0), row.Int(1)};
    return generic::DeserializeQuad(parts);
  }
  // The letters the server keeps for the player, of a type.
  int ServerLetters(const std::string& uid, const std::string& type) {
    auto db = Server();
    auto rows =
        db.Prepare("SELECT COUNT(*) FROM world_letters WHERE recipient = ? AND type = ? AND state <> 4");
    rows.Bind(1, uid).Bind(2, type);
    return rows.Step() ? static_cast<int>(rows.Int(0)) : -1;
  }
  // A letter's body with `count` of the item attached.
  std::string LetterWithItems(const std::string& to, const std::string& text, std::int64_t count) {
    generic::Json body = generic::ParseJson(LetterBody(to, text));
    generic::Json& attachments = body.Set("attachments", generic::Json::MakeArray());
    attachments.Push(generic::Json(static_cast<std::int64_t>(Item)));
    attachments.Push(generic::Json(count));
    return generic::WriteJson(body);
  }
  std::string LetterBody(const std::string& to, const std::string& text) {
    generic::Json body = generic::Json::MakeObject();
    body.Set("recipient_id", to);
    body.Set("body", text);
    return generic::WriteJson(body);
  }

  // The letters the game's mail lists of a type, once the mail is open.
  std::vector<std::shared_ptr<model::LetterInfo>> Listed(model::MailType type) {
    std::vector<std::shared_ptr<model::LetterInfo>> letters;
    for (const auto& letter : container->Resolve<model::IMailController>()->IncomeLetters())
      if (letter->Type == type) letters.push_back(letter);
    return letters;
  }
  // Opens the mail until it lists `count` letters of the type, and takes each of them.
  void TakeAll(model::MailType type, std::size_t count) {
    screens->OpenPanelByView(ViewType::MailView);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::MailView) && Listed(type).size() == count; }, 20))
        << count << " letters of type " << static_cast<int>(type) << ", listed " << Listed(type).size();
    for (const auto& letter : Listed(type)) {
      ASSERT_NO_FATAL_FAILURE(OpenLetter(*letter));
      ASSERT_NO_FATAL_FAILURE(TakeLetter());
      ASSERT_TRUE(Settled());
    }
  }
  // The letters of a type the server keeps for the player, each its subtype and items; a letter taken is
  // kept as deleted, and is not among them.
  std::vector<std::pair<std::string, std::string>> ServerLetterBodies(const std::string& uid,
                                                                      const std::string& type) {
    std::vector<std::pair<std::string, std::string>> letters;
    auto db = Server();
    auto rows = db.Prepare(
        "SELECT body, COALESCE(items, '') FROM world_letters WHERE recipient = ? AND type = ? AND state <> "
        "4");
    rows.Bind(1, uid).Bind(2, type);
    while (rows.Step()) {
      const generic::Json body = generic::ParseJson(rows.Text(0));
      const generic::Json* subtype = body.Find("subtype");
      letters.emplace_back(subtype == nullptr    ? std::string()
                           : subtype->IfString() ? *subtype->IfString()
                                                 : generic::WriteJson(*subtype),
                           rows.Text(1));
    }
    return letters;
  }
  // The day's five tasks, as the game holds them from the server.
  void LookAtTheDailyTasks() {
    auto* quests = container->Resolve<model::IQuestsController>();
    auto daily = [&] {
      int count = 0;
      for (const auto& [id, quest] : quests->Quests())
        if (id.rfind("d", 0) == 0 && id.find('-') != std::string::npos) ++count;
      return count;
    };
    ASSERT_TRUE(Await([&] { return daily() == 5; }, 20)) << "five tasks, held " << daily();
  }

  std::map<std::string, std::unique_ptr<testing::OtherPlayer>> others;
};

// The first week: the clicker tapped, a hero hired, a promo code and the day's reward taken; a restart
// mid-week keeps all of it and takes no second claim that day; across the day's end the next day's
// reward waits, and across the week's end everything stands as the server granted it, once.
TEST_F(RolloverPlay, AClickerWeekKeepsItsKillsHeroesCodeAndOneClaimADay) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string friendOf = NewPlayer("Corwen Ashby");
  auto* statistics = container->Resolve<model::StatisticsProfile>();
  ASSERT_NO_FATAL_FAILURE(Kill(12));
  ASSERT_NO_FATAL_FAILURE(Hire(FirstHero));
  ASSERT_NO_FATAL_FAILURE(Kill(8));
  const double kills = statistics->MobsKilled;
  const std::int64_t clicks = statistics->TotalClicks;
  EXPECT_GE(clicks, 20) << "every tap that killed is counted";

  const Quad bottles = Held(Bottles);
  EXPECT_EQ(Redeem("GLOOMGIFT"), model::PromoUseResult::UsedSuccessfully);
  // His friend takes the same code on his own account; it is each login's once.
  const auto theirs =
      As(friendOf).Send(HttpMethod::Post, "/api/promo_codes/redeem", R"({"code":"GLOOMGIFT"})");
  EXPECT_EQ(theirs.status, 200) << theirs.BodyText();
  EXPECT_EQ(Redeem("GLOOMGIFT"), model::PromoUseResult::AlreadyUsed);
  EXPECT_EQ(Held(Bottles), bottles + Quad(300));

  const auto firstDay = ClaimTheDay();
  EXPECT_EQ(ClaimedDays(), 1) << "the first day is claimed";
  ASSERT_NO_FATAL_FAILURE(Close());
  const auto stored = ServerItems(AccountUid());
  EXPECT_EQ(ServerItem(AccountUid(), Bottles), static_cast<std::int64_t>(bottles) + 300 +
                                                   (firstDay.contains(Bottles) ? firstDay.at(Bottles) : 0));
  EXPECT_EQ(ServerItem(friendOf, Bottles), 300) << "the friend's code paid him once";

  // The restart in the middle of the day.
  AwayFor(TimeSpan::FromHours(2));
  ASSERT_NO_FATAL_FAILURE(Launch());
  statistics = container->Resolve<model::StatisticsProfile>();
  EXPECT_GE(statistics->MobsKilled, kills) << "the kills are kept";
  EXPECT_GE(statistics->TotalClicks, clicks) << "the taps are kept";
  EXPECT_GE(container->Resolve<model::IHeroesProfile>()->HeroLevel(FirstHero), 1) << "the hero is kept";
  ASSERT_NO_FATAL_FAILURE(ExpectTheGameHoldsWhatTheServerHolds("after the restart"));
  ASSERT_NO_FATAL_FAILURE(OpenCalendar());
  EXPECT_FALSE(Calendar()->GetButtonEnabled()) << "the same day takes no second claim";
  game->Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(Settled());

  ASSERT_NO_FATAL_FAILURE(Kill(3));
  ASSERT_NO_FATAL_FAILURE(Close());

  // Past the day's end the next day's reward waits, and is paid once.
  AwayFor(TimeSpan::FromHours(12));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ClaimTheDay());
  EXPECT_EQ(ClaimedDays(), 2) << "the second day is claimed";
  ASSERT_NO_FATAL_FAILURE(ExpectTheGameHoldsWhatTheServerHolds("after the second claim"));
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_EQ(ServerItems(AccountUid()).size() >= stored.size(), true) << "nothing the server held went";

  // Across the week's end.
  AwayFor(TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  statistics = container->Resolve<model::StatisticsProfile>();
  EXPECT_GE(statistics->MobsKilled, kills + 3);
  ASSERT_NO_FATAL_FAILURE(ExpectTheGameHoldsWhatTheServerHolds("across the week's end"));
  EXPECT_EQ(Redeem("GLOOMGIFT"), model::PromoUseResult::AlreadyUsed) << "a new week takes no code again";
  ASSERT_NO_FATAL_FAILURE(OpenCalendar());
  EXPECT_TRUE(Calendar()->GetButtonEnabled()) << "the new week's day waits";
  game->Host().KeyPress(platform::keys::kEscape);
  ASSERT_NO_FATAL_FAILURE(Close());
}

// The second week: two players write the new player letters with loot, one just before the day's end;
// he takes them after a restart, once, and their writers keep what they did not send. A writer's
// twentieth letter to one player in a day is his last that day, and the next day he writes again.
TEST_F(RolloverPlay, LettersWithLootAcrossTheDaysEndAreTakenOnceAndTheDaysLimitHolds) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const std::string bran = NewPlayer("Brannoc Hale");
  const std::string isolde = NewPlayer("Isolde Wren");
  for (const auto& writer : {bran, isolde}) {
    PutItem(writer, Item, 20);
    PutInfluence(writer, 100);
  }
  const Quad before = Held(Item);

  // Bran writes with 5 late in the day, Isolde with 3 after its end.
  As(bran).Ok(HttpMethod::Post, "/api/profile/messages", LetterWithItems(me, "For the crypt's gate.", 5));
  ASSERT_NO_FATAL_FAILURE(PlayOnFor(TimeSpan::FromHours(12)));
  As(isolde).Ok(HttpMethod::Post, "/api/profile/messages", LetterWithItems(me, "And three more.", 3));
  EXPECT_EQ(ServerItem(bran, Item), 15);
  EXPECT_EQ(ServerItem(isolde, Item), 17);
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_EQ(ServerLetters(me, "private_mail"), 2) << "both letters wait";

  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* mail = container->Resolve<model::IMailController>();
  screens->OpenPanelByView(ViewType::MailView);
  ASSERT_TRUE(Await(
      [&] {
        int found = 0;
        for (const auto& letter : mail->IncomeLetters())
          if (letter->Type == model::MailType::PrivateMail) ++found;
        return found == 2;
      },
      20))
      << "the mail lists both letters";
  std::vector<std::shared_ptr<model::LetterInfo>> letters;
  for (const auto& letter : mail->IncomeLetters())
    if (letter->Type == model::MailType::PrivateMail) letters.push_back(letter);
  ASSERT_TRUE(ViewActive(ViewType::MailView));
  for (const auto& letter : letters) {
    ASSERT_NO_FATAL_FAILURE(OpenLetter(*letter));
    ASSERT_NO_FATAL_FAILURE(TakeLetter());
    ASSERT_TRUE(Settled());
  }
  EXPECT_EQ(Held(Item), before + Quad(8));
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_EQ(ServerItem(me, Item), static_cast<std::int64_t>(before) + 8) << "granted once";

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Item), before + Quad(8)) << "taken once, also across a restart";
  // Bran writes on up to the limit of letters to one player in a day; the one past it is refused.
  int sent = 0;
  for (int letter = 0; letter < 25; ++letter) {
    const auto answer = As(bran).Send(HttpMethod::Post, "/api/profile/messages",
                                      LetterBody(me, "Letter " + std::to_string(letter)));
    if (answer.status != 200) {
      EXPECT_EQ(answer.status, 429) << answer.BodyText();
      break;
    }
    ++sent;
  }
  EXPECT_EQ(sent, 19) << "twenty letters to one player in a day, his letter with loot among them";
  ASSERT_NO_FATAL_FAILURE(PlayOnFor(TimeSpan::FromDays(1)));
  SignInAgain();
  const auto nextDay =
      As(bran).Send(HttpMethod::Post, "/api/profile/messages", LetterBody(me, "A new day's letter."));
  EXPECT_EQ(nextDay.status, 200) << "the next day he writes again: " << nextDay.BodyText();
  ASSERT_NO_FATAL_FAILURE(Close());

  // Across the week's end nothing comes back and nothing goes.
  AwayFor(TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Item), before + Quad(8));
  EXPECT_EQ(ServerItem(bran, Item), 15);
  EXPECT_EQ(ServerItem(isolde, Item), 17);
  ASSERT_NO_FATAL_FAILURE(ExpectTheGameHoldsWhatTheServerHolds("across the week's end"));
  ASSERT_NO_FATAL_FAILURE(Close());
}

// The third week: a clan founded by another player, the new player a member of it; others join, leave
// and are sent away, the lead is handed to the new player while he plays, and the old leader leaves.
// Each of these is told in the clan's chat and to its managers by letter, and across the day's and the
// week's end and a restart the new player leads the clan the server keeps.
TEST_F(RolloverPlay, AClanFoundedJoinedLeftAndHandedOnIsToldAndKeptAcrossTheWeek) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const std::string aldric = NewPlayer("Aldric Thornwood");
  const std::string maud = NewPlayer("Maud Fennick");
  const std::string osric = NewPlayer("Osric Vane");
  PutItem(aldric, Bottles, 100000);
  const generic::Json founded = As(aldric).Ok(
      HttpMethod::Post, "/api/clans",
      R"({"name":"Ashen Wardens","prefix":"ASH","description":"","country":"WOR","privacy":1,"min_level":0,"currency":10,"emblem":"3_2_5_7"})");
  const std::string clanId = founded["clan"]["id"].AsString();
  ASSERT_FALSE(clanId.empty()) << generic::WriteJson(founded);
  EXPECT_LT(ServerItem(aldric, Bottles), 100000) << "the founding was paid";
  ASSERT_NO_FATAL_FAILURE(Close());
  {
    auto db = Server();
    testing::StorePlayer(db, me, "Tamsin Greave");
    auto level = db.Prepare("UPDATE game_progress SET max_reached_level = 500 WHERE account_uid = ?");
    level.Bind(1, me);
    level.Step();
  }
  ASSERT_NO_FATAL_FAILURE(PutClanMember(clanId, me, model::ClanRank::Member));

  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* user = container->Resolve<model::IUserProfile>();
  ASSERT_TRUE(Await([&] { return user->ClanId() == std::optional<std::string>(clanId); }, 20));
  EXPECT_EQ(user->CurrentPlayer().Rank, model::ClanRank::Member);
  // Maud joins and leaves; Osric joins and is sent away.
  As(maud).Ok(HttpMethod::Post, "/api/clans/" + clanId + "/users");
  As(osric).Ok(HttpMethod::Post, "/api/clans/" + clanId + "/users");
  As(maud).Ok(HttpMethod::Delete, "/api/clans/" + clanId + "/users/" + maud);
  As(aldric).Ok(HttpMethod::Delete, "/api/clans/" + clanId + "/users/" + osric);
  EXPECT_GE(ServerLetters(osric, "clan_changes"), 1) << "the one sent away is told by letter";
  // Maud, gone, cannot come back at once.
  EXPECT_EQ(As(maud).Send(HttpMethod::Post, "/api/clans/" + clanId + "/users").status, 403);

  // Across the day's end, the lead goes to the new player while he plays.
  ASSERT_NO_FATAL_FAILURE(PlayOnFor(TimeSpan::FromHours(12)));
  As(aldric).Ok(HttpMethod::Put, "/api/clans/" + clanId + "/users/" + me, R"({"role":1})");
  ASSERT_NO_FATAL_FAILURE(Close());

  ASSERT_NO_FATAL_FAILURE(Launch());
  user = container->Resolve<model::IUserProfile>();
  ASSERT_TRUE(Await([&] { return user->CurrentPlayer().Rank == model::ClanRank::Leader; }, 20))
      << "the game shows him the clan's leader";
  const int lettersBefore = ServerLetters(me, "clan_changes");
  // The old leader, now an admin, leaves; his new leader hears of it.
  As(aldric).Ok(HttpMethod::Delete, "/api/clans/" + clanId + "/users/" + aldric);
  EXPECT_GT(ServerLetters(me, "clan_changes"), lettersBefore) << "the leader is told who left";
  ASSERT_NO_FATAL_FAILURE(Close());

  {
    auto db = Server();
    std::string lines;
    auto rows = db.Prepare("SELECT message FROM chat_messages WHERE chat_id LIKE ? ORDER BY seq");
    rows.Bind(1, "%" + clanId);
    while (rows.Step()) lines += rows.Text(0) + "\n";
    for (const char* told : {"joinedclan", "leftclan", "kickedfromclan"})
      EXPECT_NE(lines.find(told), std::string::npos) << told << " in the clan's chat:\n" << lines;
  }

  AwayFor(TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  user = container->Resolve<model::IUserProfile>();
  ASSERT_TRUE(Await([&] { return user->ClanId() == std::optional<std::string>(clanId); }, 20))
      << "across the week's end he is still in his clan";
  EXPECT_EQ(user->CurrentPlayer().Rank, model::ClanRank::Leader);
  {
    const generic::Json clan = As(maud).Ok(HttpMethod::Get, "/api/clans/" + clanId);
    EXPECT_NE(generic::WriteJson(clan).find(me), std::string::npos) << "the clan lists its leader";
  }
  // Maud may join again once the lock after leaving has passed.
  EXPECT_EQ(As(maud).Send(HttpMethod::Post, "/api/clans/" + clanId + "/users").status, 200);
  ASSERT_NO_FATAL_FAILURE(Close());
}

// The fourth week: the day's five tasks, all finished and none taken by the day's end; the next day
// brings each reward by letter, once however often the game starts, and the letters taken pay it once.
TEST_F(RolloverPlay, TasksFinishedAndNotTakenByTheDaysEndComeByLetterOnce) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(LookAtTheDailyTasks());
  ASSERT_NO_FATAL_FAILURE(Close());
  const std::string me = AccountUid();
  // Each daily task's target, as the tasks' table sets it.
  const std::map<std::int64_t, std::int64_t> targets{{101, 100}, {102, 500}, {103, 3},    {104, 5}, {105, 50},
                                                     {106, 25},  {107, 250}, {108, 1500}, {109, 4}};
  std::vector<std::string> finished;
  {
    auto db = Server();
    auto rows =
        db.Prepare("SELECT quest_id, config_id FROM quest_records WHERE account_uid = ? AND cycle > 0");
    rows.Bind(1, me);
    std::vector<std::pair<std::string, std::int64_t>> drawn;
    while (rows.Step()) drawn.emplace_back(rows.Text(0), rows.Int(1));
    ASSERT_EQ(drawn.size(), 5u) << "the day drew five tasks";
    for (const auto& [id, config] : drawn) {
      ASSERT_TRUE(targets.contains(config)) << config;
      auto done = db.Prepare(
          "UPDATE quest_records SET progress = ?, state = 2 WHERE account_uid = ? AND quest_id = ?");
      done.Bind(1, targets.at(config)).Bind(2, me).Bind(3, id);
      done.Step();
      finished.push_back(id);
    }
  }

  // He plays on late in the day and leaves the rewards where they are.
  ASSERT_NO_FATAL_FAILURE(Launch());
  {
    auto* quests = container->Resolve<model::IQuestsController>();
    int unlooted = 0;
    for (const auto& id : finished)
      if (auto quest = quests->Quests().find(id);
          quest != quests->Quests().end() && quest->second->State() == model::QuestState::Unlooted)
        ++unlooted;
    EXPECT_EQ(unlooted, 5) << "the game shows the five finished, their rewards waiting";
  }
  ASSERT_NO_FATAL_FAILURE(Kill(3));
  ASSERT_NO_FATAL_FAILURE(Close());

  // Past the day's end, twice started: the rewards come by letter, each once.
  AwayFor(TimeSpan::FromHours(12));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(LookAtTheDailyTasks());
  ASSERT_NO_FATAL_FAILURE(Close());
  const auto owed = ServerLetterBodies(me, "quests");
  int rewards = 0;
  for (const auto& [subtype, items] : owed) rewards += subtype == "quest_reward" ? 1 : 0;
  EXPECT_EQ(rewards, 5) << "a letter for each finished task's reward";
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_EQ(ServerLetterBodies(me, "quests").size(), owed.size()) << "a second start owes nothing more";

  // He takes them all: the game and the server hold what they carried, once.
  const auto before = ServerItems(me);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(TakeAll(model::MailType::DailyTasksMail, owed.size()));
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_TRUE(ServerLetterBodies(me, "quests").empty()) << "the taken letters are gone";
  std::int64_t bottlesOwed = 0;
  for (const auto& [subtype, items] : owed) {
    // A letter's items are kept by loot id.
    const generic::Json carried = generic::ParseJson(items.empty() ? "{}" : items);
    if (const generic::Json* bottles = carried.Find(std::to_string(Bottles))) bottlesOwed += bottles->AsInt();
  }
  EXPECT_EQ(ServerItem(me, Bottles), (before.contains(Bottles) ? before.at(Bottles) : 0) + bottlesOwed)
      << "the letters' bottles are paid once";

  // Across the week's end nothing more comes for the tasks of days not played.
  AwayFor(TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ExpectTheGameHoldsWhatTheServerHolds("across the week's end"));
  ASSERT_NO_FATAL_FAILURE(LookAtTheDailyTasks());
  ASSERT_NO_FATAL_FAILURE(Close());
  for (const auto& [subtype, items] : ServerLetterBodies(me, "quests"))
    EXPECT_NE(subtype, "quest_reward") << "no reward of an unfinished task: " << items;
}

// The fifth week: the new player puts up two listings of iron on the market; another player buys one,
// and the other runs out across the week's end. The proceeds with the sold listing's deposit and the
// unsold iron come back by letter, each once across restarts, and the unsold listing's deposit is kept.
TEST_F(RolloverPlay, TwoListingsOneSoldAndOneRunOutPayAndComeBackOnce) {
  constexpr std::int32_t Doubloon = 39;
  constexpr std::int32_t Iron = 101;
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const std::string buyer = NewPlayer("Wynn Marlowe", 250);
  PutItem(buyer, Doubloon, 1'000'000);
  PutInfluence(buyer, 100);
  ASSERT_NO_FATAL_FAILURE(Close());
  {
    auto db = Server();
    auto level = db.Prepare("UPDATE game_progress SET max_reached_level = 250 WHERE account_uid = ?");
    level.Bind(1, me);
    level.Step();
  }
  PutInfluence(me, 100);
  PutItem(me, Iron, 4);
  PutItem(me, Bottles, 500);

  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* market = container->Resolve<features::market::MarketController>();
  // Priced far above what the world's traders pay, so that only the other player buys.
  market->PutUpOffer(Iron, 2, 90'000);
  ASSERT_TRUE(Await([&] { return market->PlayerLots().size() == 1; }, 20)) << "the first listing is up";
  market->PutUpOffer(Iron, 2, 95'000);
  ASSERT_TRUE(Await([&] { return market->PlayerLots().size() == 2; }, 20)) << "the second listing is up";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Iron), Quad(0));
  const std::int64_t bottlesAfterDeposits = ServerItem(me, Bottles);
  std::string sold;
  std::int64_t soldDeposit = 0;
  for (const auto& lot : market->PlayerLots())
    if (lot.Price == 90'000) {
      sold = lot.Id;
      soldDeposit = lot.Deposit;
    }
  ASSERT_FALSE(sold.empty());
  As(buyer).Ok(HttpMethod::Post, "/api/auction_house/lots/" + sold + "/purchase");
  EXPECT_EQ(ServerItem(buyer, Doubloon), 1'000'000 - 90'000) << "the buyer paid the price";
  ASSERT_NO_FATAL_FAILURE(Close());

  // The proceeds wait by letter; he takes them after a restart, once.
  auto proceeds = ServerLetterBodies(me, "auction");
  ASSERT_EQ(proceeds.size(), 1u) << "one letter of the sale";
  const std::int64_t doubloons = ServerItem(me, Doubloon);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(TakeAll(model::MailType::Market, 1));
  ASSERT_NO_FATAL_FAILURE(Close());
  const std::int64_t paid = ServerItem(me, Doubloon) - doubloons;
  EXPECT_GT(paid, 0) << "the sale paid him";
  EXPECT_LE(paid, 90'000) << "at most the price";
  EXPECT_EQ(ServerLetterBodies(buyer, "auction").size(), 1u) << "the buyer's iron waits by letter";
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Doubloon), Quad(doubloons + paid)) << "paid once, also across a restart";
  ASSERT_NO_FATAL_FAILURE(Close());

  // Across the week's end the other listing runs out: its iron comes back once, its deposit kept.
  AwayFor(TimeSpan::FromDays(7));
  ASSERT_NO_FATAL_FAILURE(Launch());
  market = container->Resolve<features::market::MarketController>();
  market->RequestPlayerOffers();
  ASSERT_NO_FATAL_FAILURE(TakeAll(model::MailType::Market, 1));
  EXPECT_EQ(Held(Iron), Quad(2)) << "the unsold iron is back";
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_EQ(ServerItem(me, Iron), 2);
  EXPECT_EQ(ServerItem(me, Bottles), bottlesAfterDeposits + soldDeposit)
      << "the sold listing's deposit came back with its proceeds, the unsold one's is kept";
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Iron), Quad(2)) << "back once, also across a restart";
  EXPECT_EQ(Held(Doubloon), Quad(doubloons + paid));
  ASSERT_NO_FATAL_FAILURE(ExpectTheGameHoldsWhatTheServerHolds("at the week's end"));
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_TRUE(ServerLetterBodies(me, "auction").empty());
}

// The sixth week: the clan's leader lends a hero to its camp, renames himself and hands the lead to the
// new player before he leaves. The camp the new player's game reads shows the hero while it is lent and
// none once its lender has gone, the hero is his lender's again and the camp item it cost is spent
// once; the clan's chat tells of the new name, and across the week's end the new player leads it.
TEST_F(RolloverPlay, ALenderWhoRenamesAndLeavesTakesHisHeroHomeAndTheClanStaysItsNewLeaders) {
  constexpr const char* kClanId = "5a1e0c2d-7b3f-4c11-9d2e-00000000c6b6";
  constexpr std::int32_t CampItem = 78;
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const std::string edric = NewPlayer("Edric Coldwell");
  // One of Edric's heroes with a battle card.
  std::int32_t heroId = 0;
  {
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    const auto& battler = local_server::game::GameData::Of(context).Battler();
    for (const auto& entry : battler.GetAllHeroes())
      if (heroId == 0 && entry->Type == battle_engine::CardType::Hero && battler.FindByBattlerId(entry->ID))
        heroId = battler.FindByBattlerId(entry->ID)->ID;
    ASSERT_NE(heroId, 0);
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = 10;
    hero.Rarity = 1;
    local_server::game::SaveHero(context, edric, hero);
  }
  PutItem(edric, CampItem, 1);
  PutItem(edric, Bottles, 1000);
  ASSERT_NO_FATAL_FAILURE(Close());
  {
    auto db = Server();
    testing::StorePlayer(db, me, "Tamsin Greave");
    auto level = db.Prepare("UPDATE game_progress SET max_reached_level = 500 WHERE account_uid = ?");
    level.Bind(1, me);
    level.Step();
  }
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Lantern Keepers", "LNT"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, edric, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, me, model::ClanRank::Member));

  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string camp = "/api/clans/" + std::string(kClanId) + "/clan_hero_shares";
  As(edric).Ok(HttpMethod::Post, camp, R"({"config_id":[)" + std::to_string(heroId) + "]}");
  EXPECT_EQ(ServerItem(edric, CampItem), 0) << "the lend cost its camp item";
  auto* campOf = container->Resolve<features::realms::ICampController>();
  campOf->Update(net::RequestSpinner::None);
  ASSERT_TRUE(Await([&] { return campOf->Cards().size() == 1; }, 20)) << "the camp shows the lent hero";
  // A second lend of the same hero is refused and costs nothing.
  EXPECT_NE(
      As(edric).Send(HttpMethod::Post, camp, R"({"config_id":[)" + std::to_string(heroId) + "]}").status,
      200);

  // He renames himself late in the day.
  As(edric).Ok(HttpMethod::Put, "/api/profile", R"({"name":"Edric the Grey"})");
  ASSERT_NO_FATAL_FAILURE(Close());

  // The next day he hands the lead on and leaves.
  AwayFor(TimeSpan::FromHours(12));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string clan = "/api/clans/" + std::string(kClanId);
  EXPECT_NE(generic::WriteJson(As(edric).Ok(HttpMethod::Get, clan)).find("Edric the Grey"), std::string::npos)
      << "the clan lists him under his new name";
  As(edric).Ok(HttpMethod::Put, clan + "/users/" + me, R"({"role":1})");
  As(edric).Ok(HttpMethod::Delete, clan + "/users/" + edric);
  campOf = container->Resolve<features::realms::ICampController>();
  campOf->Update(net::RequestSpinner::None);
  ASSERT_TRUE(Await([&] { return campOf->Cards().empty(); }, 20)) << "the camp shows no hero of one gone";
  ASSERT_NO_FATAL_FAILURE(Close());
  {
    auto db = Server();
    auto record = db.Prepare("SELECT record FROM game_heroes WHERE account_uid = ? AND config_id = ?");
    record.Bind(1, edric).Bind(2, static_cast<std::int64_t>(heroId));
    ASSERT_TRUE(record.Step());
    auto hero = model::HeroData::Parse(generic::ParseJson(record.Text(0)));
    ASSERT_TRUE(hero.has_value());
    EXPECT_FALSE(hero->Shared) << "the hero is his lender's again";
    auto shares = db.Prepare("SELECT COUNT(*) FROM clan_hero_shares WHERE owner = ?");
    shares.Bind(1, edric);
    ASSERT_TRUE(shares.Step());
    EXPECT_EQ(shares.Int(0), 0);
    std::string lines;
    auto rows = db.Prepare("SELECT message FROM chat_messages WHERE chat_id LIKE ? ORDER BY seq");
    rows.Bind(1, std::string("%") + kClanId);
    while (rows.Step()) lines += rows.Text(0) + "\n";
    for (const char* told : {"changedname", "leftclan"})
      EXPECT_NE(lines.find(told), std::string::npos) << told << " in the clan's chat:\n" << lines;
  }
  EXPECT_EQ(ServerItem(edric, CampItem), 0) << "spent once";

  // Across the week's end he leads the clan alone; its camp is empty.
  AwayFor(TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* user = container->Resolve<model::IUserProfile>();
  ASSERT_TRUE(Await([&] { return user->ClanId() == std::optional<std::string>(kClanId); }, 20));
  EXPECT_EQ(user->CurrentPlayer().Rank, model::ClanRank::Leader);
  campOf = container->Resolve<features::realms::ICampController>();
  campOf->Update(net::RequestSpinner::None);
  ASSERT_TRUE(Answered());
  EXPECT_TRUE(campOf->Cards().empty());
  ASSERT_NO_FATAL_FAILURE(Close());
}

// The taps' statistic, which the game counts and reports in a batch some seconds after a tap, is sent
// when the game is closed: a close inside the batch's wait loses no tap of it.
TEST_F(RolloverPlay, TapsJustBeforeTheCloseAreCountedForTheirAchievement) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::int64_t before = container->Resolve<model::StatisticsProfile>()->TotalClicks;
  TapTheMonster(30);
  const std::int64_t made = container->Resolve<model::StatisticsProfile>()->TotalClicks - before;
  ASSERT_GT(made, 20);
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerStat(AccountUid(), 5).ToString(), Quad(static_cast<double>(before + made)).ToString())
      << "the server counts every tap made before the close";
}

// The seventh week: a thousand taps, the last of them just before the game is closed in the middle of
// the week, reach the taps' achievement; every tap is counted across the restart, the achievement's
// tap damage is given once, and it stays once across the day's and the week's end.
TEST_F(RolloverPlay, AThousandTapsAcrossARestartReachTheirAchievementOnce) {
  constexpr std::int32_t TapsStatistic = 5;
  auto clickBonus = [&] {
    return container->Resolve<model::IClickerStats>()->GetModifierValue(
        features::achievements::AchievementsController::AchievementsClickKey);
  };
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::int64_t before = container->Resolve<model::StatisticsProfile>()->TotalClicks;
  TapTheMonster(600);
  // A tap that lands while a level changes hits nothing, as a player's would.
  const std::int64_t made = container->Resolve<model::StatisticsProfile>()->TotalClicks - before;
  EXPECT_GT(made, 500) << "the taps are counted";
  EXPECT_EQ(clickBonus(), Quad(0)) << "six hundred taps reach nothing yet";
  // Closed at once after the last tap.
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerStat(AccountUid(), TapsStatistic).ToString(),
            Quad(static_cast<double>(before + made)).ToString())
      << "the server counts every tap the game made before it closed";

  AwayFor(TimeSpan::FromHours(3));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(container->Resolve<model::StatisticsProfile>()->TotalClicks, before + made)
      << "the taps before the close are kept";
  auto* statistics = container->Resolve<model::StatisticsProfile>();
  for (int chunk = 0; chunk < 30 && statistics->TotalClicks < 1010; ++chunk) TapTheMonster(50);
  ASSERT_GE(statistics->TotalClicks, 1010);
  ASSERT_TRUE(Await([&] { return clickBonus() == Quad(1); }, 40))
      << "the thousandth tap reaches the achievement and its reward, the server at "
      << ServerStat(AccountUid(), TapsStatistic).ToString() << " of " << statistics->TotalClicks;
  const std::int64_t all = container->Resolve<model::StatisticsProfile>()->TotalClicks;
  ASSERT_NO_FATAL_FAILURE(Close());
  // The count goes no further than the achievements' last tier.
  const Quad counted(static_cast<double>(std::min<std::int64_t>(all, 1000)));
  EXPECT_EQ(ServerStat(AccountUid(), TapsStatistic).ToString(), counted.ToString())
      << "the taps of both plays are counted, once";

  // Past the day's end and the week's end, its reward is there once.
  AwayFor(TimeSpan::FromHours(12));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(clickBonus(), Quad(1)) << "the session brings the reward back once";
  EXPECT_EQ(container->Resolve<model::StatisticsProfile>()->TotalClicks, all);
  ASSERT_NO_FATAL_FAILURE(Close());
  AwayFor(TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(clickBonus(), Quad(1)) << "and once across the week's end";
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_EQ(ServerStat(AccountUid(), TapsStatistic).ToString(), counted.ToString())
      << "the taps' count never goes back";
}

// The eighth week: the clan's leader writes every member a clan letter with loot late in the day; one
// member is sent away before he takes it and keeps it, the new player takes his after the day's end and
// a restart, once, and the leader paid for each letter once.
TEST_F(RolloverPlay, AClanLetterWithLootIsEachMembersOnceAndStaysWithOneSentAway) {
  constexpr const char* kClanId = "5a1e0c2d-7b3f-4c11-9d2e-00000000c8b8";
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const std::string hild = NewPlayer("Hild Ravensby");
  const std::string corin = NewPlayer("Corin Ashdown");
  PutItem(hild, Item, 20);
  PutInfluence(hild, 100);
  ASSERT_NO_FATAL_FAILURE(Close());
  {
    auto db = Server();
    testing::StorePlayer(db, me, "Tamsin Greave");
    auto level = db.Prepare("UPDATE game_progress SET max_reached_level = 500 WHERE account_uid = ?");
    level.Bind(1, me);
    level.Step();
  }
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Ember Watch", "EMB"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, hild, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, me, model::ClanRank::Member));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, corin, model::ClanRank::Member));

  ASSERT_NO_FATAL_FAILURE(Launch());
  const Quad before = Held(Item);
  const std::string clan = "/api/clans/" + std::string(kClanId);
  As(hild).Ok(HttpMethod::Post, clan + "/clan_messages",
              R"({"recipients":[")" + me + R"(",")" + corin +
                  R"("],"body":"For the watch.","attachments":[)" + std::to_string(Item) + ",3]}");
  EXPECT_EQ(ServerItem(hild, Item), 14) << "three for each of the two letters";
  // Corin is sent away before he takes his.
  As(hild).Ok(HttpMethod::Delete, clan + "/users/" + corin);
  EXPECT_EQ(ServerLetters(corin, "clan_mail"), 1) << "the one sent away keeps his letter and its loot";
  ASSERT_NO_FATAL_FAILURE(Close());

  AwayFor(TimeSpan::FromHours(12));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(TakeAll(model::MailType::ClanMail, 1));
  EXPECT_EQ(Held(Item), before + Quad(3));
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_EQ(ServerItem(me, Item), static_cast<std::int64_t>(before) + 3) << "granted once";
  {
    // Corin, now of no clan, takes his too.
    ASSERT_NO_FATAL_FAILURE(Launch());
    const generic::Json mail = As(corin).Ok(HttpMethod::Get, "/api/profile/messages");
    std::string id;
    ASSERT_TRUE(mail["inbox"].IsArray()) << generic::WriteJson(mail).substr(0, 400);
    for (const generic::Json& letter : mail["inbox"].AsArray())
      if (letter["type"].IfString() && *letter["type"].IfString() == "clan_mail")
        id = letter["id"].AsString();
    ASSERT_FALSE(id.empty()) << generic::WriteJson(mail).substr(0, 400);
    As(corin).Ok(HttpMethod::Delete, "/api/profile/messages/destroy_many", R"({"ids":[")" + id + R"("]})");
    EXPECT_EQ(ServerItem(corin, Item), 3) << "his letter's loot is his";
    ASSERT_NO_FATAL_FAILURE(Close());
  }

  AwayFor(TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Item), before + Quad(3)) << "once across the week's end";
  ASSERT_NO_FATAL_FAILURE(ExpectTheGameHoldsWhatTheServerHolds("across the week's end"));
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_EQ(ServerItem(hild, Item), 14);
  EXPECT_EQ(ServerItem(corin, Item), 3);
}

// The ninth week: a friend takes his day's reward half a minute before the day's end and the next one
// half a minute after it, while the new player plays on and restarts; a third the same day is refused
// and pays nothing, the ended code pays nothing, and the new player's own claims stand beside his.
TEST_F(RolloverPlay, ClaimsOnEitherSideOfMidnightAreTwoDaysAndAThirdIsRefused) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const std::string ansel = NewPlayer("Ansel Brightwater");
  ASSERT_NO_FATAL_FAILURE(ClaimTheDay());
  ASSERT_NO_FATAL_FAILURE(Close());

  // To half a minute before midnight.
  AwayFor(serverNow.Date() + TimeSpan::FromDays(1) - TimeSpan::FromSeconds(30) - serverNow);
  ASSERT_NO_FATAL_FAILURE(Launch());
  As(ansel).Ok(HttpMethod::Post, "/api/day_rewards/consume", R"({"index":1})");
  EXPECT_EQ(As(ansel).Send(HttpMethod::Post, "/api/day_rewards/consume", R"({"index":2})").status, 409)
      << "one claim a day";
  EXPECT_EQ(As(ansel).Send(HttpMethod::Post, "/api/promo_codes/redeem", R"({"code":"LANTERNNIGHT"})").status,
            410)
      << "an ended code";
  ASSERT_NO_FATAL_FAILURE(PlayOnFor(TimeSpan::FromMinutes(1)));
  As(ansel).Ok(HttpMethod::Post, "/api/day_rewards/consume", R"({"index":2})");
  const auto third = As(ansel).Send(HttpMethod::Post, "/api/day_rewards/consume", R"({"index":3})");
  EXPECT_EQ(third.status, 409) << "the new day takes one claim: " << third.BodyText();
  ASSERT_NO_FATAL_FAILURE(Close());
  const auto after = ServerItems(ansel);
  {
    auto db = Server();
    auto claimed = db.Prepare("SELECT COUNT(*) FROM day_reward_days WHERE account_uid = ? AND consumed = 1");
    claimed.Bind(1, ansel);
    ASSERT_TRUE(claimed.Step());
    EXPECT_EQ(claimed.Int(0), 2) << "two days claimed";
  }
  EXPECT_EQ(ClaimedDays(), 1) << "the new player's claims are his own";

  // The new player's second day, after the restart, and across the week's end the third.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ClaimTheDay());
  EXPECT_EQ(ClaimedDays(), 2);
  ASSERT_NO_FATAL_FAILURE(Close());
  AwayFor(TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ClaimTheDay());
  EXPECT_EQ(ClaimedDays(), 3);
  ASSERT_NO_FATAL_FAILURE(ExpectTheGameHoldsWhatTheServerHolds("across the week's end"));
  ASSERT_NO_FATAL_FAILURE(Close());
  EXPECT_EQ(ServerItems(ansel), after) << "nothing of his moved meanwhile";
}

}  // namespace
}  // namespace orvik::app
