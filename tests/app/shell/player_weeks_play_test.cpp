// Weeks of play as a player plays them, each across a day's end and a week's end with the game started
// again in their middle: what the server granted is there after each start, once, and what the game
// refused or forgot stands in no player's way.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/shell/bank_session.h"
#include "app/shell/mail_session.h"
#include "app/shell/play_session.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/mail/mail_entry.h"
#include "features/achievements/achievements_controller.h"
#include "features/battler/requests/battler_requests.h"
#include "features/day_rewards/day_rewards_ui_view.h"
#include "features/heroes/heroes_ui_mediator.h"
#include "features/mail/letter/letter_body_widget.h"
#include "features/mail/requests/mail_requests.h"
#include "features/quests/quests_ui_view.h"
#include "generic/numbers/quad.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/time_span.h"
#include "localization/localization.h"
#include "model/achievements/achievements_controller.h"
#include "model/bank/promos_controller.h"
#include "model/battler/battle_logs.h"
#include "model/battler/decks_profile.h"
#include "model/formulas/league_attacks.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_upgrade_step.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/mail/letters.h"
#include "model/mail/mail_controller.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/quests/quest_data.h"
#include "model/quests/quests_controller.h"
#include "model/ratings/rating_records.h"
#include "model/stats/clicker_stats.h"
#include "model/ui/view_type.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/session/online_controller.h"
#include "platform/canvas/label.h"
#include "platform/input/input_events.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using generic::TimeSpan;
using model::PromoUseResult;
using model::ViewType;

constexpr std::int32_t Bottles = 10;
constexpr std::int32_t DelveTokens = 37;

class PlayerWeeksPlay : public testing::PlaySession {
 protected:
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(Portrait));
    loot = container->Resolve<model::ILootHelper>();
  }
  generic::Quad Held(std::int32_t id) { return model::loot_helper::Count(*loot, id); }

  std::optional<PromoUseResult> Redeem(const std::string& code) {
    std::optional<PromoUseResult> answer;
    auto* promos = container->Resolve<model::IPromosController>();
    container->Resolve<generic::IRoutineExecutor>()->StartRoutine(
        promos->TryToUsePromoCode(code, [&answer](PromoUseResult result) { answer = result; }, false));
    EXPECT_TRUE(Await([&] { return answer.has_value(); }, 20)) << code;
    EXPECT_TRUE(Settled());
    return answer;
  }
  // Closes what a grant or a refusal put over the screen, as a player would.
  void PutPopupsAway() {
    auto* popups = container->Resolve<ui::IPopupManager>();
    for (int back = 0; back < 4 && popups->AnyPopupVisible(); ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Settled());
    }
  }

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
  // Claims the day's reward from the calendar and puts the calendar away.
  void ClaimTheDay() {
    ASSERT_NO_FATAL_FAILURE(OpenCalendar());
    ASSERT_TRUE(Calendar()->GetButtonEnabled()) << "the day waits for its claim";
    Press(One(Calendar()->OwnerNode(), "_get"));
    ASSERT_TRUE(Await([&] { return !Calendar()->GetButtonEnabled(); }, 20)) << "the claim is taken";
    // The back key asks whether to quit while the claim's spinner turns: the answer comes first.
    ASSERT_TRUE(Answered());
    ASSERT_NO_FATAL_FAILURE(PutPopupsAway());
    if (ViewActive(ViewType::DailyBonusesView)) game->Host().KeyPress(platform::keys::kEscape);
    ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::DailyBonusesView); }, 10))
        << "the back key puts the calendar away";
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Answered());
  }
  std::int64_t DaysClaimed() {
    auto db = Server();
    auto read = db.Prepare("SELECT COUNT(*) FROM day_reward_days WHERE account_uid = ? AND consumed = 1");
    read.Bind(1, AccountUid());
    return read.Step() ? read.Int(0) : -1;
  }
  std::int64_t DeletionsAsked() {
    auto db = Server();
    auto asked = db.Prepare("SELECT COUNT(*) FROM game_account_deletions");
    return asked.Step() ? asked.Int(0) : -1;
  }
  // The settings' deletion row asked, its keyword asked for, and the keyword's question answered no.
  void AskTheDeletionAndThinkBetter() {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_NO_FATAL_FAILURE(TapSettingsRow("_deleteButton"));
    ASSERT_TRUE(Settled());
    auto* popup = UiRoot().GetComponentInChildren<ui::ConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Await([&] { return popup->OwnerNode().ActiveInHierarchy(); }, 10)) << "the question";
    ASSERT_TRUE(Settled());
    Press(One(popup->OwnerNode(), "_yesButton"));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(popup->IsCheckingInput()) << "the first yes asks for the keyword";
    Press(One(popup->OwnerNode(), "_noButton"));
    platform::Node* content = popup->OwnerNode().Find("_content");
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(Await([&] { return !content->ActiveInHierarchy(); }, 10)) << "no puts it away";
    ASSERT_TRUE(Answered());
  }

  // The hired heroes' levels, as the game holds them and as the server stores them.
  std::map<std::int32_t, std::int32_t> Levels() {
    auto* heroes = container->Resolve<model::IHeroesProfile>();
    std::map<std::int32_t, std::int32_t> levels;
    for (std::int32_t id : heroes->IDs())
      if (heroes->IsHeroPresent(id) && heroes->HeroLevel(id) > 0) levels[id] = heroes->HeroLevel(id);
    return levels;
  }
  std::map<std::int32_t, std::int32_t> StoredLevels() {
    const std::string uid = AccountUid();
    auto db = Server();
    auto read = db.Prepare("SELECT config_id, record FROM game_heroes WHERE account_uid = ?");
    read.Bind(1, uid);
    std::map<std::int32_t, std::int32_t> levels;
    while (read.Step())
      if (auto hero = model::HeroData::Parse(generic::ParseJson(read.Text(1))); hero && hero->Level > 0)
        levels[static_cast<std::int32_t>(read.Int(0))] = hero->Level;
    return levels;
  }
  features::heroes::HeroesUIMediator* List() {
    return dynamic_cast<features::heroes::HeroesUIMediator*>(
        container->Resolve<features::heroes::IHeroesUIMediator>());
  }
  // A tap on a button of the heroes' list, once the list has rebuilt from the last one.
  bool PressInTheList(const generic::Ref<platform::Button>& button) {
    if (!PlaySession::Press(button)) return false;
    EXPECT_TRUE(Await([&] { return !List()->RefreshPending(); }, 5)) << "the list rebuilds";
    Frames(1);
    return true;
  }
  // Every buy button the list shows tapped once, `rounds` times over.
  void BuyDownTheList(int rounds) {
    for (int round = 0; round < rounds; ++round)
      for (const auto& button : HeldButtons(ViewNode(ViewType::HeroesView), "_buyButton"))
        (void)PressInTheList(button);
  }
  void TurnTheMultiplierTo(model::HeroUpgradeStep step) {
    for (int press = 0; press < 6 && List()->MultButtonState() != step; ++press)
      ASSERT_TRUE(PressInTheList(HeldButtons(ViewNode(ViewType::HeroesView), "_multiplierButton").at(0)));
    ASSERT_EQ(List()->MultButtonState(), step);
  }
  std::int32_t MaxReached() { return container->Resolve<model::IProgressProfile>()->MaxReachedLevel(); }
  bool Reached(std::int32_t id) {
    for (const auto& info : container->Resolve<model::IAchievementsController>()->GetAchievementInfos())
      if (info.ID() == id) return info.IsCompleted();
    return false;
  }
  generic::Quad AchievementsDps() {
    return container->Resolve<model::IClickerStats>()->GetModifierValue(
        features::achievements::AchievementsController::AchievementsDpsKey);
  }
  generic::Quad AchievementsTap() {
    return container->Resolve<model::IClickerStats>()->GetModifierValue(
        features::achievements::AchievementsController::AchievementsClickKey);
  }
  generic::Quad Gold() { return model::loot_helper::Count(*loot, config::LootType::Gold); }

  model::ILootHelper* loot = nullptr;
};

