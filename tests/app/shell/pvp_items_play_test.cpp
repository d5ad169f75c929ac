// PvP items bought through taps on the PvP screen against the game's server: the level and bonus show
// at once, and after a restart the level and the gold are what the server kept.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "caption_check.h"
#include "features/pvp/items/pvp_ui.h"
#include "icon_text_check.h"
#include "model/loot/loot_helper.h"
#include "model/profiles/player_profiles.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"

namespace orvik::app {
namespace {

class PvpItemsPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  features::pvp::PVPItemUIItem* FirstItem() {
    for (auto* cell :
         ViewNode(model::ViewType::PVPView).GetComponentsInChildren<features::pvp::PVPItemUIItem>())
      if (cell->OwnerNode().ActiveInHierarchy()) return cell;
    return nullptr;
  }
  static std::string Text(platform::Node& under, std::string_view name) {
    for (auto* label : under.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == name) return std::string(label->Text());
    return {};
  }
  // The shown label of that name: the list keeps cells it does not show.
  static platform::Node* Named(platform::Node& under, std::string_view name) {
    for (auto* label : under.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == name && label->OwnerNode().ActiveInHierarchy())
        return &label->OwnerNode();
    return nullptr;
  }
  generic::Quad GoldHeld() {
    return container->Resolve<model::ILootHelper>()->Count(config::LootType::Gold, 0,
                                                           model::LootStorageType::Default);
  }
  std::int64_t ServerLevel(std::int32_t item) {
    auto db = Server();
    auto read = db.Prepare("SELECT level FROM pvp_items WHERE item_id = ?");
    read.Bind(1, static_cast<std::int64_t>(item));
    return read.Step() ? read.Int(0) : 0;
  }
};

TEST_P(PvpItemsPlay, AnItemBoughtTwiceShowsItsLevelAndBonusAndKeepsThemAndTheGoldAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(10000)));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  if (!GetParam()) {
    // The tall layout's tabs stand over the side screens, which the HUD's heroes button opens.
    Press(One(ViewNode(model::ViewType::GameHUDView), "_heroesButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
    ASSERT_TRUE(Settled());
  }
  ASSERT_NO_FATAL_FAILURE(OpenTab("_pvpTab", model::ViewType::PVPView));

  features::pvp::PVPItemUIItem* item = nullptr;
  ASSERT_TRUE(Await([&] { return (item = FirstItem()) != nullptr; }, 10)) << "the items are listed";
  Press(One(item->OwnerNode(), "_buyButton"));
  item = FirstItem();
  ASSERT_NE(item, nullptr);
  Press(One(item->OwnerNode(), "_buyButton"));
  item = FirstItem();
  ASSERT_NE(item, nullptr);
  EXPECT_NE(Text(item->OwnerNode(), "_levelText").find(">2<"), std::string::npos)
      << Text(item->OwnerNode(), "_levelText");
  EXPECT_EQ(Text(item->OwnerNode(), "_statValue"), "+10%") << "two levels of 5%";
  // The gauntlets' bonus says what it grows beside its icon, before its figure.
  EXPECT_TRUE(
      testing::CaptionedBeside(item->OwnerNode(), "Tap damage", *Named(item->OwnerNode(), "_statValue"), 20))
      << "the item's +10% is captioned";
  EXPECT_EQ(Text(item->OwnerNode(), "_buyCaption"), "Upgrade");
  EXPECT_EQ(Text(item->OwnerNode(), "_extraIconLevel"), "Unlocks at level 5")
      << "the next ability's level is captioned";
  ASSERT_TRUE(Still());
  {
    // The next ability's level stands on one line right beside its badge, its figure with its words,
    // where the empty row of unlocked abilities kept its width and left the "5" alone on a second line.
    platform::Node* level = Named(item->OwnerNode(), "_extraIconLevel");
    ASSERT_NE(level, nullptr);
    auto* label = level->GetComponent<platform::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Layout().Lines().size(), 1U) << "the level's caption keeps to one line";
    EXPECT_FALSE(label->Overflows());
    const platform::Rect said = platform::RectTransform::Of(*level).WorldBounds();
    const platform::Rect name = platform::RectTransform::Of(*Named(item->OwnerNode(), "_name")).WorldBounds();
    EXPECT_LT(said.x - name.x, name.width / 2) << "the locked ability stands in the cell's left half";
  }
  SaveTheBattle(GetParam() ? "pvp_items_play_landscape" : "pvp_items_play_portrait");
  // The four versus stats each say what they count, and the upgrade step says what it steps.
  platform::Node& view = ViewNode(model::ViewType::PVPView);
  for (const auto& [caption, value] : {std::pair<const char*, const char*>{"Health", "_healthText"},
                                       {"Damage", "_multiplierText"},
                                       {"Armour", "_armorText"},
                                       {"Dodge", "_dodgeText"}}) {
    platform::Node* figure = Named(view, value);
    ASSERT_NE(figure, nullptr) << value;
    EXPECT_TRUE(testing::CaptionedBeside(view, caption, *figure, 90))
        << value << " is captioned \"" << caption << "\" beside it";
  }
  {
    platform::Node* step = Named(view, "_stepCaption");
    platform::Node& stepButton = One(view, "_multiplierButton").OwnerNode();
    platform::Node* shown = Named(stepButton, "caption");
    ASSERT_TRUE(step && shown) << "the upgrade step is captioned";
    EXPECT_EQ(Text(view, "_stepCaption"), "Levels");
    const platform::Rect said = platform::RectTransform::Of(*step).WorldBounds();
    const platform::Rect stepped = platform::RectTransform::Of(*shown).WorldBounds();
    EXPECT_GE(said.y, stepped.Top() - 1)
        << "the caption stands over the step " << Text(stepButton, "caption");
    const platform::Rect button = platform::RectTransform::Of(stepButton).WorldBounds();
    EXPECT_LE(said.Top(), button.Top() + 1) << "inside the step's button";
  }

  ASSERT_TRUE(Await([&] { return ServerLevel(1) == 2; }, 30)) << "the levels reach the server after the wait";
  const generic::Quad gold = GoldHeld();
  EXPECT_LE(gold, generic::Quad(10000 - 100 - 107)) << "the first level costs 100, the second 107";

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(container->Resolve<model::PVPProfile>()->ItemLevel(1), 2);
  EXPECT_EQ(GoldHeld(), gold) << "the server charged what the client did";
}

