// The card league played by taps in the game against the local server: the league opened from the
// HUD's shortcut list, the register prompt, the attack deck filled card by card and copied onto the
// defence, the decks saved and the player entered among the bots of the lowest league, then a bot
// attacked from its row and the battle played to its result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "caption_check.h"
#include "card_details_check.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "dialog_fit_check.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/league/battler_attack_panel.h"
#include "features/battler/league/battler_parties_panel.h"
#include "features/battler/league/battler_rewards.h"
#include "features/battler/league/battler_ui_view.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/parties/battler_party_ui_item.h"
#include "features/battler/requests/battler_requests.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/battle_card/hero_sharing_row.h"
#include "features/heroes/talents/talent_widgets.h"
#include "generic/json/json.h"
#include "gui/widgets/action_button.h"
#include "list_place_check.h"
#include "localization/localization.h"
#include "model/battler/decks_profile.h"
#include "model/players/user_profile.h"
#include "model/ratings/rating_records.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "open_place_check.h"
#include "paging_mark_check.h"
#include "panel_fit_check.h"
#include "panel_place_check.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/scroll_rect.h"
#include "play_session.h"
#include "portrait_check.h"
#include "readable_text_check.h"
#include "slot_spread_check.h"
#include "ui/battler/battler_ability_ui_item.h"
#include "ui/battler/battler_rating_ui_item.h"
#include "ui/battler/rating_panel.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/ratings/weekly_ratings_reward_ui_item.h"
#include "ui/scene/game_camera.h"
#include "veil_check.h"

namespace orvik::app::testing {
namespace {

using features::battler::BattlerUIView;

class LeagueScreensPlay : public PlaySession {
 protected:
  // The clicker heroes of the shipped data that have a battle card.
  std::vector<std::int32_t> CardHeroes(std::size_t count) {
    auto* cards = container->Resolve<config::IBattlerConfig>();
    auto* heroes = container->Resolve<config::IHeroesConfig>();
    std::vector<std::int32_t> found;
    for (const auto& entry : heroes->GetAllHeroes()) {
      if (found.size() == count) break;
      if (cards->FindByLootId(entry->HeroLootID)) found.push_back(entry->ID);
    }
    return found;
  }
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
  BattlerUIView* View() { return screens->GetViewByType<BattlerUIView>(model::ViewType::Battler); }
  bool Shown(platform::Node* node) { return node != nullptr && node->ActiveInHierarchy(); }
  // In the wide layout the screen stands in the left panel's place: from the screen's left edge to where
  // the game's view of the scene begins, so that no strip beside it is left undrawn.
  bool FillsTheStripBesideTheScene() {
    const platform::Rect panel = platform::RectTransform::Of(View()->OwnerNode()).WorldBounds();
    const glm::ivec2 screen = game->Host().ScreenSize();
    const platform::Rect scene =
        ui::scene::GameCamera::GetRect(static_cast<float>(screen.x), static_cast<float>(screen.y));
    return scene.x > 0 && std::abs(panel.x) < 1 && std::abs(panel.Right() - scene.x) < 1;
  }
  // The first card of the editor's list that is not greyed.
  // A hero's details say what they show: each of its alliance rows names the alliance, the rune
  // sockets are captioned, and an ability's text runs across the ability's whole width under its
  // chance rather than in a narrow column that shrinks it past reading.
  // Every ability of a card's details reads at its text's own size, whole, every line of it written: a
  // long one makes its panel taller, where the first ability's lines, two of them empty, were shrunk to
  // a third smaller than the others.
  static void ExpectTheAbilitiesReadable(platform::Node& details) {
    int read = 0;
    for (auto* ability : details.GetComponentsInChildren<ui::BattlerAbilityUIItem>()) {
      if (!ability->OwnerNode().ActiveInHierarchy()) continue;
      for (auto* label : ability->OwnerNode().GetComponentsInChildren<platform::Label>()) {
        if (label->OwnerNode().Name() != "_description" || label->Text().empty()) continue;
        ++read;
        const float drawn = label->Layout().FontSize() / label->LayoutScale();
        EXPECT_GE(drawn, label->FontSize() - 0.5F) << "the ability's text is shrunk to " << drawn << " of "
                                                   << label->FontSize() << ": \"" << label->Text() << "\"";
        EXPECT_FALSE(label->Overflows()) << "the ability's text is cut: \"" << label->Text() << "\"";
        // Each line says something: the races and classes an ability names have their captions.
        const std::string text(label->Text());
        EXPECT_TRUE(text.find("\n\n") == std::string::npos && text.back() != '\n')
            << "the ability's text has an empty line: \"" << text << "\"";
      }
    }
    EXPECT_GT(read, 0) << "the details show the card's abilities";
  }
  void ExpectTheCardsDetailsCaptioned(platform::Node& details) {
    ASSERT_TRUE(Settled());
    const auto width = [](platform::Node& node) {
      return platform::RectTransform::Of(node).WorldBounds().width;
    };
    bool runes = false;
    int alliances = 0;
    int abilities = 0;
    for (auto* label : details.GetComponentsInChildren<platform::Label>())
      runes = runes || (label->OwnerNode().ActiveInHierarchy() && label->Text() == "Runes");
    for (auto* row : details.GetComponentsInChildren<ui::BonusHintUIItem>()) {
      if (!row->OwnerNode().ActiveInHierarchy()) continue;
      ++alliances;
      for (auto* label : row->OwnerNode().GetComponentsInChildren<platform::Label>())
        EXPECT_FALSE(label->Text().empty())
            << "an alliance row says which alliance: " << label->OwnerNode().Path();
    }
    for (auto* ability : details.GetComponentsInChildren<ui::BattlerAbilityUIItem>()) {
      if (!ability->OwnerNode().ActiveInHierarchy()) continue;
      ++abilities;
      for (auto* label : ability->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().Name() == "_description")
          EXPECT_GT(width(label->OwnerNode()), 0.75F * width(ability->OwnerNode()))
              << "the ability's text is cramped: " << width(label->OwnerNode()) << " of "
              << width(ability->OwnerNode()) << " " << label->OwnerNode().Path();
    }
    ExpectTheAbilitiesReadable(details);
    // A divider stands over words: the passive traits', the blessing's and the extra line's texts
    // are never an empty space under their line.
    for (const char* text : {"_specAbilsText", "_blessingText", "_extraInfo"})
      for (auto* label : details.GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().Name() == text && label->OwnerNode().ActiveInHierarchy())
          EXPECT_NE(std::string(label->Text()).find_first_not_of(" \r\n"), std::string::npos)
              << text << " shows under its divider with nothing to read";
    // The card's power, and the party's in the editor under the details, say what they count.
    for (auto* label : details.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_powerText")
        EXPECT_TRUE(testing::CaptionedBeside(details, "Power", label->OwnerNode())) << "the card's power";
    auto& editor = *View()->CardsPanel();
    EXPECT_TRUE(testing::CaptionedBeside(editor.OwnerNode(), "Power", editor._powerLabel->OwnerNode()))
        << "the party's power";
    EXPECT_TRUE(runes) << "the rune sockets are captioned";
    EXPECT_GT(alliances, 0) << "the hero belongs to an alliance";
    EXPECT_GT(abilities, 0) << "the hero has an ability";
  }
  platform::Node* FreeCard() {
    for (auto* row :
         View()->CardsPanel()->OwnerNode().GetComponentsInChildren<features::heroes::HeroSharingRow>()) {
      if (!row->OwnerNode().ActiveInHierarchy()) continue;
      for (std::size_t i = 0; i < row->Cards().size() && i < row->_items.size(); ++i)
        if (!row->Cards()[i].Grayscale && row->_items[i]) return &row->_items[i]->OwnerNode();
    }
    return nullptr;
  }
  features::battler::BattlerUI* Overlay() {
    auto* scene = Find<features::battler::IBattlerSceneController>();
    return scene != nullptr ? scene->BattlerUI() : nullptr;
  }
};

TEST_F(LeagueScreensPlay, ANewPlayerSavesBothDecksByTapsIsEnteredAndAttacksABot) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::vector<std::int32_t> heroes = CardHeroes(12);
  ASSERT_EQ(heroes.size(), 12u);
  auto* heroesConfig = Find<config::IHeroesConfig>();
  const auto rarities = heroesConfig->RarityIDs();
  const std::int32_t topRarity = *std::max_element(rarities.begin(), rarities.end());
  const std::int32_t levelCap = heroesConfig->GetRarityEntry(topRarity)->MaxHeroLevel;
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (std::int32_t hero : heroes) HireOnServer(hero, topRarity, levelCap);
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(450));
  ASSERT_NO_FATAL_FAILURE(Launch());