// A week of codes and day rewards: the codes are redeemed on Monday, the day's reward claimed a minute
// before the day ends and again a minute after, the account's deletion asked and thought better of, and
// every code's grant is the player's once, on the server, after each start and past the week's end.
TEST_F(PlayerWeeksPlay, ACodesWeekKeepsEachGrantOnceAcrossTheDaysEndTheWeeksEndAndRestarts) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad bottles = Held(Bottles);
  const generic::Quad tokens = Held(DelveTokens);
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::UsedSuccessfully);
  EXPECT_EQ(Redeem("DELVE500"), PromoUseResult::UsedSuccessfully);
  EXPECT_EQ(Redeem("LANTERNNIGHT"), PromoUseResult::CantUse) << "the code ended before this year";
  EXPECT_EQ(Redeem("DELVE500"), PromoUseResult::AlreadyUsed);
  ASSERT_NO_FATAL_FAILURE(PutPopupsAway());
  EXPECT_EQ(Held(Bottles), bottles + generic::Quad(800));
  EXPECT_EQ(Held(DelveTokens), tokens + generic::Quad(5));
  ASSERT_TRUE(Answered());
  const std::int64_t storedBottles = StoredItem(Bottles);
  const std::int64_t storedTokens = StoredItem(DelveTokens);
  ASSERT_NO_FATAL_FAILURE(Stop());

  // A minute before the day ends the day's reward is claimed; a minute after it the next day's waits.
  AwayFor(TimeSpan::FromHours(12) - TimeSpan::FromMinutes(1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ClaimTheDay());
  ASSERT_EQ(DaysClaimed(), 1);
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(TimeSpan::FromMinutes(2));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ClaimTheDay());
  EXPECT_EQ(DaysClaimed(), 2) << "a claim on each side of the day's end";
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::AlreadyUsed) << "a new day redeems no code again";

  // The deletion asked for and thought better of leaves the account to play on.
  ASSERT_NO_FATAL_FAILURE(AskTheDeletionAndThinkBetter());
  EXPECT_EQ(DeletionsAsked(), 0);
  const std::int64_t dayBottles = StoredItem(Bottles);
  EXPECT_GE(dayBottles, storedBottles) << "the days' claims took no bottles";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past the week's end the codes are still redeemed once, their loot still held, and the game starts.
  AwayFor(TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_TRUE(game->StartedUp());
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::AlreadyUsed);
  EXPECT_EQ(Redeem("DELVE500"), PromoUseResult::AlreadyUsed);
  ASSERT_NO_FATAL_FAILURE(PutPopupsAway());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(StoredItem(DelveTokens), storedTokens) << "nothing lost, nothing doubled";
  EXPECT_EQ(StoredItem(Bottles), dayBottles);
  EXPECT_EQ(Held(Bottles), generic::Quad(dayBottles)) << "the game holds what the server does";
  ASSERT_NO_FATAL_FAILURE(ClaimTheDay());
  EXPECT_EQ(DaysClaimed(), 3);
  EXPECT_EQ(DeletionsAsked(), 0);
}

