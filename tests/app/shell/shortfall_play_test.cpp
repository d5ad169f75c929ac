// Every way a player meets a shortfall, played through taps in both layouts: short of what a purchase or
// an action asks, he presses its button, reads what is lacking and where the dialog leads, follows it
// there and back, and closes it. The screen under it then stands as it stood, dimmed once while the
// dialog stood over it, nothing is bought or spent, and no dialog comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/shell/bank_session.h"
#include "app/shell/clan_science_session.h"
#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/shortfall_walk.h"
#include "app/shell/siege_fight_session.h"
#include "app/support/screen_guard.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/ratings/rating_boss_config.h"
#include "config/ratings/rating_boss_entry.h"
#include "config/science/sciences_config.h"
#include "core/heroes/heroes_revive_controller.h"
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"
#include "features/arena/screen/clan_arena_chests.h"
#include "features/arena/screen/clan_arena_ui_view.h"
#include "features/bank/bank_popups.h"
#include "features/bank/fast_bottles.h"
#include "features/bank/screens/bank_landscape_popup.h"
#include "features/bank/screens/bank_ui_view.h"
#include "features/bank/screens/landscape_bank_ui_view.h"
#include "features/clan_science/clan_science_node_ui_view.h"
#include "features/clan_science/clan_science_tree_ui_view.h"
#include "features/clan_science/clan_science_ui_view.h"
#include "features/heroes/battle_card/hero_rune_view.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/hero_info_popups.h"
#include "features/heroes/heroes_ui_mediator.h"
#include "features/market/market_controller.h"
#include "features/market/views/market_cells.h"
#include "features/market/views/market_panels.h"
#include "features/quests/daily_tasks_ui_view.h"
#include "features/rating_boss/rating_boss_ui.h"
#include "features/sieges/screens/boss_siege_ui_view.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_bank_widgets.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "features/sieges/screens/siege_restore_widgets.h"
#include "features/world_map/custom_levels/custom_level_popup.h"
#include "framework/events/notifier.h"
#include "generic/numbers/quad.h"
#include "gui/widgets/action_button.h"
#include "local_server/game/daily_boss/daily_boss_routes.h"
#include "local_server/game/quests/quest_store.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "model/clans/clan_arena_services.h"
#include "model/clans/science_controller.h"
#include "model/events/server_offers_events.h"
#include "model/formulas/name_change.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_info.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_popup_args.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "model/quests/quest_data.h"
#include "model/quests/quests_controller.h"
#include "model/ratings/rating_boss_fight.h"
#include "model/ratings/rating_services.h"
#include "model/sieges/siege_services.h"
#include "model/ui/view_type.h"
#include "net/session/split.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/input_events.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/battler/rating_panel.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::ViewType;

// A damage hero, readied at the level cap of his first rarity: the next costs 100 bottles.
constexpr std::int32_t CappedHero = 2;
constexpr std::int32_t RarityCost = 100;
constexpr std::int32_t Doubloon = 39;
// A damage hero of a battle card, and a rune that comes out of its socket for sure for bottles.
constexpr std::int32_t RuneHero = 20;
constexpr std::int32_t SocketedRune = 2201;
// Yara Duskweaver, sold for 300 void shards, and the pouch of fifty the bank sells a deep delver.
constexpr std::int32_t VoidShards = 37;
constexpr std::int32_t HeroLotPrice = 300;
constexpr std::int32_t BankPouch = 17;

