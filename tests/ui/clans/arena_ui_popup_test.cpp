// The clan arena's result popup on its template: which part shows for each result, the lost heroes'
// groups, and the texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/arena/arena_entries.h"
#include "config/heroes/hero_entries.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "ui/clans/arena_ui_popup.h"
#include "ui/models/ui_helper.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/ui_components.h"

namespace orvik::ui {
namespace {

// The content folder is taken under ORVIK_SOURCE_DIR when that is set, otherwise under the working
// directory, as ./content.
std::filesystem::path Root() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Expected texts are looked up here by key instead of being written out, so rewording a
// translation does not break the tests.
const localization::Localization& Texts() { return localization::Localization::Shared(); }

// Depth first like a plain search by name, but the root's own name is not tested: only nodes below
// it can match. Null when there is none.
platform::Node* Deep(const platform::Node& root, std::string_view name) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    platform::Node& child = root.Child(i);
    if (child.Name() == name) return &child;
    if (platform::Node* found = Deep(child, name)) return found;
  }
  return nullptr;
}

// Numbering starts at 1, so the fifth hero carries hero_5 as its icon. Zero gives an empty list,
// the case of a battle that cost no heroes.
std::vector<std::shared_ptr<const config::HeroConfigEntry>> Heroes(int n) {
  std::vector<std::shared_ptr<const config::HeroConfigEntry>> heroes;
  for (int i = 1; i <= n; ++i) {
    auto hero = std::make_shared<config::HeroConfigEntry>();
    hero->NameID = "HERO_" + std::to_string(i);
    hero->IconID = "hero_" + std::to_string(i);
    heroes.push_back(hero);
  }
  return heroes;
}

// The canvas size is part of the type, so each orientation is a fixture class of its own. The
// aliases are needed because TEST_F is a macro and would split its arguments at the comma between
// the two sizes. The members are public so that the free function LooksRight can reach them.
template <int Width, int Height>
class ArenaPopupFixture : public ::testing::Test {
 public:
  ArenaPopupFixture() {
    InstallUiComponents();
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), Root());
    EXPECT_TRUE(platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    host.GetWorld().CreateScene("UI");
    library->AddSource("test/canvas", "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"" +
                                          std::to_string(Width) + ", " + std::to_string(Height) +
                                          "\"/></Canvas>");
    platform::Node& canvas = library->Instantiate("test/canvas", nullptr);
    // This is null if the template's top node has no such component. A constructor cannot use
    // ASSERT, so the first two tests check the pointer before they use it.
    popup = library->Instantiate("popups/arena_ui_popup", &canvas).GetComponent<ArenaUIPopup>();
  }
  // Each call builds new arguments and shows them on the same popup, so a part left over from the
  // previous result would be caught. The arena's name carries markup on purpose, to test that it
  // is shown as plain characters.
  void Show(ArenaPopupType type, int heroes, std::int64_t influence, std::int64_t hearts = 0,
            std::optional<std::string> chest = std::nullopt) {
    auto league = std::make_shared<config::ArenaLeagueEntry>();
    league->NameID = "CLAN_ARENA_NEW_LEAGUE";
    league->IconID = "league_gold";
    league->NobilityID = "CLAN_ROLE_ELDER";
    popup->Show(std::make_shared<ArenaPopupArgs>(type, league, Heroes(heroes), "<b>Mordra</b>", influence,
                                                 hearts, std::move(chest)));
    // The frames let the popup apply the new arguments and lay itself out before anything is read.
    host.RunFrames(2);
  }
  platform::Node& Part(std::string_view name) {
    platform::Node* found = Deep(popup->OwnerNode(), name);
    // A reference has to be returned, so a missing part throws; the test framework reports the
    // exception as a failure of the running test and carries the missing name in its message.
    if (found == nullptr) throw std::runtime_error(std::string(name) + " is not in the popup");
    return *found;
  }
  std::string Text(std::string_view name) {
    return std::string(Part(name).template GetComponent<platform::Label>()->Text());
  }
  // Reads the part's own switch, not whether its parents are shown too.
  bool Shown(std::string_view name) { return Part(name).ActiveSelf(); }

  ui::testing::EnglishTexts texts;
  platform::HeadlessHost host{glm::ivec2{Width, Height}};
  std::unique_ptr<platform::TemplateLibrary> library;
  ArenaUIPopup* popup = nullptr;
};