// A week of a rich player's heroes: with more gold than any price he hires down the list and takes each
// hero as far as the gold goes, the heroes clear levels by themselves until the level achievements are
// reached, and through a restart past the day's end and another past the week's end every level bought
// is the server's, the gold is not taken back, and the achievements' rewards count once.
TEST_F(PlayerWeeksPlay, ARichPlayersHeroesKeepEveryLevelBoughtAndTheAchievementsTheyReachOnce) {
  constexpr std::int32_t LevelTen = 301;
  ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(1, 6000)));
  ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(Landscape));
  loot = container->Resolve<model::ILootHelper>();
  ASSERT_GE(Gold(), generic::Quad(1, 5999)) << "the granted gold came with the session";

  ASSERT_NO_FATAL_FAILURE(BuyDownTheList(3));
  ASSERT_GE(Levels().size(), 4U) << "the heroes down the list are hired";
  ASSERT_NO_FATAL_FAILURE(TurnTheMultiplierTo(model::HeroUpgradeStep::Maximum));
  const auto hired = Levels();
  ASSERT_NO_FATAL_FAILURE(BuyDownTheList(1));
  const auto raised = Levels();
  int grown = 0;
  for (const auto& [id, level] : raised) grown += hired.contains(id) && level > hired.at(id) ? 1 : 0;
  EXPECT_GE(grown, 2) << "MAX takes the heroes shown as far as the gold goes";
  EXPECT_GE(Gold(), generic::Quad(1, 5990)) << "no price comes near such a purse";

  // The heroes fight on their own; the highest level and its achievement follow the reports.
  ASSERT_TRUE(Await([&] { return MaxReached() > 10; }, 120)) << "the heroes cleared " << MaxReached();
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(Await([&] { return Reached(LevelTen); }, 60)) << "the level's tier is reached";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(StoredLevels(), Levels()) << "every level bought is stored";
  const generic::Quad dps = AchievementsDps();
  const generic::Quad tap = AchievementsTap();
  EXPECT_GE(tap, generic::Quad(1)) << "the level's tier adds to the tap damage";
  const auto levels = Levels();
  const generic::Quad gold = Gold();
  const std::int32_t reached = MaxReached();
  ASSERT_NO_FATAL_FAILURE(Stop());

  for (const TimeSpan away : {TimeSpan::FromHours(13), TimeSpan::FromDays(6)}) {
    SCOPED_TRACE(away.TotalHours());
    AwayFor(away);
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(Landscape));
    loot = container->Resolve<model::ILootHelper>();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Levels(), levels) << "the server kept every level, and no more";
    EXPECT_EQ(StoredLevels(), levels);
    EXPECT_GE(Gold(), gold) << "no gold is taken back";
    EXPECT_GE(MaxReached(), reached);
    // The achievements' statistics come with their screen.
    ASSERT_NO_FATAL_FAILURE(OpenTab("_achievementsTab", ViewType::AchievementsView));
    EXPECT_TRUE(Await([&] { return Reached(LevelTen); }, 20)) << "the tier stays reached";
    EXPECT_EQ(AchievementsTap(), tap) << "a tier's reward counts once";
    EXPECT_EQ(AchievementsDps(), dps);
    ASSERT_NO_FATAL_FAILURE(Stop());
  }
}

