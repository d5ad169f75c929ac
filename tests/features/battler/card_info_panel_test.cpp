// A card's details as the battle screens show them: what the former makes of a card (its class, race,
// stats scaled by rarity and stars, its abilities' texts with their tags filled and its alliance) in
// the panel that opens over a deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "../../ui/support/english_texts.h"
#include "../../ui/support/screen_capture.h"
#include "../../ui/support/ui_fixture.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/infos/battler_clicker_ui_former.h"
#include "features/battler/install.h"
#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/install.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/scroll_rect.h"
#include "support/battler_world.h"
#include "ui/battler/battler_ability_ui_item.h"
#include "ui/support/game_art.h"

namespace orvik::features::battler {
namespace {

// Card 1: an elf warrior hero whose battle ability lowers the enemy's stats to 0.85 of them. Cards 2
// and 3: strong insect warriors, with five passives, of six and of twenty-four such abilities.
constexpr std::string_view kCards =
    "1;;;;hero;3001;100;10;50;;5;;1000;100;50;20;30;100;0;1;CARD_1;0;\n"
    "2;;;;hero;3002;100;10;70;;5,6,7;;1000;100;50;20;30;100;0;1;CARD_2;0;\n"
    "3;;;;hero;3003;100;10;70;;5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28;;"
    "1000;100;50;20;30;100;0;1;CARD_3;0;\n";
constexpr int kFirstAbility = 5;
constexpr int kLastAbility = 28;

const std::string& Abilities() {
  static const std::string rows = [] {
    std::string out;
    for (int id = kFirstAbility; id <= kLastAbility; ++id) {
      const std::string n = std::to_string(id);
      out += n + ";A" + n + ";A" + n + "_D;a" + n + ";DebuffEnemy;Active;0.25;ATK;;0.85;;;1;;\n";
    }
    return out;
  }();
  return rows;
}
constexpr std::string_view kTags = "id;value\n{p2};BattlerAbilParam2\n";

class CardInfoPanelTest : public ::testing::TestWithParam<bool> {
 protected:
  CardInfoPanelTest() : world(kCards, Abilities(), "key;value\n", kTags), ui(GetParam()) {
    ui::testing::InstallTestComponents();
    if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroBattlerInfoWidget)) == nullptr)
      heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    for (int id = kFirstAbility; id <= kLastAbility; ++id)
      world.texts.texts["A" + std::to_string(id) + "_D"] = "Weakens the enemy by {p2}%";
    former.HeroesProfile = &world.heroes;
    former.BattlerBonusesConfig = &world.bonusesConfig;
    former.HeroesConfig = &world.heroesConfig;
    former.BattlerConfig = &world.battlerConfig;
    former.BattlerUIConfig = &world.uiConfig;
    former.GlobalConfig = &world.globalConfig;
    former.TalentsConfig = &world.talentsConfig;
    former.LootDescriber = &world.loot;
    former.Localization = &world.texts;
    former.RealmsController = &world.realms;
    former.HeroesEliteHelper = &world.elites;
    former.HeroFrameRegistry = &world.frames;
    former.OnInjected();
    // The wide canvas is the game's across a wide screen: 1130 units high.
    ui.library->AddSource("test/panel_canvas",
                          std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                              (GetParam() ? "2009, 1130" : "720, 1280") +
                              "\"/><Use template=\"battle/league/add_card_panel\"/></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/panel_canvas", nullptr);
    panel = root.GetComponentInChildren<BattlerAddCardPanel>(platform::Search::IncludeInactive);
    // The details fit the screen they open on, which a frame lays out.
    ui.Frames(1);
  }

  // The game's English texts for the panel's own captions.
  ui::testing::EnglishTexts texts;
  testing::BattlerWorld world;
  BattlerClickerUIFormer former;
  ui::testing::UiFixture ui;
  BattlerAddCardPanel* panel = nullptr;
};

TEST_P(CardInfoPanelTest, ShowsClassRaceScaledStatsFilledAbilityTextsAndTheAlliance) {
  ASSERT_NE(panel, nullptr);
  world.loot.known = {3001};
  std::optional<model::BattlerHeroUIInfo> info =
      former.GetInfo(model::BattlerCardData{.Id = 1, .Rarity = 100, .Stars = 2}, std::nullopt, 1, false);
  ASSERT_TRUE(info);
  panel->Show(*info, "Card",
              {.count = 1, .minLimit = 0, .maxLimit = 1, .interactable = false, .firstStep = 1}, false);
  ui.Frames(2);
  heroes::HeroBattlerInfoWidget& widget = *panel->_info;
  EXPECT_EQ(std::string(widget._class->Text()), "[BB_CLASS_WARRIOR]");
  EXPECT_EQ(std::string(widget._race->Text()), "[BB_RACE_ELF]");
  // 1000 and 100, three times for the rarity and half again for the stars.
  EXPECT_EQ(std::string(widget._hpVal->Text()), "4,500");
  EXPECT_EQ(std::string(widget._atkVal->Text()), "450");
  ASSERT_GE(widget.AbilityRows(), 1U);
  ui::BattlerAbilityUIItem* row = widget.AbilityRow(0);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->OwnerNode().ActiveSelf());
  EXPECT_EQ(std::string(row->_description->Text()), "Weakens the enemy by 15%")
      << "a debuff to 0.85 takes 15 off";
  // The elf warrior stands in the warriors' alliance, which its card shows.
  ASSERT_FALSE(info->Bonuses.empty());
  ASSERT_GE(widget.BonusRows(), 1U);
  if (platform::testing::SharedWindow())
    ui::testing::CaptureWithoutClipping(
        ui, std::string("battler_card_info_") + (GetParam() ? "landscape" : "portrait"));
}

