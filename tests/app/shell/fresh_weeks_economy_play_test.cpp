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

#include "app/shell/bank_session.h"
#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "app/shell/store_edition.h"
#include "config/constants/global_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "config/quests/quests_config.h"
#include "core/recipes/recipe_controller.h"
#include "features/bank/server_offers/server_offers_controller.h"
#include "features/craft/craft_actions.h"
#include "features/craft/craft_pot.h"
#include "features/market/market_controller.h"
#include "features/quests/daily_tasks_ui_view.h"
#include "features/settings/server_list/server_list_view.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "local_server/backend/backend_auth.h"
#include "localization/localization.h"
#include "model/bank/promos_controller.h"
#include "model/chat/chat_controller.h"
#include "model/formulas/core_math.h"
#include "model/formulas/idle_farming.h"
#include "model/loot/loot_helper.h"
#include "model/mail/mail_controller.h"
#include "model/offers/server_offers.h"
#include "model/offers/server_offers_controller.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/quests/day_rewards_controller.h"
#include "model/quests/quests_controller.h"
#include "model/records/server_records.h"
#include "net/requests/request_controller.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/online_controller.h"
#include "platform/canvas/label.h"
#include "ui/hud/abilities/ascension_popup.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app {
namespace {

using generic::TimeSpan;
using model::PromoUseResult;

constexpr std::int32_t Bottles = 10;
// A tradeable item of the game's loot table, which friends send each other by letter.
constexpr std::int32_t Gift = 50;
// The market's coin, and two of its goods: iron (a minimum of 100 a piece, a deposit of 5 bottles) and
// another ore that may be wished for.
constexpr std::int32_t Doubloon = 39;
constexpr std::int32_t Iron = 101;
constexpr std::int32_t Ore = 102;
// The second recipe: five of the ore and one of the next ore make one of this item.
constexpr std::int32_t SecondRecipe = 2;
constexpr std::int32_t ThirdRecipe = 3;
constexpr std::int32_t NextOre = 103;
constexpr std::int32_t Crafted = 12;
// The offer ticket, which claims the week's chest of a thousand bottles.
constexpr std::int32_t Ticket = 95;

class FreshWeeksEconomy : public testing::BankSession {
 protected:
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(BankSession::Launch(Landscape));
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

  model::IUserProfile& User() { return *container->Resolve<model::IUserProfile>(); }
  // Puts away, as a player would by the back key, whatever popup the last action left open, and the
  // offer of the gold earned away, which opens half a second after such a start.
  void ClosePopups() {
    Frames(30);
    ASSERT_TRUE(Settled());
    for (int back = 0; back < 2 && ViewActive(model::ViewType::OffersView); ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Settled());
    }
    auto* popups = container->Resolve<ui::IPopupManager>();
    for (int back = 0; back < 4 && popups->AnyPopupVisible(); ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Settled());
    }
    EXPECT_FALSE(popups->AnyPopupVisible()) << "the back key puts the popups away";
  }
  // Opens the settings' realm list, scrolling to its row as a player would.
  void OpenServerList() {
    ASSERT_NO_FATAL_FAILURE(ClosePopups());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    platform::Node& page = ViewNode(model::ViewType::SettingsView);
    auto reachable = [&] {
      for (auto* button : page.GetComponentsInChildren<platform::Button>()) {
        if (!button->OwnerNode().ActiveInHierarchy()) continue;
        bool realms = false;
        for (auto* label : button->OwnerNode().GetComponentsInChildren<platform::Label>())
          realms = realms || label->Text() == "Realms";
        if (!realms) continue;
        const glm::vec2 at = platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center();
        for (auto* hit = game->Host().Canvases().Raycast(at); hit != nullptr; hit = hit->Parent())
          if (hit == &button->OwnerNode()) return true;
      }
      return false;
    };
    ASSERT_TRUE(WheelUntil(page, reachable, -3) || WheelUntil(page, reachable, 3)) << "the realm row";
    Press(Captioned(page, "Realms"));
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::ServerList); }, 20));
    ASSERT_TRUE(Settled());
  }
  // Moves to the realm by its row's button ("_createButton" for a new start, "_switchButton" back) and
  // waits for the game to have started again there.
  void MoveToRealm(std::int32_t realm, std::string_view button) {
    ASSERT_NO_FATAL_FAILURE(OpenServerList());
    platform::Node& list = ViewNode(model::ViewType::ServerList);
    features::settings::ServerListScrollItem* row = nullptr;
    for (auto* item : list.GetComponentsInChildren<features::settings::ServerListScrollItem>())
      if (item->RealmId() == realm) row = item;
    ASSERT_NE(row, nullptr) << "realm " << realm << " is listed";
    Press(One(row->OwnerNode(), button));
    ASSERT_TRUE(Settled());
    Press(One(list, "_actionButton"));
    ASSERT_TRUE(Await(
        [&] {
          return User().RealmId() == realm && game->StartedUp() && !ViewActive(model::ViewType::ServerList);
        },
        60))
        << "the game moves to realm " << realm;
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Answered());
  }

  features::quests::DailyTasksUIView* Tasks() {
    return dynamic_cast<features::quests::DailyTasksUIView*>(
        screens->GetView(model::ViewType::DailyTasksView));
  }
  // Opens the daily tasks from their shortcut and waits for the cycle's five tiles.
  void OpenTasks() {
    ui::LeftButton* tasks = ShowShortcut(ui::ShortcutButtonType::DailyTasks);
    ASSERT_NE(tasks, nullptr) << "the list offers the daily tasks";
    ASSERT_TRUE(Settled());
    TapOn(tasks->OwnerNode());
    ASSERT_TRUE(Await(
        [&] { return ViewActive(model::ViewType::DailyTasksView) && Tasks()->ShownTiles().size() == 5; }, 20))
        << "five tasks show";
    ASSERT_TRUE(Settled());
  }
  // Takes a finished task's reward from its tile's details, as a player does.
  void TakeTaskReward(std::int32_t configId) {
    features::quests::DailyTaskUIItem* tile = nullptr;
    for (auto* shown : Tasks()->ShownTiles())
      if (shown->Id() == configId) tile = shown;
    ASSERT_NE(tile, nullptr) << "the task " << configId << " has a tile";
    TapOn(tile->OwnerNode());
    ASSERT_TRUE(Await([&] { return Tasks()->Info()->Shown() && Tasks()->Info()->RewardButtonShown(); }, 5))
        << "the details offer the reward";
    ASSERT_TRUE(Settled());
    Press(One(ViewNode(model::ViewType::DailyTasksView), "_infoTake"));
    ASSERT_TRUE(Await([&] { return Tasks()->GotReward()->Shown(); }, 10)) << "the reward is shown";
    ASSERT_TRUE(Settled());
    Press(Captioned(Tasks()->GotReward()->OwnerNode(), "OK"));
    ASSERT_TRUE(Await([&] { return !Tasks()->GotReward()->Shown(); }, 5));
    ASSERT_TRUE(Answered());
  }
  // The player's letters of a type that the server keeps for him, not taken yet, with the items each
  // carries.
  std::vector<std::string> StoredLetters(const std::string& uid, const std::string& type) {
    std::vector<std::string> items;
    auto db = Server();
    auto rows = db.Prepare(
        "SELECT COALESCE(items, '') FROM world_letters WHERE recipient = ? AND type = ? AND state <> 4");
    rows.Bind(1, uid).Bind(2, type);
    while (rows.Step()) items.push_back(rows.Text(0));
    return items;
  }

  features::bank::ServerOffersController* Offers() {
    return dynamic_cast<features::bank::ServerOffersController*>(Find<model::IServerOffersController>());
  }
  // The week's ticket chest among the offers the game shows; null when none stands.
  std::shared_ptr<model::IRealServerOfferDto> TicketChest() {
    for (const auto& offer : Offers()->GetOffers())
      if (offer->Kind() == model::ServerOfferKind::Bottles && offer->Id().starts_with("tickets_"))
        return offer;
    return nullptr;
  }
  // Whether a shown text reads the localised key.
  bool TextShown(const std::string& key) {
    const std::string text = localization::Localization::Shared().Get(key);
    for (auto* label : UiRoot().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && label->Text() == text) return true;
    return false;
  }

  // The known recipes, asked of the server as the craft screen asks for them.
  void LoadRecipes() {
    bool loaded = false;
    Find<features::craft::CraftActions>()->LoadRecipes([](bool) {}, [&loaded] { loaded = true; });
    ASSERT_TRUE(Await([&] { return loaded; }, 20)) << "the recipes are loaded";
  }
  bool Knows(std::int32_t recipeId) {
    const auto* recipe = Find<core::RecipeController>()->GetRecipe(recipeId);
    return recipe != nullptr && recipe->Known();
  }
  bool ServerKnows(const std::string& uid, std::int32_t recipeId) {
    auto db = Server();
    auto row = db.Prepare("SELECT 1 FROM game_recipes WHERE account_uid = ? AND recipe_id = ?");
    row.Bind(1, uid).Bind(2, static_cast<std::int64_t>(recipeId));
    return row.Step();
  }
  // Learns a recipe shared in the clan's channel, as the card's tap does; true once the game's answer
  // came with the recipe, false once it came without.
  bool Learn(const std::string& shareId) {
    std::optional<bool> learned;
    auto* recipes = Find<core::RecipeController>();
    Find<model::IChatController>()->LearnRecipe(
        shareId, [&learned, recipes](std::optional<config::RecipeData> recipe) {
          // As the chat's card keeps a recipe learned.
          if (recipe) recipes->UpdateRecipe(*recipe);
          learned = recipe.has_value();
        });
    EXPECT_TRUE(Await([&] { return learned.has_value(); }, 20)) << "the learning is answered";
    EXPECT_TRUE(Answered());
    return learned.value_or(false);
  }

  generic::Quad Gold() {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), config::LootType::Gold);
  }
  generic::Quad OfflineGold() { return Find<net::IClickerSessionController>()->OfflineGold().Offline; }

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