  // The league from the HUD's shortcut list.
  ui::LeftButton* league = ShowShortcut(ui::ShortcutButtonType::Battler);
  ASSERT_NE(league, nullptr);
  TapOn(league->OwnerNode());
  ASSERT_TRUE(Await(
      [&] { return View() != nullptr && Shown(View()->RatingPanel()->OwnerNode().Find("_header")); }, 20));
  platform::Node& screen = View()->OwnerNode();
  ASSERT_TRUE(Await([&] { return !Buttons(screen, "_registerButton").empty(); }, 20))
      << "the register prompt";
  SaveTheBattle("league_rating_wide");
  // The captions are in place in the frame the screen first shows, not the layout's placeholder.
  for (const auto& [name, caption] :
       std::vector<std::pair<std::string, std::string>>{{"_registerButton", "Enter the league"},
                                                        {"_rulesButton", "Rules"},
                                                        {"_logsButton", "Battles"},
                                                        {"_decksButton", "Decks"}}) {
    const auto buttons = screen.GetComponentsInChildren<gui::ActionButton>();
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [&](auto* button) { return button->OwnerNode().Name() == name; });
    ASSERT_NE(found, buttons.end()) << name;
    EXPECT_EQ((*found)->Text(), caption) << name;
  }
  const bool fills = Await([&] { return FillsTheStripBesideTheScene(); }, 5);
  const platform::Rect panel = platform::RectTransform::Of(screen).WorldBounds();
  EXPECT_TRUE(fills) << "the screen spans " << panel.x << " to " << panel.Right()
                     << " and the scene starts at " << engine::BaseGameCamera::LeftOffset;

  // Entering with no decks opens the deck screen; the attack side is filled party by party.
  Press(One(screen, "_registerButton"));
  auto* parties = View()->PartiesPanel();
  ASSERT_TRUE(Await([&] { return parties->IsShown(); }, 20));
  auto* cards = View()->CardsPanel();
  auto* details = View()->AddCardPanel();
  for (std::size_t party = 0; party < parties->Items().size(); ++party) {
    Press(One(parties->Items()[party]->OwnerNode(), "_editButton"));
    ASSERT_TRUE(Await([&] { return cards->IsShown(); }, 20)) << party;
    // The list jumps back to its top a frame after it opens: a player taps once it has come to rest.
    ASSERT_TRUE(Still());
    ASSERT_TRUE(ListsStill(cards->OwnerNode())) << "the cards' list comes to rest, party " << party;
    if (party == 0) ASSERT_NO_FATAL_FAILURE(ExpectLargeCardsInTheList(cards->OwnerNode(), "_list"));
    for (int card = 0; card < 4; ++card) {
      platform::Node* free = nullptr;
      ASSERT_TRUE(Await([&] { return (free = FreeCard()) != nullptr; }, 20)) << party << " " << card;
      // Now and then a tap on this screen does not take, under a loaded machine; a player taps again.
      ASSERT_TRUE(TapUntil([&] { TapOn(*free); }, [&] { return details->IsVisible(); }))
          << "party " << party << ", card " << card;
      if (party == 0 && card <= 1) ExpectTheCardsDetailsCaptioned(details->OwnerNode());
      ASSERT_TRUE(TapUntil([&] { Press(One(details->OwnerNode(), "_applyButton")); },
                           [&] { return !details->IsVisible(); }))
          << "party " << party << ", card " << card;
    }
    ASSERT_TRUE(
        TapUntil([&] { Press(One(cards->OwnerNode(), "_applyButton")); }, [&] { return parties->IsShown(); }))
        << party;
  }
  // Each party's power says what it counts.
  for (auto* row : parties->OwnerNode().GetComponentsInChildren<features::battler::BattlerPartyUIItem>())
    if (row->OwnerNode().ActiveInHierarchy())
      EXPECT_TRUE(testing::CaptionedBeside(row->OwnerNode(), "Power", row->_valueText->OwnerNode()))
          << "a party's power";
  // The same heroes defend: copied from the attack, confirmed in the screen's box.
  ASSERT_TRUE(TapUntil([&] { Press(One(parties->OwnerNode(), "_partyCopyAttackToDefenseButton")); },
                       [&] { return View()->Message()->IsShown(); }));
  ASSERT_TRUE(TapUntil([&] { Press(One(View()->Message()->OwnerNode(), "_okButton")); },
                       [&] { return !Buttons(parties->OwnerNode(), "_partiesSaveButton").empty(); }))
      << "both decks are full";
  ASSERT_TRUE(TapUntil([&] { Press(One(parties->OwnerNode(), "_partiesSaveButton")); },
                       [&] { return !parties->IsShown(); }));
  auto* decks = Find<model::IDecksProfile>();
  EXPECT_EQ(decks->Battler().DefenseParties.size(), 3u);
  EXPECT_TRUE(decks->Battler().HasRemoteDecks);

