// A week's boss siege played by taps against the local server: opened from the HUD's shortcut list,
// its list reached from the rating, a deck of ten saved from the cards panel, a boss found and attacked
// from its row and panel; the battle stands on the siege's field with every card the server fielded on
// each side, the boss with its four escorts, plays to its result, and the boss's hit points drop by
// the damage it logged, which the result panel writes; the attack spent leaves two, the next back
// within the hour; once the boss is finished the ended siege's panel has no attack buttons and its
// replay shows the same battle, and the deck, the attacks and the boss are the same after a restart,
// when the week's rating shows the player's own row. A siege opened again after a restart counts the
// attacks that the server kept from its first drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/support/refused_routes.h"
#include "dialog_fit_check.h"
#include "features/battler/league/battler_rewards.h"
#include "features/heroes/hero_cells.h"
#include "features/sieges/screens/boss_siege_ui_view.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_bank_widgets.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "features/sieges/screens/siege_restore_widgets.h"
#include "list_place_check.h"
#include "localization/localization.h"
#include "model/battler/decks_profile.h"
#include "model/time/client_consts.h"
#include "model/time/date_time_provider.h"
#include "net/session/online_controller.h"
#include "panel_place_check.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/scroll_rect.h"
#include "siege_fight_session.h"
#include "ui/battler/rating_panel.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/ratings/weekly_ratings_reward_ui_item.h"
#include "ui/scene/game_camera.h"