class PlayerMailWeeks : public testing::MailSession {
 protected:
  // The reader's game finds the writer's letter, takes its loot with the letter's first button and waits
  // for the server to have the letter gone; what the reader held before it.
  void TakeTheLetter(const std::string& letterId, generic::Quad& before) {
    ASSERT_NO_FATAL_FAILURE(OpenMail());
    ASSERT_TRUE(Await(
        [&] {
          for (const auto& letter : Mail()->IncomeLetters())
            if (letter->ID == letterId) return true;
          return false;
        },
        20))
        << "the letter waits in the reader's mail";
    before = Held(Item);
    auto* body = OpenLetter(letterId);
    ASSERT_NE(body, nullptr);
    Press(One(body->OwnerNode(), "_firstButton"));
    auto* requests = container->Resolve<features::mail::INetMailReqs>();
    ASSERT_TRUE(Await([&] { return !requests->HasUnconfirmedRemovedLetters(); }, 20))
        << "the taken letter's deletion reached the server";
    ASSERT_TRUE(Answered());
  }
  bool InTheMail(const std::string& letterId) {
    for (const auto& letter : Mail()->IncomeLetters())
      if (letter->ID == letterId) return true;
    return false;
  }
  // The writer's game sends the reader 5 of the item; the letter's id.
  std::string SendFive() {
    root = writerRoot;
    EXPECT_NO_FATAL_FAILURE(Launch());
    if (HasFatalFailure()) return "";
    EXPECT_NO_FATAL_FAILURE(Write(reader, "", "For the crypt's gate.", 5));
    EXPECT_TRUE(Answered());
    EXPECT_FALSE(Mail()->SentLetters().empty()) << "the sent letter is filed";
    std::string id = Mail()->SentLetters().empty() ? "" : Mail()->SentLetters().front()->ID;
    EXPECT_NO_FATAL_FAILURE(Stop());
    return id;
  }
};

// A week of letters with loot between two friends: a letter written a minute before the day's end is
// taken after it, another after the week's end, each on the reader's side once and off the writer's
// once, on the server and in both games, through a restart of each.
TEST_F(PlayerMailWeeks, LettersWithLootAcrossTheDaysEndAndTheWeeksEndAreEachTakenOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenTheReadersGame());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(MakeWriter(writer));
  const std::int64_t readerStart = ServerItem(reader, Item);

  AwayFor(TimeSpan::FromHours(12) - TimeSpan::FromMinutes(1));
  const std::string first = SendFive();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(ServerItem(writer, Item), 15) << "the five left the writer with the letter";

  AwayFor(TimeSpan::FromMinutes(2));
  root = readerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  generic::Quad before;
  ASSERT_NO_FATAL_FAILURE(TakeTheLetter(first, before));
  EXPECT_EQ(Held(Item), before + generic::Quad(5));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(reader, Item), readerStart + 5) << "the server granted the five once";
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Item), generic::Quad(readerStart + 5)) << "taken once, also across a restart";
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  EXPECT_FALSE(InTheMail(first)) << "the taken letter is gone from the mail";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past the week's end the writer sends again, and the reader takes it as he took the first.
  AwayFor(TimeSpan::FromDays(6));
  const std::string second = SendFive();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second, first);
  EXPECT_EQ(ServerItem(writer, Item), 10);
  root = readerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(TakeTheLetter(second, before));
  EXPECT_EQ(Held(Item), generic::Quad(readerStart + 10));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(reader, Item), readerStart + 10);
  EXPECT_EQ(ServerItem(writer, Item), 10) << "nothing came back to the writer";
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  EXPECT_FALSE(InTheMail(first) || InTheMail(second)) << "both letters are gone once taken";
  EXPECT_EQ(Held(Item), generic::Quad(readerStart + 10));
  ASSERT_NO_FATAL_FAILURE(Stop());

  root = writerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Item), generic::Quad(10)) << "the writer's game holds what the server does";
}

// The league's week as a player who has come far meets it: he saves a deck of his strongest heroes,
// enters the league, locks the weakest of its bots and attacks it, is started again past the day's end
// and finds his points and his match, and past the week's end the week's close pays his place once, in
// a letter whose loot he takes once, while he stands in the next week.
class LeagueWeekPlay : public testing::PlaySession {
 protected:
  features::battler::INetworkingBattlerRequests& Requests() {
    return *Find<features::battler::INetworkingBattlerRequests>();
  }
  template <class Task>
  std::shared_ptr<Task> Sent(std::shared_ptr<Task> task) {
    net::Send(task, *Find<net::IRequestController>());
    EXPECT_TRUE(Await([&] { return task->IsDone; })) << task->ToString();
    return task;
  }
  // The player's points and the weakest bot's in the week's league, as the rating lists them.
  struct Standing {
    std::int32_t points = -1;
    std::string bot;
    std::int32_t botPoints = -1;
  };
  Standing Stand(std::int32_t period = 0) {
    Standing standing;
    auto rating = Sent(Requests().RequestRating(period, 0));
    EXPECT_TRUE(rating->Success());
    if (!rating->Result) return standing;
    for (const auto& [id, league] : rating->Result->Leagues)
      for (auto it = league.Scores.rbegin(); it != league.Scores.rend(); ++it) {
        if (it->Id == AccountUid()) standing.points = it->Points;
        if (standing.bot.empty() && it->Id && *it->Id != AccountUid()) {
          standing.bot = *it->Id;
          standing.botPoints = it->Points;
        }
      }
    return standing;
  }
  std::int64_t StoredLetters(const std::string& type) {
    auto db = Server();
    auto count = db.Prepare("SELECT COUNT(*) FROM world_letters WHERE recipient = ? AND type = ?");
    count.Bind(1, AccountUid());
    count.Bind(2, type);
    return count.Step() ? count.Int(0) : -1;
  }
  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  // A player who has come far: twelve heroes at their strongest, a deck of them saved and the player
  // entered in the league.
  void ReadyALeaguePlayer() {
    ASSERT_NO_FATAL_FAILURE(Launch());
    auto* cardsConfig = container->Resolve<config::IBattlerConfig>();
    auto* heroesConfig = container->Resolve<config::IHeroesConfig>();
    std::vector<std::pair<std::int32_t, std::int64_t>> cards;  // hero, card loot id
    for (const auto& entry : heroesConfig->GetAllHeroes()) {
      if (cards.size() == 12) break;
      if (auto card = cardsConfig->FindByLootId(entry->HeroLootID))
        cards.emplace_back(entry->ID, card->LootID);
    }
    ASSERT_EQ(cards.size(), 12U);
    const auto rarities = heroesConfig->RarityIDs();
    const std::int32_t top = *std::max_element(rarities.begin(), rarities.end());
    const std::int32_t cap = heroesConfig->GetRarityEntry(top)->MaxHeroLevel;
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(model::league_attacks::kLeagueLevel));
    for (const auto& [heroId, lootId] : cards) {
      model::HeroData hero;
      hero.ConfigId = heroId;
      hero.State = model::HeroState::Active;
      hero.Level = cap;
      hero.Rarity = top;
      hero.Stars = 5;
      hero.Valor = 5;
      hero.Gild = 20;
      (void)PutHero(hero);
    }
    ASSERT_NO_FATAL_FAILURE(Launch());