class ShortfallPlay : public testing::ShortfallWalks<testing::BankSession>,
                      public ::testing::WithParamInterface<std::tuple<int, bool>> {
 public:
  // One chain: what the player is readied with while the game is stopped, and the walk of it once the
  // game runs.
  struct Chain {
    const char* name;
    void (ShortfallPlay::*ready)();
    void (ShortfallPlay::*walk)();
  };
  static const std::vector<Chain>& Chains();

  bool Wide() const { return std::get<1>(GetParam()); }
  testing::CancellingStoreEdition edition;

  // ---- The chains ----------------------------------------------------------------------------------

  void Nothing() {}

  // The bank's lot dearer than the bottles held: the bone chest.
  void BankLot() {
    ASSERT_NO_FATAL_FAILURE(OpenBank());
    platform::Node* bank = &ViewNode(ViewType::BankView);
    ASSERT_LT(Held(Bottles), generic::Quad(40)) << "a new player cannot pay the chest";
    // Across the wide screen the bank stands in the right panel's place, and the offer over it.
    ASSERT_NO_FATAL_FAILURE(
        PlayBottlesOffer("bank_lot", bank, [&] { Buy(ChestLot); }, 40, {Bottles, Chest}, nullptr, bank));
  }

  // The hour of time warp, confirmed first in the bank's own confirmation, which stands under the
  // shortfall and goes with it.
  void ReadyForTheWarp() {
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(21));
    ASSERT_NO_FATAL_FAILURE(HireDamageDealer());
  }
  void TimeWarp() {
    ASSERT_NO_FATAL_FAILURE(OpenBank());
    platform::Node* bank = &ViewNode(ViewType::BankView);
    auto* view = BankScreen();
    ASSERT_NE(view, nullptr);
    ASSERT_LT(Held(Bottles), generic::Quad(60));
    ASSERT_NO_FATAL_FAILURE(
        PlayBottlesOffer("time_warp", bank, [&] { BuyTheWarp(); }, 60, {Bottles}, nullptr, bank));
    EXPECT_FALSE(view->ConfirmationPopup()->IsShown()) << "the confirmation answered stays closed";
  }

  // A hero at his level cap and the first rarity, expanded from the heroes' list by the walks.
  void ReadyTheCappedHero() {
    model::HeroData hero;
    hero.ConfigId = CappedHero;
    hero.State = model::HeroState::Active;
    hero.Level = 200;
    hero.Rarity = 0;
    ASSERT_TRUE(PutHero(hero, true));
  }
  // The side panel's place the expanded hero stands in across the wide screen, beside the fight: the
  // heroes list's, beside the tab column, where its place reached over the tabs and its dialogs stood
  // left of the hero's middle.
  platform::Node* HeroesPlace(platform::Node& expanded) {
    platform::Node* place = PanelPlaceOf(expanded);
    EXPECT_TRUE(place != nullptr || !Wide()) << "the expanded hero stands in the side panel's place";
    if (place != nullptr && Wide()) {
      const platform::Rect at = platform::RectTransform::Of(*place).WorldBounds();
      const platform::Rect list = platform::RectTransform::Of(ViewNode(ViewType::HeroesView)).WorldBounds();
      EXPECT_NEAR(at.x, list.x, 1) << "the expanded hero's place starts where the heroes list does";
      EXPECT_NEAR(at.Right(), list.Right(), 1) << "the expanded hero's place ends where the heroes list does";
    }
    return place;
  }
  // The rarity raised for bottles the player lacks.
  void HeroRarity() {
    ASSERT_NO_FATAL_FAILURE(ExpandHero(CappedHero));
    ASSERT_LT(Held(Bottles), generic::Quad(RarityCost));
    platform::Node* expanded = &ViewNode(ViewType::HeroExpandedView);
    ASSERT_NO_FATAL_FAILURE(PlayBottlesOffer(
        "hero_rarity", expanded, [&] { Press(One(*expanded, "_increaseRarityButton")); }, RarityCost,
        {Bottles}, nullptr, HeroesPlace(*expanded)));
  }
  // A star raised without the items it asks for: the dialog says where they come from.
  void HeroStars() {
    ASSERT_NO_FATAL_FAILURE(ExpandHero(CappedHero));
    platform::Node* expanded = &ViewNode(ViewType::HeroExpandedView);
    ASSERT_NO_FATAL_FAILURE(
        PlayShortfall({"hero_stars",
                       expanded,
                       [&] { Press(One(*expanded, "_starsUpgradeButton")); },
                       Shown<ui::InfoPopup>(),
                       Reads({"Not enough to raise a star", "Gather every item the star asks for"}),
                       {},
                       "_button",
                       {Bottles},
                       false,
                       nullptr,
                       HeroesPlace(*expanded)}));
  }

  // A hero of a battle card with a rune in his first socket, which valor opens, taken out for sure for
  // bottles the player lacks: the packs stand over the rune panel, in the side panel's place across the
  // wide screen, and the rune stays in its socket.
  void ReadyTheSocketedHero() {
    model::HeroData hero;
    hero.ConfigId = RuneHero;
    hero.State = model::HeroState::Active;
    hero.Level = 10;
    hero.Valor = 1;
    hero.Runes[0] = SocketedRune;
    ASSERT_TRUE(PutHero(hero, true));
  }
  void RunePaidRemoval() {
    ASSERT_NO_FATAL_FAILURE(ExpandHero(RuneHero));
    platform::Node* expanded = &ViewNode(ViewType::HeroExpandedView);
    ASSERT_TRUE(Settled());
    // The hero's column scrolls down to his card's sockets.
    auto* column = expanded->GetComponentInChildren<platform::ScrollRect>();
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(ScrollToReach(column->OwnerNode(), "_socket0")) << "the rune's socket";
    Press(One(*expanded, "_socket0"));
    auto* runes = expanded->GetComponentInChildren<features::heroes::HeroRuneView>();
    ASSERT_NE(runes, nullptr) << "the rune panel opens";
    ASSERT_TRUE(Await([&] { return !Buttons(runes->OwnerNode(), "_ejectPaidButton").empty(); }, 10))
        << "the socketed rune's ways out";
    ASSERT_TRUE(Settled());
    const auto rune = container->Resolve<config::IBattlerConfig>()->GetRuneEntryByLoot(SocketedRune);
    ASSERT_TRUE(rune);
    ASSERT_LT(Held(Bottles), generic::Quad(rune->PullCost));
    platform::Node* panel = &runes->OwnerNode();
    ASSERT_NO_FATAL_FAILURE(PlayBottlesOffer(
        "rune_paid_removal", expanded, [&] { Press(One(*panel, "_ejectPaidButton")); }, rune->PullCost,
        {Bottles, SocketedRune}, nullptr, HeroesPlace(*expanded)));
    const model::HeroData* hero = container->Resolve<model::IHeroesProfile>()->GetHeroData(RuneHero);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Runes[0], SocketedRune) << "the rune stays in its socket";
    EXPECT_TRUE(panel->ActiveInHierarchy()) << "the rune panel stands as it stood";
  }

  // An elite hero's call from the void, short of his void shards, where the bank sells a pouch of them
  // to a player a thousand levels deep: the call, opened from his details over the elite heroes, says
  // what is missing and offers the pouch, whose checkout the player cancels; the call then stands as it
  // stood, and its back leaves the elite heroes as they were.
  void ReadyTheDeepDelver() {
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(1000));
    ASSERT_NO_FATAL_FAILURE(GrantItem(VoidShards, 250));
  }
  void EliteHeroCall() {
    ASSERT_NO_FATAL_FAILURE(OpenTheHeroesPage());
    platform::Node* elite = testing::NodeNamed(ViewNode(ViewType::BankView), "bank_addon");
    ASSERT_NE(elite, nullptr) << "the heroes page starts with the elite heroes";
    TapOn(*elite);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::EliteHeroes); }, 10)) << "the elite heroes open";
    ASSERT_TRUE(Settled());
    platform::Node* page = &ViewNode(ViewType::EliteHeroes);
    const auto press = [&] {
      platform::Node* hero = testing::NodeNamed(*page, "elite30");
      ASSERT_NE(hero, nullptr);
      TapOn(*hero);
      ASSERT_TRUE(Await([&] { return Opened<features::heroes::HeroInfoUIPopup>() != nullptr; }, 10))
          << "his details";
      ASSERT_TRUE(Settled());
      Press(One(Popups().OpenedPopup()->OwnerNode(), "_buyButton"));
    };
    const auto call = [&]() -> platform::Node* {
      return ViewActive(ViewType::VoidShardsProgressView) && Popups().OpenedPopup() == nullptr
                 ? &ViewNode(ViewType::VoidShardsProgressView)
                 : nullptr;
    };
    const std::string mark = localization::TagLocalization::ReplaceTags("@voidshards@");
    const auto read = [&](platform::Node& dialog) -> platform::Node* {
      EXPECT_LT(Held(VoidShards), generic::Quad(HeroLotPrice)) << "the player is short";
      EXPECT_EQ(testing::screen_checks::ShownText(TextOf(dialog, "_lackingCount")),
                testing::screen_checks::ShownText("Still missing: 50 " + mark));
      EXPECT_EQ(testing::screen_checks::ShownText(TextOf(dialog, "_packAmount")),
                testing::screen_checks::ShownText("Buy 50 " + mark));
      EXPECT_EQ(TextOf(dialog, "_buyButtonText"), "$1.99") << "the pouch's store price";
      return LabelShowing(dialog, "Call from the void");
    };
    // The pouch's checkout, cancelled, is told over the call, which stands under it as it stood.
    const auto checkout = [&](platform::Node& dialog) {
      ASSERT_NO_FATAL_FAILURE(CancelTheCheckout([&] { Press(One(dialog, "_buyButton")); }, nullptr));
      ASSERT_TRUE(Await([&] { return call() != nullptr; }, 10)) << "the call stands again";
      EXPECT_EQ(testing::screen_checks::ShownText(TextOf(dialog, "_lackingCount")),
                testing::screen_checks::ShownText("Still missing: 50 " + mark));
    };
    for (const auto& [name, lead] :
         {std::pair{"elite_hero_call_back", std::function<void(platform::Node&)>()},
          std::pair{"elite_hero_call_checkout", std::function<void(platform::Node&)>(checkout)}})
      ASSERT_NO_FATAL_FAILURE(
          PlayShortfall({name, page, press, call, read, lead, "_closeButton", {VoidShards, BankPouch}}));
    EXPECT_TRUE(ViewActive(ViewType::EliteHeroes)) << "the elite heroes stand as they stood";
    EXPECT_EQ(Held(VoidShards), generic::Quad(250));
  }

  // A hero fallen in a fight, revived before his time for bottles the player lacks: the offer, asked by
  // a tap in the heroes' list, stands in the list's place beside the fight across the wide screen, and
  // the cancelled checkout it leads to stands there too. A popup that the fight asks once the player has
  // tapped it stands in the middle again.
  void ReadyTheFallenHero() {
    model::HeroData hero;
    hero.ConfigId = CappedHero;
    hero.State = model::HeroState::Dead;
    hero.Level = 200;
    hero.DeadUntil = serverNow + generic::TimeSpan::FromHours(10);
    ASSERT_TRUE(PutHero(hero, true));
  }
  void HeroRevival() {
    auto revive = [&] {
      return HeroButton(CappedHero, [](features::heroes::HeroUIItemBase& cell) -> platform::Button* {
        auto* full = dynamic_cast<features::heroes::HeroUIItem*>(&cell);
        return full != nullptr ? full->_reviveButton.Get() : nullptr;
      });
    };
    ASSERT_NE(revive(), nullptr) << "the fallen hero can be revived";
    ASSERT_TRUE(Settled());
    const std::int32_t price =
        container->Resolve<core::IHeroesReviveController>()->GetReviveCostOf(CappedHero);
    ASSERT_GT(generic::Quad(price), Held(Bottles));
    platform::Node* list = &ViewNode(ViewType::HeroesView);
    ASSERT_NO_FATAL_FAILURE(
        PlayBottlesOffer("hero_revival", list, [&] { Press(*revive()); }, price, {Bottles}, nullptr, list));
    EXPECT_TRUE(container->Resolve<model::IHeroesProfile>()->IsHeroDead(CappedHero))
        << "the hero stays fallen";
    ASSERT_NO_FATAL_FAILURE(ExpectAskedFromTheFightInTheMiddle());
  }

  // The heroes list's stars page, where a star is raised without the items it asks for: the dialog,
  // asked by the tap in the list, stands in the list's place beside the fight across the wide screen.
  void HeroListStars() {
    ASSERT_NE(HeroButton(CappedHero,
                         [](features::heroes::HeroUIItemBase& cell) { return cell._expandButton.Get(); }),
              nullptr);
    platform::Node* list = &ViewNode(ViewType::HeroesView);
    Press(One(*list, "_pageButton"));
    auto stars = [&] {
      return HeroButton(CappedHero, [](features::heroes::HeroUIItemBase& cell) -> platform::Button* {
        auto* full = dynamic_cast<features::heroes::HeroUIItem*>(&cell);
        return full != nullptr ? full->_starsUpgradeButton.Get() : nullptr;
      });
    };
    ASSERT_TRUE(Await([&] { return stars() != nullptr; }, 10))
        << "the stars page offers the hero's next star";
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(
        PlayShortfall({"hero_list_stars",
                       list,
                       [&] { Press(*stars()); },
                       Shown<ui::InfoPopup>(),
                       Reads({"Not enough to raise a star", "Gather every item the star asks for"}),
                       {},
                       "_button",
                       {Bottles},
                       false,
                       nullptr,
                       list}));
    ASSERT_NO_FATAL_FAILURE(ExpectAskedFromTheFightInTheMiddle());
    // A tap in the list that asks no popup, its page turned back, leaves the list's place to what it
    // asks: a word the game tells meanwhile stands in the middle.
    if (!Wide()) return;
    Press(One(*list, "_pageButton"));
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(ExpectAWordInTheMiddle());
  }

  // A tap on the fight beside the heroes list, in the middle of the rest of the wide screen.
  void TapTheFight() {
    const platform::Rect screen = platform::RectTransform::Of(ViewNode(ViewType::GameHUDView)).WorldBounds();
    const platform::Rect list = platform::RectTransform::Of(ViewNode(ViewType::HeroesView)).WorldBounds();
    const glm::vec2 point{(list.Right() + screen.Right()) / 2, screen.Center().y};
    bool fight = false;
    for (auto* hit = game->Host().Canvases().Raycast(point); hit != nullptr; hit = hit->Parent())
      if (hit->GetComponent<ui::InvisibleButton>() != nullptr) fight = true;
    ASSERT_TRUE(fight) << "the tap lands on the fight";
    game->Host().Tap(point);
  }

  // A word that the game tells the player and nothing on the screen asked stands in the middle of the
  // wide screen over the fight.
  void ExpectAWordInTheMiddle() {
    container->Resolve<model::ILootPopups>()->ShowInfo("A word from the delve", "Told over the fight.");
    ASSERT_TRUE(Await([&] { return Opened<ui::InfoPopup>() != nullptr; }, 10)) << "the word is told";
    ASSERT_TRUE(Settled());
    platform::Node& told = Opened<ui::InfoPopup>()->OwnerNode();
    platform::Node* title = LabelShowing(told, "A word from the delve");
    ASSERT_NE(title, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectStandsIn(told, *title, nullptr));
    Press(One(told, "_button"));
    ASSERT_TRUE(Await([&] { return Popups().OpenedPopup() == nullptr; }, 10));
  }
  // Once the player has tapped the fight beside the heroes list, what the game tells him stands in the
  // middle of the screen over the fight, as it did before he tapped the list.
  void ExpectAskedFromTheFightInTheMiddle() {
    if (!Wide()) return;
    ASSERT_NO_FATAL_FAILURE(TapTheFight());
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(ExpectAWordInTheMiddle());
  }

  // A second rename of the player, which costs bottles the player lacks: the editor, opened from the PvP
  // screen's edit button, gives way to the packs, and the rename ends as given up.
  void ReadyTheRenamed() {
    auto db = Server();
    auto renamed = db.Prepare("INSERT INTO game_player_renames (account_uid, changes) VALUES (?, 1)");
    renamed.Bind(1, AccountUid());
    renamed.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  void ProfileRename() {
    screens->OpenPanelByView(ViewType::PVPView);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::PVPView); }, 10));
    ASSERT_TRUE(Settled());
    platform::Node* pvp = &ViewNode(ViewType::PVPView);
    auto* profile = container->Resolve<model::IUserProfile>();
    const std::string name = profile->Nickname();
    const std::int32_t price = model::name_change::Cost(profile->Data().NameChangesCount);
    ASSERT_GT(generic::Quad(price), Held(Bottles)) << "a second rename costs more bottles than are held";
    auto press = [&] {
      features::accounts::LoginOrEditProfilePopup* editor = nullptr;
      ASSERT_NO_FATAL_FAILURE(TypeANameInTheEditor(*pvp, "Morwen Ash", editor));
      Press(One(editor->OwnerNode(), "_editProfileButton"));
    };
    // Across the wide screen the packs stand in the PvP screen's place beside the fight.
    ASSERT_NO_FATAL_FAILURE(PlayBottlesOffer("profile_rename", pvp, press, price, {Bottles}, nullptr, pvp));
    EXPECT_EQ(profile->Nickname(), name) << "the name stays";
    EXPECT_EQ(Opened<features::accounts::LoginOrEditProfilePopup>(), nullptr) << "the rename is given up";
  }

  // The daily tasks all done and their steps all taken, the next cycle bought early for bottles the
  // player lacks: the packs stand over the tasks' wait, in the side panel's place across the wide screen.
  void ReadyTheTasksDone() {
    auto db = Server();
    auto steps = db.Prepare("UPDATE quest_cycles SET rewarded = 1000000 WHERE account_uid = ?");
    steps.Bind(1, AccountUid());
    steps.Step();
    ASSERT_EQ(db.Changes(), 1) << "the day's cycle is drawn";
    auto done = db.Prepare("UPDATE quest_records SET state = ? WHERE account_uid = ?");
    done.Bind(1, static_cast<std::int64_t>(model::QuestState::Finalized)).Bind(2, AccountUid());
    done.Step();
    ASSERT_GE(db.Changes(), 5) << "the cycle's tasks are finished and their rewards taken";
  }
  void DailyTasksSkip() {
    ui::LeftButton* shortcut = ShowShortcut(ui::ShortcutButtonType::DailyTasks);
    ASSERT_NE(shortcut, nullptr);
    ASSERT_TRUE(Settled());
    TapOn(shortcut->OwnerNode());
    // The screen is asked for only once it opens: one made before counts as shown, and its opening then
    // binds nothing to it.
    auto tasks = [&] {
      return dynamic_cast<features::quests::DailyTasksUIView*>(screens->GetView(ViewType::DailyTasksView));
    };
    ASSERT_TRUE(
        Await([&] { return ViewActive(ViewType::DailyTasksView) && tasks()->Completed()->Shown(); }, 20))
        << "the tasks wait for the next cycle";
    ASSERT_TRUE(Settled());
    platform::Node* view = &ViewNode(ViewType::DailyTasksView);
    platform::Node& wait = tasks()->Completed()->OwnerNode();
    const std::int64_t price = local_server::game::quests::kSkipPrice;
    ASSERT_LT(Held(Bottles), generic::Quad(price));
    // The wait's buy button, which names its price beside "New now".
    platform::Node* cost = testing::NodeNamed(wait, "_skipText");
    ASSERT_NE(cost, nullptr);
    platform::Button* skip = cost->Parent()->Parent()->GetComponent<platform::Button>();
    ASSERT_NE(skip, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayBottlesOffer(
        "daily_tasks_skip", view, [&] { Press(*skip); }, price, {Bottles}, cost, PanelPlaceOf(*view)));
    EXPECT_TRUE(tasks()->Completed()->Shown()) << "the tasks still wait";
  }

  // The marketplace's stalls, from the HUD's shortcut list as a player past level 200 finds it, where a
  // bot's listing is dearer than the player's doubloons: the detail gives way to the message, whose
  // button leads to the bank's doubloons, and back.
  void ReadyForTheMarket() { ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250)); }
  features::market::MarketView* Market() {
    return dynamic_cast<features::market::MarketView*>(screens->GetView(ViewType::Marketplace));
  }
  void MarketPurchase() {
    ui::LeftButton* shortcut = ShowShortcut(ui::ShortcutButtonType::Marketplace);
    ASSERT_NE(shortcut, nullptr);
    TapOn(shortcut->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::Marketplace); }, 10));
    ASSERT_TRUE(Settled());
    platform::Node* market = &ViewNode(ViewType::Marketplace);
    Press(One(*market, "_searchButton"));
    auto* search = Market()->SearchView();
    auto stall = [&]() -> features::market::MarketLotScrollItem* {
      for (auto* cell : search->OwnerNode().GetComponentsInChildren<features::market::MarketLotScrollItem>())
        if (cell->OwnerNode().ActiveInHierarchy() && !cell->LotId().empty() &&
            !cell->OwnerNode().IsChildOf(search->LotView()->OwnerNode()))
          return cell;
      return nullptr;
    };
    ASSERT_TRUE(Await([&] { return search->Opened() && stall() != nullptr; }, 20)) << "the stalls open";
    ASSERT_EQ(Held(Doubloon), generic::Quad(0));
    auto* info = Market()->InfoView();
    auto press = [&] {
      TapOn(stall()->OwnerNode());
      ASSERT_TRUE(Await([&] { return search->LotView()->Opened(); }, 5));
      ASSERT_TRUE(Settled());
      Press(*search->LotView()->ConfirmButton()->Button());
    };
    auto dialog = [info]() -> platform::Node* { return info->Opened() ? &info->OwnerNode() : nullptr; };
    auto lead = [&](platform::Node& told) {
      Press(One(told, "_infoAction"));
      const ViewType bank = Wide() ? ViewType::LandscapeBankView : ViewType::BankView;
      ASSERT_TRUE(Await([&] { return ViewActive(bank); }, 10)) << "the bank sells the doubloons";
      ASSERT_TRUE(Still());
      Save(Named("market_bank"));
      // The bank takes the marketplace's place, and the back key puts it away over the game.
      EXPECT_FALSE(ViewActive(ViewType::Marketplace));
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Await([&] { return !ViewActive(bank) && ViewActive(ViewType::GameHUDView); }, 10))
          << "the back key puts the bank away";
      EXPECT_FALSE(ViewActive(ViewType::Marketplace));
    };
    const auto reads =
        Reads({"The marketplace", "You do not have enough doubloons for this lot.", "Buy doubloons"});
    ASSERT_NO_FATAL_FAILURE(PlayShortfall({"market_purchase_back",
                                           market,
                                           press,
                                           dialog,
                                           reads,
                                           {},
                                           "_infoBack",
                                           {Doubloon},
                                           false,
                                           nullptr,
                                           PanelPlaceOf(*market)}));
    ASSERT_NO_FATAL_FAILURE(PlayShortfall({"market_purchase_bank",
                                           market,
                                           press,
                                           dialog,
                                           reads,
                                           lead,
                                           "",
                                           {Doubloon},
                                           true,
                                           nullptr,
                                           PanelPlaceOf(*market)}));
  }

  // The day's second daily boss, bought for bottles the player lacks: the boss's popup, opened from the
  // HUD's shortcut once the day's free fight is spent, gives way to the packs.
  void ReadyForTheDailyBoss() {
    // A level of no boss, whose clock would take the fight back a level meanwhile.
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(26));
    ASSERT_NO_FATAL_FAILURE(SetRunLevel(26));
    ASSERT_TRUE(PutHero(CappedHero, 1, true));
  }
  features::world_map::CustomLevelUIPopup* BossPopup() {
    return Opened<features::world_map::CustomLevelUIPopup>();
  }
  void DailyBoss() {
    // The day's boss is drawn once the game asks for it; its free fight is then spent, as a won fight
    // would leave it.
    ASSERT_TRUE(Answered());
    ASSERT_NO_FATAL_FAILURE(Stop());
    {
      auto db = Server();
      auto spent =
          db.Prepare("UPDATE daily_bosses SET free_used = 1, killed_today = 1 WHERE account_uid = ?");
      spent.Bind(1, AccountUid());
      spent.Step();
      ASSERT_EQ(db.Changes(), 1) << "the day's boss is drawn";
    }
    ASSERT_NO_FATAL_FAILURE(BankSession::Launch(Wide() ? Landscape : Portrait));
    RunTheServerClockOnFrames();
    ASSERT_TRUE(Answered());
    const std::int32_t price = local_server::game::daily_boss::kPurchaseCost;
    ASSERT_LT(Held(Bottles), generic::Quad(price));
    platform::Node* hud = &ViewNode(ViewType::GameHUDView);
    auto waiting = [&]() -> platform::Node* {
      auto* popup = BossPopup();
      if (popup == nullptr || popup->CurrentState() != ui::Popup::State::Opened) return nullptr;
      platform::Node* root = testing::NodeNamed(popup->OwnerNode(), "_waitingRoot");
      return root != nullptr && root->ActiveInHierarchy() ? root : nullptr;
    };
    auto press = [&] {
      ui::LeftButton* shortcut = ShowShortcut(ui::ShortcutButtonType::DailyBoss);
      ASSERT_NE(shortcut, nullptr);
      TapOn(shortcut->OwnerNode());
      ASSERT_TRUE(Await([&] { return waiting() != nullptr; }, 20)) << "a new boss is for sale";
      ASSERT_TRUE(Settled());
      Press(One(BossPopup()->OwnerNode(), "_waitingButton"));
    };
    ASSERT_NO_FATAL_FAILURE(PlayBottlesOffer("daily_boss", hud, press, price));
    EXPECT_EQ(container->Resolve<model::IDailyBossController>()->Data()->State,
              model::DailyBossData::Satte::Created)
        << "no boss is bought";
  }
};

