// The clan's army camp played by taps against the local server: a member opens the camp from the
// clans menu, lends a hero for a camp item, finds it in the own section and takes it back, in both
// layouts, with cards that fill the camp's list, the lent hero drawn large under a short camp and the
// one hero that may be lent drawn large under the picker's short list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "app/shell/readable_text_check.h"
#include "config/battler/battler_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/clans/sharing/hero_sharing_ui_view.h"
#include "features/heroes/battle_card/hero_sharing_row.h"
#include "features/heroes/hero_cells.h"
#include "features/realms/camp_controller.h"
#include "localization/localization.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/ui/view_type.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr std::int32_t kCampItem = 78;

class CampPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  // The share of its list's width that a card is drawn across: a line of few, large cards, where the
  // wide layout's small side panel drew five cards of a sixth of the list each.
  static float WidthShare(platform::Node& card, generic::Ref<platform::RecyclingList>& list) {
    if (list.Get() == nullptr) return 0;
    return platform::RectTransform::Of(card).WorldBounds().width /
           platform::RectTransform::Of(list.Get()->OwnerNode()).WorldBounds().width;
  }
  // At least the share that a card takes of a full line, which the old layouts' cards fell short of.
  float Share() const { return GetParam() ? 0.25F : 0.17F; }
  // The first clicker hero of the shipped data that has a battle card.
  std::int32_t CardHero() {
    auto* cards = container->Resolve<config::IBattlerConfig>();
    for (const auto& entry : container->Resolve<config::IHeroesConfig>()->GetAllHeroes())
      if (cards->FindByHeroId(entry->ID)) return entry->ID;
    return 0;
  }
  // A clan of the player's and a hero of a battle card, written while the game is stopped.
  void Prepare(std::int32_t heroId) {
    ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Delvers", "DLV"));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), model::ClanRank::Unknown));
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = 50;
    hero.Rarity = 1;
    (void)PutHero(hero);
  }
  // Opens the camp from the clans menu and waits for its `count` heroes.
  void OpenCamp(std::size_t count) {
    auto* camp = composition::ClickerContainer::Active()->Resolve<features::realms::ICampController>();
    screens->OpenPanelByView(ViewType::ClansMenuView);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(TapUntil(
        [&] {
          Press(Captioned(ViewNode(ViewType::ClansMenuView),
                          localization::Localization::Shared().Get("CLANS_MENU_HERO_SHARING")));
        },
        [&] { return ViewActive(ViewType::HeroSharing) && camp->Cards().size() == count; }));
  }
  void CloseCamp() {
    screens->OpenPanelByView(ViewType::GameHUDView);
    ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::HeroSharing); }, 10));
  }
  features::clans::HeroSharingUIView* View() {
    return screens->GetViewByType<features::clans::HeroSharingUIView>(ViewType::HeroSharing);
  }
  // The shown slot of a camp card or picker card under `under`, by the row's records.
  platform::Node* ShownCard(platform::Node& under, bool camp) {
    for (auto* row : under.GetComponentsInChildren<features::heroes::HeroSharingRow>()) {
      if (!row->OwnerNode().ActiveInHierarchy()) continue;
      const std::size_t count = camp ? row->SharedCards().size() : row->Cards().size();
      for (std::size_t i = 0; i < count && i < row->_items.size(); ++i)
        if (row->_items[i] && (camp || !row->Cards()[i].Grayscale)) return &row->_items[i]->OwnerNode();
    }
    return nullptr;
  }
  std::int64_t ServerItem(std::int32_t lootId) {
    auto db = Server();
    auto row =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    row.Bind(1, AccountUid()).Bind(2, std::to_string(lootId));
    return row.Step() ? row.Int(0) : -1;
  }

  static constexpr const char* kClanId = "5b1e7a52-0d6c-4d3e-9a51-2f7d3c9e8a11";
};

