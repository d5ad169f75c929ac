/*
 * Checks the statistics screen from its text helpers up to the finished view. The first tests call
 * the texts functions directly with small tables of values. The next one asks the template library
 * for errors in this screen's templates. The remaining tests use a fixture that builds the real
 * view from its template, pass data to its Update methods and read back the labels and the
 * visibility of its blocks. Components have to be registered before a template is checked or
 * instantiated.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "config/arena/arena_entries.h"
#include "config/bank/bank_entries.h"
#include "features/statistics/install.h"
#include "features/statistics/statistics_texts.h"
#include "features/statistics/statistics_ui_view.h"
#include "model/clans/science_modifiers.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/support/english_texts.h"
#include "ui/ui_components.h"

namespace orvik::features::statistics {
namespace {

using config::Element;
using generic::Quad;

// Without ORVIK_SOURCE_DIR the content folder is looked for under the working directory, so the
// tests then have to be started from the source root.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

TEST(StatisticsTexts, FiguresAreWrittenAsTheScreenShowsThem) {
  EXPECT_EQ(texts::GoldMultiplier(Quad(1000)), "1000");
  EXPECT_EQ(texts::GoldMultiplier(Quad(2.5)), "2.5");
  EXPECT_EQ(texts::GoldMultiplier(Quad(1000.5)), texts::Short(Quad(1000.5)));
  // Makes sure that the line before compares with a form that really is shortened. A whole 1000 is
  // written in full, while 1000.5 is not.
  EXPECT_NE(texts::GoldMultiplier(Quad(1000.5)), "1000.5");
  EXPECT_EQ(texts::OneOrTwoDecimals(12.5), "12.5");
  EXPECT_EQ(texts::OneOrTwoDecimals(2.256), "2.26");
  EXPECT_EQ(texts::OneOrTwoDecimals(0), "0.0");
  EXPECT_EQ(texts::WinRate(3, 4), "75.0");
  // With no battles there is nothing to divide by, and the result is a bare 0 without a decimal,
  // unlike the 75.0 for three wins out of four.
  EXPECT_EQ(texts::WinRate(0, 0), "0");
  EXPECT_EQ(texts::WinRate(1, 3), "33.3");
}

// The cut falls at the space before the placeholder, so a sign or an x written against it goes
// with the figure: "+{0}%" gives "+12%". Without a space before the placeholder, or without a
// placeholder, the whole line stays in the caption and the figure is empty. Doubled braces take
// two characters in the format but one in the written line, so in the "kept" case the placeholder
// stands at offset 17 and its figure at 15.
TEST(StatisticsTexts, ALineIsCutWhereItsFigureBegins) {
  struct Case {
    std::string_view format, written, caption, figure;
  };
  for (const Case& c :
       {Case{"Souls waiting: {0}", "Souls waiting: 40", "Souls waiting:", "40"},
        Case{"Damage from souls: +{0}%", "Damage from souls: +12%", "Damage from souls:", "+12%"},
        Case{"Battles won: {0} ({1}%)", "Battles won: 3 (75.0%)", "Battles won:", "3 (75.0%)"},
        Case{"Gold multiplier: x{0}", "Gold multiplier: x2.5", "Gold multiplier:", "x2.5"},
        Case{"Braces {{kept}}: {0}", "Braces {kept}: 7", "Braces {kept}:", "7"},
        Case{"{0} souls", "40 souls", "40 souls", ""}, Case{"Souls:{0}", "Souls:40", "Souls:40", ""},
        Case{"No figure", "No figure", "No figure", ""}}) {
    const auto [caption, figure] = texts::SplitAtFigure(c.format, std::string(c.written));
    EXPECT_EQ(caption, c.caption) << c.format;
    EXPECT_EQ(figure, c.figure) << c.format;
  }
}

// The damage bonus is a multiplier, so 1.25 shows as 25, while the souls bonus is a fraction, so
// 0.1 shows as 10. The values 1.15 and 0.29 are there for rounding: in floating point they come
// out just under 15 and 29, and cutting off the decimals would show 14 and 28. A damage value of 0
// means no bonus and must not become minus 100.
TEST(StatisticsTexts, VipBonusesAreWholePercentsRounded) {
  struct Case {
    double dps, souls;
    std::int64_t dpsShown, soulsShown;
  };
  for (const Case& c :
       {Case{1.25, 0.1, 25, 10}, Case{1.15, 0.29, 15, 29}, Case{0, 0, 0, 0}, Case{2, 1, 100, 100}}) {
    EXPECT_EQ(texts::VipDpsBonus(c.dps), c.dpsShown) << c.dps;
    EXPECT_EQ(texts::VipSoulsBonus(c.souls), c.soulsShown) << c.souls;
  }
}

TEST(StatisticsTemplates, TheStatisticsScreenLoads) {
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  platform::World world;
  platform::TemplateLibrary library(world, Content());
  // CheckAll goes through the whole library, so the errors are filtered by path; a broken template
  // of another screen does not fail this test. Each matching error is reported separately.
  for (const std::string& error : library.CheckAll())
    if (error.find("content/statistics/") != std::string::npos ||
        error.find("views/statistics_view") != std::string::npos)
      ADD_FAILURE() << error;
}

// Builds a fresh world and view for each test. The library refers to the world and is declared
// after it, so it is destroyed first. The English texts are a member as well, so they exist before
// SetUp initializes the view. The view belongs to the node tree, and the pointer here does not own
// it.
class StatisticsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    library.LoadTheme();
    platform::Node& root = world.CreateScene("UI").CreateRoot("Root");
    view = library.Instantiate("views/statistics_view", &root).GetComponent<StatisticsUIView>();
    ASSERT_NE(view, nullptr);
    view->Initialize();
  }
  platform::World world;
  platform::TemplateLibrary library{world, Content()};
  ui::testing::EnglishTexts english;
  StatisticsUIView* view = nullptr;
};

TEST_F(StatisticsScreen, TheElementRowsReadNeutralIceFire) {
  EXPECT_EQ(view->RowOrder(), (std::vector<Element>{Element::Neutral, Element::Ice, Element::Fire}));
}

TEST_F(StatisticsScreen, TheLeagueGroupReadsTheWinRateAndWithoutALeagueADash) {
  // Four battles with three wins give 75.0%. A null league shows a dash, and its bonus arrives as
  // a separate argument, not through the league.
  view->UpdateHeartsAndPVPInfo(4, 3, Quad(7), 0, nullptr, 0);
  EXPECT_EQ(view->Text("_battlesWon"), "Battles won: 3 (75.0%)");
  EXPECT_EQ(view->Text("_nobility"), "League: -");
  EXPECT_EQ(view->Text("_heartsBonus"), "League bonus to hearts: 0%");
  view->UpdateHeartsAndPVPInfo(0, 0, Quad(0), 0, nullptr, 0);
  EXPECT_EQ(view->Text("_battlesWon"), "Battles won: 0 (0%)");
  config::ArenaLeagueEntry league;
  // The name is looked up as a text key; this one is borrowed from the screen's own texts because
  // its English wording is known.
  league.NobilityID = "STAT_GROUP_HEARTS";
  league.BonusMultiplier = 0.25;
  view->UpdateHeartsAndPVPInfo(2, 1, Quad(0), 0, &league, league.BonusMultiplier);
  EXPECT_EQ(view->Text("_nobility"), "League: Hearts and league");
  EXPECT_EQ(view->Text("_heartsBonus"), "League bonus to hearts: 25%");
}

// Each figure stands at its row's right, apart from the caption that says what it counts.
TEST_F(StatisticsScreen, AFigureStandsApartFromItsCaption) {
  view->UpdateHeartsAndPVPInfo(4, 3, Quad(7), 0, nullptr, 0);
  view->UpdateSoulsInfo(Quad(40), Quad(70), 12, Quad(1));
  // The label under the field's own name holds just the caption, although Text returns the whole
  // line for the same name. This is why the nodes are read directly here.
  for (const auto& [field, caption, figure] :
       {std::tuple{"_battlesWon", "Battles won:", "3 (75.0%)"}, std::tuple{"_souls", "Souls waiting:", "40"},
        std::tuple{"_soulsDPSMultiplier", "Damage from souls:", "+12%"},
        std::tuple{"_nobility", "League:", "-"}}) {
    const platform::Node* node = nullptr;
    // A depth-first search with an explicit stack, which stops at the first node with the field's
    // name.
    std::vector<platform::Node*> stack{&view->OwnerNode()};
    while (!stack.empty() && node == nullptr) {
      platform::Node* n = stack.back();
      stack.pop_back();
      if (n->Name() == field) node = n;
      for (std::size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(&n->Child(i));
    }
    ASSERT_NE(node, nullptr) << field;
    EXPECT_EQ(node->GetComponent<platform::Label>()->Text(), caption) << field;
    // The figure is searched for from the caption's parent, so it has to sit in the same row.
    const platform::Node* value = node->Parent()->Find(StatisticsUIView::RowValueName);
    ASSERT_NE(value, nullptr) << field << " has no figure beside it";
    EXPECT_EQ(value->GetComponent<platform::Label>()->Text(), figure) << field;
  }
}

TEST_F(StatisticsScreen, TheVipAndSwordBlocksShowOnlyWithTheirData) {
  platform::Node& root = view->OwnerNode();
  // Looks at the whole chain of parents, so a block inside a hidden group counts as hidden. An
  // unknown name also gives false; the later checks for true prove that both names exist.
  auto shown = [&](std::string_view id) {
    for (auto* node : {&root}) {
      std::vector<platform::Node*> stack{node};
      while (!stack.empty()) {
        platform::Node* n = stack.back();
        stack.pop_back();
        if (n->Name() == id) return n->ActiveInHierarchy();
        for (std::size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(&n->Child(i));
      }
    }
    return false;
  };
  view->UpdateVipInfo(nullptr);
  view->UpdateSword(std::nullopt);
  EXPECT_FALSE(shown("_vipGroup"));
  EXPECT_FALSE(shown("_sword"));
  auto vip = std::make_shared<config::VipAccountEntry>();
  // Only the souls bonus is filled in, so the damage line has to cope with a missing entry.
  vip->Bonuses = {{config::StatType::HeroSoulsMultiplier, 0.1}};
  view->UpdateVipInfo(vip);
  EXPECT_TRUE(shown("_vipGroup"));
  // A level without a DPS bonus shows none rather than minus a hundred percent.
  EXPECT_EQ(view->Text("_vipFirstBonus"), "Damage: +0%");
  EXPECT_EQ(view->Text("_vipSecondBonus"), "Souls: +10%");
  view->UpdateSword(std::pair{Quad(100), Quad(150)});
  EXPECT_TRUE(shown("_sword"));
}

TEST_F(StatisticsScreen, TheClanBlockShowsTheSciencesBonusesAndOneEmblem) {
  view->UpdateClanBonusesInfo(model::ClanBonusInfo{}, model::ClanPrivacy::Unknown);
  EXPECT_EQ(view->Text("_clanDPSBonus"), "-");
  EXPECT_EQ(view->Text("_clanGoldBonus"), "-");
  // The three numbers use different units: 12.5 and 3 are already percents, while 1.25 is a
  // multiplier and shows as +25%.
  view->UpdateClanBonusesInfo(model::ClanBonusInfo{12.5, 1.25, 3}, model::ClanPrivacy::Any);
  EXPECT_EQ(view->Text("_clanDPSBonus"), "+12.5%");
  EXPECT_EQ(view->Text("_clanGoldBonus"), "+25%");
  EXPECT_EQ(view->Text("_clanSoulsBonus"), "+3%");

  // Even without a logo the image is created, with an empty config. The pointer is kept to compare
  // it with the one after the next update.
  view->UpdateClanLogo(std::nullopt, model::ClanPrivacy::Unknown);
  ui::ClanLogoImage* first = view->LogoImage();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Config(), std::nullopt);
  // Asking the image itself for a config gives a logo made from parts it knows.
  const model::ClanLogo logo = first->RandomConfig();
  view->UpdateClanLogo(logo, model::ClanPrivacy::Any);
  EXPECT_EQ(view->LogoImage(), first) << "the emblem is made once and reused";
  EXPECT_TRUE(model::IsEqual(first->Config(), logo));
}

}  // namespace
}  // namespace orvik::features::statistics
