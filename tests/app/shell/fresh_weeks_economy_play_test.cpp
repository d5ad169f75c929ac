// Weeks of a player's economy as he plays them, with friends on the same server: gifts, letters with
// loot, the day calendar across midnights, the bank and the market; each week restarts the game in the
// middle and moves the server's clock over a day's end and a week's end, and holds what the server paid
// to what the game shows and keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "local_server/backend/backend_auth.h"
#include "localization/localization.h"
#include "model/bank/promos_controller.h"
#include "model/loot/loot_helper.h"
#include "model/mail/mail_controller.h"
#include "model/quests/day_rewards_controller.h"
#include "net/requests/request_controller.h"
#include "platform/canvas/label.h"

namespace orvik::app {
namespace {

using generic::TimeSpan;
using model::PromoUseResult;

constexpr std::int32_t Bottles = 10;
// A tradeable item of the game's loot table, which friends send each other by letter.
constexpr std::int32_t Gift = 50;

class FreshWeeksEconomy : public testing::PlaySession {
 protected:
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(Landscape));
    ASSERT_TRUE(Answered());
    ExpectNoReconnect("after the start");
  }

  // A friend on the same server, signed in with a session of his own; his account made now.
  testing::OtherPlayer& Friend(const std::string& name) {
    auto& slot = friends[name];
    if (!slot) {
      slot = std::make_unique<testing::OtherPlayer>();
      auto db = Server();
      local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
      const std::string uid = local_server::backend::CreateAccount(context, "");
      slot->SignIn(*game, db, uid);
      testing::StorePlayer(db, uid, name);
    } else {
      auto db = Server();
      slot->SignIn(*game, db, slot->account);
    }
    return *slot;
  }
  // The player may attach loot to letters: past the attaching level, with the influence it needs.
  void MayAttach(const std::string& uid) {
    auto db = Server();
    db.Prepare("UPDATE game_progress SET max_reached_level = 500 WHERE account_uid = ?").Bind(1, uid).Run();
    db.Prepare(
          "INSERT INTO member_influence (player_id, points, battles_fought, battles_won) VALUES (?, 100, 0, "
          "0)"
          " ON CONFLICT (player_id) DO UPDATE SET points = excluded.points")
        .Bind(1, uid)
        .Run();
  }
  void PutItem(const std::string& uid, std::int32_t lootId, std::int64_t amount) {
    auto db = Server();
    db.Prepare(
          "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
          " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount")
        .Bind(1, uid)
        .Bind(2, std::to_string(lootId))
        .Bind(3, amount)
        .Run();
  }
  std::int64_t ServerItem(const std::string& uid, std::int32_t lootId) {
    auto db = Server();
    auto read =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    read.Bind(1, uid);
    read.Bind(2, std::to_string(lootId));
    return read.Step() ? read.Int(0) : 0;
  }
  // Every item the server holds for the account, by loot id.
  std::map<std::int32_t, std::int64_t> ServerItems(const std::string& uid) {
    std::map<std::int32_t, std::int64_t> items;
    auto db = Server();
    auto read = db.Prepare("SELECT item, amount FROM game_loot WHERE account_uid = ? AND kind = 'item'");
    read.Bind(1, uid);
    while (read.Step()) items[std::stoi(read.Text(0))] = read.Int(1);
    return items;
  }
  // Whether the loot is an item the server keeps among the player's items, rather than gold in his purse
  // or a hero or an artifact owned.
  bool KeptAsItem(std::int32_t lootId) {
    const auto type = config::LootConfigExtensions::Type(*Find<config::ILootConfig>(), lootId);
    return type != config::LootType::Gold && type != config::LootType::LeveledGold &&
           type != config::LootType::Artifact && type != config::LootType::Hero;
  }
  // What the server paid of the drops between two reads of the items: each item's own rise.
  void ExpectPaid(const std::vector<config::LootData>& drops,
                  const std::map<std::int32_t, std::int64_t>& before,
                  const std::map<std::int32_t, std::int64_t>& after, const std::string& what) {
    std::map<std::int32_t, std::int64_t> due;
    for (const auto& drop : drops)
      if (KeptAsItem(drop.Id())) due[drop.Id()] += static_cast<std::int64_t>(drop.Count());
    for (const auto& [id, amount] : due) {
      const std::int64_t had = before.contains(id) ? before.at(id) : 0;
      const std::int64_t has = after.contains(id) ? after.at(id) : 0;
      EXPECT_EQ(has - had, amount) << what << ": item " << id << " is paid as the game showed it";
    }
  }
  // The game's copy of every item holds what the server keeps.
  void ExpectTheGameHoldsTheServersItems(const std::string& when) {
    for (const auto& [id, amount] : ServerItems(AccountUid()))
      if (KeptAsItem(id)) EXPECT_EQ(Held(id), generic::Quad(amount)) << "item " << id << " " << when;
  }
  generic::Quad Held(std::int32_t lootId) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), lootId);
  }

  std::optional<PromoUseResult> Redeem(const std::string& code) {
    std::optional<PromoUseResult> answer;
    auto* promos = container->Resolve<model::IPromosController>();
    container->Resolve<generic::IRoutineExecutor>()->StartRoutine(
        promos->TryToUsePromoCode(code, [&answer](PromoUseResult result) { answer = result; }, false));
    EXPECT_TRUE(Await([&] { return answer.has_value(); }, 20)) << code;
    EXPECT_TRUE(Settled());
    return answer;
  }
  template <class Task>
  std::shared_ptr<Task> Sent(std::shared_ptr<Task> task) {
    net::Send(task, *Find<net::IRequestController>());
    EXPECT_TRUE(Await([&] { return task->IsDone; })) << task->ToString();
    return task;
  }
  model::IDayRewardsController& Calendar() { return *Find<model::IDayRewardsController>(); }
  // The calendar's day that is due, and what it gives, as the game shows it.
  const model::DayRewardData* DueDay() {
    for (const auto& day : Calendar().Bonuses())
      if (!day.Consumed) return &day;
    return nullptr;
  }

  // The refusal that stops the game stands nowhere on the screen.
  void ExpectNoReconnect(const std::string& when) {
    if (!game) return;
    const std::string reconnect = localization::Localization::Shared().Get("RECONNECT");
    const std::string refused = localization::Localization::Shared().Get("POPUP_SERVER_REFUSED");
    for (auto* label : UiRoot().GetComponentsInChildren<platform::Label>()) {
      if (!label->OwnerNode().ActiveInHierarchy()) continue;
      EXPECT_NE(label->Text(), reconnect) << "the game stopped behind Reconnect " << when;
      EXPECT_NE(label->Text(), refused) << "the game stopped behind a refusal " << when;
    }
  }

  // Moves the server's clock, while the game is stopped, to the hour and minute of the day `days` on.
  void AwayUntil(std::int32_t days, std::int32_t hour, std::int32_t minute) {
    const generic::DateTime now = serverNow;
    const generic::DateTime target =
        generic::DateTime(now.Year(), now.Month(), now.Day(), hour, minute) + TimeSpan::FromDays(days);
    ASSERT_GT(target.Ticks(), now.Ticks());
    serverNow = target;
  }

  std::map<std::string, std::unique_ptr<testing::OtherPlayer>> friends;
};