const std::vector<ShortfallPlay::Chain>& ShortfallPlay::Chains() {
  static const std::vector<Chain> chains = {
      {"BankLot", &ShortfallPlay::Nothing, &ShortfallPlay::BankLot},
      {"TimeWarp", &ShortfallPlay::ReadyForTheWarp, &ShortfallPlay::TimeWarp},
      {"HeroRarity", &ShortfallPlay::ReadyTheCappedHero, &ShortfallPlay::HeroRarity},
      {"HeroStars", &ShortfallPlay::ReadyTheCappedHero, &ShortfallPlay::HeroStars},
      {"RunePaidRemoval", &ShortfallPlay::ReadyTheSocketedHero, &ShortfallPlay::RunePaidRemoval},
      {"EliteHeroCall", &ShortfallPlay::ReadyTheDeepDelver, &ShortfallPlay::EliteHeroCall},
      {"MarketPurchase", &ShortfallPlay::ReadyForTheMarket, &ShortfallPlay::MarketPurchase},
      {"DailyBoss", &ShortfallPlay::ReadyForTheDailyBoss, &ShortfallPlay::DailyBoss},
      {"HeroRevival", &ShortfallPlay::ReadyTheFallenHero, &ShortfallPlay::HeroRevival},
      {"HeroListStars", &ShortfallPlay::ReadyTheCappedHero, &ShortfallPlay::HeroListStars},
      {"ProfileRename", &ShortfallPlay::ReadyTheRenamed, &ShortfallPlay::ProfileRename},
      {"DailyTasksSkip", &ShortfallPlay::ReadyTheTasksDone, &ShortfallPlay::DailyTasksSkip},
  };
  return chains;
}