  // The player's own row among the bots of the lowest league.
  ui::RatingPanel* rating = View()->RatingPanel();
  ASSERT_TRUE(Await(
      [&] { return std::ranges::any_of(rating->Rows(), [](const auto& row) { return row.IsOwnRating; }); },
      40))
      << "the player stands in the league";
  EXPECT_GT(rating->Rows().size(), 10u);
  // The seasons' arrows at the head turn a page: they do not wear the arrow of the Back at the foot.
  ASSERT_NO_FATAL_FAILURE(testing::ExpectPagingMarkedApartFromBack(
      rating->OwnerNode(), {"_prevButton", "_nextButton"}, "_backButton", "the league's standings"));

  // A bot's row: its attack opens the attack screen on its locked deck, and the attack plays. The
  // standings may still be reloading behind the spinner, which a tap would meet rather than the row,
  // and a reload rebuilds the rows: the button is looked for again at each tap.
  ASSERT_TRUE(Settled()) << "the standings are in";
  auto botAttack = [&]() -> platform::Button* {
    platform::Button* attack = nullptr;
    for (auto* row : rating->OwnerNode().GetComponentsInChildren<ui::BattlerRatingUIItem>())
      if (auto found = Buttons(row->OwnerNode(), "_attackButton"); !found.empty()) attack = found.back();
    return attack;
  };
  ASSERT_TRUE(Await([&] { return botAttack() != nullptr; }, 10)) << "a bot's row offers its attack";
  auto* attackPanel = View()->AttackPanel();
  ASSERT_TRUE(TapUntil(
      [&] {
        if (auto* attack = botAttack()) Press(*attack);
      },
      [&] { return attackPanel->IsShown(); }, 20))
      << "the opponent's deck is locked";

  // The first attack party edited against the bot's: the bot's party faces it at the foot of the
  // editor's left part, over back and apply, and the slots' two lines spread over the height above it.
  platform::Button* edit = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        const auto edits = Buttons(attackPanel->OwnerNode(), "_ownEditButton");
        edit = edits.empty() ? nullptr : edits.front();
        return edit != nullptr;
      },
      10))
      << "the attack parties can be edited";
  Press(*edit);
  platform::Node* facing = cards->_opponentRoot.Get();
  ASSERT_NE(facing, nullptr);
  ASSERT_TRUE(Await([&] { return cards->IsShown() && facing->ActiveInHierarchy(); }, 20))
      << "the bot's party faces the edited one";
  ASSERT_TRUE(Still());
  SaveTheBattle("league_deck_editor_opponent_wide");
  {
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    std::vector<platform::Rect> slots;
    for (const auto& portrait : cards->Portraits()) {
      ASSERT_TRUE(portrait);
      slots.push_back(bounds(*portrait->OwnerNode().Parent()));
    }
    platform::Node* title = NodeNamed(cards->OwnerNode(), "_title");
    platform::Node* back = NodeNamed(cards->OwnerNode(), "_backButton");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(back, nullptr);
    const platform::Rect party = bounds(*facing);
    ExpectTheSlotsSpreadBetween(bounds(*title), party, slots, "the opponent's party");
    EXPECT_GE(party.y, bounds(*back).Top()) << "the opponent's party stands over back and apply";
    EXPECT_LT(party.y - bounds(*back).Top(), party.height * 0.5F)
        << "the opponent's party stands at the foot of the left part";
    // The facing cards are drawn at a size that reads beside the slots, where they stood at the list's
    // small size under them.
    for (const auto& opponent : cards->_opponentPortraits) {
      ASSERT_TRUE(opponent);
      if (!opponent->OwnerNode().ActiveInHierarchy()) continue;
      const platform::Rect card = bounds(opponent->OwnerNode());
      EXPECT_GT(card.height, slots.front().height * 0.75F)
          << "an opponent's card reads beside the slots: " << card.height << " to " << slots.front().height;
      EXPECT_GE(card.x, bounds(*title).x - 1) << "the opponent's cards stand in the left part";
      EXPECT_LE(card.Top(), party.Top() + 1) << "the opponent's cards stand in their place";
      EXPECT_GE(card.y, party.y - 1) << "the opponent's cards stand in their place";
    }
  }
  ASSERT_TRUE(TapUntil([&] { Press(One(cards->OwnerNode(), "_backButton")); },
                       [&] { return attackPanel->IsShown(); }));
  Press(One(attackPanel->OwnerNode(), "_attackButton"));
  ASSERT_TRUE(
      Await([&] { return Overlay() != nullptr && Overlay()->_finishBattleRoot->ActiveInHierarchy(); }, 240))
      << "the battle plays to its result";
  EXPECT_EQ(decks->Battler().AttacksLeft, 9) << "the attack is spent";
  // Back from the battle the attack screen has closed on the league's rating.
  Find<ui::IPopupManager>()->CloseAllPopups();
  Overlay()->OnExitClick();
  ASSERT_TRUE(Await([&] { return !attackPanel->IsShown() && rating->IsActive(); }, 30));
}

