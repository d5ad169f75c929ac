// The PvP result popup on its template: which part shows for each outcome, its texts with the
// opponent's name shown as written, the close of a result with nothing to show, and its look.
#include "features/pvp/pvp_result_popup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "config/heroes/hero_entries.h"
#include "features/pvp/install.h"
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
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/models/ui_helper.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/ui_components.h"

namespace orvik::features::pvp {
namespace {

using model::VersusOutcome;

// Falls back to the working directory when ORVIK_SOURCE_DIR is unset, so without the variable the
// content folder has to sit where the tests are started.
std::filesystem::path Root() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

const localization::Localization& Texts() { return localization::Localization::Shared(); }

// Searches depth first and leaves the root itself out: a child is compared, then its whole
// subtree, before the next sibling. If two nodes share a name, the first in that order wins;
// nullptr means no descendant has it.
platform::Node* Deep(const platform::Node& root, std::string_view name) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    platform::Node& child = root.Child(i);
    if (child.Name() == name) return &child;
    if (platform::Node* found = Deep(child, name)) return found;
  }
  return nullptr;
}

// Fills in just the id and the two keys built from it: Hero(4) gets the name key HERO_4, which the
// tests look up in the texts, and the icon key hero_4.
std::shared_ptr<const config::HeroConfigEntry> Hero(int id) {
  auto hero = std::make_shared<config::HeroConfigEntry>();
  hero->ID = id;
  hero->NameID = "HERO_" + std::to_string(id);
  hero->IconID = "hero_" + std::to_string(id);
  return hero;
}

// Builds a new host, canvas and popup for each test at the given screen size, so the same checks
// can run upright and sideways. The members are public because LooksRight, a free function, works
// on the host and the popup directly.
template <int Width, int Height>
class ResultPopupFixture : public ::testing::Test {
 public:
  // Components are registered before the template that uses them is instantiated. The checks here
  // are EXPECT because a constructor cannot use the fatal ASSERT forms.
  ResultPopupFixture() {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), Root());
    EXPECT_TRUE(platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    host.GetWorld().CreateScene("UI");
    // The scaler's reference is the host's own screen size, 720 by 1280 or 1280 by 720, so the
    // layout is tried at the size it is measured against.
    library->AddSource("test/canvas", "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"" +
                                          std::to_string(Width) + ", " + std::to_string(Height) +
                                          "\"/></Canvas>");
    platform::Node& canvas = library->Instantiate("test/canvas", nullptr);
    popup = library->Instantiate("pvp/pvp_result_popup", &canvas).GetComponent<PVPResultUIPopup>();
    closes = 0;
    popup->Closed = [this] { ++closes; };
  }
  // Can be called again on the same popup without closing it. The counters oks and closes carry
  // over between calls, so tests compare running totals. The default name holds markup on purpose,
  // to prove that it reaches the screen as plain characters.
  void Show(VersusOutcome outcome, std::shared_ptr<const config::HeroConfigEntry> hero,
            config::LootType reward = config::LootType::Heart, std::int64_t value = 7,
            std::string name = "<b>Ysolde Ashveil of the Long Marches</b>") {
    popup->Show(std::make_shared<PVPResultPopupArgs>(
        std::make_shared<model::PVPInfo>(std::move(name), "FIN", outcome, reward, value, std::move(hero)),
        [this] { ++oks; }));
    host.RunFrames(2);
  }
  // Throws instead of returning null, so a part renamed in the template fails the test with its
  // name in the message rather than crashing it.
  platform::Node& Part(std::string_view name) {
    platform::Node* found = Deep(popup->OwnerNode(), name);
    if (found == nullptr) throw std::runtime_error(std::string(name) + " is not in the popup");
    return *found;
  }
  std::string Text(std::string_view name) {
    return std::string(Part(name).template GetComponent<platform::Label>()->Text());
  }
  // Reads the part's own switch and not its ancestors', so a part can count as shown while its
  // parent is off.
  bool Shown(std::string_view name) { return Part(name).ActiveSelf(); }

  ui::testing::EnglishTexts texts;
  platform::HeadlessHost host{glm::ivec2{Width, Height}};
  // Declared after host and so destroyed before it, while the world it was built on still exists.
  std::unique_ptr<platform::TemplateLibrary> library;
  PVPResultUIPopup* popup = nullptr;
  int oks = 0;
  int closes = 0;
};

using PVPResultPopupTest = ResultPopupFixture<720, 1280>;

