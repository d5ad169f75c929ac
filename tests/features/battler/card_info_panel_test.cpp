// A card's details as the battle screens show them: what the former makes of a card (its class, race,
// stats scaled by rarity and stars, its abilities' texts with their tags filled and its alliance) in
// the panel that opens over a deck.
#include <gtest/gtest.h>

#include <string>

#include "../../ui/support/english_texts.h"
#include "../../ui/support/screen_capture.h"
#include "../../ui/support/ui_fixture.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/infos/battler_clicker_ui_former.h"
#include "features/battler/install.h"
#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/install.h"
#include "gui/sprites/sprite_sources.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "support/battler_world.h"
#include "ui/battler/battler_ability_ui_item.h"

namespace orvik::features::battler {
namespace {

// Card 1: an elf warrior hero whose battle ability lowers the enemy's stats to 0.85 of them.
constexpr std::string_view kCards = "1;;;;hero;3001;100;10;50;;5;;1000;100;50;20;30;100;0;1;CARD_1;0;\n";
constexpr std::string_view kAbilities = "5;A5;A5_D;a5;DebuffEnemy;Active;0.25;ATK;;0.85;;;1;;\n";
constexpr std::string_view kTags = "id;value\n{p2};BattlerAbilParam2\n";

class CardInfoPanelTest : public ::testing::TestWithParam<bool> {
 protected:
  CardInfoPanelTest() : world(kCards, kAbilities, "key;value\n", kTags), ui(GetParam()) {
    ui::testing::InstallTestComponents();
    if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroBattlerInfoWidget)) == nullptr)
      heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(gui::SpriteSources::Load(ui::testing::ContentRoot()).Ok());
    world.texts.texts["A5_D"] = "Weakens the enemy by {p2}%";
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
    ui.library->AddSource("test/panel_canvas",
                          std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                              (GetParam() ? "1280, 720" : "720, 1280") +
                              "\"/><Use template=\"battle/league/add_card_panel\"/></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/panel_canvas", nullptr);
    panel = root.GetComponentInChildren<BattlerAddCardPanel>(platform::Search::IncludeInactive);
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
  EXPECT_EQ(std::string(widget._hpVal->Text()), "4500");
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

INSTANTIATE_TEST_SUITE_P(Orientations, CardInfoPanelTest, ::testing::Bool());

}  // namespace
}  // namespace orvik::features::battler