// The camp's shown section titles, each as its title and the note beside it ("" while hidden).
std::map<std::string, std::string> TitleNotes(platform::Node& screen) {
  std::map<std::string, std::string> notes;
  for (auto* title : screen.GetComponentsInChildren<features::heroes::HeroSharingTitle>()) {
    if (!title->OwnerNode().ActiveInHierarchy() || title->_text.Get() == nullptr) continue;
    platform::Label* note = title->_note.Get();
    notes[std::string(title->_text->Text())] =
        note != nullptr && note->OwnerNode().ActiveInHierarchy() ? std::string(note->Text()) : "";
  }
  return notes;
}

TEST_P(CampPlay, AMemberLendsAHeroForACampItemSeesItAsOwnAndTakesItBack) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  const std::int32_t heroId = CardHero();
  ASSERT_NE(heroId, 0);
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Prepare(heroId));
  ASSERT_NO_FATAL_FAILURE(GrantItem(kCampItem, 2));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  auto* camp = composition::ClickerContainer::Active()->Resolve<features::realms::ICampController>();
  auto* heroes = container->Resolve<model::IHeroesProfile>();

  // The clans menu's camp button.
  screens->OpenPanelByView(ViewType::ClansMenuView);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
  ASSERT_TRUE(Settled());
  const platform::Rect menuPlace =
      platform::RectTransform::Of(ViewNode(ViewType::ClansMenuView)).WorldBounds();
  ASSERT_TRUE(TapUntil(
      [&] {
        Press(Captioned(ViewNode(ViewType::ClansMenuView),
                        localization::Localization::Shared().Get("CLANS_MENU_HERO_SHARING")));
      },
      [&] { return ViewActive(ViewType::HeroSharing); }));
  ASSERT_TRUE(Settled());
  ASSERT_NE(View(), nullptr);
  // The camp stands where the clans menu it opened from stood, in both layouts: under no row of tabs,
  // with no band of the plain ground between the game's counters and the camp's top.
  const platform::Rect campPlace = platform::RectTransform::Of(View()->OwnerNode()).WorldBounds();
  EXPECT_TRUE(std::abs(campPlace.y - menuPlace.y) < 2 && std::abs(campPlace.Top() - menuPlace.Top()) < 2 &&
              std::abs(campPlace.x - menuPlace.x) < 2 && std::abs(campPlace.width - menuPlace.width) < 2)
      << "the camp stands at " << campPlace.y << " to " << campPlace.Top() << ", the clans menu at "
      << menuPlace.y << " to " << menuPlace.Top();
  EXPECT_TRUE(View()->CampRows().size() == 2 && View()->CampRows()[0].Title) << "an empty camp: two titles";
  // An empty camp says, under its titles, what fills it.
  platform::Node* said = testing::NodeNamed(View()->OwnerNode(), "_emptyText");
  EXPECT_TRUE(said && said->ActiveInHierarchy()) << "an empty camp says what fills it";
  // What it says stands right under the picture of a camp that no hero stands in, the two over most of
  // the height under the titles, as every empty list says why, where five empty places stood in a line
  // across the camp's middle with the panel's height empty over them.
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectAnEmptyListFilled(View()->OwnerNode(), "_emptyPlace", "_emptyPicture", "_emptyText"));
  {
    const platform::Rect titles = platform::RectTransform::Of(View()->_campList->OwnerNode()).WorldBounds();
    const platform::Rect picture =
        platform::RectTransform::Of(*testing::NodeNamed(View()->OwnerNode(), "_emptyPicture")).WorldBounds();
    EXPECT_LT(picture.Top(), titles.y + 1) << "the picture stands under the titles";
  }
  const auto& texts = localization::Localization::Shared();
  const std::string ownTitle = texts.Get("ARMY_CAMP_OWN_HEROES"),
                    clanTitle = texts.Get("ARMY_CAMP_CLAN_HEROES");
  // The menu's button names the screen it opens, as the send-party panel's tab and the letters do.
  EXPECT_EQ(texts.Get("CLANS_MENU_HERO_SHARING"), texts.Get("ARMY_CAMP_HEADER"));
  EXPECT_EQ(TitleNotes(View()->OwnerNode()),
            (std::map<std::string, std::string>{{ownTitle, ""}, {clanTitle, ""}}))
      << "an empty camp says so once, under its titles";

  // The picker: the hero, its apply, then lending it.
  platform::Node& screen = View()->OwnerNode();
  ASSERT_TRUE(
      TapUntil([&] { Press(One(screen, "_addHeroButton")); }, [&] { return View()->AddCardsVisible(); }));
  ASSERT_TRUE(Settled());
  platform::Node* candidate = nullptr;
  ASSERT_TRUE(Await([&] { return (candidate = ShownCard(screen, false)) != nullptr; }, 10));
  EXPECT_GT(WidthShare(*candidate, View()->_addList), Share()) << "a picker's card";
  ASSERT_NO_FATAL_FAILURE(testing::ExpectLargeCardsInTheList(screen, "_addList"));
  // A picker of one hero does not stand over an empty list: its frame ends under the hero's row, and
  // the camp he is to be lent to stands in the height it leaves, where his own portrait stood drawn
  // large under his card.
  {
    platform::Node* scene = testing::NodeNamed(screen, "_addPictureScene");
    ASSERT_TRUE(scene != nullptr && scene->ActiveInHierarchy()) << "the height under the picker stands empty";
    EXPECT_EQ(scene->GetComponent<platform::CanvasImage>()->SpriteName(), "under_army_camp");
    EXPECT_EQ(
        testing::NodeNamed(screen, "_addPlace")->GetComponentInChildren<features::heroes::HeroPortrait>(),
        nullptr)
        << "no hero's portrait fills the height under the picker";
    const platform::Rect listed =
        platform::RectTransform::Of(*testing::NodeNamed(screen, "_addList")).WorldBounds();
    const platform::Rect drawn = platform::RectTransform::Of(*scene).WorldBounds();
    EXPECT_LE(drawn.Top(), listed.y + 1) << "the camp stands under the picker's list";
    EXPECT_GE(drawn.height, 240 * 0.6F) << "the camp is drawn large enough to read";
  }
  {
    // The camp items held read as one line: the caption, the item's picture and the count side by side.
    platform::Node* count = testing::NodeNamed(screen, "_addCounter");
    ASSERT_NE(count, nullptr);
    const auto* label = count->GetComponent<platform::Label>();
    ASSERT_NE(label, nullptr);
    const platform::Rect counted = platform::RectTransform::Of(*count).WorldBounds();
    const float drawnFrom = counted.x;
    platform::Node* picture = nullptr;
    for (std::size_t i = 0; i < count->Parent()->ChildCount(); ++i)
      if (count->Parent()->Child(i).GetComponent<platform::Label>() == nullptr)
        picture = &count->Parent()->Child(i);
    ASSERT_NE(picture, nullptr);
    const platform::Rect item = platform::RectTransform::Of(*picture).WorldBounds();
    EXPECT_LE(item.Right(), drawnFrom + 1) << "the item's picture stands before its count " << label->Text();
    EXPECT_LT(drawnFrom - item.Right(), 0.05F * counted.width + 12) << "close beside it";
  }
  auto* details = View()->ViewCardPanel();
  // The card's power as its details write it.
  const auto shownPower = [&] {
    for (auto* label : details->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_powerText" && label->OwnerNode().ActiveInHierarchy())
        return std::string(label->Text());
    return std::string("<none>");
  };
  ASSERT_TRUE(TapUntil([&] { TapOn(*candidate); }, [&] { return details->IsVisible(); }));
  ASSERT_TRUE(Settled());
  const std::string power = shownPower();
  EXPECT_NE(power, "0") << "the hero to lend has his power";
  // Across the wide screen the card's details are drawn a fifth larger over the camp's place, its race,
  // stats, abilities and alliances at the wide column's sizes.
  if (GetParam()) testing::ExpectReadAtTheWideColumnSize(details->OwnerNode(), "the card's details");
  ASSERT_TRUE(TapUntil([&] { Press(One(details->OwnerNode(), "_applyButton")); },
                       [&] { return !details->IsVisible(); }));
  ASSERT_TRUE(Settled());
  {
    // The chosen hero's slot writes the power his card in the list writes, where it wrote 0.
    ASSERT_FALSE(View()->_addSlots.empty());
    const auto* chosen = View()->_addSlots[0].Get();
    const auto* listed = candidate->GetComponent<features::heroes::BattlerDeckHeroPortraitItem>();
    ASSERT_TRUE(chosen != nullptr && listed != nullptr);
    ASSERT_TRUE(chosen->Portrait() && chosen->Portrait()->OwnerNode().ActiveInHierarchy())
        << "the hero stands in the first slot";
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectAChosenCardWritesItsListedPower(*chosen, *listed, "the camp's picker"));
  }
  {
    // The lend button shows the price alone, "1" and the item's picture: the caption before it, on its
    // line, says what it buys, where the price stood as a bare figure beside the back button.
    platform::Node* caption = testing::NodeNamed(screen, "_proceedCaption");
    ASSERT_TRUE(caption != nullptr && caption->ActiveInHierarchy()) << "the lend button's caption";
    EXPECT_EQ(std::string(caption->GetComponent<platform::Label>()->Text()),
              localization::Localization::Shared().Get("ARMY_CAMP_LEND_FOR"));
    const platform::Rect said = platform::RectTransform::Of(*caption).WorldBounds();
    const platform::Rect button =
        platform::RectTransform::Of(One(screen, "_proceedButton").OwnerNode()).WorldBounds();
    EXPECT_LE(said.Right(), button.x + 1) << "the caption stands before the button";
    EXPECT_NEAR(said.y + said.height / 2, button.y + button.height / 2, 2) << "on the button's line";
  }
  // Across the wide screen the camp is drawn a fifth larger in the side column: the picker's items, the
  // five chosen heroes' names and the lend button read at the column's sizes, the five whole in its place.
  if (GetParam()) {
    testing::ExpectReadAtTheWideColumnSize(*testing::NodeNamed(screen, "_addRoot"), "the camp's picker");
    const platform::Rect place = platform::RectTransform::Of(screen).WorldBounds();
    for (const char* slot : {"_slot0", "_slot4"}) {
      const platform::Rect at = platform::RectTransform::Of(*testing::NodeNamed(screen, slot)).WorldBounds();
      EXPECT_TRUE(at.x >= place.x && at.Right() <= place.Right()) << slot << " stands within the camp";
    }
  }
  ASSERT_TRUE(
      TapUntil([&] { Press(One(screen, "_proceedButton")); }, [&] { return !camp->Cards().empty(); }));
  ASSERT_TRUE(Settled());
  ASSERT_EQ(camp->Cards().size(), 1u);
  EXPECT_TRUE(heroes->IsHeroShared(heroId));
  EXPECT_EQ(ServerItem(kCampItem), 1);
  ASSERT_TRUE(
      Await([&] { return View()->CampRows().size() == 3 && View()->CampRows()[1].Cards.size() == 1; }, 10));
  EXPECT_TRUE(View()->CampRows()[1].Cards[0].Own) << "the own section";

  EXPECT_FALSE(said && said->ActiveInHierarchy()) << "a camp that holds a hero says nothing of its absence";
  // The clan's section, which holds no hero, says so beside its title rather than stand bare.
  ASSERT_TRUE(Settled());
  EXPECT_EQ(TitleNotes(screen), (std::map<std::string, std::string>{
                                    {ownTitle, ""}, {clanTitle, texts.Get("ARMY_CAMP_CLAN_HEROES_NONE")}}))
      << "the clan's empty section says nothing";
  // Saved, so that the screen's checks hold the note beside the title readable: it was set at 10.8
  // pixels across the wide screen.
  Save(std::string("camp_lent_one") + (GetParam() ? "_wide" : "_tall"));
  if (GetParam()) testing::ExpectReadAtTheWideColumnSize(screen, "the camp");
  // The own card opens for recall.
  platform::Node* lent = nullptr;
  ASSERT_TRUE(Await([&] { return (lent = ShownCard(screen, true)) != nullptr; }, 10));
  EXPECT_GT(WidthShare(*lent, View()->_campList), Share()) << "a camp's card";
  // A camp of one hero does not stand over an empty list: its frame ends under the last title, the
  // clan's, and in the height it leaves the party's cards stand at a card's size with what fills the
  // clan's section under them, where the cards were drawn over the whole height; the player's own hero
  // is not drawn there, under the title of his clan's heroes, as if a member had lent him.
  ASSERT_TRUE(Settled());
  platform::Node* drawnCamp = testing::NodeNamed(screen, "_heroPictureScene");
  ASSERT_TRUE(drawnCamp != nullptr);
  EXPECT_FALSE(drawnCamp->ActiveInHierarchy())
      << "the clan's camp drawn under a section the clan lent none to";
  ASSERT_NO_FATAL_FAILURE(testing::ExpectAPictureUnderAShortListSaysWhy(
      screen, "_heroPicture", "_heroPictureCards", "_clanEmptyText"));
  EXPECT_TRUE(testing::NodeNamed(screen, "_clanEmptyText")->GetComponent<platform::Label>()->Text() ==
              texts.Get("ARMY_CAMP_CLAN_HEROES_WAIT"))
      << "the clan's empty section says what fills it";
  // The height left is the whole place under the camp's frame.
  const platform::Rect frame =
      platform::RectTransform::Of(*testing::NodeNamed(screen, "_campList")).WorldBounds();
  const platform::Rect left =
      platform::RectTransform::Of(*testing::NodeNamed(screen, "_heroPicture")).WorldBounds();
  EXPECT_LE(left.Top(), frame.y + 1) << "the empty section's picture stands under the camp's frame";
  ASSERT_TRUE(TapUntil([&] { TapOn(*lent); }, [&] { return details->IsVisible(); }));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(details->ApplyKey(), features::battler::BattlerAddCardPanel::RemoveKey);
  EXPECT_EQ(shownPower(), power) << "the lent hero keeps the power he was lent with";
  ASSERT_TRUE(TapUntil([&] { Press(One(details->OwnerNode(), "_applyButton")); },
                       [&] { return camp->Cards().empty(); }));
  ASSERT_TRUE(Await([&] { return !heroes->IsHeroShared(heroId); }, 10));
  ASSERT_TRUE(Await([&] { return View()->CampRows().size() == 2; }, 10));
}