TEST_P(ShortfallPlay, LeavesTheScreenAsItWas) {
  const Chain& chain = Chains()[static_cast<std::size_t>(std::get<0>(GetParam()))];
  const glm::ivec2 screen = Wide() ? Landscape : Portrait;
  ASSERT_NO_FATAL_FAILURE(BankSession::Launch(screen));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE((this->*chain.ready)());
  ASSERT_NO_FATAL_FAILURE(BankSession::Launch(screen));
  ASSERT_NO_FATAL_FAILURE((this->*chain.walk)());
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ShortfallPlay,
    ::testing::Combine(::testing::Range(0, static_cast<int>(ShortfallPlay::Chains().size())),
                       ::testing::Bool()),
    [](const auto& info) {
      return std::string(ShortfallPlay::Chains()[static_cast<std::size_t>(std::get<0>(info.param))].name) +
             (std::get<1>(info.param) ? "Landscape" : "Portrait");
    });

// The wide layout's own bank, opened over the middle as the HUD's offers button opens it, where the bone
// chest of the boons' page asks more bottles than are held: its contents' dialog gives way to the packs,
// which stand in the middle over the bank.
class WideBankShortfallPlay : public testing::ShortfallWalks<testing::BankSession> {
 protected:
  testing::CancellingStoreEdition edition;
  features::bank::LandscapeBankUIView& Bank() {
    return *dynamic_cast<features::bank::LandscapeBankUIView*>(screens->GetView(ViewType::LandscapeBankView));
  }
  // Presses the lot's cell once the grid's arrows have brought it into sight.
  void PressLot(std::int32_t lot) {
    auto items = Bank().Items();
    ASSERT_EQ(items.count(lot), 1U) << "lot " << lot << " is in the grid";
    platform::Node& bank = ViewNode(ViewType::LandscapeBankView);
    platform::Node* button = testing::NodeNamed(items[lot]->OwnerNode(), "_button");
    platform::Node* grid = testing::NodeNamed(bank, "viewport");
    ASSERT_TRUE(button != nullptr && grid != nullptr);
    auto inSight = [&] {
      return platform::RectTransform::Of(*grid).WorldBounds().Contains(
          platform::RectTransform::Of(*button).WorldBounds().Center());
    };
    for (int step = 0; step < 10 && !inSight(); ++step) {
      Press(One(bank, "_buttonScrollRight"));
      ASSERT_TRUE(ListsStill(bank));
    }
    ASSERT_TRUE(inSight()) << "lot " << lot;
    TapOn(*button);
  }
};