    features::battler::DeckPairs parties(3);
    for (std::size_t i = 0; i < cards.size(); ++i)
      parties[i % 3].push_back(std::pair<std::int64_t, std::int64_t>{cards[i].second, 1});
    ASSERT_TRUE(Sent(Requests().SaveDeck(parties, parties, 3, 4))->Success());
    ASSERT_TRUE(Sent(Requests().CreateScores())->Success()) << "the player enters the league";
  }
  // A refusal the league reads is told, if at all, by a popup that closes, and the game plays on: no
  // popup speaks of a lost connection and the session stays online.
  void ExpectPlayingOn(const std::string& what) {
    ASSERT_TRUE(Answered()) << what;
    Frames(5);
    auto* popups = Find<ui::IPopupManager>();
    const std::string lost = localization::Localization::Shared().Get("POPUP_NO_SERVER_CONNECTION");
    if (auto* popup = popups->OpenedPopup()) {
      std::string shown;
      for (auto* label : popup->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().ActiveInHierarchy()) shown += std::string(label->Text()) + "|";
      EXPECT_EQ(shown.find(lost), std::string::npos) << what << " stops the game: " << shown;
      game->Host().KeyPress(platform::keys::kEscape);
      EXPECT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10)) << what << "'s popup closes";
    }
    EXPECT_TRUE(Find<net::IOnlineController>()->Connected()) << what << " leaves the game online";
  }
  // How many of a loot item the player's letters of that type hold, as the server keeps them.
  std::int64_t LetterLoot(const std::string& type, std::int32_t lootId) {
    auto db = Server();
    auto read = db.Prepare("SELECT items FROM world_letters WHERE recipient = ? AND type = ?");
    read.Bind(1, AccountUid());
    read.Bind(2, type);
    std::int64_t amount = 0;
    while (read.Step())
      if (const auto items = read.OptText(0)) {
        const generic::Json parsed = generic::ParseJson(*items);
        if (const generic::Json* held = parsed.Find(std::to_string(lootId)))
          amount += held->IfInt() ? *held->IfInt() : 0;
      }
    return amount;
  }
};