// The second week: the market. A friend's listing bought by the player, the player's listing bought by
// the friend, one taken off and one left to expire over two days, a wish made and taken back; the
// goods and proceeds come by letter and are taken in the game after a restart, and the week's end
// leaves every count as the trades made it.
TEST_F(FreshWeeksEconomy, WeekTwoTradesOnTheMarketWithAFriend) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const std::string borin = Friend("Borin").account;
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (const std::string& uid : {me, borin}) {
    MayAttach(uid);
    PutItem(uid, Bottles, 100);
    PutItem(uid, Iron, 10);
    PutItem(uid, Doubloon, 5000);
  }
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* market = Find<features::market::MarketController>();
  testing::OtherPlayer& friendOf = Friend("Borin");
  auto mine = [&] { return ServerItems(me); };
  auto his = [&] { return ServerItems(borin); };
  auto count = [](const std::map<std::int32_t, std::int64_t>& items, std::int32_t id) {
    return items.contains(id) ? items.at(id) : std::int64_t{0};
  };

  // Monday noon. The friend lists three iron above what the market's traders buy; the player buys it.
  const generic::Json listed = friendOf.Ok(platform::HttpMethod::Post, "/api/auction_house/lots",
                                           R"({"config_id":101,"quantity":3,"price":700})");
  ASSERT_TRUE(listed.Contains("lot"));
  model::MarketLot hisLot = model::MarketLot::Parse(listed["lot"]);
  hisLot.Own = false;
  const std::int64_t hisCommission = hisLot.Comission;
  EXPECT_EQ(count(his(), Iron), 7);
  EXPECT_EQ(count(his(), Bottles), 95) << "the deposit is held";
  market->BuyLot(hisLot);
  ASSERT_TRUE(Await([&] { return count(mine(), Doubloon) == 5000 - 700; }, 20)) << "the player paid";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Doubloon), generic::Quad(5000 - 700));

  // The player lists two iron, which the friend buys, and one more, which he takes off again.
  market->PutUpOffer(Iron, 2, 1000);
  ASSERT_TRUE(Await([&] { return market->PlayerLots().size() == 1; }, 20)) << "the listing is up";
  ASSERT_TRUE(Answered());
  const model::MarketLot sold = market->PlayerLots().front();
  EXPECT_EQ(count(mine(), Iron), 8);
  EXPECT_EQ(count(mine(), Bottles), 95);
  const platform::HttpResult bought =
      friendOf.Send(platform::HttpMethod::Post, "/api/auction_house/lots/" + sold.Id + "/purchase", "{}");
  ASSERT_EQ(bought.status, 200) << bought.BodyText();
  EXPECT_EQ(
      friendOf.Send(platform::HttpMethod::Post, "/api/auction_house/lots/" + sold.Id + "/purchase", "{}")
          .status,
      404)
      << "a listing sells once";
  EXPECT_EQ(count(his(), Doubloon), 5000 - 1000);

  market->PutUpOffer(Iron, 1, 900);
  ASSERT_TRUE(Await(
      [&] {
        for (const auto& lot : market->PlayerLots())
          if (lot.Id != sold.Id && lot.Quantity == 1) return true;
        return false;
      },
      20))
      << "the second listing is up";
  ASSERT_TRUE(Answered());
  model::MarketLot takenOff;
  for (const auto& lot : market->PlayerLots())
    if (lot.Id != sold.Id && lot.Quantity == 1) takenOff = lot;
  market->TakeOffOffer(takenOff);
  ASSERT_TRUE(Await([&] { return count(mine(), Iron) == 8; }, 20)) << "the iron taken off comes back";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(count(mine(), Bottles), 90) << "a listing taken off keeps its deposit";

  // A wish for two of the other ore, paid whole, then taken back whole.
  market->CreateWish(Ore, 2, 200);
  ASSERT_TRUE(Await([&] { return Held(Doubloon) == generic::Quad(5000 - 700 - 400); }, 20)) << "the wish";
  ASSERT_TRUE(Answered());
  ASSERT_EQ(market->PlayerWishes().size(), 1U);
  market->RemoveWish(market->PlayerWishes().front().Id);
  ASSERT_TRUE(Await([&] { return Held(Doubloon) == generic::Quad(5000 - 700); }, 20)) << "the wish paid back";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(count(mine(), Doubloon), 5000 - 700);
  ExpectNoReconnect("after the day's trades");
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Monday evening: the letters of both sales are waiting and are taken once.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(0, 19, 0));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const auto beforeLetters = mine();
  for (int letter = 0; letter < 2; ++letter) {
    std::shared_ptr<model::LetterInfo> market_letter;
    ASSERT_NO_FATAL_FAILURE(OpenTheMailFor(model::MailType::Market, market_letter)) << "letter " << letter;
    ASSERT_NO_FATAL_FAILURE(OpenLetter(*market_letter));
    ASSERT_NO_FATAL_FAILURE(TakeLetter());
    ASSERT_TRUE(Answered());
  }
  const auto afterLetters = mine();
  EXPECT_EQ(count(afterLetters, Iron) - count(beforeLetters, Iron), 3) << "the bought iron";
  EXPECT_EQ(count(afterLetters, Doubloon) - count(beforeLetters, Doubloon), 1000 - sold.Comission)
      << "the sale's proceeds, less its commission";
  EXPECT_EQ(count(afterLetters, Bottles) - count(beforeLetters, Bottles), 5) << "the sold listing's deposit";
  ExpectTheGameHoldsTheServersItems("after the letters");
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The friend's proceeds wait for him on the server: his sale less its commission, his deposit back.
  {
    auto db = Server();
    auto letters = db.Prepare("SELECT COUNT(*) FROM world_letters WHERE recipient = ?");
    letters.Bind(1, borin);
    if (letters.Step()) EXPECT_GE(letters.Int(0), 2) << "the friend's goods and proceeds are posted";
  }
  EXPECT_GT(hisCommission, 0);

  // Wednesday: a listing left up past its time comes back by letter after two days, its deposit kept.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(2, 10, 0));
  ASSERT_NO_FATAL_FAILURE(Launch());
  market = Find<features::market::MarketController>();
  market->PutUpOffer(Iron, 1, 950);
  ASSERT_TRUE(Await([&] { return count(mine(), Iron) == 10; }, 20)) << "the third listing is up";
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayUntil(2, 12, 0));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const auto beforeExpiry = mine();
  std::shared_ptr<model::LetterInfo> expired;
  ASSERT_NO_FATAL_FAILURE(OpenTheMailFor(model::MailType::Market, expired));
  ASSERT_NO_FATAL_FAILURE(OpenLetter(*expired));
  ASSERT_NO_FATAL_FAILURE(TakeLetter());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(count(mine(), Iron) - count(beforeExpiry, Iron), 1) << "the expired listing's iron comes back";
  EXPECT_EQ(count(mine(), Bottles), count(beforeExpiry, Bottles)) << "its deposit is kept";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The week's end and after: the counts stand as the trades left them, in the game as on the server.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 23, 59));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 0, 5));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const auto atTheEnd = mine();
  EXPECT_EQ(count(atTheEnd, Iron), 10 + 3 - 2 - 1 + 1 - 1 + 1);
  EXPECT_EQ(count(atTheEnd, Doubloon), 5000 - 700 + 1000 - sold.Comission);
  EXPECT_EQ(count(atTheEnd, Bottles), 100 - 5 - 5);
  ExpectTheGameHoldsTheServersItems("after the week");
  {
    auto db = Server();
    auto open = db.Prepare("SELECT COUNT(*) FROM market_lots WHERE seller = ? AND state = 0");
    open.Bind(1, me);
    ASSERT_TRUE(open.Step());
    EXPECT_EQ(open.Int(0), 0) << "no listing of the player's is left open";
  }
  ExpectNoReconnect("at the week's end");
}