TEST_F(WideBankShortfallPlay, TheChestShortOfBottlesLeavesTheBankAsItWas) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  container->Resolve<framework::INotifier<model::IServerOfferEvent>>()
      ->Notify<model::ServerOffersEvents::ShowOffers>();
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::LandscapeBankView); }, 10)) << "the wide bank opens";
  ASSERT_TRUE(Settled());
  platform::Node* bank = &ViewNode(ViewType::LandscapeBankView);
  platform::Node* boons = testing::NodeNamed(*bank, "_bonusesToggle");
  ASSERT_NE(boons, nullptr);
  TapOn(*boons);
  ASSERT_TRUE(Settled());
  ASSERT_LT(Held(Bottles), generic::Quad(40)) << "a new player cannot pay the chest";
  features::bank::BankLandscapePopup* contents = Bank().ConfirmationPopup();
  ASSERT_NE(contents, nullptr);
  ASSERT_NO_FATAL_FAILURE(PressLot(ChestLot));
  ASSERT_TRUE(Await([&] { return contents->IsShown(); }, 10)) << "the chest shows its contents first";
  // The contents stay under the packs, and stand as they stood once the packs have gone.
  platform::Node* title = testing::NodeNamed(contents->OwnerNode(), "_popupTitle");
  ASSERT_NE(title, nullptr);
  {
    // The chest's picture stands alone beside one short line: the dialog stands narrower than for a lot
    // whose card shows its amounts, rather than wide around that line, and the line reads whole.
    const platform::Rect dialog = platform::RectTransform::Of(*title->Parent()).WorldBounds();
    EXPECT_LT(dialog.width, static_cast<float>(Landscape.x) * 0.45F)
        << "the dialog's width: " << dialog.width;
    platform::Node* info = testing::NodeNamed(contents->OwnerNode(), "_popupInfo");
    ASSERT_NE(info, nullptr);
    auto* line = info->GetComponent<platform::Label>();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->Text().empty());
    EXPECT_FALSE(line->Overflows()) << "the description reads whole";
  }
  ASSERT_NO_FATAL_FAILURE(PlayBottlesOffer(
      "wide_bank_chest", bank, [&] { Press(One(contents->OwnerNode(), "_popupBuyButton")); }, 40,
      {Bottles, Chest}, title->Parent()));
  EXPECT_TRUE(contents->IsShown()) << "the contents stand as they stood";
  game->Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(Await([&] { return !contents->IsShown(); }, 10)) << "the back key puts the contents away";
  EXPECT_TRUE(ViewActive(ViewType::LandscapeBankView)) << "and leaves the bank";
}