// The deck editor in both layouts: a column in the tall one, its four slots in a line over the list;
// across the wide screen it spans the screen from the league's panel, its slots drawn larger two a line
// in its left part and the list beside them over the rest of its width and its whole height.
class LeagueDeckEditorPlay : public LeagueScreensPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(LeagueDeckEditorPlay, TheSlotsStandOverTheListInTheTallLayoutAndBesideItAcrossTheWideScreen) {
  const bool wide = GetParam();
  // A Wednesday of the shipped years, past the weeks that the committed tables list.
  serverNow = generic::DateTime(2028, 1, 5, 12, 0);
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  const std::vector<std::int32_t> heroes = CardHeroes(4);
  ASSERT_EQ(heroes.size(), 4u);
  auto* heroesConfig = Find<config::IHeroesConfig>();
  const auto rarities = heroesConfig->RarityIDs();
  const std::int32_t topRarity = *std::max_element(rarities.begin(), rarities.end());
  const std::int32_t levelCap = heroesConfig->GetRarityEntry(topRarity)->MaxHeroLevel;
  // Each hero whose card has a talent tree has learned the tree's first talent, which its details show.
  std::vector<std::pair<std::int32_t, std::int32_t>> talents;
  for (std::int32_t hero : heroes) {
    const auto entry = heroesConfig->GetHeroEntry(hero);
    const auto card = entry ? Find<config::IBattlerConfig>()->FindByLootId(entry->HeroLootID) : nullptr;
    if (card && card->Talents > 0) talents.emplace_back(hero, card->Talents * 100 + 1);
  }
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (std::int32_t hero : heroes) HireOnServer(hero, topRarity, levelCap);
  for (const auto& [hero, node] : talents)
    ASSERT_NO_FATAL_FAILURE(EditHero(hero, [node](model::HeroData& record) { record.Talents = {node}; }));
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(450));
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  ui::LeftButton* league = ShowShortcut(ui::ShortcutButtonType::Battler);
  ASSERT_NE(league, nullptr);
  TapOn(league->OwnerNode());
  ASSERT_TRUE(Await(
      [&] { return View() != nullptr && !Buttons(View()->OwnerNode(), "_registerButton").empty(); }, 20));
  {
    // The rules stand in their frame down to the week's time left however short they are, with no
    // picture of the league drawn under them as the panel's only one.
    platform::Node& league = View()->OwnerNode();
    Press(One(league, "_rulesButton"));
    platform::Node* rules = NodeNamed(league, "_ratingRulesPanel");
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(Await([&] { return rules->ActiveInHierarchy(); }, 20)) << "the rules open";
    ASSERT_TRUE(Settled());
    SaveTheBattle(std::string("league_rules_") + (wide ? "wide" : "tall"));
    platform::Node* frame = NodeNamed(*rules, "_scroll");
    platform::Node* time = NodeNamed(*rules, "_rulesTimeRoot");
    platform::Node* text = NodeNamed(*rules, "_rulesScoreText");
    ASSERT_TRUE(frame != nullptr && time != nullptr && text != nullptr);
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const float over = bounds(*frame).y - bounds(*time).Top();
    EXPECT_LT(std::abs(over), 0.05F * static_cast<float>(game->Host().ScreenSize().y))
        << "the rules' frame ends " << over << " px over the week's time left";
    for (const char* picture : {"_underText", "_underPicture"})
      EXPECT_EQ(NodeNamed(*rules, picture), nullptr) << "a picture under the rules: " << picture;
    // The few lines of rules are a dialog as tall as they are, over the league veiled, where they stood
    // at the head of a frame of the panel's whole height over an empty lower half.
    {
      const platform::Rect dialog = bounds(*NodeNamed(*rules, "_rulesDialog"));
      const platform::Rect shown = bounds(*NodeNamed(*rules, "content"));
      const platform::Rect seen = bounds(*NodeNamed(*rules, "viewport"));
      const platform::Rect back = bounds(*NodeNamed(*rules, "_backButton"));
      EXPECT_LT(dialog.height, 0.8F * bounds(*rules).height) << "the rules' dialog as tall as the panel";
      EXPECT_LT(shown.y - seen.y, 0.06F * dialog.height + 12) << "the rules' frame ends under their lines";
      EXPECT_GE(shown.y, seen.y - 1) << "the rules' lines stand whole in their frame";
      EXPECT_GE(back.y, dialog.y) << "the dialog ends under its buttons";
      EXPECT_LT(back.y - dialog.y, 0.09F * dialog.height + 12) << "the dialog ends under its buttons";
    }
    {
      // How points are won and lost reads at the size of the line over it, where it stood smaller, some
      // eleven pixels high across the wide screen.
      auto* said = NodeNamed(*rules, "_rulesText")->GetComponent<platform::Label>();
      auto* score = text->GetComponent<platform::Label>();
      ASSERT_TRUE(said != nullptr && score != nullptr);
      EXPECT_GE(score->Layout().FontSize(), said->Layout().FontSize() - 0.5F)
          << "the rules' two texts at one size: " << score->Layout().FontSize() << " beside "
          << said->Layout().FontSize();
      EXPECT_FALSE(score->Overflows());
      // Both read at the tall screen's size across the wide screen too, where the panel shrunk into the
      // side column set them at some thirteen pixels at the top of a frame left empty under them.
      for (auto* label : {said, score})
        EXPECT_GE(SetTextSize(*label), 16.0F)
            << "the rules' \"" << label->Text().substr(0, 24) << "\" are drawn small";
      // So does the caption of the week's time left, where it stood at 12.1 pixels beside the time.
      for (auto* label : time->GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().Name() != "_rulesTimeText")
          EXPECT_GE(SetTextSize(*label), 13.0F) << "\"" << label->Text() << "\" is drawn small";
    }
    // The rules' rewards list the chests that the bands of places bring, one row a chest.
    Press(One(*rules, "_rewardsButton"));
    auto* rewards = View()->RewardsPanel();
    ASSERT_NE(rewards, nullptr);
    const auto rows = [&] {
      std::vector<ui::WeeklyRatingsRewardUIItem*> shown;
      for (auto* row : rewards->OwnerNode().GetComponentsInChildren<ui::WeeklyRatingsRewardUIItem>())
        if (row->OwnerNode().ActiveInHierarchy()) shown.push_back(row);
      return shown;
    };
    ASSERT_TRUE(Await([&] { return !rows().empty(); }, 20)) << "the rewards show their rows";
    ASSERT_TRUE(Settled());
    SaveTheBattle(std::string("league_rewards_") + (wide ? "wide" : "tall"));
    {
      // The rewards stand in their frame down to the buttons however few they are, with no picture of
      // the league drawn under them as the panel's only one.
      platform::Node* frame = NodeNamed(rewards->OwnerNode(), "_rewardsScroller");
      platform::Node* back = NodeNamed(rewards->OwnerNode(), "_backButton");
      ASSERT_TRUE(frame != nullptr && back != nullptr);
      const auto bounds = [](platform::Node& node) {
        return platform::RectTransform::Of(node).WorldBounds();
      };
      const float band = bounds(*frame).y - bounds(*back).Top();
      EXPECT_LT(std::abs(band), 0.05F * static_cast<float>(game->Host().ScreenSize().y))
          << "the rewards' frame ends " << band << " px over the buttons";
      for (const char* picture : {"_underRewards", "_underPicture"})
        EXPECT_EQ(NodeNamed(rewards->OwnerNode(), picture), nullptr)
            << "a picture under the rewards: " << picture;
      // The league's few rewards are a dialog as tall as their rows, over the league veiled.
      platform::Node& panel = rewards->OwnerNode();
      ASSERT_NO_FATAL_FAILURE(testing::ExpectTheDialogAsTallAsItShows(
          *NodeNamed(panel, "_rewardsDialog"), *NodeNamed(panel, "_rewardsTitle"),
          {NodeNamed(panel, "content")}, *back, "the league's rewards"));
    }
    std::set<std::string> titles;
    for (auto* row : rows()) {
      bool named = false;
      for (auto* label : row->OwnerNode().GetComponentsInChildren<platform::Label>())
        named = named || (label->OwnerNode().ActiveInHierarchy() &&
                          std::string(label->Text()).find_first_not_of(" ") != std::string::npos);
      EXPECT_TRUE(named) << "a reward row says what it gives: " << row->OwnerNode().Path();
      titles.insert(row->Title());
    }
    // The first league's five bands bring the five chests, from the Drowned Chest of first place
    // down, and their bottles by place.
    for (const char* chest : {"LOOT_94", "LOOT_93", "LOOT_92", "LOOT_91", "LOOT_90"})
      EXPECT_TRUE(titles.contains(localization::Localization::Shared().Get(chest))) << chest;
    EXPECT_TRUE(titles.contains("#1")) << "the first place's bottles";
    Press(One(rewards->OwnerNode(), "_backButton"));
    ASSERT_TRUE(Settled());
    Press(One(*rules, "_backButton"));
    ASSERT_TRUE(Await([&] { return !rules->ActiveInHierarchy(); }, 20)) << "the rules close";
  }
  {
    // A new player's battles say that there are none yet, as every empty list does: under a picture of
    // their own over most of the whole frame, where a line stood in a short frame over the league's mark.
    platform::Node& league = View()->OwnerNode();
    Press(One(league, "_logsButton"));
    platform::Node* history = NodeNamed(league, "_historyPanel");
    ASSERT_NE(history, nullptr);
    ui::LoadedUIList* rows = nullptr;
    ASSERT_TRUE(Await(
        [&] {
          if (!history->ActiveInHierarchy()) return false;
          rows = history->GetComponentInChildren<ui::LoadedUIList>();
          return rows != nullptr && !rows->Datas().empty();
        },
        20))
        << "the battles open";
    ASSERT_TRUE(Settled());
    SaveTheBattle(std::string("league_history_empty_") + (wide ? "wide" : "tall"));
    ExpectItSays(*history, "No league battles yet. Every attack and every defence will be written here.",
                 "the empty battles");
    platform::Node* frame = NodeNamed(*history, "_list");
    platform::Node* place = NodeNamed(*history, "_emptyPlace");
    platform::Node* picture = NodeNamed(*history, "_underPicture");
    ASSERT_TRUE(frame != nullptr && place != nullptr && picture != nullptr);
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    EXPECT_NEAR(bounds(*frame).height, bounds(*place).height, 1.0F)
        << "the empty frame keeps its whole height";
    EXPECT_FALSE(picture->ActiveInHierarchy()) << "no league's mark under an empty history";
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectAnEmptyListFilled(*history, "_emptyPlace", "_emptyPicture", "_emptyText"));
    Press(One(*history, "_backButton"));
    ASSERT_TRUE(Await([&] { return !history->ActiveInHierarchy(); }, 20)) << "the battles close";
  }
  {
    // The register prompt fills the empty rating's place, its crossed swords drawn large, where it stood
    // as a small box in the middle of an empty frame.
    ASSERT_TRUE(Settled());
    SaveTheBattle(std::string("league_register_") + (wide ? "wide" : "tall"));
    platform::Node* prompt = NodeNamed(View()->RatingPanel()->OwnerNode(), "_registerRoot");
    platform::Node* frame = NodeNamed(View()->RatingPanel()->OwnerNode(), "_ratingScroller");
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(frame, nullptr);
    const platform::Rect shown = platform::RectTransform::Of(*prompt).WorldBounds();
    const platform::Rect place = platform::RectTransform::Of(*frame).WorldBounds();
    EXPECT_GT(shown.height, place.height * 0.85F)
        << "the register prompt fills the empty list: " << shown.height << " of " << place.height;
  }
  Press(One(View()->OwnerNode(), "_registerButton"));
  auto* parties = View()->PartiesPanel();
  ASSERT_TRUE(Await([&] { return parties->IsShown(); }, 20));
  ASSERT_TRUE(Settled());
  SaveTheBattle(std::string("league_parties_") + (wide ? "wide" : "tall"));
  {
    // The three parties fill the list's frame, their slots drawn larger, where they stood at its top
    // over an empty lower third.
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    ASSERT_NE(parties->_partyScroller.Get(), nullptr);
    const platform::Rect frame = parties->_partyScroller->Viewport().WorldBounds();
    ASSERT_EQ(parties->Items().size(), 3U);
    const platform::Rect first = bounds(parties->Items().front()->OwnerNode());
    const platform::Rect last = bounds(parties->Items().back()->OwnerNode());
    EXPECT_LT(frame.Top() - first.Top(), frame.height * 0.1F) << "the first party stands at the frame's top";
    EXPECT_GE(last.y, frame.y - 1) << "the last party stands whole in the frame";
    EXPECT_LT(last.y - frame.y, frame.height * 0.1F)
        << "the parties fill the frame: " << last.y - frame.y << " of " << frame.height << " left under them";
    for (const auto& row : parties->Items()) {
      ASSERT_TRUE(row && !row->_items.empty() && row->_items.front());
      const platform::Rect slot = bounds(row->_items.front()->OwnerNode());
      const platform::Rect party = bounds(row->OwnerNode());
      EXPECT_GT(slot.height, party.height * 0.6F) << "the party's slots are drawn large in its row";
      EXPECT_GE(slot.x, party.x) << "the slots stand inside their row";
      EXPECT_LE(slot.Right(), party.Right());
    }
  }
  Press(One(parties->Items()[0]->OwnerNode(), "_editButton"));
  auto* cards = View()->CardsPanel();
  ASSERT_TRUE(Await([&] { return cards->IsShown(); }, 20));
  ASSERT_TRUE(Await([&] { return FreeCard() != nullptr; }, 20)) << "the hired heroes are listed";
  ASSERT_TRUE(Still());
  SaveTheBattle(std::string("league_deck_editor_") + (wide ? "wide" : "tall"));
  {
    // The party's free slots read as places to fill, each its dashed outline with a plus, where they
    // stood as dark boxes.
    int open = 0;
    for (const auto& portrait : cards->Portraits()) {
      ASSERT_TRUE(portrait && portrait->OwnerNode().Parent());
      open += testing::ExpectTheOpenPlace(*portrait->OwnerNode().Parent(), portrait->OwnerNode(), "a slot");
    }
    EXPECT_GT(open, 0) << "the new party has free slots";
  }

  const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const glm::ivec2 size = game->Host().ScreenSize();
  const platform::Rect panel = bounds(cards->OwnerNode());
  platform::Node* listNode = NodeNamed(cards->OwnerNode(), "_list");
  ASSERT_NE(listNode, nullptr);
  const platform::Rect shown = bounds(*listNode);
  if (wide) {
    EXPECT_GT(panel.width, size.x * 0.95F) << "the editor spans the wide screen";
    // The list's place takes the editor's height; the list's frame stands at its top, ended under its
    // rows while they are fewer than the place holds.
    platform::Node* place = NodeNamed(cards->OwnerNode(), "_listPlace");
    ASSERT_NE(place, nullptr);
    const platform::Rect whole = bounds(*place);
    EXPECT_GT(whole.height, panel.height * 0.9F) << "the list's place takes the editor's height";
    EXPECT_NEAR(shown.Top(), whole.Top(), 2) << "the list stands at the top of its place";
    EXPECT_GT(shown.width, panel.width * 0.5F) << "the list takes the most of its width";
  } else {
    EXPECT_LE(panel.width, size.x + 1.0F);
    // The league stands over the live game, which it leaves as it is: it covers the tall screen from
    // edge to edge, where the game showed undimmed in strips at its sides.
    const platform::Rect league = bounds(View()->OwnerNode());
    EXPECT_LE(league.x, 1.0F) << "the league reaches the screen's left edge";
    EXPECT_GE(league.Right(), size.x - 1.0F) << "the league reaches the screen's right edge";
  }
  std::vector<float> columns;
  std::vector<platform::Rect> slots;
  for (const auto& portrait : cards->Portraits()) {
    ASSERT_TRUE(portrait);
    platform::Node* frame = portrait->OwnerNode().Parent();
    ASSERT_NE(frame, nullptr);
    const platform::Rect slot = bounds(*frame);
    EXPECT_GE(slot.x, panel.x - 1);
    EXPECT_LE(slot.Top(), panel.Top() + 1);
    if (wide) {
      EXPECT_LE(slot.Right(), shown.x) << "the slots stand beside the list";
      EXPECT_GT(slot.height, size.y * 0.2F) << "the slots are drawn large across the wide screen";
    } else {
      EXPECT_GE(slot.y, shown.Top()) << "the slots stand over the list";
    }
    slots.push_back(slot);
    if (std::none_of(columns.begin(), columns.end(), [&](float x) { return std::abs(x - slot.x) < 2; }))
      columns.push_back(slot.x);
  }
  EXPECT_EQ(columns.size(), wide ? 2U : 4U);
  platform::Node* title = NodeNamed(cards->OwnerNode(), "_title");
  platform::Node* back = NodeNamed(cards->OwnerNode(), "_backButton");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(back, nullptr);
  if (wide) {
    // No opponent faces this party: the slots' two lines spread over the left part's whole height
    // between the title and back and apply, where they stood at its top over an empty third.
    ExpectTheSlotsSpreadBetween(bounds(*title), bounds(*back), slots, "back and apply");
  } else {
    // In the tall layout the four stand in one line under the title.
    for (const platform::Rect& slot : slots) {
      EXPECT_NEAR(slot.y, slots.front().y, 1) << "the slots stand in one line";
      EXPECT_LE(slot.Top(), bounds(*title).y + 1) << "the slots stand under the title";
    }
  }
  ASSERT_NO_FATAL_FAILURE(ExpectLargeCardsInTheList(cards->OwnerNode(), "_list"));
  // The league's editor has no hint to give: its label leaves no empty line over the list or under the
  // slots.
  ASSERT_NE(cards->_hint.Get(), nullptr);
  EXPECT_FALSE(cards->_hint->OwnerNode().ActiveInHierarchy()) << "the empty hint stands hidden";

  // A card's details dim the whole editor under them and stand in its middle.
  auto* details = View()->AddCardPanel();
  ASSERT_TRUE(TapUntil([&] { TapOn(*FreeCard()); }, [&] { return details->IsVisible(); }));
  ASSERT_TRUE(Settled());
  const platform::Rect dimmed = bounds(details->OwnerNode());
  EXPECT_GE(dimmed.width, panel.width - 1) << "the details dim the whole editor";
  EXPECT_NEAR(dimmed.Center().x, panel.Center().x, 2) << "the details stand in the editor's middle";
  ExpectTheAbilitiesReadable(details->OwnerNode());
  // Across the wide screen the details are drawn larger, as the editor draws its cards, and still stand
  // whole on the screen; in the tall layout they take the screen's width.
  platform::Node* heading = NodeNamed(details->OwnerNode(), "_title");
  ASSERT_TRUE(heading != nullptr && heading->Parent() != nullptr);
  const platform::Rect dialog = bounds(*heading->Parent()), screen = bounds(View()->OwnerNode());
  EXPECT_GT(dialog.width, screen.width * (wide ? 0.4F : 0.85F)) << "the details' width: " << dialog.width;
  EXPECT_GE(dialog.y, screen.y - 1) << "the details stand whole on the screen";
  EXPECT_LE(dialog.Top(), screen.Top() + 1) << "the details stand whole on the screen";
  ASSERT_NO_FATAL_FAILURE(testing::ExpectTheDetailsWhole(*details, dimmed, wide ? "wide" : "tall"));

  // A learned talent opened from the details dims the game once, the details under its veil.
  ASSERT_FALSE(talents.empty()) << "the shipped data gives some hero a card with a talent tree";
  platform::Button* talent = nullptr;
  const auto talentShown = [&] {
    talent = nullptr;
    for (auto* grid : details->OwnerNode().GetComponentsInChildren<features::heroes::HeroTalentsGridPanel>())
      if (grid->OwnerNode().ActiveInHierarchy())
        for (auto* button : grid->OwnerNode().GetComponentsInChildren<platform::Button>())
          if (!talent && button->OwnerNode().ActiveInHierarchy()) talent = button;
    return talent != nullptr;
  };
  // The first free card may be one without a tree: the details of another that has one are opened.
  const auto freeCards = [&] {
    std::vector<platform::Node*> free;
    for (auto* row :
         View()->CardsPanel()->OwnerNode().GetComponentsInChildren<features::heroes::HeroSharingRow>())
      for (std::size_t i = 0;
           row->OwnerNode().ActiveInHierarchy() && i < row->Cards().size() && i < row->_items.size(); ++i)
        if (!row->Cards()[i].Grayscale && row->_items[i]) free.push_back(&row->_items[i]->OwnerNode());
    return free;
  };
  for (std::size_t card = 1; !talentShown() && card < freeCards().size(); ++card) {
    platform::Node& close = details->_cancelButton->OwnerNode().ActiveInHierarchy()
                                ? details->_cancelButton->OwnerNode()
                                : details->_backButton->OwnerNode();
    TapOn(close);
    ASSERT_TRUE(Await([&] { return !details->IsVisible(); }, 5)) << "the details close";
    ASSERT_TRUE(TapUntil([&] { TapOn(*freeCards()[card]); }, [&] { return details->IsVisible(); }));
    ASSERT_TRUE(Settled());
  }
  ASSERT_NE(talent, nullptr) << "a card's details show its learned talent";
  // The talents stand at the details' foot, which the player scrolls to where they stand lower than the
  // screen.
  if (auto* scroll = details->OwnerNode().GetComponentInChildren<platform::ScrollRect>()) {
    scroll->SetNormalizedPosition({0, 0});
    ASSERT_TRUE(Settled());
  }
  if (platform::testing::SharedWindow()) {
    const platform::Image alone = Drawn();
    const std::optional<Veil> lowerVeil = VeilOver(details->OwnerNode());
    auto* popup = details->_talentPopup.Get();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(TapUntil([&] { TapOn(talent->OwnerNode()); }, [&] { return popup->IsShown(); }))
        << "the talent opens";
    ASSERT_TRUE(Settled());
    const platform::Image stacked = Drawn();
    SaveTheBattle(std::string("league_deck_talent_") + (wide ? "wide" : "tall"));
    // Over the full-screen editor the talent stands as a dialog in the screen's middle, at the details'
    // scale, not as a band across the whole wide screen.
    const platform::Rect talentBox = bounds(*details->_talentDialog);
    EXPECT_NEAR(talentBox.Center().x, dimmed.Center().x, 2) << "the talent stands in the screen's middle";
    if (wide) {
      EXPECT_LT(talentBox.width, size.x * 0.65F) << "the talent's width: " << talentBox.width;
      EXPECT_GT(talentBox.width, size.x * 0.35F) << "the talent's width: " << talentBox.width;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectDimmedOnce({alone, lowerVeil, stacked, popup->OwnerNode(),
                                              bounds(*heading->Parent()), bounds(*details->_talentDialog)},
                                             "a talent over a card's details"));
  }
}