// A camp of a few rows leaves no empty band inside its frame: the frame ends under them, over the first
// hero's picture drawn large where the height they leave holds it, and over the panel's ground where it
// is too short for that; a camp that scrolls takes the frame's whole place.
TEST_P(CampPlay, AFewRowsOfAClanmatesHeroesLeaveNoStripUnderTheCamp) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  std::vector<std::int32_t> heroIds;
  auto* cards = container->Resolve<config::IBattlerConfig>();
  for (const auto& entry : container->Resolve<config::IHeroesConfig>()->GetAllHeroes())
    if (cards->FindByHeroId(entry->ID)) heroIds.push_back(entry->ID);
  ASSERT_GE(heroIds.size(), 9u);
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Prepare(heroIds.front()));
  constexpr const char* kClanmate = "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e71";
  for (std::size_t shown = 0; shown < 9; ++shown) {
    if (shown == 0) {
      ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, kClanmate, model::ClanRank::Unknown));
      auto db = Server();
      testing::StorePlayer(db, kClanmate, "Edda Thornquist");
    }
    auto db = Server();
    model::HeroData hero;
    hero.ConfigId = heroIds[shown];
    hero.State = model::HeroState::Active;
    hero.Level = 50;
    hero.Rarity = 1;
    hero.Shared = true;
    db.Prepare("INSERT INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?)")
        .Bind(1, kClanmate)
        .Bind(2, static_cast<std::int64_t>(hero.ConfigId))
        .Bind(3, generic::WriteJson(hero.ToJson()))
        .Step();
    db.Prepare("INSERT INTO clan_hero_shares (id, clan, owner, hero, created_at) VALUES (?, ?, ?, ?, ?)")
        .Bind(1, "share-" + std::to_string(shown))
        .Bind(2, kClanId)
        .Bind(3, kClanmate)
        .Bind(4, static_cast<std::int64_t>(hero.ConfigId))
        .Bind(5, serverNow.Ticks())
        .Step();
  }
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  for (std::size_t count : {9u, 6u, 5u, 3u}) {
    // The clanmate takes back his last lent heroes between the openings.
    if (ViewActive(ViewType::HeroSharing)) ASSERT_NO_FATAL_FAILURE(CloseCamp());
    for (std::size_t gone = count; gone < 9; ++gone)
      Server()
          .Prepare("DELETE FROM clan_hero_shares WHERE id = ?")
          .Bind(1, "share-" + std::to_string(gone))
          .Step();
    ASSERT_NO_FATAL_FAILURE(OpenCamp(count));
    ASSERT_TRUE(Settled());
    platform::Node& screen = View()->OwnerNode();
    platform::Node* frame = testing::NodeNamed(screen, "_campList");
    platform::Node* place = testing::NodeNamed(screen, "_heroPlace");
    platform::Node* picture = testing::NodeNamed(screen, "_heroPicture");
    ASSERT_TRUE(frame && place && picture);
    const platform::Rect listed = platform::RectTransform::Of(*frame).WorldBounds();
    const platform::Rect all = platform::RectTransform::Of(*place).WorldBounds();
    const bool up = listed.Top() >= all.Top() - 1;
    const float strip = up ? listed.y - all.y : all.Top() - listed.Top();
    if (!picture->ActiveInHierarchy()) {
      // Too short a height for the picture stands neither empty inside the frame nor under it: the rows
      // share it, spread down to the foot of the frame at its whole place, or scroll there.
      auto* list = frame->GetComponent<platform::RecyclingList>();
      ASSERT_NE(list, nullptr);
      const float empty = list->ViewLength() - list->ContentLength();
      EXPECT_LT(empty, 2) << count << " heroes leave " << empty << " units empty inside the camp's frame";
      EXPECT_LT(strip, 2) << count << " heroes end the camp's frame over a band of " << strip
                          << " px of the panel's ground";
    } else {
      // A picture squeezed into a band under the rows reads as a stray card: it shows large or not at all.
      const platform::Rect drawn =
          platform::RectTransform::Of(*testing::NodeNamed(screen, "_heroPictureDrawn")).WorldBounds();
      EXPECT_GE(drawn.height, all.height / 5)
          << count << " heroes leave a picture of " << drawn.height << " px in a place of " << all.height;
      // About as large as a card of the rows over it: under a line of three the first of them stood drawn
      // twice their size, outweighing the list.
      ASSERT_NO_FATAL_FAILURE(
          testing::ExpectAPictureAsLargeAsTheCards(screen, "_campList", "_heroPictureDrawn"));
      // Under the clan's section, the camp its members' heroes stand in, where the first of them stood
      // drawn large under his own card.
      platform::Node* camp = testing::NodeNamed(screen, "_heroPictureScene");
      EXPECT_TRUE(camp->ActiveInHierarchy() &&
                  !testing::NodeNamed(screen, "_heroPictureCards")->ActiveInHierarchy())
          << "the clan's camp is drawn under its section";
      EXPECT_EQ(camp->GetComponent<platform::CanvasImage>()->SpriteName(), "under_army_camp");
      EXPECT_EQ(
          testing::NodeNamed(screen, "_heroPlace")->GetComponentInChildren<features::heroes::HeroPortrait>(),
          nullptr)
          << "no hero's portrait fills the height under the camp";
    }
    // The player lent none of them: his section says so beside its title.
    const auto& texts = localization::Localization::Shared();
    EXPECT_EQ(TitleNotes(screen).at(texts.Get("ARMY_CAMP_OWN_HEROES")),
              texts.Get("ARMY_CAMP_OWN_HEROES_NONE"));
    Save("camp_rows_" + std::to_string(count) + (GetParam() ? "_wide" : "_tall"));
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CampPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