// The third week: a realm switch in the middle of it. The player leaves a listing up and a code
// redeemed on his first realm, starts anew on the second, where the code is his no more and none of the
// first realm's letters or goods show; meanwhile a friend buys the listing and writes to him with loot;
// after midnight he moves back and finds the sale's proceeds and the friend's letter there, paid to the
// first realm's player once, and all stands at the week's end.
TEST_F(FreshWeeksEconomy, WeekThreeARealmSwitchWhileAFriendTradesWithTheFirstPlayer) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const std::string cara = Friend("Cara").account;
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (const std::string& uid : {me, cara}) {
    MayAttach(uid);
    PutItem(uid, Bottles, 100);
    PutItem(uid, Iron, 10);
    PutItem(uid, Doubloon, 5000);
    PutItem(uid, Gift, 12);
  }
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto count = [](const std::map<std::int32_t, std::int64_t>& items, std::int32_t id) {
    return items.contains(id) ? items.at(id) : std::int64_t{0};
  };
  ASSERT_EQ(User().RealmId(), 1);
  const std::string firstPlayer = User().Id();

  // Monday noon on the first realm: a code, and a listing left up.
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::UsedSuccessfully);
  auto* market = Find<features::market::MarketController>();
  market->PutUpOffer(Iron, 2, 1000);
  ASSERT_TRUE(Await([&] { return market->PlayerLots().size() == 1; }, 20)) << "the listing is up";
  ASSERT_TRUE(Answered());
  const model::MarketLot listing = market->PlayerLots().front();
  const auto firstRealmBefore = ServerItems(me);
  EXPECT_EQ(count(firstRealmBefore, Bottles), 100 + 300 - 5);

  // A new start on the second realm: a player of his own, whom the login's code no longer serves.
  ASSERT_NO_FATAL_FAILURE(MoveToRealm(2, "_createButton"));
  const std::string secondPlayer = User().Id();
  EXPECT_NE(secondPlayer, firstPlayer);
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::AlreadyUsed) << "a code is the login's once";
  EXPECT_EQ(Held(Iron), generic::Quad(0)) << "the first realm's goods stay there";
  EXPECT_LT(Held(Bottles), generic::Quad(300)) << "and its bottles";

  // The friend buys the first player's listing and writes to him with loot.
  testing::OtherPlayer& friendOf = Friend("Cara");
  const platform::HttpResult bought =
      friendOf.Send(platform::HttpMethod::Post, "/api/auction_house/lots/" + listing.Id + "/purchase", "{}");
  EXPECT_EQ(bought.status, 200) << bought.BodyText();
  {
    generic::Json letter = generic::Json::MakeObject();
    letter.Set("recipient_id", me);
    letter.Set("body", "For the road back");
    generic::Json attachments = generic::Json::MakeArray();
    attachments.Push(static_cast<std::int64_t>(Gift));
    attachments.Push(static_cast<std::int64_t>(4));
    letter.Set("attachments", std::move(attachments));
    const platform::HttpResult sent =
        friendOf.Send(platform::HttpMethod::Post, "/api/profile/messages", generic::WriteJson(letter));
    ASSERT_EQ(sent.status, 200) << sent.BodyText();
  }
  ASSERT_NO_FATAL_FAILURE(Stop());

  // A restart on the second realm: none of the first player's letters show here.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(0, 18, 0));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(User().Id(), secondPlayer) << "the game comes back on the realm last played";
  screens->OpenPanelByView(model::ViewType::MailView);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::MailView); }, 20));
  ASSERT_TRUE(Answered());
  for (const auto& income : Find<model::IMailController>()->IncomeLetters())
    EXPECT_TRUE(income->Type != model::MailType::Market && income->Type != model::MailType::PrivateMail)
        << "a letter of the first realm's player shows on the second: " << income->ID;
  ExpectNoReconnect("on the second realm");
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Tuesday after midnight: back on the first realm, whose player finds both letters and takes them.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 0, 5));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(MoveToRealm(1, "_switchButton"));
  EXPECT_EQ(User().Id(), firstPlayer);
  const auto beforeLetters = ServerItems(me);
  EXPECT_EQ(count(beforeLetters, Bottles), count(firstRealmBefore, Bottles))
      << "nothing came before the letters";
  for (const model::MailType type : {model::MailType::Market, model::MailType::PrivateMail}) {
    std::shared_ptr<model::LetterInfo> letter;
    ASSERT_NO_FATAL_FAILURE(OpenTheMailFor(type, letter));
    ASSERT_NO_FATAL_FAILURE(OpenLetter(*letter));
    ASSERT_NO_FATAL_FAILURE(TakeLetter());
    ASSERT_TRUE(Answered());
  }
  const auto afterLetters = ServerItems(me);
  EXPECT_EQ(count(afterLetters, Doubloon) - count(beforeLetters, Doubloon), 1000 - listing.Comission);
  EXPECT_EQ(count(afterLetters, Bottles) - count(beforeLetters, Bottles), 5) << "the deposit back";
  EXPECT_EQ(count(afterLetters, Gift) - count(beforeLetters, Gift), 4) << "the friend's gift";
  ExpectTheGameHoldsTheServersItems("back on the first realm");
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The week's end, and the Monday after it: as the week left it, on the first realm.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(5, 23, 58));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 0, 3));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(User().Id(), firstPlayer);
  const auto atTheEnd = ServerItems(me);
  EXPECT_EQ(count(atTheEnd, Doubloon), 5000 + 1000 - listing.Comission);
  EXPECT_EQ(count(atTheEnd, Iron), 8);
  EXPECT_EQ(count(atTheEnd, Gift), 16);
  EXPECT_EQ(count(atTheEnd, Bottles), 100 + 300);
  ExpectTheGameHoldsTheServersItems("after the week");
  ExpectNoReconnect("at the week's end");
}