TEST_F(LeagueWeekPlay, TheLeaguesWeekKeepsTheMatchAndItsCloseAndLetterPayOnce) {
  ASSERT_NO_FATAL_FAILURE(ReadyALeaguePlayer());
  EXPECT_EQ(Sent(Requests().CreateScores())->Status, 409) << "and stands in it once";
  ASSERT_NO_FATAL_FAILURE(ExpectPlayingOn("a second entry"));
  const Standing entered = Stand();
  ASSERT_GE(entered.points, 0) << "the player is listed in his league";
  ASSERT_FALSE(entered.bot.empty());

  // An attack asks for the opponent's lock first.
  auto unlocked = Sent(Requests().Attack(entered.bot, false));
  EXPECT_FALSE(unlocked->Success()) << "no match without the lock";
  ASSERT_NO_FATAL_FAILURE(ExpectPlayingOn("an attack without its lock"));
  EXPECT_EQ(Stand().points, entered.points) << "a refused attack moves no points";
  // The player attacks the weakest bot as often as the league's attacks let him. Each match is drawn
  // from its id: whichever side won, a win raises him and a loss never takes him below his floor.
  std::shared_ptr<model::BattlerBattleData> match;
  std::int32_t points = entered.points;
  int attacks = 0;
  for (; attacks < model::league_attacks::kMaxAttacks; ++attacks) {
    const Standing before = Stand();
    ASSERT_FALSE(before.bot.empty());
    ASSERT_TRUE(Sent(Requests().LockDeck(before.bot, false))->Success()) << "attack " << attacks;
    auto attack = Sent(Requests().Attack(before.bot, false));
    ASSERT_TRUE(attack->Success()) << "attack " << attacks << ": " << attack->ToString();
    ASSERT_TRUE(attack->Result && *attack->Result);
    match = *attack->Result;
    points = Stand().points;
    if (match->Result == model::BattlerBattleResult::Win)
      EXPECT_GT(points, before.points) << "attack " << attacks;
    else
      EXPECT_GE(points, entered.points) << "attack " << attacks;
  }
  // The eleventh within the hour is past the attacks held, and changes nothing.
  const Standing spent = Stand();
  ASSERT_TRUE(Sent(Requests().LockDeck(spent.bot, false))->Success());
  EXPECT_FALSE(Sent(Requests().Attack(spent.bot, false))->Success()) << "ten attacks at most";
  ASSERT_NO_FATAL_FAILURE(ExpectPlayingOn("an attack past those held"));
  ASSERT_TRUE(Answered());
  const Standing fought = Stand();
  EXPECT_EQ(fought.points, points) << "the refused attack moved no points";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past the day's end the points and the match are as they were.
  AwayFor(TimeSpan::FromHours(13));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Stand().points, fought.points) << "nothing lost, nothing doubled";
  auto stored = Sent(Requests().RequestBattle(AccountUid(), match->Id));
  ASSERT_TRUE(stored->Success());
  ASSERT_TRUE(stored->Result && *stored->Result);
  EXPECT_EQ((*stored->Result)->Result, match->Result) << "the match is served as it was fought";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past the week's end the close pays the player who fought, at most once, and he stands in the new
  // week.
  AwayFor(TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  const Standing next = Stand();
  EXPECT_GE(next.points, 0) << "a registered player stands in the next week";
  // The closed week's place pays what its band of the league's rewards holds, or nothing.
  auto closed = Sent(Requests().RequestRating(0, 0));
  ASSERT_TRUE(closed->Success() && closed->Result.has_value());
  auto last = Sent(Requests().RequestRating(closed->Result->Period - 1, 0));
  ASSERT_TRUE(last->Success() && last->Result.has_value());
  std::int32_t place = 0, league = 0;
  for (const auto& [id, scores] : last->Result->Leagues)
    for (const auto& score : scores.Scores)
      if (score.Id == AccountUid()) {
        place = score.Place;
        league = id;
      }
  ASSERT_GT(place, 0) << "the closed week keeps the player's place";
  bool paid = false;
  if (auto bands = container->Resolve<config::IBattlerConfig>()->GetRewards(last->Result->Period, league))
    for (const auto& band : *bands)
      paid = paid || (band->Place.first <= place && place <= band->Place.second);
  // The close moves the top of the league up and the bottom down, each to its new league's floor.
  auto* leagues = container->Resolve<config::IBattlerConfig>();
  const auto closedLeague = leagues->GetLeagueEntry(league);
  ASSERT_NE(closedLeague, nullptr);
  std::int32_t newLeague = league;
  if (closedLeague->NextLeague > 0 && place <= closedLeague->ToNext) newLeague = closedLeague->NextLeague;
  if (closedLeague->PreviousLeague > 0 &&
      place > last->Result->Leagues.at(league).TotalUsers - closedLeague->ToPrevious)
    newLeague = closedLeague->PreviousLeague;
  std::int32_t nowIn = 0;
  for (const auto& [id, scores] : closed->Result->Leagues)
    for (const auto& score : scores.Scores)
      if (score.Id == AccountUid()) nowIn = id;
  EXPECT_EQ(nowIn, newLeague) << "place " << place << " of league " << league;
  ASSERT_NE(leagues->GetLeagueEntry(newLeague), nullptr);
  EXPECT_EQ(next.points, leagues->GetLeagueEntry(newLeague)->SafePoints)
      << "the new week starts at its floor";
  const std::int64_t letters = StoredLetters("battler_ratings");
  EXPECT_EQ(letters, paid ? 1 : 0) << "place " << place << " of league " << league << " in week "
                                   << last->Result->Period;
  if (letters == 1) {
    const std::int64_t bottles = LetterLoot("battler_ratings", Bottles);
    EXPECT_GT(bottles, 0) << "every band pays bottles";
    const generic::Quad held = Held(Bottles);
    const std::int64_t stored = StoredItem(Bottles);
    std::shared_ptr<model::LetterInfo> letter;
    ASSERT_NO_FATAL_FAILURE(OpenTheMailFor(config::MailType::BattlerRatingsMail, letter));
    ASSERT_NO_FATAL_FAILURE(OpenLetter(*letter));
    ASSERT_NO_FATAL_FAILURE(TakeLetter());
    ASSERT_TRUE(Answered());
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(Launch());
    auto* mail = container->Resolve<model::IMailController>();
    screens->OpenPanelByView(ViewType::MailView);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::MailView) && mail->MailRequestedOnce(); }, 20));
    for (const auto& income : mail->IncomeLetters())
      EXPECT_NE(income->ID, letter->ID) << "the taken letter does not come again";
    EXPECT_EQ(Held(Bottles), held + generic::Quad(bottles)) << "the letter's loot is taken once";
    EXPECT_EQ(StoredItem(Bottles), stored + bottles);
  }
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(StoredLetters("battler_ratings"), letters) << "a start after the close pays nothing more";
}