// A league battle the server no longer holds, though the player's battles list it: a bot's attack on the
// player is listed, then gone from the server before its replay is asked. The replay's answer says the
// battle can no longer be watched, in the league's place beside the fight across the wide screen and in
// the middle over the game in the tall one; its OK leaves the battles as they stood, and no battle plays.
class LeagueHistoryPlay : public LeagueScreensPlay, public ::testing::WithParamInterface<bool> {
 protected:
  // A bot of the player's league, as its rating lists it.
  model::BattlerRatingScore ABot() {
    auto task = Find<features::battler::INetworkingBattlerRequests>()->RequestRating(0, 0);
    net::Send(task, *Find<net::IRequestController>());
    EXPECT_TRUE(Await([&] { return task->IsDone; })) << "the league's rating is answered";
    if (task->Result)
      for (const auto& [id, league] : task->Result->Leagues)
        for (const auto& score : league.Scores)
          if (score.Id && *score.Id != AccountUid() && score.Name) return score;
    ADD_FAILURE() << "the league has a bot";
    return {};
  }
  // The bot's attack on the player, lost by the bot, stored as the server stores a league match.
  void StoreADefence(const std::string& id, const model::BattlerRatingScore& bot) {
    const std::string player = AccountUid();
    auto side = [](const std::string& who, const std::string& name, const std::string& avatar) {
      generic::Json info = generic::Json::MakeObject();
      info.Set("name", name);
      info.Set("country", "WOR");
      info.Set("avatar_url", avatar);
      generic::Json side = generic::Json::MakeObject();
      side.Set("id", who);
      side.Set("user_info_ex", std::move(info));
      return side;
    };
    auto points = [](std::int64_t before, std::int64_t after) {
      generic::Json change = generic::Json::MakeObject();
      change.Set("old", before);
      change.Set("new", after);
      return change;
    };
    generic::Json scores = generic::Json::MakeObject();
    scores.Set("attacker", points(bot.Points, bot.Points - 20));
    scores.Set("defender", points(0, 20));
    generic::Json match = generic::Json::MakeObject();
    match.Set("id", id);
    match.Set("created_at", serverNow.ToString());
    match.Set("attacker", side(*bot.Id, *bot.Name, bot.AvatarUrl.value_or("")));
    match.Set("defender", side(player, Find<model::IUserProfile>()->Nickname(), ""));
    match.Set("winner", "defender");
    match.Set("attacker_wins", 0);
    match.Set("defender_wins", 3);
    match.Set("scores", std::move(scores));
    auto db = Server();
    auto row = db.Prepare(
        "INSERT INTO battler_attacks (id, attacker, defender, created_at, training, match, battles, loot,"
        " reward_taken) VALUES (?, ?, ?, ?, 0, ?, '[]', '[]', 0)");
    row.Bind(1, id).Bind(2, *bot.Id).Bind(3, player).Bind(4, serverNow.Ticks());
    row.Bind(5, generic::WriteJson(match));
    row.Run();
    ASSERT_EQ(db.Changes(), 1);
  }
};