// The fourth week: the daily tasks over midnight. Three of the day's tasks are finished late on
// Monday; one reward is taken before midnight, and a restart later the day has turned: the two left and
// the point steps reached come by letter, each once, the one taken not again, and a new day's five
// tasks stand; the week's end keeps all of it.
TEST_F(FreshWeeksEconomy, WeekFourDailyTasksFinishedLateArePaidOnceAcrossMidnight) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  auto* quests = Find<config::IQuestsConfig>();
  struct Task {
    std::string id;
    std::int32_t configId = 0;
    std::int32_t target = 0;
  };
  std::vector<Task> finished;
  {
    auto db = Server();
    auto rows = db.Prepare(
        "SELECT quest_id, config_id FROM quest_records WHERE account_uid = ? AND cycle > 0"
        " ORDER BY config_id");
    rows.Bind(1, me);
    while (rows.Step()) {
      const auto configId = static_cast<std::int32_t>(rows.Int(1));
      for (const auto& row : quests->GetAll())
        if (row->Id == configId && row->Loot && KeptAsItem(row->Loot->ID) && row->Progress > 0 &&
            finished.size() < 3)
          finished.push_back({rows.Text(0), configId, row->Progress});
    }
  }
  ASSERT_EQ(finished.size(), 3U) << "the day's tasks give three rewards of items";
  const std::size_t steps = quests->Scores().size();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Late on Monday the three are done, as a day's play would leave them.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(0, 23, 40));
  {
    auto db = Server();
    for (const Task& task : finished)
      db.Prepare("UPDATE quest_records SET progress = ?, state = 2 WHERE account_uid = ? AND quest_id = ?")
          .Bind(1, static_cast<std::int64_t>(task.target))
          .Bind(2, me)
          .Bind(3, task.id)
          .Run();
  }
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  const auto beforeFirst = ServerItems(me);
  ASSERT_NO_FATAL_FAILURE(TakeTaskReward(finished[0].configId));
  const auto afterFirst = ServerItems(me);
  EXPECT_NE(afterFirst, beforeFirst) << "the first task's reward is paid";
  ExpectTheGameHoldsTheServersItems("after the first reward");
  ExpectNoReconnect("before midnight");
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Tuesday: the day turned while the game was away.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 0, 15));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  ASSERT_TRUE(Answered());
  const std::vector<std::string> owed = StoredLetters(me, "quests");
  std::map<std::int32_t, std::int64_t> inLetters;
  for (const std::string& items : owed) {
    ASSERT_FALSE(items.empty()) << "a letter of what the day owed carries it";
    const generic::Json parsed = generic::ParseJson(items);
    for (const auto& [id, amount] : parsed.AsObject()) inLetters[std::stoi(id)] += amount.AsInt();
  }
  {
    auto db = Server();
    auto rewards = db.Prepare(
        "SELECT COUNT(*) FROM world_letters WHERE recipient = ? AND type = 'quests' AND body LIKE "
        "'%quest_reward%'");
    rewards.Bind(1, me);
    ASSERT_TRUE(rewards.Step());
    EXPECT_EQ(rewards.Int(0), 2) << "the two rewards not taken come by letter, the one taken not again";
  }
  // The steps are the rest: at most as many as the table has.
  EXPECT_LE(owed.size(), 2U + steps) << "and nothing more than the steps reached";
  ClosePopups();
  const auto beforeLetters = ServerItems(me);
  for (std::size_t letter = 0; letter < owed.size(); ++letter) {
    std::shared_ptr<model::LetterInfo> shown;
    ASSERT_NO_FATAL_FAILURE(OpenTheMailFor(model::MailType::DailyTasksMail, shown)) << "letter " << letter;
    ASSERT_NO_FATAL_FAILURE(OpenLetter(*shown));
    ASSERT_NO_FATAL_FAILURE(TakeLetter());
    ASSERT_TRUE(Answered());
  }
  const auto afterLetters = ServerItems(me);
  for (const auto& [id, amount] : inLetters)
    if (KeptAsItem(id))
      EXPECT_EQ((afterLetters.contains(id) ? afterLetters.at(id) : 0) -
                    (beforeLetters.contains(id) ? beforeLetters.at(id) : 0),
                amount)
          << "item " << id << " of the day's letters is paid once";
  EXPECT_TRUE(StoredLetters(me, "quests").empty()) << "every letter of the day is taken";
  ExpectTheGameHoldsTheServersItems("after the day's letters");
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The week's end and the Monday after: nothing owed comes twice, and what was paid stays.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(5, 23, 50));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 0, 20));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  ASSERT_TRUE(Answered());
  EXPECT_TRUE(StoredLetters(me, "quests").empty()) << "days of nothing done owe nothing";
  const auto atTheEnd = ServerItems(me);
  for (const auto& [id, amount] : afterLetters)
    if (KeptAsItem(id)) EXPECT_EQ(atTheEnd.contains(id) ? atTheEnd.at(id) : 0, amount) << "item " << id;
  ExpectTheGameHoldsTheServersItems("after the week");
  ExpectNoReconnect("at the week's end");
}