// A newcomer's first days: he starts under the name the game offers him, hires his second hero with his
// first gold and finds the first step done, comes back after the day's end to take its reward from the
// list and after the week's end finds the step taken once, his hero and his name as he left them.
class NewcomerWeekPlay : public testing::PlaySession {
 protected:
  static constexpr std::int32_t HireStep = 201;
  features::quests::QuestsUIView* Steps() {
    return dynamic_cast<features::quests::QuestsUIView*>(screens->GetView(ViewType::Quests));
  }
  const model::QuestData* Quest(std::int32_t configId) {
    for (const auto& [id, quest] : container->Resolve<model::IQuestsController>()->Quests())
      if (quest->ConfigId() == configId) return quest.get();
    return nullptr;
  }
  features::quests::QuestListUIItem* Row(std::int32_t id) {
    for (auto* row : Steps()->ShownTiles())
      if (row->Id() == id) return row;
    return nullptr;
  }
  std::string Name() { return container->Resolve<model::IUserProfile>()->Nickname(); }
  std::int32_t HeroLevel(std::int32_t id) {
    return container->Resolve<model::IHeroesProfile>()->HeroLevel(id);
  }
  generic::Quad HeldBottles() {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), config::LootType::Bottle);
  }
};

TEST_F(NewcomerWeekPlay, TheFirstStepIsDoneOnTheFirstDayTakenOnTheNextAndKeptPastTheWeek) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string name = Name();
  EXPECT_FALSE(name.empty()) << "the newcomer took the offered name";
  ASSERT_TRUE(Await([&] { return Quest(HireStep) != nullptr; }, 20)) << "the first steps come";
  EXPECT_EQ(Quest(HireStep)->State(), model::QuestState::Active);
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(200)));

  // The first gold hires the second hero, which finishes the first step; the game stops before its
  // reward is taken.
  ASSERT_NO_FATAL_FAILURE(Launch());
  for (int round = 0; round < 10 && HeroLevel(2) == 0; ++round)
    for (const auto& button : HeldButtons(ViewNode(ViewType::HeroesView), "_buyButton")) {
      if (!Press(button)) continue;
      Frames(2);
    }
  ASSERT_GT(HeroLevel(2), 0) << "the second hero is hired";
  ASSERT_TRUE(Await([&] { return Quest(HireStep)->State() == model::QuestState::Unlooted; }, 30))
      << "the hire finishes the step";
  ASSERT_TRUE(Answered());
  const std::int32_t level = HeroLevel(2);
  ASSERT_NO_FATAL_FAILURE(Stop());

  // After the day's end the step still waits for its reward, which the list gives once.
  AwayFor(TimeSpan::FromHours(13));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Name(), name) << "the name is the player's";
  EXPECT_EQ(HeroLevel(2), level);
  ASSERT_TRUE(Await([&] { return Quest(HireStep) != nullptr; }, 20));
  ASSERT_EQ(Quest(HireStep)->State(), model::QuestState::Unlooted) << "a day's end takes no step back";
  ui::LeftButton* steps = ShowShortcut(ui::ShortcutButtonType::NewbieTasks);
  ASSERT_NE(steps, nullptr) << "the list offers the first steps";
  TapOn(steps->OwnerNode());
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::Quests) && !Steps()->ShownTiles().empty(); }, 20));
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(Await([&] { return Row(HireStep) && Row(HireStep)->TakeShown(); }, 10));
  Press(One(Row(HireStep)->OwnerNode(), "_take"));
  ASSERT_TRUE(Await([&] { return Quest(HireStep)->State() == model::QuestState::Finalized; }, 10));
  ASSERT_TRUE(Settled());
  if (auto* got = Steps()->GotReward(); got && got->Shown()) {
    Press(Captioned(got->OwnerNode(), "OK"));
    ASSERT_TRUE(Settled());
  }
  ASSERT_TRUE(Answered());
  const generic::Quad bottles = HeldBottles();
  const std::int64_t stored = StoredItem(Bottles);
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past the week's end the step is taken, its reward held once, and the rest as it was left.
  AwayFor(TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(Await([&] { return Quest(HireStep) != nullptr; }, 20));
  EXPECT_EQ(Quest(HireStep)->State(), model::QuestState::Finalized) << "taken once";
  EXPECT_EQ(StoredItem(Bottles), stored);
  EXPECT_EQ(HeldBottles(), bottles);
  EXPECT_EQ(Name(), name);
  EXPECT_EQ(HeroLevel(2), level);
}

