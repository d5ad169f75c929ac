// A league match played headless through the battle commands against the local server: a deck of the
// player's own heroes saved, a bot of the league attacked, the battles shown one after another on the
// battle scene and the game handed back to the clicker with the chest claimed once.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string_view>

#include "app/support/refused_routes.h"
#include "battle_engine/enums.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "engine/rendering/game_camera.h"
#include "engine/sound/sound_notifier.h"
#include "features/battler/commands/arena_battle_commands.h"
#include "features/battler/controller/battler_controller.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/requests/battler_requests.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "features/loot/loot_issued_popups.h"
#include "features/loot/pack_popups.h"
#include "framework/core/facade.h"
#include "framework/events/notifier.h"
#include "localization/localization.h"
#include "model/battler/battle_logs.h"
#include "model/battler/decks_profile.h"
#include "model/events/settings_events.h"
#include "model/formulas/league_attacks.h"
#include "model/players/user_profile.h"
#include "model/ratings/rating_records.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/session/online_controller.h"
#include "platform/canvas/label.h"
#include "platform/system/log.h"
#include "play_session.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager.h"

namespace orvik::app::testing {
namespace {

using features::battler::DeckPairs;

class LeagueMatchPlay : public PlaySession {
 protected:
  void OnSound(engine::PlaySoundArgs args) {
    if (args.GroupKey == "battler_league_round_num" && Overlay() != nullptr)
      banners.push_back(std::string(Overlay()->_roundValue->Text()));
  }
  void OnSoundSetting(engine::SoundSetting setting) { soundSetting = setting; }

  LeagueMatchPlay() {
    serverRoutesFirst = refusals.First();
    serverRoutesInstalled = refusals.Installed();
  }
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch());
    engine::SoundNotifier::PlaySound().Subscribe(this, &LeagueMatchPlay::OnSound);
    container->Resolve<framework::INotifier<model::ISettingsEvent>>()
        ->Subscribe<model::SettingsEvents::SetSoundSetting>(this, &LeagueMatchPlay::OnSoundSetting);
  }
  void SetUp() override {
    PlaySession::SetUp();
    _logListener = platform::EngineLog::Subscribe([this](const platform::LogMessage& message) {
      std::lock_guard lock(_logMutex);
      _logged.push_back(message.text);
    });
  }
  void TearDown() override {
    platform::EngineLog::Unsubscribe(_logListener);
    engine::SoundNotifier::PlaySound().Unsubscribe(this, &LeagueMatchPlay::OnSound);
  }
  // Whether a line of the game's log holds `words`.
  bool Logged(std::string_view words) {
    platform::EngineLog::DeliverPending();
    std::lock_guard lock(_logMutex);
    return std::ranges::any_of(
        _logged, [&](const std::string& line) { return line.find(words) != std::string::npos; });
  }

  features::battler::INetworkingBattlerRequests& Requests() {
    return *Find<features::battler::INetworkingBattlerRequests>();
  }
  features::battler::BattlerUI* Overlay() {
    auto* scene = Game() ? Find<features::battler::IBattlerSceneController>() : nullptr;
    return scene != nullptr ? scene->BattlerUI() : nullptr;
  }
  // Sends a task and waits for its answer.
  template <class Task>
  std::shared_ptr<Task> Sent(std::shared_ptr<Task> task) {
    net::Send(task, *Find<net::IRequestController>());
    EXPECT_TRUE(Await([&] { return task->IsDone; })) << task->ToString();
    return task;
  }