// The fifth and sixth weeks: the week's ticket chest. Claimed with a held ticket on Monday, it is gone
// for the rest of that week, over a restart and up to Sunday's last minute, and stands again on the
// next Monday; left standing until Sunday night, a claim that reaches the server after midnight finds
// the week's chest gone, is told so, and spends no ticket, and the new week's chest takes it.
TEST_F(FreshWeeksEconomy, WeekFiveAndSixTheWeeksTicketChestOnceAWeekAndAClaimPastMidnight) {
  testing::StoreEdition store("pay");
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  ASSERT_NO_FATAL_FAILURE(Stop());
  PutItem(me, Ticket, 2);
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::int64_t bottles = ServerItem(me, Bottles);

  // Monday noon: the chest, claimed with a ticket.
  ASSERT_TRUE(Await([&] { return TicketChest() != nullptr; }, 20)) << "the week's chest is offered";
  const std::string firstWeek = TicketChest()->Id();
  Offers()->OnBuyOffer(TicketChest());
  ASSERT_TRUE(Await([&] { return ServerItem(me, Bottles) == bottles + 1000; }, 20)) << "the chest's bottles";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(ServerItem(me, Ticket), 1) << "one ticket spent";
  EXPECT_EQ(Held(Ticket), generic::Quad(1));
  EXPECT_EQ(Held(Bottles), generic::Quad(bottles + 1000));
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  ExpectNoReconnect("after the chest");
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Thursday and Sunday's last minute: the chest is this week's no more.
  for (const auto& [days, hour, minute] : {std::tuple{3, 9, 0}, std::tuple{3, 23, 59}}) {
    ASSERT_NO_FATAL_FAILURE(AwayUntil(days, hour, minute));
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(TicketChest(), nullptr) << "the chest is claimed once a week, day " << days;
    EXPECT_EQ(Held(Bottles), generic::Quad(bottles + 1000));
    ASSERT_NO_FATAL_FAILURE(Stop());
  }

  // The next Monday: the new week's chest, left standing.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 0, 2));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return TicketChest() != nullptr; }, 20)) << "a new week's chest";
  EXPECT_NE(TicketChest()->Id(), firstWeek);
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Sunday night: the claim is made as the week ends, and reaches the server in the next.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(6, 23, 59));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return TicketChest() != nullptr; }, 20));
  const auto lateChest = TicketChest();
  game->ServerClock().Advance(TimeSpan::FromMinutes(2));
  Offers()->OnBuyOffer(lateChest);
  ASSERT_TRUE(Await([&] { return TextShown("INFO_OFFER_GONE_TITLE"); }, 20))
      << "the game tells the chest gone";
  ASSERT_TRUE(Answered());
  ExpectNoReconnect("after a claim past midnight");
  EXPECT_EQ(ServerItem(me, Ticket), 1) << "no ticket is spent for a chest gone";
  EXPECT_EQ(Held(Ticket), generic::Quad(1));
  EXPECT_EQ(ServerItem(me, Bottles), bottles + 1000);
  EXPECT_EQ(Held(Bottles), generic::Quad(bottles + 1000));
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // A restart in the new week: its chest stands, and the ticket kept claims it.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return TicketChest() != nullptr; }, 20)) << "the new week's chest";
  EXPECT_NE(TicketChest()->Id(), lateChest->Id());
  Offers()->OnBuyOffer(TicketChest());
  ASSERT_TRUE(Await([&] { return ServerItem(me, Bottles) == bottles + 2000; }, 20));
  ASSERT_TRUE(Answered());
  EXPECT_EQ(ServerItem(me, Ticket), 0);
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Bottles), generic::Quad(bottles + 2000)) << "each chest paid once";
  EXPECT_EQ(Held(Ticket), generic::Quad(0));
  EXPECT_EQ(TicketChest(), nullptr);
  ExpectNoReconnect("at the weeks' end");
}