// The details of a card with many abilities and passives stand whole, the passives last, while the
// screen has room for them; a list taller than the screen scrolls within it down to the passives.
TEST_P(CardInfoPanelTest, AbilityListTakesTheRoomTheScreenLeavesAndScrollsBeyondIt) {
  ASSERT_NE(panel, nullptr);
  world.loot.known = {3001, 3002, 3003};
  const bool wide = GetParam();
  const auto bounds = [](const platform::Node& node) {
    return platform::RectTransform::Find(node)->WorldBounds();
  };
  // Three abilities fit in both layouts under the card's picture, and the twenty-four scroll. The long
  // list comes first: the short one must not keep its height.
  for (const auto& [id, fits] : {std::pair{3, false}, std::pair{2, true}}) {
    SCOPED_TRACE("card " + std::to_string(id));
    std::optional<model::BattlerHeroUIInfo> info =
        former.GetInfo(model::BattlerCardData{.Id = id, .Rarity = 100}, std::nullopt, 1, false);
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->ExtraDescriptions);
    EXPECT_EQ(info->ExtraDescriptions->size(), 5U);
    panel->Show(*info, "Card",
                {.count = 1, .minLimit = 0, .maxLimit = 1, .interactable = false, .firstStep = 1}, false);
    ui.Frames(2);
    const platform::Rect screen = bounds(*panel->OwnerNode().Parent());
    platform::ScrollRect& scroll = *panel->_scroll;
    const platform::Rect view = scroll.Viewport().WorldBounds();
    const platform::Rect content = bounds(*panel->_content);
    const platform::Node& column = *panel->_scroll->OwnerNode().Parent();
    const platform::Rect whole = bounds(column);
    EXPECT_GE(whole.y, screen.y - 0.5F);
    EXPECT_LE(whole.Top(), screen.Top() + 0.5F);
    heroes::HeroBattlerInfoWidget& widget = *panel->_info;
    const auto passives = [&] { return bounds(widget._specAbilsText->OwnerNode()); };
    const auto inView = [&](const platform::Rect& r) {
      return r.y >= view.y - 0.5F && r.Top() <= view.Top() + 0.5F;
    };
    if (fits) {
      EXPECT_NEAR(content.Size().y, view.Size().y, 0.5F) << "the list scrolls though the screen has room, or "
                                                            "stands in more room than it needs";
      EXPECT_TRUE(inView(passives())) << "the passives line is cut by the scroll's edge";
    } else {
      EXPECT_GT(content.Size().y, view.Size().y);
      // A list that scrolls takes the room the screen leaves within the panel's margins and ends at the
      // foot of the last row it shows whole: what it leaves of the room is less than a row. Across the
      // wide screen the rows stand in the two sides of the details laid out side by side.
      const float scale = column.LocalScale().y;
      // The margins are in the canvas's units, which the canvas draws at its own scale.
      const platform::Node& place = *panel->OwnerNode().Parent();
      const float units = screen.Size().y / platform::RectTransform::Find(place)->Size().y;
      const float room = screen.Size().y - (panel->topLimit + panel->bottomLimit) * scale * units;
      const float list = bounds(scroll.OwnerNode()).Size().y;
      EXPECT_LE(list, room + 0.5F);
      float tallest = 0;
      const auto measure = [&](const platform::Node& parent) {
        for (std::size_t i = 0; i < parent.ChildCount(); ++i)
          if (parent.Child(i).ActiveSelf()) tallest = std::max(tallest, bounds(parent.Child(i)).Size().y);
      };
      if (widget.SideBySide()) {
        measure(*widget._leadSide);
        measure(*widget._asideSide);
      } else {
        measure(*panel->_content);
      }
      EXPECT_GT(list, room - tallest) << "the list stands shorter than the room by more than a row";
      // No row of either side stands across the list's foot, the rows of a column each on its own.
      const std::function<void(const platform::Node&)> whole = [&](const platform::Node& parent) {
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
          const platform::Node& row = parent.Child(i);
          if (!row.ActiveSelf()) continue;
          if (row.GetComponent<platform::ColumnLayout>() != nullptr) {
            whole(row);
            continue;
          }
          const platform::Rect at = bounds(row);
          EXPECT_FALSE(at.y < view.y - 0.5F && at.Top() > view.y + 0.5F)
              << row.Path() << " is cut by the list's foot";
        }
      };
      if (widget.SideBySide()) {
        whole(*widget._leadSide);
        whole(*widget._asideSide);
      } else {
        whole(*panel->_content);
      }
      if (wide) {
        EXPECT_TRUE(widget.SideBySide()) << "across the wide screen the details stand side by side";
        EXPECT_NEAR(scale, panel->sideBySideScale, 0.01F) << "side by side the details stand at their scale";
        EXPECT_GT(scale, 1.0F) << "drawn larger than the screen's own scale, to read across it";
      }
      EXPECT_FALSE(inView(passives()));
      scroll.SetVerticalNormalizedPosition(0);
      ui.Frames(1);
      EXPECT_TRUE(inView(passives())) << "the list's end cannot be scrolled to";
    }
    if (platform::testing::SharedWindow())
      ui::testing::CaptureWithoutClipping(
          ui, "battler_card_info_many_" + std::to_string(id) + "_" + (wide ? "landscape" : "portrait"));
  }
}

INSTANTIATE_TEST_SUITE_P(Orientations, CardInfoPanelTest, ::testing::Bool());

}  // namespace
}  // namespace orvik::features::battler
