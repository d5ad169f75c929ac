#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/shell/daily_tasks_session.h"
#include "config/enumerations/enumerations.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "features/day_rewards/day_rewards_controller.h"
#include "features/day_rewards/day_rewards_ui_view.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "model/quests/day_rewards_controller.h"
#include "model/quests/quests_controller.h"
#include "model/ui/view_type.h"
#include "platform/input/input_events.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::ViewType;

// A player who comes back a little before each midnight and a little after it: the day's calendar
// reward claimed just before the day ends and the next one just after, the game stopped and started in
// between, and the day's five tasks turned over with the day and kept through a restart.
class MidnightClaimsPlay : public testing::DailyTasksSession {
 protected:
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
  bool CanClaim() { return Calendar()->GetButtonEnabled(); }
  features::day_rewards::DayRewardsController& Rewards() {
    return *dynamic_cast<features::day_rewards::DayRewardsController*>(
        container->Resolve<model::IDayRewardsController>());
  }
  // Claims the day's reward on the calendar and closes what the claim shows, as a player would.
  void Claim() {
    ASSERT_TRUE(Await([&] { return CanClaim(); }, 10)) << "the day's reward waits";
    Press(One(Calendar()->OwnerNode(), "_get"));
    ASSERT_TRUE(Await([&] { return !CanClaim(); }, 20)) << "the claim is taken";
    auto* popups = container->Resolve<ui::IPopupManager>();
    for (int back = 0; back < 3 && popups->AnyPopupVisible(); ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Settled());
    }
    ASSERT_TRUE(Answered());
  }
  // Moves the server's clock, while the game is stopped, to `minutes` past (or, below 0, before) the
  // next midnight.
  void ToMinutesFromMidnight(int minutes) {
    const generic::DateTime midnight(serverNow.Year(), serverNow.Month(), serverNow.Day());
    AwayFor(midnight + generic::TimeSpan::FromDays(1) + generic::TimeSpan::FromMinutes(minutes) - serverNow);
  }

  // The calendar's first `days` days taken already, the last of them a day ago, as by a player who came
  // back each day before; written into the server's store while the game is stopped.
  void PutDaysClaimed(std::int64_t days) {
    auto db = Server();
    auto taken = db.Prepare("UPDATE day_reward_days SET consumed = 1 WHERE account_uid = ? AND day <= ?");
    taken.Bind(1, AccountUid()).Bind(2, days);
    taken.Step();
    ASSERT_EQ(db.Changes(), days);
    auto claim = db.Prepare(
        "INSERT INTO day_reward_claims (account_uid, claim_day, claimed_at) VALUES (?, 0, ?)"
        " ON CONFLICT (account_uid) DO UPDATE SET claim_day = 0, claimed_at = excluded.claimed_at");
    claim.Bind(1, AccountUid()).Bind(2, (serverNow - generic::TimeSpan::FromDays(1)).Ticks());
    claim.Step();
  }
  // The calendar's days the server keeps, consumed or not, and what each grants.
  struct StoredDay {
    bool consumed = false;
    std::map<std::string, std::int64_t> items;
  };
  std::map<std::int64_t, StoredDay> StoredDays() {
    auto db = Server();
    auto rows = db.Prepare("SELECT day, items, consumed FROM day_reward_days WHERE account_uid = ?");
    rows.Bind(1, AccountUid());
    std::map<std::int64_t, StoredDay> days;
    while (rows.Step()) {
      StoredDay& day = days[rows.Int(0)];
      day.consumed = rows.Int(2) != 0;
      const generic::Json items = generic::ParseJson(rows.Text(1));
      for (const auto& item : items.AsArray())
        day.items[std::to_string(item["config_id"].AsInt())] += item["amount"].AsInt();
    }
    return days;
  }
  // What the server holds of each loot item, by its id.
  std::map<std::string, std::int64_t> StoredItems() {
    auto db = Server();
    auto rows = db.Prepare("SELECT item, amount FROM game_loot WHERE account_uid = ? AND kind = 'item'");
    rows.Bind(1, AccountUid());
    std::map<std::string, std::int64_t> items;
    while (rows.Step()) items[rows.Text(0)] = rows.Int(1);
    return items;
  }
  // The ids of the cycle's tasks the game holds.
  std::set<std::string> DailyIds() {
    std::set<std::string> ids;
    for (const auto& [id, quest] : container->Resolve<model::IQuestsController>()->Quests())
      if (id.rfind("d", 0) == 0 && id.find('-') != std::string::npos) ids.insert(id);
    return ids;
  }
  // How many tasks of the running cycles the server keeps.
  std::int64_t StoredCycleTasks() {
    auto db = Server();
    auto rows = db.Prepare("SELECT COUNT(*) FROM quest_records WHERE account_uid = ? AND cycle > 0");
    rows.Bind(1, AccountUid());
    return rows.Step() ? rows.Int(0) : -1;
  }
};