// The seventh week: a clan's recipes. A clanmate shares a recipe into the clan's channel; the player
// learns it once and crafts with it; a share he comes to after its day has passed is
// told gone and the game goes on; a restart and the week's end keep what he learned and made.
TEST_F(FreshWeeksEconomy, WeekSevenARecipeSharedInTheClanIsLearnedOnceAndCrafted) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  const std::string dana = Friend("Dana").account;
  ASSERT_NO_FATAL_FAILURE(Stop());
  MayAttach(me);
  MayAttach(dana);
  ASSERT_NO_FATAL_FAILURE(PutClan("c0ffee00-0000-4000-8000-000000000001", "Smiths", "SMT"));
  ASSERT_NO_FATAL_FAILURE(
      PutClanMember("c0ffee00-0000-4000-8000-000000000001", dana, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(PutClanMember("c0ffee00-0000-4000-8000-000000000001", me, model::ClanRank::Member));
  {
    auto db = Server();
    for (const std::int32_t recipe : {SecondRecipe, ThirdRecipe})
      db.Prepare("INSERT INTO game_recipes (account_uid, recipe_id, favorite) VALUES (?, ?, 0)")
          .Bind(1, dana)
          .Bind(2, static_cast<std::int64_t>(recipe))
          .Run();
  }
  PutItem(me, Ore, 10);
  PutItem(me, NextOre, 2);
  ASSERT_NO_FATAL_FAILURE(Launch());
  testing::OtherPlayer& smith = Friend("Dana");

  // Monday noon: the share, learned once.
  const generic::Json shared =
      smith.Ok(platform::HttpMethod::Post, "/api/recipe_shares", R"({"config_id":2})");
  ASSERT_TRUE(shared.Contains("id"));
  const std::string shareId = shared["id"].AsString();
  EXPECT_FALSE(Knows(SecondRecipe));
  EXPECT_TRUE(Learn(shareId)) << "the shared recipe is learned";
  EXPECT_TRUE(Knows(SecondRecipe));
  EXPECT_TRUE(ServerKnows(me, SecondRecipe));
  EXPECT_TRUE(Learn(shareId)) << "a recipe known already is answered again";
  ExpectNoReconnect("after learning");

  // Twice the recipe in the pot.
  features::craft::CraftPot pot;
  ASSERT_TRUE(pot.Add(Ore, 10));
  ASSERT_TRUE(pot.Add(NextOre, 2));
  std::optional<std::optional<features::craft::CraftOutcome>> outcome;
  ASSERT_TRUE(Find<features::craft::CraftActions>()->Craft(
      pot, features::craft::CatalystChoice{},
      [&outcome](std::optional<features::craft::CraftOutcome> result) { outcome = std::move(result); }));
  ASSERT_TRUE(Await([&] { return outcome.has_value(); }, 20)) << "the craft is answered";
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(outcome->has_value()) << "the craft went through";
  const std::int32_t made = (*outcome)->Successes;
  EXPECT_EQ(made + (*outcome)->Fails, 2) << "two crafts in the pot";
  EXPECT_EQ(ServerItem(me, Ore), 0);
  EXPECT_EQ(ServerItem(me, NextOre), 0);
  EXPECT_EQ(ServerItem(me, Crafted), made) << "what came out is the player's";
  ExpectTheGameHoldsTheServersItems("after the craft");
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Tuesday: another share, which the player comes to only on Wednesday, after its day.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 10, 0));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(LoadRecipes());
  EXPECT_TRUE(Knows(SecondRecipe)) << "the learned recipe is kept";
  const std::string lateShare =
      Friend("Dana")
          .Ok(platform::HttpMethod::Post, "/api/recipe_shares", R"({"config_id":3})")["id"]
          .AsString();
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 10, 1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_FALSE(Learn(lateShare)) << "a share past its day teaches nothing";
  ASSERT_TRUE(Answered());
  ExpectNoReconnect("after a share past its day");
  EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << "a share gone stops nothing";
  EXPECT_FALSE(Knows(ThirdRecipe));
  EXPECT_FALSE(ServerKnows(me, ThirdRecipe));
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The week's end and the Monday after.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(4, 23, 59));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 0, 4));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(LoadRecipes());
  EXPECT_TRUE(Knows(SecondRecipe));
  EXPECT_FALSE(Knows(ThirdRecipe));
  EXPECT_EQ(Held(Crafted), generic::Quad(made));
  ExpectNoReconnect("at the week's end");
}

// The eighth week: the bank late at night and the night away. A chest and an hour of warp are bought
// five minutes before midnight and the game is closed at once; the night away brings its gold once, in
// the game as on the server, a restart straight after brings none, and what the bank sold stays
// through the week's end.
TEST_F(FreshWeeksEconomy, WeekEightABankWarpBeforeMidnightAndTheNightAwayArePaidOnce) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  ASSERT_NO_FATAL_FAILURE(Stop());
  PutItem(me, Bottles, 300);
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(21));
  ASSERT_NO_FATAL_FAILURE(SetPace(2.0));
  ASSERT_NO_FATAL_FAILURE(HireDamageDealer());

  // Monday, five minutes before midnight.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(0, 23, 55));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::int64_t chests = ServerItem(me, Chest);
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(Buy(ChestLot));
  ASSERT_TRUE(Await([&] { return ServerItem(me, Chest) == chests + 1; }, 20)) << "the chest is sold";
  ASSERT_TRUE(Answered());
  const generic::Quad beforeWarp = Gold();
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  if (!ViewActive(model::ViewType::BankView)) ASSERT_NO_FATAL_FAILURE(OpenBank());
  ASSERT_NO_FATAL_FAILURE(BuyTheWarp());
  ASSERT_TRUE(Await([&] { return ServerItem(me, Bottles) == 300 - 40 - 60; }, 30)) << "the warp is sold";
  ASSERT_TRUE(Await([&] { return Gold() > beforeWarp; }, 30)) << "the warp's gold";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Bottles), generic::Quad(200));
  EXPECT_EQ(Held(Chest), generic::Quad(chests + 1));
  ExpectNoReconnect("after the night's purchases");
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad atClose = Gold();
  EXPECT_GE(atClose, beforeWarp) << "the warp's gold is kept";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Tuesday morning: the night away is paid once.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 7, 55));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad night = OfflineGold();
  EXPECT_GT(night, generic::Quad::Zero) << "the night brought gold";
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(OfflineGold(), generic::Quad::Zero) << "a start straight after brings no second night";
  EXPECT_GE(Gold(), atClose + night) << "the night's gold is in the purse";
  EXPECT_EQ(Held(Bottles), generic::Quad(200));
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The week's end and the Monday after: what the bank sold stays.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(5, 23, 59));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 0, 6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(ServerItem(me, Bottles), 200);
  EXPECT_EQ(ServerItem(me, Chest), chests + 1);
  EXPECT_EQ(Held(Bottles), generic::Quad(200));
  EXPECT_EQ(Held(Chest), generic::Quad(chests + 1));
  EXPECT_GE(Gold(), atClose + night);
  ExpectNoReconnect("at the week's end");
}