namespace orvik::app::testing {
namespace {

using features::sieges::BossSiegeUIView;

class BossSiegePlay : public SiegeFightSession {
 protected:
  // In the wide layout the screen stands in the left panel's place: from the screen's left edge to where
  // the game's view of the scene begins, so that no strip beside it is left undrawn.
  bool FillsTheStripBesideTheScene() {
    const platform::Rect panel = platform::RectTransform::Of(View()->OwnerNode()).WorldBounds();
    const glm::ivec2 screen = game->Host().ScreenSize();
    const platform::Rect scene =
        ui::scene::GameCamera::GetRect(static_cast<float>(screen.x), static_cast<float>(screen.y));
    return scene.x > 0 && std::abs(panel.x) < 1 && std::abs(panel.Right() - scene.x) < 1;
  }
  // A list shorter than its place leaves no empty frame: under the list's frame stands the war table, in
  // the height from the frame's last row down to the buttons, where there is room for it, and not the
  // first boss drawn again large under his own row.
  void ExpectTheListFillsItsPlace(bool roomy) {
    ASSERT_TRUE(Settled());
    platform::Node& list = View()->SiegesWidget()->OwnerNode();
    ExpectAPictureUnderTheList(list, "_scroller", "_bossPlace", "_bossPicture", "_bossPictureScene", roomy);
    platform::Node* place = NodeNamed(list, "_bossPlace");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->GetComponentInChildren<features::heroes::HeroPortrait>(), nullptr)
        << "no portrait of the first boss under the list";
    platform::Node* scene = NodeNamed(list, "_bossPictureScene");
    ASSERT_TRUE(scene != nullptr && scene->GetComponent<platform::CanvasImage>() != nullptr);
    if (scene->ActiveInHierarchy())
      EXPECT_EQ(scene->GetComponent<platform::CanvasImage>()->SpriteName(), "under_war_table");
  }
  // The boss's panel fills its place under a short list of attackers with the siege's field, where the
  // boss whose picture stands at the panel's head was drawn again as the column's middle half.
  void ExpectTheAttackersFillTheirPlace(bool roomy) {
    ASSERT_TRUE(Settled());
    platform::Node& panel = View()->AttackWidget()->OwnerNode();
    ExpectAPictureUnderTheList(panel, "_scroller", "_bossPlace", "_bossPicture", "_bossPictureScene", roomy);
    platform::Node* place = NodeNamed(panel, "_bossPlace");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->GetComponentInChildren<features::heroes::HeroPortrait>(), nullptr)
        << "no portrait of the boss under its attackers";
    platform::Node* scene = NodeNamed(panel, "_bossPictureScene");
    ASSERT_TRUE(scene != nullptr && scene->GetComponent<platform::CanvasImage>() != nullptr);
    if (scene->ActiveInHierarchy())
      EXPECT_EQ(scene->GetComponent<platform::CanvasImage>()->SpriteName(), "under_siege_field");
  }
  // The week's rating ends its frame under its places, with no picture of its leader drawn large under
  // them as the panel's only one: the siege's field stands in the height a short rating leaves. What each
  // place earns stands under them in both layouts, over the buttons. Over the rows their columns say what
  // they rank by: the place over the places, the points over the figures, where "1 Delver 24,000" stood with
  // no word of what the figure counted.
  void ExpectTheRatingEndsUnderItsPlaces() {
    ASSERT_TRUE(Settled());
    platform::Node& rating = View()->RatingPanel()->OwnerNode();
    platform::Node* frame = NodeNamed(rating, "_ratingScroller");
    platform::Node* back = NodeNamed(rating, "_backButton");
    ASSERT_TRUE(frame && back);
    const platform::Rect at = platform::RectTransform::Of(*frame).WorldBounds();
    const platform::Rect button = platform::RectTransform::Of(*back).WorldBounds();
    const platform::Rect panel = platform::RectTransform::Of(rating).WorldBounds();
    features::battler::BattlerRatingRewardsPanel* rewards = View()->PlaceRewardsPanel();
    ASSERT_NE(rewards, nullptr);
    ASSERT_TRUE(rewards->IsShown()) << "the rewards by place stand under the rows";
    // The world's y runs up the screen: the frame's foot stands just over the rewards' top.
    float under = button.Top();
    {
      const platform::Rect below = platform::RectTransform::Of(rewards->OwnerNode()).WorldBounds();
      const float gap = std::abs(below.y - button.Top());
      EXPECT_LT(gap, panel.height * 0.03F) << "the rewards end " << gap << " px over the buttons";
      under = below.Top();
      const std::vector<ui::WeeklyRatingsRewardUIItem*> rows = rewards->Rows();
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows.front()->Title(), "#1") << "the first place's reward leads";
      for (auto* row : rows) {
        EXPECT_FALSE(row->Title().empty()) << "each reward names its places";
        const platform::Rect shown = platform::RectTransform::Of(row->OwnerNode()).WorldBounds();
        EXPECT_GE(shown.y, below.y - 0.5F) << row->Title() << " stands whole in the rewards' frame";
        EXPECT_LE(shown.Top(), below.Top() + 0.5F) << row->Title() << " stands whole in the rewards' frame";
      }
    }
    // The frame ends under its places, over the rewards, never into them; where its places leave room
    // the siege's field stands between the frame and the rewards, where one place stood over an empty
    // frame.
    EXPECT_GE(at.y, under - 1.0F) << "the frame ends over what stands under it";
    auto* scroll = frame->GetComponent<platform::ScrollRect>();
    ASSERT_TRUE(scroll != nullptr && scroll->Content() != nullptr);
    const float rows = scroll->Content()->WorldBounds().height;
    EXPECT_LT(at.height, rows + panel.height * 0.05F) << "the frame ends under its places";
    ASSERT_NO_FATAL_FAILURE(ExpectAPictureUnderTheList(rating, "_ratingScroller", "_underPlace",
                                                       "_underPicture", "_underScene", false));
    platform::Node* scene = NodeNamed(rating, "_underScene");
    ASSERT_NE(scene, nullptr);
    if (scene->ActiveInHierarchy()) {
      EXPECT_EQ(scene->GetComponent<platform::CanvasImage>()->SpriteName(), "under_siege_field");
      EXPECT_GE(platform::RectTransform::Of(*scene).WorldBounds().y, under - 1.0F)
          << "the field stands over the rewards";
    }
    for (const char* picture : {"_leaderPlace", "_leaderPicture", "_leaderAvatar"})
      EXPECT_EQ(NodeNamed(rating, picture), nullptr) << "a picture under the rating: " << picture;
    const auto& texts = localization::Localization::Shared();
    ASSERT_NO_FATAL_FAILURE(ExpectTheRatingsColumnsNamed(rating, texts.Get("RATINGS_COMPLETED_VALUE_PLACE"),
                                                         texts.Get("RATINGS_COMPLETED_VALUE_SCORE")));
  }
  // Every counter of a boss says what it counts: its caption stands on the value's line just before it,
  // where a small mark alone stood before a bare number.
  static void ExpectCaptioned(platform::Node& panel,
                              const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (const auto& [caption, value] : pairs) {
      platform::Node* said = NodeNamed(panel, caption);
      platform::Node* counted = NodeNamed(panel, value);
      ASSERT_TRUE(said && counted) << caption << " and " << value;
      ASSERT_TRUE(said->ActiveInHierarchy() && counted->ActiveInHierarchy())
          << caption << " shows with " << value;
      auto* label = said->GetComponent<platform::Label>();
      ASSERT_NE(label, nullptr) << caption;
      EXPECT_FALSE(std::string(label->Text()).empty()) << caption << " says what " << value << " counts";
      const platform::Rect a = platform::RectTransform::Of(*said).WorldBounds();
      const platform::Rect b = platform::RectTransform::Of(*counted).WorldBounds();
      EXPECT_LE(a.Right(), b.x + 1) << caption << " stands before " << value;
      EXPECT_LT(std::abs((a.y + a.height / 2) - (b.y + b.height / 2)), 4)
          << caption << " on the line of " << value;
    }
  }
  // The list's own dialogs, each as tall as what it shows: the demon horns' offer of a player who holds
  // none and, once a horn is held, the personal boss's summons.
  void OpenTheListsDialogs(glm::ivec2 screen, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(LaunchAsBesieger(screen));
    ASSERT_NO_FATAL_FAILURE(OpenRating());
    {
      // The week's one row stands in the rating's whole frame, with no picture of the player drawn large
      // under it as the panel's only one.
      platform::Node& rating = View()->RatingPanel()->OwnerNode();
      ASSERT_EQ(View()->RatingPanel()->Rows().size(), 1u) << "the player alone is ranked";
      ASSERT_NO_FATAL_FAILURE(ExpectTheRatingEndsUnderItsPlaces());
      Press(One(rating, "_decksButton"));
      ASSERT_TRUE(Await([&] { return ListShown(); }, 10));
    }
    platform::Node& list = View()->SiegesWidget()->OwnerNode();
    const auto named = [](platform::Node& under, const char* id) { return NodeNamed(under, id); };

    auto* buy = View()->BuyItemsPopup();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(TapUntil([&] { Press(One(list, "_findPersonalButton")); }, [&] { return buy->IsShown(); }))
        << "with no horn held, the horns are offered";
    ASSERT_TRUE(Settled());
    Save(name + "_buy_horns");
    {
      platform::Node& root = buy->OwnerNode();
      platform::Node* title = named(root, "_title");
      ASSERT_NE(title, nullptr);
      ASSERT_NO_FATAL_FAILURE(
          ExpectTheDialogAsTallAsItShows(*named(root, "_dialog"), *title,
                                         {named(root, "_icon"), named(root, "_description"),
                                          named(root, "_oldPriceRoot"), named(root, "_discountRoot")},
                                         One(root, "_backButton").OwnerNode(), "the horns' offer"));
      // It stands over the sieges, in the side panel's place beside the fight across the wide screen.
      platform::Node* sieges = NodeNamed(UiRoot(), "BossSiegeRef");
      ASSERT_NE(sieges, nullptr);
      ASSERT_NO_FATAL_FAILURE(ExpectInThePanelsPlace(game->Host(), *sieges, *named(root, "_dialog"),
                                                     screen.x > screen.y, "the horns' offer"));
    }
    EXPECT_TRUE(Buttons(buy->OwnerNode(), "_buyButton").empty())
        << "no bottles held, the horns cannot be bought";
    Press(One(buy->OwnerNode(), "_backButton"));
    ASSERT_TRUE(Await([&] { return !buy->IsShown(); }, 10));

    {
      // The sieges' rules, and the rewards they lead to.
      platform::Node* rules = NodeNamed(View()->OwnerNode(), "_ratingRulesPanel");
      ASSERT_NE(rules, nullptr);
      ASSERT_TRUE(
          TapUntil([&] { Press(One(list, "_rulesButton")); }, [&] { return rules->ActiveInHierarchy(); }))
          << "the rules open";
      ASSERT_TRUE(Settled());
      Save(name + "_rules");
      Press(One(*rules, "_rewardsButton"));
      platform::Node* rewards = NodeNamed(View()->OwnerNode(), "_ratingRewardsPanel");
      ASSERT_NE(rewards, nullptr);
      ASSERT_TRUE(Await([&] { return rewards->ActiveInHierarchy(); }, 20)) << "the rewards open";
      ASSERT_TRUE(Settled());
      Save(name + "_rewards");
      Press(One(*rewards, "_backButton"));
      ASSERT_TRUE(Await([&] { return !rewards->ActiveInHierarchy(); }, 20));
      if (rules->ActiveInHierarchy()) Press(One(*rules, "_backButton"));
      ASSERT_TRUE(Await([&] { return ListShown(); }, 20)) << "back on the list";
    }

    // A player who holds the bottles the offer asks is let buy it.
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(GrantItem(model::client_consts::loot::Bottles.ID, 100000));
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(OpenList());
    {
      platform::Node& rich = View()->SiegesWidget()->OwnerNode();
      auto* offer = View()->BuyItemsPopup();
      ASSERT_NE(offer, nullptr);
      ASSERT_TRUE(
          TapUntil([&] { Press(One(rich, "_findPersonalButton")); }, [&] { return offer->IsShown(); }));
      EXPECT_FALSE(Buttons(offer->OwnerNode(), "_buyButton").empty())
          << "the bottles held pay for the horns, and the offer says so";
      Press(One(offer->OwnerNode(), "_backButton"));
      ASSERT_TRUE(Await([&] { return !offer->IsShown(); }, 10));
    }

    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(GrantItem(model::client_consts::loot::PersonalBossItem.ID, 2));
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(OpenList());
    platform::Node& again = View()->SiegesWidget()->OwnerNode();
    auto* personal = View()->FindPersonalBossPopup();
    ASSERT_NE(personal, nullptr);
    ASSERT_TRUE(
        TapUntil([&] { Press(One(again, "_findPersonalButton")); }, [&] { return personal->IsShown(); }))
        << "a held horn summons the personal boss";
    ASSERT_TRUE(Settled());
    Save(name + "_personal_boss");
    {
      platform::Node& root = personal->OwnerNode();
      platform::Node* title = named(root, "_personalTitle");
      ASSERT_NE(title, nullptr);
      ASSERT_NO_FATAL_FAILURE(ExpectTheDialogAsTallAsItShows(
          *named(root, "_dialog"), *title, {named(root, "_personalText"), &personal->Info()->OwnerNode()},
          One(root, "_backButton").OwnerNode(), "the personal boss"));
    }
    Press(One(personal->OwnerNode(), "_backButton"));
    EXPECT_TRUE(Await([&] { return !personal->IsShown(); }, 10));
  }
  void Besiege(glm::ivec2 screen, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(LaunchAsBesieger(screen));
    ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
    ASSERT_NO_FATAL_FAILURE(RunTheServerClockOnFrames());
    // The screen opens on the week's rating, whose sieges button leads to the list.
    ASSERT_TRUE(Await([&] { return View()->RatingPanel()->OwnerNode().ActiveInHierarchy(); }, 20));
    platform::Node& rating = View()->RatingPanel()->OwnerNode();
    ASSERT_TRUE(Await([&] { return !Buttons(rating, "_decksButton").empty(); }, 20));
    Save(name + "_rating");
    if (screen == Landscape) {
      const bool fills = Await([&] { return FillsTheStripBesideTheScene(); }, 5);
      const platform::Rect panel = platform::RectTransform::Of(View()->OwnerNode()).WorldBounds();
      EXPECT_TRUE(fills) << "the panel spans " << panel.x << " to " << panel.Right()
                         << " and the scene starts at " << engine::BaseGameCamera::LeftOffset;
    } else {
      // In the tall layout the screen covers the screen from edge to edge, where it stood as a column
      // 640 wide with plain dark strips at its sides.
      const platform::Rect panel = platform::RectTransform::Of(View()->OwnerNode()).WorldBounds();
      EXPECT_LE(panel.x, 1.0F) << "the sieges reach the screen's left edge";
      EXPECT_GE(panel.Right(), static_cast<float>(screen.x) - 1.0F) << "and its right edge";
    }
    ASSERT_TRUE(TapUntil([&] { Press(One(rating, "_decksButton")); }, [&] { return ListShown(); }));
    platform::Node& list = View()->SiegesWidget()->OwnerNode();
    // No boss is under siege yet: the height under the calamity's row says so as every empty list does,
    // the find hint under a picture of its own, where a large crest stood between bare bands and the
    // rows over it said the same again.
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(ExpectAnEmptyListFilled(list, "_emptyPlace", "_emptyPicture", "_emptyText"));
    {
      platform::Node* hint = NodeNamed(list, "_hintText");
      EXPECT_TRUE(hint == nullptr || !hint->ActiveInHierarchy())
          << "the rows say again why the list is empty";
      const std::string said(NodeNamed(list, "_emptyText")->GetComponent<platform::Label>()->Text());
      EXPECT_EQ(said, localization::Localization::Shared().Get("BOSS_SIEGE_FIND_HINT"));
    }
    {
      // The week's coming calamity is named over its countdown.
      platform::Node* calamity = NodeNamed(list, "_bigBossName");
      ASSERT_TRUE(calamity && calamity->ActiveInHierarchy()) << "the calamity is named";
      const std::string named(calamity->GetComponent<platform::Label>()->Text());
      EXPECT_TRUE(std::ranges::any_of(named, [](char c) { return c >= 'a' && c <= 'z'; })) << named;
      // Its name and countdown begin beside its picture, as a siege row's name begins beside its boss,
      // where both stood at the row's far end over a bare middle.
      platform::Node* picture = NodeNamed(list, "_bigBossPortrait");
      platform::Node* countdown = NodeNamed(list, "_bigBossTimerLabel");
      ASSERT_TRUE(picture && countdown && countdown->ActiveInHierarchy());
      const float after = platform::RectTransform::Of(*picture).WorldBounds().Right();
      for (platform::Node* text : {calamity, countdown}) {
        auto* label = text->GetComponent<platform::Label>();
        ASSERT_FALSE(label->Layout().Lines().empty());
        const float begins =
            platform::RectTransform::Of(*text).WorldBounds().x + label->Layout().Lines()[0].left;
        EXPECT_LT(begins - after, 32.0F)
            << "\"" << label->Text() << "\" begins " << begins - after << " px after the calamity's picture";
      }
    }

    // The deck: ten cards of the player's own, saved from the list's decks button.
    auto& cards = *View()->CardsPanel();
    ASSERT_TRUE(TapUntil([&] { Press(One(list, "_decksButton")); }, [&] { return cards.IsShown(); }));
    std::vector<std::int32_t> chosen;
    ASSERT_NO_FATAL_FAILURE(FillDeck(cards, *View()->AddCardPanel(), 10, chosen, name + "_deck"));
    auto* decks = Find<model::IDecksProfile>();
    const auto filled = [&] {
      const auto& parties = decks->SiegeDecks().Parties;
      const auto index = static_cast<std::size_t>(decks->SiegeIndex());
      return index < parties.size()
                 ? std::ranges::count_if(
                       parties[index].Cards, [](const auto& card) { return card.has_value(); })
                 : 0;
    };
    ASSERT_TRUE(Await([&] { return filled() == 10; }, 20)) << "the deck of ten is saved";
    // Back on the list, which waits under the spinner for its next refresh.
    TapOn(cards._backButton->OwnerNode());
    ASSERT_TRUE(Await([&] { return ListShown(); }, 30)) << "the list comes back";

    // A boss of the week is found, and its row opens its attack panel.
    ASSERT_NO_FATAL_FAILURE(FindABoss());
    Save(name + "_list");
    ASSERT_NO_FATAL_FAILURE(ExpectTheListFillsItsPlace(screen == Portrait));
    ASSERT_NO_FATAL_FAILURE(
        ExpectCaptioned(list, {{"_pointsCaption", "_points"}, {"_playersCaption", "_players"}}));
    {
      // The boss's time left stands beside its hourglass, clear of the figures.
      platform::Node* mark = NodeNamed(list, "_timerMark");
      ASSERT_TRUE(mark && mark->ActiveInHierarchy()) << "the boss's time is marked";
      auto* timer = mark->Parent()->GetComponent<platform::Label>();
      ASSERT_NE(timer, nullptr);
      const auto& rect = platform::RectTransform::Of(timer->OwnerNode());
      const float scale = rect.WorldBounds().width / rect.Size().x;
      const float textLeft = rect.WorldBounds().Right() - timer->Measure().x * scale;
      EXPECT_LE(platform::RectTransform::Of(*mark).WorldBounds().Right(), textLeft + 1)
          << "the hourglass stands before " << timer->Text();
      // And it says what it counts, "Time left" over the figure, whole, clear of it.
      const platform::Rect at = rect.WorldBounds();
      const float textTop = at.y + timer->Measure().y * scale;
      bool captioned = false;
      for (auto* label : timer->OwnerNode().GetComponentsInChildren<platform::Label>()) {
        if (label == timer || label->Text() != "Time left" || label->Overflows()) continue;
        const platform::Rect caption = platform::RectTransform::Of(label->OwnerNode()).WorldBounds();
        const float captionLeft = caption.Right() - label->Measure().x * scale;
        captioned = label->OwnerNode().ActiveInHierarchy() && caption.y >= textTop - 1 &&
                    caption.y <= textTop + 12 && captionLeft < at.Right() && textLeft < caption.Right();
      }
      EXPECT_TRUE(captioned) << "the time left " << timer->Text() << " is captioned over its figure";
    }
    auto* attack = View()->AttackWidget();
    ASSERT_TRUE(TapUntil([&] { Press(*BossRows().front()); }, [&] { return attack->IsShown(); }));
    ASSERT_TRUE(Await([&] { return !Buttons(attack->OwnerNode(), "_attackButton").empty(); }, 20));
    Save(name + "_attack");
    ASSERT_NO_FATAL_FAILURE(ExpectTheDecksButtonCaptioned(attack->OwnerNode(), "_decksButton"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheAttackersFillTheirPlace(screen == Portrait));
    ASSERT_NO_FATAL_FAILURE(ExpectCaptioned(
        attack->OwnerNode(),
        {{"_scoreCaption", "_score"}, {"_playersCaption", "_players"}, {"_timeCaption", "_time"}}));
    ASSERT_EQ(Requests().RefillData().Attacks, 3);

    // The attack: the battle plays on the siege's field to its result.
    ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
    Press(One(attack->OwnerNode(), "_attackButton"));
    FieldSeen seen;
    ASSERT_TRUE(FightToResult(seen, name + "_battle")) << "the battle plays to its result";
    // The siege's field is the realm's: its cards read at the tall field's size in both layouts.
    ExpectTheFieldReadable(seen, screen, 85, 22, name);
    // The wide field names its sides under their rows, as the tall one names its halves between them.
    if (screen == Landscape) testing::ExpectTheSidesNamed(seen.field, seen.halves, seen.boxes, screen, name);
    Save(name + "_result");
    {
      // The field's crypt rises behind the defenders' back row to the screen's top in both layouts, its
      // ossuary where a flat dark stood over the arcade, bare where the defenders fell, under the
      // result's dim.
      auto* scene = BattleScene();
      ASSERT_TRUE(scene != nullptr && scene->Location() != nullptr && scene->Camera() != nullptr);
      const platform::Node* vault = scene->Location()->OwnerNode().Find("Backdrop/Vault");
      ASSERT_NE(vault, nullptr) << "the crypt's wall over the arcade";
      float backRow = 0;
      for (const auto& card : seen.field)
        if (!card.attacker) backRow = std::max(backRow, card.frame.bottom);
      testing::ExpectTheWallUpToTheTop(*scene->Camera(), *vault, glm::vec2(screen), backRow,
                                       "the crypt's wall behind the defenders");
    }
    const auto fought = ExpectTheAttackAsFought(&Requests(), seen, 6);
    ASSERT_NE(fought, nullptr);
    EXPECT_EQ(seen.defenders, 5u) << "the boss and its four escorts";
    EXPECT_NE(ResultDamageText().find(Written(fought->Damage)), std::string::npos) << ResultDamageText();

    // Back on the panel: two attacks left, the next coming back within the hour.
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    ASSERT_TRUE(Await([&] { return attack->IsShown(); }, 20)) << "the battle leads back to the boss";
    EXPECT_EQ(Requests().RefillData().Attacks, 2);
    // The panel shows the siege as the attack left it, the player's row among its attackers.
    EXPECT_TRUE(Await(
        [&] { return std::ranges::any_of(attack->Rows(), [](const auto& row) { return row.IsOwnRating; }); },
        20))
        << "the attackers list the player";
    const double comesBack =
        (Requests().RefillData().RestoreTime - Find<model::IDateTimeProvider>()->OnlineSyncTime())
            .TotalSeconds();
    EXPECT_GT(comesBack, 3000);
    EXPECT_LE(comesBack, 3600);
    Save(name + "_after");
    ASSERT_NO_FATAL_FAILURE(ExpectTheAttackersFillTheirPlace(screen == Portrait));
    {
      // The player's damage stands over its share of the boss's health, on a line that says what it counts.
      const auto own = std::ranges::find_if(attack->Rows(), [](const auto& row) { return row.IsOwnRating; });
      ASSERT_NE(own, attack->Rows().end());
      EXPECT_NE(own->Score.find(Written(fought->Damage) + "\n("), std::string::npos) << own->Score;
      EXPECT_NE(own->Score.find("% of his health)"), std::string::npos) << own->Score;
    }

    // The boss is finished with a second attack where the first left it standing; the ended siege's
    // panel replays its best attack, the first, and the replay shows the same battle on the same field.
    std::int32_t attacksLeft = 2;
    std::shared_ptr<const model::SiegeAttackData> last = fought;
    if (last->SiegeData->CurrentHp > 0) {
      ASSERT_TRUE(Await([&] { return !Buttons(attack->OwnerNode(), "_attackButton").empty(); }, 20));
      Press(One(attack->OwnerNode(), "_attackButton"));
      FieldSeen again;
      ASSERT_TRUE(FightToResult(again, name + "_second")) << "the second battle plays to its result";
      ASSERT_TRUE(Await([&] { return Requests().LastAttack() != fought; }, 20));
      last = Requests().LastAttack();
      ASSERT_NE(last->SiegeData, nullptr);
      ASSERT_EQ(last->SiegeData->CurrentHp, 0) << "the second attack finishes the boss";
      ASSERT_LT(last->Damage, fought->Damage);
      attacksLeft = 1;
      ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
      ASSERT_TRUE(Await([&] { return attack->IsShown(); }, 20));
    }
    ASSERT_TRUE(Await([&] { return !Buttons(attack->OwnerNode(), "_replayButton").empty(); }, 20));
    // The ended siege is attacked no more: its attack buttons are gone with the attacks' row.
    for (const char* button : {"_attackButton", "_powerAttackButton"})
      EXPECT_TRUE(Buttons(attack->OwnerNode(), button).empty()) << button;
    Save(name + "_ended");
    ASSERT_NO_FATAL_FAILURE(ExpectTheAttackersFillTheirPlace(screen == Portrait));
    Press(One(attack->OwnerNode(), "_replayButton"));
    FieldSeen replayed;
    ASSERT_TRUE(FightToResult(replayed, name + "_replay")) << "the replay plays to its result";
    EXPECT_EQ(replayed.attackers, seen.attackers);
    EXPECT_EQ(replayed.defenders, seen.defenders);
    EXPECT_EQ(replayed.bossFirst, seen.bossFirst);
    EXPECT_EQ(replayed.bossLeast, seen.bossLeast);
    EXPECT_NE(ResultDamageText().find(Written(fought->Damage)), std::string::npos) << ResultDamageText();
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    ASSERT_TRUE(Await([&] { return attack->IsShown(); }, 20)) << "the replay leads back to the boss";

    // The deck, the attacks and the boss's hit points are the server's: the same after a restart.
    const std::string siege = last->SiegeData->Id;
    ASSERT_NO_FATAL_FAILURE(Stop());
    {
      auto db = Server();
      auto refill = db.Prepare("SELECT attacks FROM siege_refills WHERE player = ? AND kind = 0");
      refill.Bind(1, AccountUid());
      ASSERT_TRUE(refill.Step());
      EXPECT_EQ(refill.Int(0), attacksLeft);
      auto hp = db.Prepare("SELECT hp FROM sieges WHERE id = ?");
      hp.Bind(1, siege);
      ASSERT_TRUE(hp.Step());
      EXPECT_EQ(hp.Int(0), 0);
    }
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    decks = Find<model::IDecksProfile>();
    ASSERT_TRUE(Await([&] { return filled() == 10; }, 20)) << "the deck is kept";
    // The sieges opened again: the week's rating ranks the player by the damage dealt.
    ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
    ui::RatingPanel& ratings = *View()->RatingPanel();
    ASSERT_TRUE(Await([&] { return ratings.OwnerNode().ActiveInHierarchy(); }, 20));
    EXPECT_TRUE(Await(
        [&] { return std::ranges::any_of(ratings.Rows(), [](const auto& row) { return row.IsOwnRating; }); },
        30))
        << "the week's rating shows the own row";
    Save(name + "_rating_after");
    ASSERT_NO_FATAL_FAILURE(ExpectTheRatingEndsUnderItsPlaces());
  }
};