TEST_P(LeagueHistoryPlay, ABattleTheServerNoLongerHoldsSaysSoInTheLeaguesPlace) {
  const bool wide = GetParam();
  const std::string battle = "424242";
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(450));
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  const model::BattlerRatingScore bot = ABot();
  ASSERT_TRUE(bot.Id.has_value());
  ASSERT_NO_FATAL_FAILURE(StoreADefence(battle, bot));
  ui::LeftButton* shortcut = ShowShortcut(ui::ShortcutButtonType::Battler);
  ASSERT_NE(shortcut, nullptr);
  TapOn(shortcut->OwnerNode());
  ASSERT_TRUE(
      Await([&] { return View() != nullptr && !Buttons(View()->OwnerNode(), "_logsButton").empty(); }, 20))
      << "the league opens";
  ASSERT_TRUE(Settled());
  platform::Node& league = View()->OwnerNode();
  Press(One(league, "_logsButton"));
  platform::Node* history = NodeNamed(league, "_historyPanel");
  ASSERT_NE(history, nullptr);
  platform::Button* replay = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        const auto found = Buttons(*history, "_replayButton");
        replay = found.empty() ? nullptr : found.front();
        return replay != nullptr;
      },
      20))
      << "the bot's attack is listed with its replay";
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(PortraitDrawn(*history)) << "the row shows its rival's portrait";
  {
    // The height a short history leaves under its frame shows the league's arena, the place its battles
    // were fought in, where the league's crossed swords stood drawn large to fill it.
    platform::Node* scene = NodeNamed(*history, "_underScene");
    ASSERT_NE(scene, nullptr) << "the arena under the battles";
    EXPECT_TRUE(scene->ActiveInHierarchy()) << "the arena stands under the one battle";
    EXPECT_EQ(scene->GetComponent<platform::CanvasImage>()->SpriteName(), "under_league_arena");
  }
  {
    // The row's two scores say whose points they are: "You" stands just before the player's and "Rival"
    // just before the rival's, on their line, where "Points 20 : 103" named nobody's points.
    for (const auto& [name, value, text, count] :
         {std::tuple{"_pointsCaption", "_ownScore", "You", "20"},
          std::tuple{"_rivalPointsCaption", "_rivalScore", "Rival", ""}}) {
      SCOPED_TRACE(text);
      platform::Node* caption = NodeNamed(*history, name);
      platform::Node* score = NodeNamed(*history, value);
      ASSERT_TRUE(caption != nullptr && score != nullptr);
      EXPECT_TRUE(caption->ActiveInHierarchy());
      EXPECT_EQ(caption->GetComponent<platform::Label>()->Text(), text);
      EXPECT_FALSE(caption->GetComponent<platform::Label>()->Overflows());
      if (*count != '\0')
        EXPECT_EQ(score->GetComponent<platform::Label>()->Text(), count) << "the points after the match";
      EXPECT_FALSE(score->GetComponent<platform::Label>()->Text().empty());
      const platform::Rect said = platform::RectTransform::Of(*caption).WorldBounds();
      const platform::Rect at = platform::RectTransform::Of(*score).WorldBounds();
      EXPECT_LE(said.Right(), at.x + 1) << "the caption stands before its score";
      EXPECT_GT(said.Right(), at.x - 0.5F * at.width) << "right before it";
      EXPECT_NEAR(said.Center().y, at.Center().y, 2) << "on the scores' line";
    }
  }
  {
    auto db = Server();
    db.Prepare("DELETE FROM battler_attacks WHERE id = ?").Bind(1, battle).Run();
    ASSERT_EQ(db.Changes(), 1) << "the battle leaves the server";
  }
  auto* popups = Find<ui::IPopupManager>();
  Press(*replay);
  const std::string unavailable = "This battle can no longer be watched.";
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() != nullptr; }, 20)) << "the replay is answered";
  ASSERT_TRUE(Settled());
  SaveTheBattle(std::string("league_battle_unavailable_") + (wide ? "wide" : "tall"));
  platform::Node& told = popups->OpenedPopup()->OwnerNode();
  platform::Node* text = nullptr;
  for (auto* label : told.GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy() && label->Text() == unavailable) text = &label->OwnerNode();
  ASSERT_NE(text, nullptr) << "the message says the battle can no longer be watched";
  platform::Node* content = NodeNamed(told, "_content");
  platform::Node* dialog = text;
  while (dialog != nullptr && dialog->Parent() != content) dialog = dialog->Parent();
  ASSERT_TRUE(content != nullptr && dialog != nullptr) << "the message's dialog";
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectInThePanelsPlace(game->Host(), *content, *dialog, wide, "the battle unavailable"));
  const platform::Rect place = platform::RectTransform::Of(league).WorldBounds();
  const platform::Rect at = platform::RectTransform::Of(*dialog).WorldBounds();
  if (wide) {
    EXPECT_GE(at.x, place.x) << "the message stands in the league's place";
    EXPECT_LE(at.Right(), place.Right()) << "the message stands in the league's place";
  }
  Press(Captioned(told, "OK"));
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10)) << "the message goes";
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(history->ActiveInHierarchy()) << "the battles stand as they stood";
  EXPECT_EQ(Overlay() != nullptr && Overlay()->OwnerNode().ActiveInHierarchy(), false) << "no battle plays";
}

INSTANTIATE_TEST_SUITE_P(Layouts, LeagueHistoryPlay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Wide" : "Tall";
                         });

INSTANTIATE_TEST_SUITE_P(Layouts, LeagueDeckEditorPlay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Wide" : "Tall";
                         });

}  // namespace
}  // namespace orvik::app::testing