// The ninth and tenth weeks: the day calendar played to its end and into a new one. A claim each day at
// the day's edges and in its middle, two of them two minutes apart across a midnight, a missed day,
// and restarts between: each day pays what it showed, once, the seventh ends the calendar, and the day
// after it a new calendar begins at its first day.
TEST_F(FreshWeeksEconomy, WeekNineAndTenTheDayCalendarToItsEndAndANewOne) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  // Each claim's day offset from the last start and its time: day 1 at noon, day 2 just before midnight,
  // day 3 two minutes later, a day missed, then the rest.
  struct Claim {
    std::int32_t days, hour, minute;
  };
  const std::vector<Claim> claims = {{0, 12, 30}, {1, 23, 59}, {1, 0, 1}, {2, 9, 0},
                                     {1, 18, 0},  {1, 6, 0},   {1, 23, 0}};
  std::int32_t expected = 0;
  for (const Claim& claim : claims) {
    if (claim.days > 0 || claim.hour != 12) {
      ASSERT_NO_FATAL_FAILURE(Stop());
      ASSERT_NO_FATAL_FAILURE(AwayUntil(claim.days, claim.hour, claim.minute));
      ASSERT_NO_FATAL_FAILURE(Launch());
    }
    ASSERT_TRUE(Sent(Calendar().RequestRewards())->Success());
    ASSERT_TRUE(Calendar().CanConsumeDayReward()) << "day " << expected + 1 << " waits";
    const model::DayRewardData* due = DueDay();
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->Day, ++expected) << "the calendar goes on from its last day claimed";
    const std::int32_t day = due->Day;
    const std::vector<config::LootData> loot = due->Reward;
    const auto before = ServerItems(me);
    ASSERT_TRUE(Sent(Calendar().ConsumeReward(day))->Success());
    ASSERT_TRUE(Answered());
    const auto paid = ServerItems(me);
    ExpectPaid(loot, before, paid, "day " + std::to_string(day));
    EXPECT_FALSE(Calendar().CanConsumeDayReward());
    // A second claim the same day pays nothing and stops nothing.
    Sent(Calendar().ConsumeReward(day));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(ServerItems(me), paid) << "day " << day << " pays once";
    ExpectNoReconnect("after day " + std::to_string(day));
    ASSERT_NO_FATAL_FAILURE(ClosePopups());
    ExpectTheGameHoldsTheServersItems("after day " + std::to_string(day));
  }
  EXPECT_EQ(expected, 7);
  const auto atTheEnd = ServerItems(me);
  ASSERT_NO_FATAL_FAILURE(Stop());

  // A restart the same day: the calendar ended, nothing waits, nothing is paid again.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Sent(Calendar().RequestRewards())->Success());
  EXPECT_FALSE(Calendar().CanConsumeDayReward()) << "the last day is claimed";
  EXPECT_EQ(ServerItems(me), atTheEnd);
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The next day a new calendar begins.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 8, 0));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Sent(Calendar().RequestRewards())->Success());
  ASSERT_TRUE(Calendar().CanConsumeDayReward()) << "a new calendar's first day waits";
  ASSERT_NE(DueDay(), nullptr);
  EXPECT_EQ(DueDay()->Day, 1);
  const std::vector<config::LootData> loot = DueDay()->Reward;
  const auto before = ServerItems(me);
  ASSERT_TRUE(Sent(Calendar().ConsumeReward(1))->Success());
  ASSERT_TRUE(Answered());
  ExpectPaid(loot, before, ServerItems(me), "the new calendar's first day");
  ExpectNoReconnect("in the new calendar");
}