TEST_F(BossSiegePlay, ADeckOfTenAttacksAFoundBossOnTheSiegesFieldAndTheBossLosesTheLoggedDamage) {
  Besiege(Landscape, "boss_siege_landscape");
}

TEST_F(BossSiegePlay, ABossIsAttackedOnItsFieldInTheTallLayoutToo) {
  Besiege(Portrait, "boss_siege_portrait");
}

TEST_F(BossSiegePlay, TheListsDialogsOfTheDemonHornsAreAsTallAsWhatTheyShow) {
  OpenTheListsDialogs(Landscape, "boss_siege_landscape");
}

TEST_F(BossSiegePlay, TheListsDialogsOfTheDemonHornsAreAsTallAsWhatTheyShowInTheTallLayout) {
  OpenTheListsDialogs(Portrait, "boss_siege_portrait");
}

// The attacks left are the server's alone: none of the game's own data holds them across a restart, and
// the list's reply carries none, so the panel of a siege opened again shows the count that its own reply
// brings, never the empty record that the restart left.
class BossSiegeRefusedPlay : public BossSiegePlay {
 protected:
  static constexpr const char* kAttack =
      "/api/boss_sieges/sieges/([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})/attack";
  BossSiegeRefusedPlay() {
    serverRoutesFirst = refusals.First();
    serverRoutesInstalled = refusals.Installed();
  }
  ui::MessagePopup* Message() {
    return dynamic_cast<ui::MessagePopup*>(container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }

  static constexpr const char* kTrack = "/api/boss_sieges/sieges/track";

  RefusedRoutes refusals{{{"POST", kAttack}, {"POST", kTrack}}};
};

// A search for a boss the server turns down is told, the list stays without one, and the next search
// finds it, where the refusal stopped the game behind the networking error.
TEST_F(BossSiegeRefusedPlay, ARefusedSearchIsToldAndTheListStaysAsItWas) {
  ASSERT_NO_FATAL_FAILURE(LaunchAsBesieger(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  platform::Node& list = View()->SiegesWidget()->OwnerNode();
  ASSERT_TRUE(Await([&] { return !Buttons(list, "_findButton").empty(); }, 20));
  ASSERT_TRUE(Settled());
  const auto& texts = localization::Localization::Shared();
  for (const auto& [status, key] :
       {std::pair{409, "POPUP_REQUEST_REFUSED"}, std::pair{500, "POPUP_SERVER_TROUBLE"}}) {
    SCOPED_TRACE(status);
    refusals.Refuse("POST", kTrack, status);
    ASSERT_TRUE(TapUntil([&] { Press(One(list, "_findButton")); }, [&] { return Message() != nullptr; }, 15))
        << "the refusal is told";
    std::string text;
    for (auto* label : Message()->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_text") text = label->Text();
    EXPECT_EQ(text, texts.Get(key));
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << "a refusal stops nothing";
    Press(One(Message()->OwnerNode(), "_closeButton"));
    ASSERT_TRUE(Await([&] { return Message() == nullptr; }, 30));
    EXPECT_TRUE(BossRows().empty()) << "no boss was found";
    EXPECT_TRUE(ListShown());
  }
  EXPECT_EQ(refusals.Refused("POST", kTrack), 2);
  refusals.Refuse("POST", kTrack, 0);
  ASSERT_NO_FATAL_FAILURE(FindABoss());
}

// An attack the server turns down is told on the siege's panel, no battle plays and the attacks stand
// as the server keeps them, where the refusal stopped the game behind the networking error.
TEST_F(BossSiegeRefusedPlay, ARefusedAttackIsToldAndTheSiegeStaysAsItWas) {
  ASSERT_NO_FATAL_FAILURE(LaunchAsBesieger(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  // A deck of ten, saved from the list's decks button.
  platform::Node& list = View()->SiegesWidget()->OwnerNode();
  auto& cards = *View()->CardsPanel();
  ASSERT_TRUE(TapUntil([&] { Press(One(list, "_decksButton")); }, [&] { return cards.IsShown(); }));
  std::vector<std::int32_t> chosen;
  ASSERT_NO_FATAL_FAILURE(FillDeck(cards, *View()->AddCardPanel(), 10, chosen, "boss_siege_refused_deck"));
  auto* decks = Find<model::IDecksProfile>();
  ASSERT_TRUE(Await(
      [&] {
        const auto& parties = decks->SiegeDecks().Parties;
        const auto index = static_cast<std::size_t>(decks->SiegeIndex());
        return index < parties.size() &&
               std::ranges::count_if(
                   parties[index].Cards, [](const auto& card) { return card.has_value(); }) == 10;
      },
      20));
  TapOn(cards._backButton->OwnerNode());
  ASSERT_TRUE(Await([&] { return ListShown(); }, 30)) << "the list comes back";
  ASSERT_NO_FATAL_FAILURE(FindABoss());
  auto* attack = View()->AttackWidget();
  ASSERT_TRUE(TapUntil([&] { Press(*BossRows().front()); }, [&] { return attack->IsShown(); }));
  ASSERT_TRUE(Await([&] { return !Buttons(attack->OwnerNode(), "_attackButton").empty(); }, 20));
  ASSERT_EQ(Requests().RefillData().Attacks, 3);
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  for (const auto& [status, key] :
       {std::pair{409, "POPUP_REQUEST_REFUSED"}, std::pair{500, "POPUP_SERVER_TROUBLE"}}) {
    SCOPED_TRACE(status);
    refusals.Refuse("POST", kAttack, status);
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(TapUntil([&] { Press(One(attack->OwnerNode(), "_attackButton")); },
                         [&] { return Message() != nullptr; }, 15))
        << "the refusal is told";
    std::string text;
    for (auto* label : Message()->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_text") text = label->Text();
    EXPECT_EQ(text, testing::RefusalWords(key, "REFUSED_SIEGE_ATTACK")) << "the attack's own words";
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << "a refusal stops nothing";
    Press(One(Message()->OwnerNode(), "_closeButton"));
    ASSERT_TRUE(Await([&] { return Message() == nullptr; }, 30));
    EXPECT_TRUE(attack->IsShown()) << "the siege's panel stays";
    EXPECT_EQ(Requests().RefillData().Attacks, 3) << "no attack was spent";
  }
  EXPECT_EQ(refusals.Refused("POST", kAttack), 2);
}

TEST_F(BossSiegePlay, ASiegeOpenedAfterARestartCountsTheAttacksTheServerKept) {
  ASSERT_NO_FATAL_FAILURE(LaunchAsBesieger(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  ASSERT_NO_FATAL_FAILURE(FindABoss());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PutOneAttackLeft());
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  ASSERT_TRUE(Await([&] { return !BossRows().empty(); }, 20)) << "the boss found before is listed";
  auto* attack = View()->AttackWidget();
  ASSERT_TRUE(TapUntil([&] { Press(*BossRows().front()); }, [&] { return attack->IsShown(); }));
  // Read at once: the panel is first drawn with the count of the siege's reply.
  EXPECT_EQ(Requests().RefillData().Attacks, 1);
  platform::Node& panel = attack->OwnerNode();
  EXPECT_FALSE(Buttons(panel, "_attackButton").empty()) << "one attack is left";
  EXPECT_TRUE(Buttons(panel, "_powerAttackButton").empty()) << "a power attack needs three";
  Save("boss_siege_restart_attack");

  // Two attacks are missing, so the restore button offers the items that give them back: each row
  // shows its item's picture in the item's rarity frame.
  auto* restore = View()->RestorePopup();
  ASSERT_NE(restore, nullptr);
  ASSERT_TRUE(TapUntil([&] { Press(One(panel, "_restoreButton")); }, [&] { return restore->IsShown(); }));
  ASSERT_EQ(restore->Count(), 2) << "the small horn and the big one";
  ASSERT_TRUE(Settled());
  Save("boss_siege_restore");
  ASSERT_NO_FATAL_FAILURE(ExpectTheRestoreAsTallAsItShows(*restore));
  Press(One(restore->OwnerNode(), "_backButton"));
  EXPECT_TRUE(Await([&] { return !restore->IsShown(); }, 10));
}

}  // namespace
}  // namespace orvik::app::testing