TEST_F(MidnightClaimsPlay, ClaimsEitherSideOfMidnightPayOnceEachAndTheNewDaysTasksOutliveARestart) {
  // The calendar's loot is drawn when it is made; a fixed draw gives the same days each run, the fourth
  // and fifth of which grant an item the server keeps by its count rather than gold, which kills change.
  drawSeed = 14;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PutDaysClaimed(3));

  // Two minutes before the day ends: the first day's reward, and the day's five tasks.
  ASSERT_NO_FATAL_FAILURE(ToMinutesFromMidnight(-2));
  const std::map<std::string, std::int64_t> before = StoredItems();
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return DailyIds().size() == 5; }, 20)) << "the day's five tasks";
  const std::set<std::string> yesterdays = DailyIds();
  ASSERT_NO_FATAL_FAILURE(OpenCalendar());
  ASSERT_EQ(Rewards().CurrentDay(), 4) << "the calendar goes on from the days claimed before";
  ASSERT_NO_FATAL_FAILURE(Claim());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Three minutes after midnight, the game started again: the second day's reward waits and is taken,
  // and the new day has five tasks of its own.
  ASSERT_NO_FATAL_FAILURE(ToMinutesFromMidnight(3));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return DailyIds().size() == 5 && DailyIds() != yesterdays; }, 20))
      << "the new day's tasks replace the old day's";
  const std::set<std::string> todays = DailyIds();
  for (const auto& id : todays) EXPECT_EQ(yesterdays.count(id), 0u) << id << " was yesterday's";
  ASSERT_NO_FATAL_FAILURE(OpenCalendar());
  EXPECT_EQ(Rewards().CurrentDay(), 5) << "the calendar goes on from the day claimed before midnight";
  ASSERT_NO_FATAL_FAILURE(Claim());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The restart of the same day keeps what was claimed and drawn.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenCalendar());
  ASSERT_TRUE(Answered());
  Frames(Settle);
  EXPECT_FALSE(CanClaim()) << "the same day takes no second claim after a restart";
  EXPECT_EQ(Rewards().CurrentDay(), 5);
  EXPECT_EQ(DailyIds(), todays) << "a restart draws no new tasks for the day";
  auto* loot = container->Resolve<config::ILootConfig>();
  auto isGold = [loot](const std::string& item) {
    const config::LootType type = config::LootConfigExtensions::Type(*loot, std::stoi(item));
    return type == config::LootType::Gold || type == config::LootType::LeveledGold;
  };

  // On the server: the five days consumed and no other, the two of this visit granted once each.
  const auto days = StoredDays();
  ASSERT_GE(days.size(), 6u);
  std::map<std::string, std::int64_t> owed;
  for (const auto& [day, stored] : days) {
    EXPECT_EQ(stored.consumed, day <= 5) << "day " << day;
    if (day == 4 || day == 5)
      for (const auto& [item, amount] : stored.items)
        if (!isGold(item)) owed[item] += amount;
  }
  ASSERT_FALSE(owed.empty()) << "the two days grant an item kept by its count";
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::map<std::string, std::int64_t> after = StoredItems();
  for (const auto& [item, amount] : owed) {
    const auto held = after.count(item) ? after.at(item) : 0;
    const auto had = before.count(item) ? before.at(item) : 0;
    EXPECT_GE(held - had, amount) << "item " << item << " of the two days' rewards is paid";
    EXPECT_LE(held - had, amount) << "item " << item << " is paid once for each day";
  }
  EXPECT_EQ(StoredCycleTasks(), 5) << "the server keeps the day's five tasks and only them";
}

}  // namespace
}  // namespace orvik::app