// The eleventh week: the market's traders while the player is away. Two cheap listings and a wish are
// left over two days; each listing ends sold or expired, never both nor neither, and the wish takes
// what the traders brought; every letter is taken in the game, the wish taken back pays back what it
// still waited for, and every count is what the outcomes make it, after a restart and the week's end.
TEST_F(FreshWeeksEconomy, WeekElevenTheMarketsTradersWhileThePlayerIsAway) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string me = AccountUid();
  ASSERT_NO_FATAL_FAILURE(Stop());
  MayAttach(me);
  PutItem(me, Bottles, 100);
  PutItem(me, Iron, 10);
  PutItem(me, Doubloon, 5000);
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* market = Find<features::market::MarketController>();
  market->PutUpOffer(Iron, 1, 150);
  ASSERT_TRUE(Await([&] { return market->PlayerLots().size() == 1; }, 20));
  ASSERT_TRUE(Answered());
  market->PutUpOffer(Iron, 1, 180);
  ASSERT_TRUE(Await([&] { return market->PlayerLots().size() == 2; }, 20));
  ASSERT_TRUE(Answered());
  market->CreateWish(Ore, 5, 200);
  ASSERT_TRUE(Await([&] { return ServerItem(me, Doubloon) == 5000 - 1000; }, 20)) << "the wish is paid whole";
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Wednesday afternoon, past the listings' two days.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(2, 13, 0));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  std::int64_t sold = 0, expired = 0, proceeds = 0;
  {
    auto db = Server();
    auto lots = db.Prepare("SELECT state, price, comission FROM market_lots WHERE seller = ?");
    lots.Bind(1, me);
    while (lots.Step()) {
      const std::int64_t state = lots.Int(0);
      EXPECT_TRUE(state == 1 || state == 3) << "a listing past its time ends sold or expired: " << state;
      if (state == 1) {
        ++sold;
        proceeds += lots.Int(1) - lots.Int(2);
      }
      expired += state == 3 ? 1 : 0;
    }
  }
  EXPECT_EQ(sold + expired, 2);
  std::int64_t filled = 0;
  {
    auto db = Server();
    auto wish = db.Prepare("SELECT quantity - items_left FROM market_wishes WHERE owner = ?");
    wish.Bind(1, me);
    ASSERT_TRUE(wish.Step());
    filled = wish.Int(0);
  }
  // Every letter of the market, taken in the game.
  const std::size_t letters = StoredLetters(me, "auction").size();
  EXPECT_GE(letters, static_cast<std::size_t>(sold + expired)) << "each listing's end comes by letter";
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  for (std::size_t letter = 0; letter < letters; ++letter) {
    std::shared_ptr<model::LetterInfo> shown;
    ASSERT_NO_FATAL_FAILURE(OpenTheMailFor(model::MailType::Market, shown)) << "letter " << letter;
    ASSERT_NO_FATAL_FAILURE(OpenLetter(*shown));
    ASSERT_NO_FATAL_FAILURE(TakeLetter());
    ASSERT_TRUE(Answered());
  }
  EXPECT_TRUE(StoredLetters(me, "auction").empty());
  EXPECT_EQ(ServerItem(me, Iron), 10 - 2 + expired);
  EXPECT_EQ(ServerItem(me, Doubloon), 5000 - 1000 + proceeds);
  EXPECT_EQ(ServerItem(me, Bottles), 100 - 10 + 5 * sold) << "a sold listing's deposit comes back";
  EXPECT_EQ(ServerItem(me, Ore), filled) << "what the traders brought to the wish";
  ExpectTheGameHoldsTheServersItems("after the market's letters");

  // The wish, taken back, pays back what it still waited for.
  if (filled < 5) {
    market = Find<features::market::MarketController>();
    market->RequestWishes();
    ASSERT_TRUE(Await([&] { return market->PlayerWishes().size() == 1; }, 20));
    market->RemoveWish(market->PlayerWishes().front().Id);
    ASSERT_TRUE(
        Await([&] { return ServerItem(me, Doubloon) == 5000 - 1000 + proceeds + 200 * (5 - filled); }, 20))
        << "the wish's rest is paid back";
    ASSERT_TRUE(Answered());
  }
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The week's end and the Monday after.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(4, 23, 59));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 0, 7));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(ServerItem(me, Iron), 10 - 2 + expired);
  EXPECT_EQ(ServerItem(me, Doubloon), 5000 - 1000 + proceeds + 200 * (5 - filled));
  EXPECT_EQ(ServerItem(me, Ore), filled);
  ExpectTheGameHoldsTheServersItems("after the week");
  ExpectNoReconnect("at the week's end");
}

// The twelfth week: an ascension and the night after it. A player far into his run, whose pace the
// server knows, descends on Monday evening: the run starts again at the first level with its heroes
// put back. The night away then farms the new run, not the level the old one reached, and the week's end
// keeps the new run as it is.
TEST_F(FreshWeeksEconomy, WeekTwelveTheNightAfterAnAscensionFarmsTheNewRun) {
  constexpr std::int32_t InactiveSouls = 38;
  constexpr std::int32_t Gravecall = 25;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(250));
  ASSERT_NO_FATAL_FAILURE(GrantItem(InactiveSouls, 100));
  ASSERT_TRUE(PutHero(Gravecall, 10));
  ASSERT_NO_FATAL_FAILURE(SetPace(2.0));
  ASSERT_NO_FATAL_FAILURE(AwayUntil(0, 19, 0));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ClosePopups());

  // The descent, asked from the shortcut list and accepted.
  ui::LeftButton* ascend = ShowShortcut(ui::ShortcutButtonType::Ascend);
  ASSERT_NE(ascend, nullptr);
  TapOn(ascend->OwnerNode());
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::AbilitiesView); }, 5));
  auto* question = ViewNode(model::ViewType::AbilitiesView)
                       .GetComponentInChildren<ui::AscensionPopup>(platform::Search::IncludeInactive);
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(Await([&] { return question->Shown(); }, 10));
  ASSERT_TRUE(Settled());
  auto* user = container->Resolve<model::IUserProfile>();
  const std::int32_t ascended = user->RestartsCount();
  Press(One(question->OwnerNode(), "_acceptButton"));
  ASSERT_TRUE(Await([&] { return user->RestartsCount() == ascended + 1; }, 30)) << "the run restarts";
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Tuesday morning: the night farmed the new run.
  const generic::DateTime left = serverNow;
  ASSERT_NO_FATAL_FAILURE(AwayUntil(1, 7, 0));
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* progress = container->Resolve<model::IProgressProfile>();
  EXPECT_EQ(container->Resolve<model::IUserProfile>()->RestartsCount(), ascended + 1)
      << "the descent is kept";
  const std::int32_t runLevel = std::max(1, progress->CurrentMaxLevel());
  EXPECT_LT(runLevel, 10) << "the new run starts at the first levels";
  auto* global = container->Resolve<config::IGlobalConfig>();
  const double away = (serverNow - left).TotalSeconds();
  // The most the night could farm at the new run's level, even at the old run's pace.
  const generic::Quad dps = model::idle_farming::DpsOfKillRate(model::core_math::Level2ObstacleHP(runLevel),
                                                               2.0, global->SceneTransitionTime());
  const generic::Quad most = model::idle_farming::LevelGold(
      runLevel, dps, away, global->SceneTransitionTime(), global->BossTimer(), 1.0);
  EXPECT_LE(OfflineGold(), most) << "the night after a descent farms the new run's level, not the old run's: "
                                 << OfflineGold().ToString() << " where at most " << most.ToString();
  ASSERT_NO_FATAL_FAILURE(ClosePopups());
  ExpectNoReconnect("after the night");
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The week's end: the new run stands.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(5, 23, 59));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(container->Resolve<model::IUserProfile>()->RestartsCount(), ascended + 1);
  ExpectTheGameHoldsTheServersItems("at the week's end");
  ExpectNoReconnect("at the week's end");
}

}  // namespace
}  // namespace orvik::app