// An item's details, opened from its badge, stand over the PvP screen: across the wide screen in the
// side panel's place, its dim over that place alone, with the fight beside them taking taps, where they
// stood in the middle of the screen over a dimmed fight; in the tall layout in the middle over the PvP
// screen, where they stood alone on black.
TEST_P(PvpItemsPlay, AnItemsDetailsStandOverThePvpScreenInItsPlace) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  if (!wide) {
    Press(One(ViewNode(model::ViewType::GameHUDView), "_heroesButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
    ASSERT_TRUE(Settled());
  }
  ASSERT_NO_FATAL_FAILURE(OpenTab("_pvpTab", model::ViewType::PVPView));
  features::pvp::PVPItemUIItem* item = nullptr;
  ASSERT_TRUE(Await([&] { return (item = FirstItem()) != nullptr; }, 10)) << "the items are listed";
  Press(One(item->OwnerNode(), "_abilityButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::PVPItemExpandedView); }, 10))
      << "the details open";
  ASSERT_TRUE(Settled());
  Save(wide ? "pvp_item_details_wide" : "pvp_item_details_tall");
  platform::Node& details = ViewNode(model::ViewType::PVPItemExpandedView);
  platform::Node& dialog = *Pictured(details, "mark_close").OwnerNode().Parent();
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectInThePanelsPlace(game->Host(), details, dialog, wide, "the item's details"));
  // A locked ability's lock stands on its icon and the level it needs under its description, clear of
  // the text, where the lock stood over the description.
  bool locked = false;
  for (auto* image : details.GetComponentsInChildren<platform::CanvasImage>())
    locked = locked || (image->SpriteName() == "mark_lock" && image->OwnerNode().ActiveInHierarchy());
  EXPECT_TRUE(locked) << "an ability of the item at its first level is locked";
  EXPECT_GT(testing::ExpectNoMarkOverText(game->Host(), details, "the item's details"), 0);
  // The PvP screen stands under them in both layouts, so that the tall details are not left on black.
  EXPECT_TRUE(ViewActive(model::ViewType::PVPView)) << "the PvP screen stands under the details";
  if (wide) {
    // Beside the tab column, in the middle of the PvP screen's place.
    const platform::Rect place =
        platform::RectTransform::Of(ViewNode(model::ViewType::PVPView)).WorldBounds();
    const platform::Rect at = platform::RectTransform::Of(dialog).WorldBounds();
    EXPECT_NEAR(at.Center().x, place.Center().x, 2) << "the details stand in the middle of the PvP screen";
    EXPECT_TRUE(at.x >= place.x - 1 && at.Right() <= place.Right() + 1) << "inside the PvP screen's place";
  }
  // Their close button puts them away over the PvP screen.
  Press(Pictured(details, "mark_close"));
  ASSERT_TRUE(Await([&] { return !ViewActive(model::ViewType::PVPItemExpandedView); }, 10));
  EXPECT_TRUE(ViewActive(model::ViewType::PVPView)) << "the PvP screen stands as it stood";
}

INSTANTIATE_TEST_SUITE_P(Layouts, PvpItemsPlay, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Wide" : "Tall";
                         });

}  // namespace
}  // namespace orvik::app