using ArenaUIPopupTest = ArenaPopupFixture<720, 1280>;

TEST_F(ArenaUIPopupTest, ALostBattleShowsTheGroupOfItsHeroCountAndTheInfluenceWithoutItsSign) {
  ASSERT_NE(popup, nullptr);
  Show(ArenaPopupType::LostBattle, 1, -40);
  EXPECT_TRUE(Shown("_loseRoot"));
  EXPECT_FALSE(Shown("_winRoot"));
  EXPECT_FALSE(Shown("_newLeagueRoot"));
  EXPECT_EQ(Text("_loseHint"), Texts().Get("CLAN_ARENA_LOST_HINT"));
  // The influence went in as -40 and comes out as 40: the popup shows a loss without the minus.
  EXPECT_EQ(Text("_losePoints"), "40");
  EXPECT_EQ(Text("_loseSingleHeroName"), Texts().Format("CLAN_ARENA_LOST_HERO", {Texts().Get("HERO_1")}));
  // The literal form keeps the tags in the name visible as text, so the expected title has no bold
  // part.
  EXPECT_EQ(Text("_loseTitle"), Texts().Format("CLAN_ARENA_LOST", {UIHelper::Literal("<b>Mordra</b>")}));
  struct Case {
    int heroes;
    const char* group;  // the one group shown, or none
  } cases[] = {{0, nullptr}, {1, "_lose1"}, {2, "_lose2"}, {4, "_lose4"}, {5, "_lose5"}, {6, "_lose5"}};
  // Six heroes share the group of five, and no heroes show no group at all. For the others the
  // group's number is the hero count.
  for (const Case& c : cases) {
    Show(ArenaPopupType::LostBattle, c.heroes, 12);
    // All five groups are checked for each count, so a second group left on fails too. The null
    // test comes first because a string_view must not be made from a null pointer; the view then
    // compares the characters and not the addresses.
    for (const char* group : {"_lose1", "_lose2", "_lose3", "_lose4", "_lose5"})
      EXPECT_EQ(Shown(group), c.group != nullptr && std::string_view(group) == c.group) << c.heroes << group;
    // The plural hint starts at two heroes, so a loss of none takes the same hint as a loss of
    // one.
    EXPECT_EQ(Text("_loseHint"),
              Texts().Get(c.heroes > 1 ? "CLAN_ARENA_LOST_HINT_MULTI" : "CLAN_ARENA_LOST_HINT"));
  }
  // Five heroes leave the sixth place of the group empty; six fill it.
  Show(ArenaPopupType::LostBattle, 5, 12);
  // The sixth place is switched through the parent of `_hero5f`, so that node's flag is the one to
  // read.
  EXPECT_FALSE(Part("_hero5f").Parent()->ActiveSelf());
  EXPECT_EQ(Deep(Part("_hero5e"), "_icon")->GetComponent<gui::ImageBind>()->SpriteName(), "hero_5");
  Show(ArenaPopupType::LostBattle, 6, 12);
  EXPECT_TRUE(Part("_hero5f").Parent()->ActiveSelf());
}