// A clan arena's chest, counting down in the arena's row, cracked at once for bottles the member lacks:
// the chest's popup stays under the packs, in both layouts.
class ArenaShortfallPlay : public testing::ShortfallWalks<testing::PlaySession>,
                           public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  testing::CancellingStoreEdition edition;
  features::arena::ClanArenaUIView* Arena() {
    return dynamic_cast<features::arena::ClanArenaUIView*>(screens->GetView(ViewType::ClanArenaView));
  }
  // A member of a clan with a damage hero at level 5, and whatever `more` writes while the game is stopped.
  void ReadyTheMember(const std::function<void(local_server::Database&)>& more) {
    constexpr const char* Clan = "6c2f8b63-1e7d-4f5e-8b62-3a8e4d0f9b21";
    ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(5));
    (void)PutHero(2, 10, true);
    ASSERT_NO_FATAL_FAILURE(PutClan(Clan, "Duelists", "DUE"));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(Clan, AccountUid(), model::ClanRank::Member));
    ASSERT_NO_FATAL_FAILURE(
        PutClanMember(Clan, "1d5a4b0f-7a2c-4c8b-9e3f-2b3c4d5e6f42", model::ClanRank::Leader));
    {
      auto db = Server();
      ASSERT_NO_FATAL_FAILURE(more(db));
    }
    ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
    // The server's time runs with the game's, so that counts and prices hold across the walk.
    ASSERT_NO_FATAL_FAILURE(RunTheServerClockOnFrames());
  }
  void OpenArena() {
    ASSERT_NO_FATAL_FAILURE(OpenFromTheClansMenu("CLANS_MENU_BUTTON_ARENA", ViewType::ClanArenaView,
                                                 [&] { return Arena() != nullptr; }));
  }
};

// The arena's rest after a lost fight ended early for bottles the member lacks: the arena's question of
// the price stays under the packs and stands as it stood once they have gone.
TEST_P(ArenaShortfallPlay, TheRestEndedEarlyShortOfBottlesLeavesTheQuestionAsItWas) {
  ASSERT_NO_FATAL_FAILURE(ReadyTheMember([&](local_server::Database& db) {
    auto rest = db.Prepare(
        "INSERT INTO arena_members (account_uid, round, fights, open, locked_until, skipped, skipped_day,"
        " skipped_at, chests_made) VALUES (?, 1, 1, 1, ?, 0, 0, 0, 0)");
    rest.Bind(1, AccountUid()).Bind(2, (serverNow + generic::TimeSpan::FromMinutes(30)).Ticks());
    rest.Step();
    ASSERT_EQ(db.Changes(), 1);
  }));
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  platform::Node* arena = &Arena()->OwnerNode();
  platform::Node* reset = testing::NodeNamed(*arena, "_timerResetButton");
  ASSERT_NE(reset, nullptr);
  ASSERT_TRUE(Await([&] { return reset->ActiveInHierarchy(); }, 20)) << "the rest can be ended early";
  ASSERT_TRUE(Settled());
  TapOn(*reset);
  auto* question = Arena()->InfoPopup();
  ASSERT_TRUE(Await([&] { return question->Shown(); }, 10)) << "the price is asked first";
  ASSERT_TRUE(Settled());
  const std::int64_t price = container->Resolve<model::IInfluenceController>()->CalculateResetCooldownPrice();
  ASSERT_NO_FATAL_FAILURE(PlayBottlesOffer(
      "arena_rest", arena, [&] { Press(One(question->OwnerNode(), "_infoReset")); }, price, {Bottles},
      testing::NodeNamed(question->OwnerNode(), "_infoTitle"), arena));
  EXPECT_TRUE(question->Shown()) << "the question stands as it stood";
  Press(One(question->OwnerNode(), "_infoBack"));
  ASSERT_TRUE(Await([&] { return !question->Shown(); }, 10)) << "its back puts it away";
  EXPECT_TRUE(reset->ActiveInHierarchy()) << "the rest runs on";
}

TEST_P(ArenaShortfallPlay, TheChestCrackedShortOfBottlesLeavesItCountingDown) {
  ASSERT_NO_FATAL_FAILURE(ReadyTheMember([&](local_server::Database& db) {
    constexpr std::int32_t Wooden = 1;
    auto chest = db.Prepare(
        "INSERT INTO arena_chests (account_uid, id, config_id, created_at, unlocked_at, progress_left)"
        " VALUES (?, '5b0e3c1a-9d2f-4e8a-b7c6-1f2e3d4c5b6a', ?, ?, 0, 2147483647)");
    chest.Bind(1, AccountUid()).Bind(2, std::int64_t{Wooden}).Bind(3, serverNow.Ticks());
    chest.Step();
    ASSERT_EQ(db.Changes(), 1);
  }));
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_TRUE(Await([&] { return Arena()->Chests()[0]->HasChest(); }, 10)) << "the chest waits in the row";
  ASSERT_TRUE(Settled());
  features::arena::ClanArenaChestPopup* chest = Arena()->ChestPopup();
  TapOn(Arena()->Chests()[0]->OwnerNode());
  ASSERT_TRUE(Await([&] { return chest->IsChestRootVisible(); }, 5));
  ASSERT_TRUE(Settled());
  Press(One(chest->OwnerNode(), "_chestButton"));
  ASSERT_TRUE(Await([&] { return chest->TimeRowShown() && !chest->ButtonGreen(); }, 5)) << "it counts down";
  ASSERT_TRUE(Settled());
  // The price to crack it now, which its button says.
  std::string said;
  for (const char c : chest->ButtonText())
    if (c >= '0' && c <= '9') said += c;
  ASSERT_FALSE(said.empty()) << chest->ButtonText();
  const std::int64_t price = std::stoll(said);
  ASSERT_NO_FATAL_FAILURE(PlayBottlesOffer(
      "arena_chest", &Arena()->OwnerNode(), [&] { Press(One(chest->OwnerNode(), "_chestButton")); }, price,
      {Bottles}, testing::NodeNamed(chest->OwnerNode(), "_chestTitle"), &Arena()->OwnerNode()));
  EXPECT_TRUE(chest->IsChestRootVisible() && chest->TimeRowShown()) << "the chest still counts down";
  EXPECT_EQ(container->Resolve<model::IPendingChestsController>()->PlacedChests().size(), 1U)
      << "the chest stays in the row";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ArenaShortfallPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

// The rating boss's paid variant, chosen in a levels week by a player short of its bottles: the fight's
// start gives way to the packs, in both layouts, and no fight begins.
class RatingBossShortfallPlay : public testing::ShortfallWalks<testing::PlaySession>,
                                public ::testing::WithParamInterface<bool> {
 protected:
  using RatingBossUIView = features::rating_boss::RatingBossUIView;
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  testing::CancellingStoreEdition edition;
  RatingBossUIView* View() {
    return dynamic_cast<RatingBossUIView*>(screens->GetView(ViewType::RatingBossView));
  }
  RatingBossUIView::State Panel() {
    return ViewActive(ViewType::RatingBossView) ? View()->CurrentState() : RatingBossUIView::State::None;
  }
  platform::Node& Shown() { return View()->Panel(Panel())->OwnerNode(); }
};

TEST_P(RatingBossShortfallPlay, ThePaidVariantShortOfBottlesBeginsNoFight) {
  constexpr std::int32_t Paid = 2;
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(60));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(60));
  (void)PutHero(2, 1, true);
  ASSERT_NO_FATAL_FAILURE(UntilALevelsWeek(Screen()));
  RunTheServerClockOnFrames();
  ui::LeftButton* shortcut = ShowShortcut(ui::ShortcutButtonType::RatingBoss);
  ASSERT_NE(shortcut, nullptr) << "the rating boss's shortcut shows in a levels week";
  TapOn(shortcut->OwnerNode());
  ASSERT_TRUE(Await([&] { return Panel() == RatingBossUIView::State::SelectBoss; }, 10));
  ASSERT_TRUE(Settled());
  auto* choice = dynamic_cast<features::rating_boss::RatingBossChooseBossPopup*>(
      View()->Panel(RatingBossUIView::State::SelectBoss));
  ASSERT_NE(choice, nullptr);
  features::rating_boss::RatingBossListUiItem* cell = nullptr;
  for (auto* each : choice->Cells())
    if (choice->Bosses()[static_cast<std::size_t>(each->Index)]->ID == Paid) cell = each;
  ASSERT_NE(cell, nullptr) << "the paid variant is offered";
  TapOn(cell->OwnerNode());
  Press(One(Shown(), "_selectButton"));
  ASSERT_TRUE(Await([&] { return Panel() == RatingBossUIView::State::StartFight; }, 10));
  ASSERT_TRUE(Settled());
  const std::int64_t price = container->Resolve<config::IRatingBossConfig>()->GetBossById(Paid)->BottlesCost;
  ASSERT_LT(Held(Bottles), generic::Quad(price));
  platform::Node* start = &Shown();
  ASSERT_NO_FATAL_FAILURE(PlayBottlesOffer(
      "rating_boss_paid", &ViewNode(ViewType::RatingBossView), [&] { Press(One(*start, "_payButton")); },
      price, {Bottles}, testing::NodeNamed(*start, "_payButton")));
  EXPECT_EQ(Panel(), RatingBossUIView::State::StartFight) << "the start stands as it stood";
  EXPECT_FALSE(container->Resolve<model::IRatingBossClickerController>()->BattleInProgress())
      << "no fight begins";
}