  struct HeroCard {
    std::int32_t heroId = 0;
    std::shared_ptr<const config::BattlerHeroEntry> card;
  };
  // The clicker heroes of the shipped data that have a battle card, in the heroes' order.
  std::vector<HeroCard> HeroCards(std::size_t count) {
    auto* cards = container->Resolve<config::IBattlerConfig>();
    auto* heroes = container->Resolve<config::IHeroesConfig>();
    std::vector<HeroCard> found;
    for (const auto& entry : heroes->GetAllHeroes()) {
      if (found.size() == count) break;
      if (auto card = cards->FindByLootId(entry->HeroLootID)) found.push_back({entry->ID, card});
    }
    return found;
  }
  // A hero at the top rarity and its level cap, with stars and valor: a card far stronger than a
  // new league's bots.
  void HireOnServer(std::int32_t heroId, std::int32_t rarity, std::int32_t level) {
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = level;
    hero.Rarity = rarity;
    hero.Stars = 5;
    hero.Valor = 5;
    hero.Gild = 20;
    (void)PutHero(hero);
  }
  // The attack deck: three parties of the player's hero cards, by loot id.
  // Three parties of the same four heroes.
  static DeckPairs Parties(const std::vector<HeroCard>& cards) {
    DeckPairs parties(3);
    for (auto& party : parties)
      for (std::size_t i = 0; i < cards.size() && i < 12; i += 3)
        party.push_back(std::pair<std::int64_t, std::int64_t>{cards[i].card->LootID, 1});
    return parties;
  }
  // The weakest bot of the player's league.
  std::string Bot() {
    auto rating = Sent(Requests().RequestRating(0, 0));
    EXPECT_TRUE(rating->Success());
    if (!rating->Result || rating->Result->Leagues.empty()) return {};
    const auto& scores = rating->Result->Leagues.begin()->second.Scores;
    for (auto it = scores.rbegin(); it != scores.rend(); ++it)
      if (it->Id && *it->Id != AccountUid()) return *it->Id;
    return {};
  }
  // The player's points and the bot's, as the league's rating lists them.
  std::pair<std::int32_t, std::int32_t> Points(const std::string& bot) {
    auto rating = Sent(Requests().RequestRating(0, 0));
    std::pair<std::int32_t, std::int32_t> points{-1, -1};
    if (!rating->Result) return points;
    for (const auto& [id, league] : rating->Result->Leagues)
      for (const auto& score : league.Scores) {
        if (score.Id == AccountUid()) points.first = score.Points;
        if (score.Id == bot) points.second = score.Points;
      }
    return points;
  }
  std::shared_ptr<model::BattlerBattleData> Attack(const std::string& bot, bool training) {
    if (!training) EXPECT_TRUE(Sent(Requests().LockDeck(bot, false))->Success());
    auto attack = Sent(Requests().Attack(bot, training));
    EXPECT_TRUE(attack->Success()) << attack->ToString();
    return attack->Result.value_or(nullptr);
  }
  // Enters the battle through the battle command, as the attack screen does.
  void Enter(const std::shared_ptr<model::BattlerBattleData>& data, bool showSkip) {
    auto command = std::make_shared<features::battler::SwitchToBattlerCommand>(data, showSkip);
    Find<framework::ICommandRunner>()->ExecuteCommand(*command);
  }
  auto* Controller() { return Find<features::battler::IBattlerController>(); }
  auto* Camera() { return Find<engine::IGameCamera>(); }
  // The chest's loot comes out of its pack on the wheel, then in the item's own popup.
  bool LootShown() {
    auto* opened = Find<ui::IPopupManager>()->OpenedPopup();
    return dynamic_cast<features::loot::LootOpenPackUIPopup*>(opened) != nullptr ||
           dynamic_cast<features::loot::LootIssuedUIPopup*>(opened) != nullptr;
  }
  bool ResultShown() { return Overlay() != nullptr && Overlay()->_finishBattleRoot->ActiveInHierarchy(); }
  bool BackInTheClicker() {
    return Controller()->Mode() == model::BattlerBattleType::Undefined && Camera()->Toggled() &&
           ui::ScreenManager::IsActive() && soundSetting == engine::SoundSetting::Clicker;
  }
  std::vector<std::int64_t> CardsHp() {
    std::vector<std::int64_t> hp;
    auto* scene = dynamic_cast<features::battler::BattlerSceneController*>(
        Find<features::battler::IBattlerSceneController>());
    for (const auto& card : scene->Cards()) hp.push_back(card ? card->Hp() : -1);
    return hp;
  }

  // The deck's route, which the test may have the server refuse.
  testing::RefusedRoutes refusals{{{"PUT", "/api/battler/deck"}}};
  std::vector<std::string> banners;
  engine::SoundSetting soundSetting = engine::SoundSetting::None;

 private:
  platform::EngineLog::ListenerId _logListener = 0;
  std::mutex _logMutex;
  std::vector<std::string> _logged;
};