TEST_F(ArenaUIPopupTest, AWonBattleShowsOnlyWhatItBroughtAndANewLeagueItsNobility) {
  ASSERT_NE(popup, nullptr);
  // Influence of 30 with no hearts and no chest: a reward of zero hides its part instead of
  // showing a 0. The next call turns it round, with hearts of 3 and no influence.
  Show(ArenaPopupType::WonBattle, 0, 30, 0);
  EXPECT_TRUE(Shown("_winRoot"));
  EXPECT_FALSE(Shown("_loseRoot"));
  EXPECT_FALSE(Shown("_winHeartsRoot"));
  EXPECT_TRUE(Shown("_winInfluenceRoot"));
  EXPECT_EQ(Text("_winInfluenceText"), "30");
  EXPECT_FALSE(Shown("_winChestRoot"));
  // A chest with a glow of its own shows it; one drawn without names no sprite the game lacks.
  Show(ArenaPopupType::WonBattle, 0, 0, 3, "fx_loot");
  EXPECT_TRUE(Shown("_winHeartsRoot"));
  EXPECT_FALSE(Shown("_winInfluenceRoot"));
  EXPECT_TRUE(Shown("_winChestGlow"));
  // The glow's sprite name is the chest's name with _glow added, here fx_loot_glow.
  EXPECT_EQ(Part("_winChestGlow").GetComponent<gui::ImageBind>()->SpriteName(), "fx_loot_glow");
  Show(ArenaPopupType::WonBattle, 0, 0, 3, "gold");
  EXPECT_FALSE(Shown("_winChestGlow"));
  // Hiding the glow is not enough; its image must not have been given the name gold_glow either.
  EXPECT_NE(Part("_winChestGlow").GetComponent<gui::ImageBind>()->SpriteName(), "gold_glow");

  Show(ArenaPopupType::NewLeague, 0, 0);
  EXPECT_TRUE(Shown("_newLeagueRoot"));
  EXPECT_EQ(Text("_leagueNobilityHint"),
            Texts().Format("CLAN_ARENA_NEW_LEAGUE_HINT", {Texts().Get("CLAN_ROLE_ELDER")}));
  // Follows the league result, so the part shown just before has to be switched off again.
  Show(ArenaPopupType::Undefined, 0, 0);
  EXPECT_FALSE(Shown("_loseRoot") || Shown("_winRoot") || Shown("_newLeagueRoot"));
}

// Takes the fixture by reference and deduces its size, so both orientations go through the same
// four results. It draws, so the callers skip when there is no GL window.
template <int W, int H>
void LooksRight(ArenaPopupFixture<W, H>& f, const std::string& name) {
  platform::Renderer renderer;
  auto look = [&](const std::string& shot) {
    f.host.RunFrames(3);
    auto image =
        f.host.Canvases().Capture(renderer, f.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    // Returns from the lambda only; the remaining results are still shown and checked.
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), shot);
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(f.host.GetWorld()), std::vector<std::string>{}) << shot;
    // Labels in hidden groups are left out, since only text on the screen can be seen to be
    // clipped.
    for (platform::Label* label : f.popup->OwnerNode().template GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy())
        EXPECT_FALSE(label->Overflows()) << shot << ": " << label->OwnerNode().Path() << " " << label->Text();
  };
  // Six heroes and a four-digit loss fill the popup the most; the single hero after it uses the
  // layout with the hero's name.
  f.Show(ArenaPopupType::LostBattle, 6, -1250);
  look(name + "_lost");
  f.Show(ArenaPopupType::LostBattle, 1, -40);
  look(name + "_lost_one");
  f.Show(ArenaPopupType::WonBattle, 0, 320, 4, "chest_2");
  look(name + "_won");
  f.Show(ArenaPopupType::NewLeague, 0, 0);
  look(name + "_league");
}

TEST_F(ArenaUIPopupTest, EveryResultShowsWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "arena_popup_portrait");
}

using ArenaUIPopupLandscapeTest = ArenaPopupFixture<1280, 720>;

// The wide screen leaves far less height, so text that fits in portrait can still overflow here.
TEST_F(ArenaUIPopupLandscapeTest, EveryResultShowsWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "arena_popup_landscape");
}

}  // namespace
}  // namespace orvik::ui