INSTANTIATE_TEST_SUITE_P(Layouts, RatingBossShortfallPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

// The boss sieges' restore, short of the big horn and of the bottles of the bank's offer of one: the
// restore's row leads to the offer, whose buy finds the bottles short, in both layouts.
class SiegeShortfallPlay : public testing::ShortfallWalks<testing::SiegeFightSession>,
                           public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  testing::CancellingStoreEdition edition;
};

TEST_P(SiegeShortfallPlay, TheRestoresHornOfferShortOfBottlesLeavesTheRestoreAsItWas) {
  const glm::ivec2 screen = Screen();
  ASSERT_NO_FATAL_FAILURE(LaunchAsBesieger(screen));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  ASSERT_NO_FATAL_FAILURE(FindABoss());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PutOneAttackLeft());
  ASSERT_NO_FATAL_FAILURE(Launch(screen));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  ASSERT_TRUE(Await([&] { return !BossRows().empty(); }, 20));
  auto* attack = View()->AttackWidget();
  ASSERT_TRUE(TapUntil([&] { Press(*BossRows().front()); }, [&] { return attack->IsShown(); }));
  auto* restore = View()->RestorePopup();
  ASSERT_TRUE(TapUntil([&] { Press(One(attack->OwnerNode(), "_restoreButton")); },
                       [&] { return restore->IsShown(); }));
  ASSERT_EQ(restore->Count(), 2);
  auto* offer = View()->BuyItemsPopup();
  ASSERT_TRUE(TapUntil([&] { Press(One(restore->Item(1)->OwnerNode(), "_button")); },
                       [&] { return offer->IsShown(); }))
      << "with no big horn held, the bank's offer of one shows";
  ASSERT_TRUE(Still());
  Save(Named("siege_horn_offer"));
  // The offer stands in the restore's place, alone over the attack panel, where the restore's title and
  // back button showed round its edges: the restore is out of sight under it, and still open.
  platform::Node* restoreTitle = testing::NodeNamed(restore->OwnerNode(), "_restoreTitle");
  ASSERT_NE(restoreTitle, nullptr);
  EXPECT_FALSE(restoreTitle->ActiveInHierarchy()) << "the restore shows under the offer";
  EXPECT_TRUE(restore->IsShown()) << "the restore stays open under the offer";
  // The packs stand over the siege in its place beside the fight across the wide screen, where they
  // stood in the middle over the fight.
  ASSERT_NO_FATAL_FAILURE(PlayBottlesOffer(
      "siege_restore", &View()->OwnerNode(), [&] { Press(One(offer->OwnerNode(), "_buyButton")); }, 30,
      {Bottles, 56}, testing::NodeNamed(offer->OwnerNode(), "_title"), PanelPlaceOf(View()->OwnerNode())));
  EXPECT_TRUE(offer->IsShown()) << "the offer still stands";
  EXPECT_TRUE(restore->IsShown()) << "and the restore under it";
  EXPECT_EQ(Requests().RefillData().Attacks, 1) << "no attack is given back";
  // The offer's back leaves the restore standing as it was.
  ASSERT_TRUE(
      TapUntil([&] { Press(One(offer->OwnerNode(), "_backButton")); }, [&] { return !offer->IsShown(); }));
  ASSERT_TRUE(Still());
  EXPECT_TRUE(restore->IsShown() && restoreTitle->ActiveInHierarchy()) << "the restore stands again";
}

// A clan science's offer paid in gold, short of the gold and of the bottles that would pay it instead:
// the gold's shortfall offers the bottles, which lead to the packs that make them up, in both layouts.
class ScienceShortfallPlay : public testing::ShortfallWalks<testing::ClanScienceSession>,
                             public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  testing::CancellingStoreEdition edition;

  // A member of a clan with 5 bottles and 1,200 gold, whose science offers its first upgrade for gold,
  // resting after a study for `rest`.
  void ReadyTheMember(generic::TimeSpan rest) {
    const std::string clan = "7d1c2b3a-4e5f-4a6b-8c7d-9e0f1a2b3c4d";
    ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
    ASSERT_NO_FATAL_FAILURE(PutClan(clan, "Delvers", "DLV"));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(clan, AccountUid(), model::ClanRank::Member));
    ASSERT_NO_FATAL_FAILURE(
        PutClanMember(clan, "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e31", model::ClanRank::Leader));
    ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 5));
    ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(1200)));
    ASSERT_NO_FATAL_FAILURE(PutGoldFirstSeed(rest));
    ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  }
  // The clans menu's science row, its first branch and the science's node in the tree.
  void OpenTheScience() {
    screens->OpenPanelByView(ViewType::ClansMenuView);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
    ASSERT_TRUE(Settled());
    const auto& texts = localization::Localization::Shared();
    Press(Captioned(ViewNode(ViewType::ClansMenuView), texts.Get("CLANS_MENU_BUTTON_SCIENCE")));
    features::clan_science::ClanScienceTreeUINodeItem* node = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstTree(node));
    TapOn(node->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanScienceNodeView); }, 20));
  }
};