TEST_F(LeagueMatchPlay, AMatchAgainstABotPlaysItsBattlesAndTheChestIsTakenOnce) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto cards = HeroCards(13);
  ASSERT_EQ(cards.size(), 13u) << "the shipped data gives enough heroes a battle card";
  const HeroCard stranger = cards.back();
  auto* heroesConfig = Find<config::IHeroesConfig>();
  const auto rarities = heroesConfig->RarityIDs();
  const std::int32_t topRarity = *std::max_element(rarities.begin(), rarities.end());
  const std::int32_t levelCap = heroesConfig->GetRarityEntry(topRarity)->MaxHeroLevel;
  cards.pop_back();
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(model::league_attacks::kLeagueLevel));
  for (const HeroCard& hero : cards) HireOnServer(hero.heroId, topRarity, levelCap);
  ASSERT_NO_FATAL_FAILURE(Launch());

  // The deck: three parties of four heroes the player owns.
  ASSERT_TRUE(Sent(Requests().SaveDeck(std::nullopt, Parties(cards), 3, 4))->Success());
  auto* decks = Find<model::IDecksProfile>();
  ASSERT_EQ(decks->Battler().AttackParties.size(), 3u);
  // A hero the player does not own is refused, with the card named, and the stored deck stays.
  auto refused = Sent(Requests().SaveDeck(std::nullopt, Parties({stranger}), 3, 4));
  EXPECT_FALSE(refused->Success());
  EXPECT_EQ(refused->Status, 409);
  ASSERT_TRUE(refused->Exception.has_value());
  EXPECT_NE(refused->Exception->ToString().find("card " + std::to_string(stranger.card->ID)),
            std::string::npos)
      << refused->Exception->ToString();
  EXPECT_EQ(decks->Battler().AttackParties.size(), 3u);
  // The refusal is told and the game goes on: the popup says the server turned the deck down, not that
  // the connection was lost, and its OK only closes it; the server's own sentence goes to the log. Its
  // title and text name the deck, where both named no request.
  auto* online = Find<net::IOnlineController>();
  auto* popups = Find<ui::IPopupManager>();
  const auto& texts = localization::Localization::Shared();
  const std::string reason = "card " + std::to_string(stranger.card->ID);
  const auto toldAndPlaysOn = [&](const char* key) {
    ASSERT_TRUE(Await([&] { return popups->OpenedPopup() != nullptr; }));
    EXPECT_TRUE(online->Connected()) << "a refusal stops nothing";
    bool shown = false, titled = false;
    for (auto* label : popups->OpenedPopup()->OwnerNode().GetComponentsInChildren<platform::Label>()) {
      const std::string_view text = label->Text();
      for (const char* stop : {"POPUP_NO_SERVER_CONNECTION", "POPUP_SERVER_REFUSED"})
        EXPECT_EQ(text.find(texts.Get(stop)), std::string_view::npos) << text;
      EXPECT_EQ(text.find(reason), std::string_view::npos)
          << "the server's sentence is on the popup: " << text;
      shown = shown || (label->OwnerNode().ActiveInHierarchy() && text == texts.Get(key));
      titled =
          titled || (label->OwnerNode().ActiveInHierarchy() && text == texts.Get("POPUP_DECK_REFUSED_TITLE"));
    }
    EXPECT_TRUE(shown) << "the popup says " << texts.Get(key);
    EXPECT_TRUE(titled) << "the popup's title names the deck";
    Press(One(popups->OpenedPopup()->OwnerNode(), "_closeButton"));
    ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10)) << "its OK closes it";
    EXPECT_TRUE(online->Connected());
  };
  ASSERT_NO_FATAL_FAILURE(toldAndPlaysOn("POPUP_DECK_REFUSED"));
  EXPECT_TRUE(Logged(reason)) << "the server's reason is in the game's log";
  // The server's own fault on the deck is told as such, and the stored deck stays as well.
  refusals.Refuse("PUT", "/api/battler/deck", 500);
  auto faulted = Sent(Requests().SaveDeck(std::nullopt, Parties(cards), 3, 4));
  EXPECT_EQ(faulted->Status, 500);
  EXPECT_EQ(refusals.Refused("PUT", "/api/battler/deck"), 1);
  ASSERT_NO_FATAL_FAILURE(toldAndPlaysOn("POPUP_DECK_TROUBLE"));
  EXPECT_EQ(decks->Battler().AttackParties.size(), 3u);
  refusals.Refuse("PUT", "/api/battler/deck", 0);

  Sent(Requests().CreateScores());
  const std::string bot = Bot();
  ASSERT_FALSE(bot.empty());
  const auto match = Attack(bot, false);
  ASSERT_NE(match, nullptr);
  ASSERT_EQ(match->Battles.size(), 3u) << "one battle a party";
  ASSERT_EQ(match->Result, model::BattlerBattleResult::Win) << "twelve strong heroes beat the weakest bot";
  ASSERT_NE(match->RewardChest, nullptr);

  Enter(match, true);
  ASSERT_TRUE(Await([&] { return ResultShown(); }, 240)) << "the three battles play to the result";
  EXPECT_EQ(banners, (std::vector<std::string>{"1", "2", "3"}));
  const auto won = std::ranges::count_if(match->Battles, [](const auto& battle) {
    return battle && battle->Winner == battle_engine::ArenaWinner::Attacker;
  });
  EXPECT_EQ(std::string(Overlay()->_scoreText[0]->Text()), std::to_string(won));
  EXPECT_FALSE(Camera()->Toggled()) << "the clicker's camera is off while the battle shows";
  const std::vector<std::int64_t> shownHp = CardsHp();
  popups = Find<ui::IPopupManager>();
  popups->CloseAllPopups();
  Overlay()->OnExitClick();
  ASSERT_TRUE(Await([&] { return BackInTheClicker(); }, 20));
  ASSERT_TRUE(Await([&] { return match->RewardChest == nullptr; }, 20)) << "the chest is claimed";
  EXPECT_TRUE(Await([&] { return LootShown(); }, 20)) << "and its loot shows";
  popups->CloseAllPopups();

  // The same battle from the history replays its stored rounds to the same cards.
  auto stored = Sent(Requests().RequestBattle(AccountUid(), match->Id));
  ASSERT_TRUE(stored->Success());
  ASSERT_NE(stored->Result.value_or(nullptr), nullptr);
  auto replay = *stored->Result;
  ASSERT_EQ(replay->Battles.size(), 3u);
  Enter(replay, true);
  ASSERT_TRUE(Await([&] { return ResultShown(); }, 240));
  EXPECT_EQ(CardsHp(), shownHp);
  Overlay()->OnSkipClick();
  ASSERT_TRUE(Await([&] { return BackInTheClicker(); }, 20));
  ASSERT_TRUE(Answered());
  EXPECT_FALSE(LootShown()) << "a replay claims nothing";

  // Leaving in the middle of a battle restores the clicker the same way.
  const std::size_t announced = banners.size();
  Enter(replay, true);
  ASSERT_TRUE(Await([&] { return Controller()->Mode() == model::BattlerBattleType::Arena; }, 20));
  ASSERT_TRUE(Await([&] { return banners.size() > announced; }, 60)) << "the first battle begins";
  const std::vector<std::int64_t> begun = CardsHp();
  ASSERT_TRUE(Await([&] { return CardsHp() != begun; }, 60)) << "a blow lands in the first battle";
  EXPECT_FALSE(ResultShown());
  Overlay()->OnSkipClick();
  ASSERT_TRUE(Await([&] { return BackInTheClicker(); }, 20));
  EXPECT_FALSE(dynamic_cast<features::battler::BattlerSceneController*>(
                   Find<features::battler::IBattlerSceneController>())
                   ->IsShown());

  // A training attack moves no score.
  const auto before = Points(bot);
  EXPECT_GT(before.first, 0) << "the match's win scored";
  const auto training = Attack(bot, true);
  ASSERT_NE(training, nullptr);
  EXPECT_TRUE(training->Training);
  EXPECT_EQ(training->RewardChest, nullptr);
  EXPECT_EQ(Points(bot), before);

  // After a restart the chest is taken already: 409, and nothing is granted.
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto again = Sent(Requests().ConsumeReward(match->Id));
  EXPECT_EQ(again->Status, 409) << again->ToString();
  EXPECT_FALSE(again->Success());
}

}  // namespace
}  // namespace orvik::app::testing