// The first week: gift codes for the player and a friend, a letter with loot from the friend, the day
// calendar claimed just before midnight and again just after, and the week rolled over, with a restart
// in the middle of each day.
TEST_F(FreshWeeksEconomy, WeekOneGiftsLettersAndTheCalendarAcrossMidnights) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const std::int64_t bottlesAtStart = ServerItem(me, Bottles);

  // Monday noon: the codes, each once, the old one ended.
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::UsedSuccessfully);
  EXPECT_EQ(Redeem("DELVE500"), PromoUseResult::UsedSuccessfully);
  EXPECT_EQ(Redeem("LANTERNNIGHT"), PromoUseResult::CantUse) << "a code that ended gives nothing";
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::AlreadyUsed);
  ExpectNoReconnect("after the codes");
  EXPECT_EQ(ServerItem(me, Bottles), bottlesAtStart + 800);
  EXPECT_EQ(Held(Bottles), generic::Quad(bottlesAtStart + 800));

  // A friend redeems the same code for himself: it is his once too, and takes nothing of the player's.
  testing::OtherPlayer& ayla = Friend("Ayla");
  const std::int64_t aylaBottles = ServerItem(ayla.account, Bottles);
  EXPECT_EQ(
      ayla.Send(platform::HttpMethod::Post, "/api/promo_codes/redeem", R"({"code":"GLOOMGIFT"})").status,
      200);
  EXPECT_EQ(
      ayla.Send(platform::HttpMethod::Post, "/api/promo_codes/redeem", R"({"code":"GLOOMGIFT"})").status,
      403);
  EXPECT_EQ(ServerItem(ayla.account, Bottles), aylaBottles + 300);
  EXPECT_EQ(ServerItem(me, Bottles), bottlesAtStart + 800);

  // The first day of the calendar.
  ASSERT_TRUE(Sent(Calendar().RequestRewards())->Success());
  ASSERT_TRUE(Calendar().CanConsumeDayReward()) << "a new player's first day waits";
  const model::DayRewardData* first = DueDay();
  ASSERT_NE(first, nullptr);
  const std::int32_t firstDay = first->Day;
  const std::vector<config::LootData> firstLoot = first->Reward;
  const auto beforeFirst = ServerItems(me);
  ASSERT_TRUE(Sent(Calendar().ConsumeReward(firstDay))->Success());
  ASSERT_TRUE(Answered());
  ExpectPaid(firstLoot, beforeFirst, ServerItems(me), "the first day");
  EXPECT_FALSE(Calendar().CanConsumeDayReward());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The friend writes, with loot attached, while the player is away.
  MayAttach(ayla.account);
  PutItem(ayla.account, Gift, 12);
  const std::int64_t myGifts = ServerItem(me, Gift);
  ASSERT_NO_FATAL_FAILURE(Launch());
  testing::OtherPlayer& ayla2 = Friend("Ayla");
  {
    generic::Json letter = generic::Json::MakeObject();
    letter.Set("recipient_id", me);
    letter.Set("body", "A few for your delving");
    generic::Json attachments = generic::Json::MakeArray();
    attachments.Push(static_cast<std::int64_t>(Gift));
    attachments.Push(static_cast<std::int64_t>(5));
    letter.Set("attachments", std::move(attachments));
    const platform::HttpResult sent =
        ayla2.Send(platform::HttpMethod::Post, "/api/profile/messages", generic::WriteJson(letter));
    ASSERT_EQ(sent.status, 200) << sent.BodyText();
  }
  EXPECT_EQ(ServerItem(ayla2.account, Gift), 7) << "the friend gave what he attached";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Monday 23:58: the letter is read and its loot taken; the day's claim is not given twice.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(0, 23, 58));
  ASSERT_NO_FATAL_FAILURE(Launch());
  std::shared_ptr<model::LetterInfo> letter;
  ASSERT_NO_FATAL_FAILURE(OpenTheMailFor(model::MailType::PrivateMail, letter));
  ASSERT_NO_FATAL_FAILURE(OpenLetter(*letter));
  ASSERT_NO_FATAL_FAILURE(TakeLetter());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(ServerItem(me, Gift), myGifts + 5) << "the letter's loot is the player's";
  EXPECT_EQ(Held(Gift), generic::Quad(myGifts + 5));
  ASSERT_TRUE(Sent(Calendar().RequestRewards())->Success());
  EXPECT_FALSE(Calendar().CanConsumeDayReward()) << "the same day takes no second claim";
  ExpectNoReconnect("on the day's last minutes");
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Tuesday 00:02: the next day is due, and is paid once.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 0, 2));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(ServerItem(me, Gift), myGifts + 5) << "a letter's loot is taken once";
  ASSERT_TRUE(Sent(Calendar().RequestRewards())->Success());
  ASSERT_TRUE(Await([&] { return Calendar().CanConsumeDayReward(); }, 10)) << "the next day waits";
  const model::DayRewardData* second = DueDay();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Day, firstDay + 1);
  const std::int32_t secondDay = second->Day;
  const std::vector<config::LootData> secondLoot = second->Reward;
  const auto beforeSecond = ServerItems(me);
  ASSERT_TRUE(Sent(Calendar().ConsumeReward(secondDay))->Success());
  ASSERT_TRUE(Answered());
  const auto afterSecond = ServerItems(me);
  ExpectPaid(secondLoot, beforeSecond, afterSecond, "the second day");
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The week's end and the next Monday: what was paid stays, and the next day waits.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(5, 23, 59));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const auto atWeeksEnd = ServerItems(me);
  for (const auto& [id, amount] : afterSecond)
    EXPECT_EQ(atWeeksEnd.contains(id) ? atWeeksEnd.at(id) : 0, amount)
        << "item " << id << " stays as the week left it";
  ExpectTheGameHoldsTheServersItems("at the week's end");
  EXPECT_EQ(Held(Gift), generic::Quad(myGifts + 5));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 0, 1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Redeem("DELVE500"), PromoUseResult::AlreadyUsed) << "a new week gives no code again";
  ASSERT_TRUE(Sent(Calendar().RequestRewards())->Success());
  EXPECT_TRUE(Calendar().CanConsumeDayReward()) << "Monday's day waits";
  ASSERT_NE(DueDay(), nullptr);
  EXPECT_EQ(DueDay()->Day, secondDay + 1) << "the calendar goes on from the last day claimed";
  ExpectNoReconnect("at the week's end");
}

}  // namespace
}  // namespace orvik::app