TEST_P(ScienceShortfallPlay, TheGoldsShortfallLeadsToTheBottlesAndLeavesTheScienceAsItWas) {
  ASSERT_NO_FATAL_FAILURE(ReadyTheMember(generic::TimeSpan::Zero()));
  ASSERT_NO_FATAL_FAILURE(OpenTheScience());
  platform::Node* page = &ViewNode(ViewType::ClanScienceNodeView);
  platform::Node* upgrade = page->Find("_body/_bottomButtonsRoot/_upgrade1");
  ASSERT_NE(upgrade, nullptr);
  ASSERT_TRUE(Await([&] { return !Buttons(*upgrade, "_buy").empty(); }, 20)) << "the gold offer shows";

  const auto science = container->Resolve<config::ISciencesConfig>()->GetEntry(kFirstScience);
  ASSERT_TRUE(science);
  const std::int64_t bottles = science->BottlesCost;
  ASSERT_GT(bottles, 5);
  const auto gold = Shown<features::bank::NotEnoughCurrencyUIPopup>();
  const auto read = [&](platform::Node& dialog) -> platform::Node* {
    EXPECT_EQ(TextOf(dialog, "_needCountText").rfind("5,000 <sprite=", 0), 0U)
        << TextOf(dialog, "_needCountText");
    EXPECT_EQ(TextOf(dialog, "_currentCountText").rfind("1,200 <sprite=", 0), 0U)
        << TextOf(dialog, "_currentCountText");
    EXPECT_EQ(TextOf(dialog, "_needBottlesText").rfind(std::to_string(bottles) + " <sprite=", 0), 0U)
        << TextOf(dialog, "_needBottlesText");
    return Reads({"Not enough", "You need", "You have", "Make it up with bottles", "Buy"})(dialog);
  };
  const auto press = [&] { Press(One(*upgrade, "_buy")); };
  // Put away by its back button.
  ASSERT_NO_FATAL_FAILURE(PlayShortfall(
      {"science_gold", page, press, gold, read, {}, "_backButton", {Bottles}, false, nullptr, page}));
  // Its buy asks the bottles, which are short too: their packs are offered over the science's page, and
  // a pack's cancelled checkout puts them away, the gold's shortfall answered and gone with them.
  const auto toTheBottles = [&](platform::Node& dialog) {
    Press(One(dialog, "_okButton"));
    ASSERT_TRUE(Await([&] { return Shown<features::bank::FastBottlesUIPopup>()() != nullptr; }, 10))
        << "the bottles' packs are offered";
    ASSERT_TRUE(Still());
    Save(Named("science_bottles"));
    platform::Node& offer = *Shown<features::bank::FastBottlesUIPopup>()();
    EXPECT_EQ(TextOf(offer, "_subtitleText").rfind(Missing(bottles), 0), 0U)
        << TextOf(offer, "_subtitleText");
    ASSERT_NO_FATAL_FAILURE(ExpectStandsIn(offer, *testing::NodeNamed(offer, "_titleText"), page));
    auto* packs = Opened<features::bank::FastBottlesUIPopup>();
    ASSERT_FALSE(packs->Items().empty());
    Press(One(packs->Items().front()->OwnerNode(), "_button"));
    ASSERT_TRUE(Await([&] { return ShowsText(Cancelled); }, 30)) << "the cancelled checkout is told";
    ASSERT_TRUE(Still());
    platform::Node& told = Popups().OpenedPopup()->OwnerNode();
    ASSERT_NO_FATAL_FAILURE(ExpectStandsIn(told, *LabelShowing(told, Cancelled), page));
    Press(Captioned(told, "OK"));
  };
  ASSERT_NO_FATAL_FAILURE(PlayShortfall({"science_gold_to_bottles",
                                         page,
                                         press,
                                         gold,
                                         read,
                                         toTheBottles,
                                         "",
                                         {Bottles},
                                         false,
                                         nullptr,
                                         page}));
  EXPECT_FALSE(Buttons(*upgrade, "_buy").empty()) << "the offer still stands";

  // New offers, dearer than the bottles held, find the bottles short too.
  const std::int64_t refresh = container->Resolve<config::ISciencesConfig>()->RefreshCost();
  ASSERT_NO_FATAL_FAILURE(PlayBottlesOffer(
      "science_refresh", page, [&] { Press(One(*page, "_refreshButton")); }, refresh, {Bottles}, nullptr,
      page));
  EXPECT_FALSE(Buttons(*upgrade, "_buy").empty()) << "the offers stand as they stood";
}

// The rest after a study ended early for bottles the member lacks: the page's question of the price
// stays over the page under the packs, and its back puts it away once they have gone.
TEST_P(ScienceShortfallPlay, TheRestEndedEarlyShortOfBottlesLeavesTheQuestionAsItWas) {
  ASSERT_NO_FATAL_FAILURE(ReadyTheMember(generic::TimeSpan::FromHours(3)));
  ASSERT_NO_FATAL_FAILURE(OpenTheScience());
  platform::Node* page = &ViewNode(ViewType::ClanScienceNodeView);
  auto* view = dynamic_cast<features::clan_science::ClanScienceNodeUIView*>(
      screens->GetView(ViewType::ClanScienceNodeView));
  ASSERT_NE(view, nullptr);
  platform::Node* reset = page->Find("_body/_resetCooldownButton");
  ASSERT_NE(reset, nullptr);
  ASSERT_TRUE(Await([&] { return reset->ActiveInHierarchy(); }, 20)) << "the rest can be ended early";
  ASSERT_TRUE(Settled());
  TapOn(*reset);
  auto* question = view->InfoPopup();
  ASSERT_TRUE(Await([&] { return question->Shown(); }, 10)) << "the price is asked first";
  ASSERT_TRUE(Settled());
  const std::int64_t price = container->Resolve<model::IScienceController>()->CalculateResetCost();
  platform::Node* dialog = question->OwnerNode().Find("_popupRoot");
  ASSERT_NE(dialog, nullptr);
  platform::Node* buy = testing::NodeNamed(*dialog, "_resetButton");
  ASSERT_NE(buy, nullptr);
  ASSERT_NO_FATAL_FAILURE(PlayBottlesOffer(
      "science_rest", page, [&] { Press(*buy->GetComponentInChildren<platform::Button>()); }, price,
      {Bottles}, buy, page));
  EXPECT_TRUE(question->Shown()) << "the question stands as it stood";
  Press(*testing::NodeNamed(*dialog, "_backButton")->GetComponentInChildren<platform::Button>());
  ASSERT_TRUE(Await([&] { return !question->Shown(); }, 10)) << "its back puts it away";
  EXPECT_TRUE(reset->ActiveInHierarchy()) << "the rest runs on";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScienceShortfallPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

INSTANTIATE_TEST_SUITE_P(Layouts, SiegeShortfallPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