// The league's times across restarts: a lock held across a restart still opens its attack within its
// ten minutes and no longer after them, and the shield comes again a day after the last one ended, not
// a minute sooner.
TEST_F(LeagueWeekPlay, ALockAndAShieldKeepTheirTimesAcrossRestarts) {
  ASSERT_NO_FATAL_FAILURE(ReadyALeaguePlayer());
  const Standing entered = Stand();
  ASSERT_FALSE(entered.bot.empty());
  ASSERT_TRUE(Sent(Requests().LockDeck(entered.bot, false))->Success());
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(TimeSpan::FromMinutes(9));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_TRUE(Sent(Requests().Attack(entered.bot, false))->Success()) << "the lock outlives the restart";
  ASSERT_TRUE(Sent(Requests().LockDeck(entered.bot, false))->Success());
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(TimeSpan::FromMinutes(11));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::int32_t points = Stand().points;
  EXPECT_FALSE(Sent(Requests().Attack(entered.bot, false))->Success()) << "the lock has run out";
  ASSERT_NO_FATAL_FAILURE(ExpectPlayingOn("an attack past its lock"));
  EXPECT_EQ(Stand().points, points);

  auto shield = Sent(Requests().SetShieldRequest());
  ASSERT_TRUE(shield->Success() && shield->Result.has_value()) << shield->ToString();
  const auto [until, next] = *shield->Result;
  EXPECT_EQ(Sent(Requests().SetShieldRequest())->Status, 409) << "one shield at a time";
  ASSERT_NO_FATAL_FAILURE(ExpectPlayingOn("a second shield"));
  ASSERT_NO_FATAL_FAILURE(Stop());
  serverNow = next - TimeSpan::FromMinutes(1);
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Sent(Requests().SetShieldRequest())->Status, 409) << "a minute before the next shield";
  ASSERT_NO_FATAL_FAILURE(ExpectPlayingOn("a shield too soon"));
  ASSERT_NO_FATAL_FAILURE(Stop());
  serverNow = next + TimeSpan::FromMinutes(1);
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_TRUE(Sent(Requests().SetShieldRequest())->Success()) << "the next shield comes when it said";
}

// A week of the bank: a player with bottles buys the gold pack a minute before the day's end and the
// doubloons' lot after it, and through a restart after each and past the week's end every lot is paid
// once and its goods are held once, on the server and in the game.
class BankWeekPlay : public testing::BankSession {
 protected:
  static constexpr std::int32_t GoldPackLot = 4;
  static constexpr std::int32_t DoubloonsLot = 12;
  static constexpr std::int32_t Doubloons = 39;
  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  generic::Quad Gold() {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), config::LootType::Gold);
  }
  // Buys the lot from the bank's list, through the bank's confirmation where it asks, and waits until
  // its price has left the bottles and the server has answered.
  void BuyForBottles(std::int32_t lot, std::int64_t price) {
    const generic::Quad bottles = Held(Bottles);
    ASSERT_NO_FATAL_FAILURE(OpenBank());
    ASSERT_NO_FATAL_FAILURE(Buy(lot));
    auto* view = BankScreen();
    ASSERT_NE(view, nullptr);
    if (Await([&] { return view->ConfirmationPopup() && view->ConfirmationPopup()->IsShown(); }, 2)) {
      ASSERT_TRUE(Settled());
      Press(One(view->ConfirmationPopup()->OwnerNode(), "_buyButton"));
    }
    ASSERT_TRUE(Await([&] { return Held(Bottles) == bottles - generic::Quad(price); }, 20))
        << "lot " << lot << " is paid for";
    ASSERT_TRUE(Answered());
    auto* popups = container->Resolve<ui::IPopupManager>();
    for (int back = 0; back < 3 && popups->AnyPopupVisible(); ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Settled());
    }
  }
};

TEST_F(BankWeekPlay, LotsBoughtAroundTheDaysEndArePaidAndHeldOnceThroughTheWeek) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 200));
  AwayFor(TimeSpan::FromHours(12) - TimeSpan::FromMinutes(1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_EQ(Held(Bottles), generic::Quad(200));
  const generic::Quad gold = Gold();
  ASSERT_NO_FATAL_FAILURE(BuyForBottles(GoldPackLot, 20));
  const generic::Quad packed = Gold();
  EXPECT_GT(packed, gold) << "the gold pack brings gold";
  EXPECT_EQ(StoredItem(Bottles), 180) << "the server took the price once";
  ASSERT_NO_FATAL_FAILURE(Stop());

  AwayFor(TimeSpan::FromMinutes(2));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Bottles), generic::Quad(180)) << "the price is not taken again nor given back";
  EXPECT_GE(Gold(), packed) << "the pack's gold is the server's";
  const generic::Quad doubloons = Held(Doubloons);
  ASSERT_NO_FATAL_FAILURE(BuyForBottles(DoubloonsLot, 50));
  EXPECT_EQ(Held(Doubloons), doubloons + generic::Quad(100));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(StoredItem(Bottles), 130);
  EXPECT_EQ(StoredItem(Doubloons), static_cast<std::int64_t>(doubloons) + 100);

  AwayFor(TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Bottles), generic::Quad(130)) << "past the week's end";
  EXPECT_EQ(Held(Doubloons), doubloons + generic::Quad(100));
  EXPECT_GE(Gold(), packed);
  EXPECT_EQ(StoredItem(Bottles), 130);
}

}  // namespace
}  // namespace orvik::app