TEST_F(PVPResultPopupTest, AVictoryNamesTheOpponentAsWrittenAndWhatItBrought) {
  ASSERT_NE(popup, nullptr);
  Show(VersusOutcome::Victory, Hero(4));
  EXPECT_TRUE(Shown("_victoryRoot"));
  EXPECT_FALSE(Shown("_defeatRoot"));
  EXPECT_FALSE(Shown("_trackedRoot"));
  const std::string name = ui::UIHelper::Literal("<b>Ysolde Ashveil of the Long Marches</b>");
  EXPECT_EQ(Text("_victoryTitle"), Texts().Format(PVPResultUIPopup::VictoryTitleKey, {name}));
  EXPECT_EQ(Text("_victoryMessage"),
            Texts().Format(PVPResultUIPopup::VictoryMessageKey, {name, Texts().Get("HERO_4")}));
  EXPECT_NE(Text("_victoryReceived").find("currency_heart"), std::string::npos);
  popup->OnOkClicked();
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(closes, 1);
}

TEST_F(PVPResultPopupTest, ADefeatShowsTheLostHeroOrThePartWithoutOne) {
  Show(VersusOutcome::Defeat, Hero(6));
  EXPECT_TRUE(Shown("_defeatRoot"));
  EXPECT_TRUE(Shown("_defeatHeroRoot"));
  EXPECT_FALSE(Shown("_defeatNoHeroRoot"));
  EXPECT_TRUE(Shown("_background"));
  EXPECT_NE(Text("_defeatMessage").find(Texts().Get("HERO_6")), std::string::npos);
  // The second result goes to the popup that still shows the first, so the hero part must be
  // switched off again and not merely left unset.
  Show(VersusOutcome::PlayerSurrendered, nullptr);
  EXPECT_FALSE(Shown("_defeatHeroRoot"));
  EXPECT_TRUE(Shown("_defeatNoHeroRoot"));
  EXPECT_FALSE(Shown("_background"));
  EXPECT_EQ(closes, 0);
}

// A victory closes for want of a hero, while a draw and a departed player close even with one. The
// popup is reused, so closes must run 1, 2, 3 over the cases.
TEST_F(PVPResultPopupTest, ResultsWithNothingToShowCloseAtOnce) {
  const struct {
    VersusOutcome outcome;
    bool hero;
  } cases[] = {
      {VersusOutcome::Victory, false}, {VersusOutcome::Draw, true}, {VersusOutcome::PlayerLeft, true}};
  int expected = 0;
  for (const auto& c : cases) {
    Show(c.outcome, c.hero ? Hero(3) : nullptr);
    EXPECT_EQ(closes, ++expected) << static_cast<int>(c.outcome);
    EXPECT_EQ(oks, 0) << "closing at once is no OK";
  }
}

template <int W, int H>
void LooksRight(ResultPopupFixture<W, H>& f, const std::string& name) {
  platform::Renderer renderer;
  auto look = [&](const std::string& shot) {
    f.host.RunFrames(3);
    auto image =
        f.host.Canvases().Capture(renderer, f.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    // A failed capture returns from the lambda alone, so the remaining shots are still tried.
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), shot);
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(f.host.GetWorld()), std::vector<std::string>{}) << shot;
    // Labels under a hidden part are passed over, since just one outcome's parts are on screen in
    // each shot.
    for (platform::Label* label : f.popup->OwnerNode().template GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy())
        EXPECT_FALSE(label->Overflows()) << shot << ": " << label->OwnerNode().Path() << " " << label->Text();
  };
  // A seven-digit reward tries the width of the amount along with the long default name.
  f.Show(VersusOutcome::Victory, Hero(4), config::LootType::Heart, 1250000);
  look(name + "_victory");
  f.Show(VersusOutcome::Defeat, Hero(12));
  look(name + "_defeat");
  f.Show(VersusOutcome::Defeat, nullptr);
  look(name + "_defeat_no_hero");
}

TEST_F(PVPResultPopupTest, EveryResultShowsWithNothingClipped) {
  // Drawing needs a window with a GL context; the tests of texts and parts above run without one.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "pvp_result_portrait");
}

using PVPResultPopupLandscapeTest = ResultPopupFixture<1280, 720>;

TEST_F(PVPResultPopupLandscapeTest, EveryResultShowsWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "pvp_result_landscape");
}

}  // namespace
}  // namespace orvik::features::pvp
