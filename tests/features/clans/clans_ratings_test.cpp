// The clan ratings from their shipped template: the query of each choice, which lasts across
// openings, and the rows of the top clans.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/service_fakes.h"
#include "clan_fakes.h"
#include "features/clans/install.h"
#include "features/clans/ratings/clans_ratings_ui_mediator.h"
#include "features/clans/ratings/clans_ratings_ui_view.h"
#include "generic/json/json.h"
#include "generic/routines/routine_executor.h"
#include "gui/sprites/image_bind.h"
#include "model/clans/clan_interfaces.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/material.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "platform/widgets/toggle.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/models/ui_helper.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_fakes.h"
#include "ui/ui_components.h"

namespace orvik::features::clans {
namespace {

// Runs the clan ratings on a headless host, with the view from its template and the server
// replaced by recorded requests. Opening or changing a choice puts a query in the list of sent
// requests, Answer replies to the newest one with JSON built by Clan, and Frames lets the routines
// and the view catch up. Tests then read the query as text or the cells in list order. The last
// two look at the layout: whether text fits and keeps clear of its neighbours.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

class ClansRatingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The choices are static members of the mediator and outlive it. Without this, the first query
    // of a test would depend on the tests run before it.
    ClansRatingsUIMediator::ForgetChoices();
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    mediator.ScreenManager = &screens;
    mediator.UserProfile = &user;
    mediator.RoutineExecutor = &routines;
    mediator.RequestController = &requests;
    // A bare canvas to hold the view. Its reference size equals the host's screen, 720 by 1280.
    library.AddSource("test/canvas",
                      "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"720, 1280\"/></Canvas>");
    platform::Node& canvas = library.Instantiate("test/canvas", nullptr);
    view =
        library.Instantiate("views/clans_ratings_view", &canvas).GetComponentInChildren<ClansRatingsUIView>();
    ASSERT_NE(view, nullptr);
    // The view is initialized once here, while Open initializes the mediator anew each time on
    // that same view.
    static_cast<ui::BaseView*>(view)->Initialize();
    Frames(1);
  }
  void TearDown() override { mediator.Remove(); }
  // Each round runs a host frame and then steps the routines. A query started by a choice is
  // looked for after at least one round, so tests call this between acting and checking.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      host.RunFrames(1);
      routines.Step();
    }
  }
  void Open() {
    mediator.Remove();
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
    Frames(1);
  }
  // Replies to the newest request, so one must have been sent before. The caller passes objects
  // joined by commas and the brackets are added here; the two frames let the rows appear before
  // Cells is read.
  void Answer(const std::string& clans) {
    requests.Answer(requests.sent.back(), "[" + clans + "]");
    Frames(2);
  }
  // The prefix is "T" followed by the id, so "a" is shown as "a [Ta]". The id goes into the JSON
  // as it is and must hold no quotes or backslashes.
  static std::string Clan(const std::string& id, int influence, int science, int privacy = 1) {
    return R"({"id":")" + id + R"(","name":")" + id + R"(","prefix":"T)" + id +
           R"(","emblem":"1_2_3_4","privacy":)" + std::to_string(privacy) + R"(,"influence_points":)" +
           std::to_string(influence) + R"(,"science_points":)" + std::to_string(science) + "}";
  }
  // Compares the query as written JSON, so the order of the keys counts along with their values.
  std::string Query() const { return generic::WriteJson(requests.sent.back()->Params); }
  platform::Toggle& ToggleOf(const char* path) {
    return *view->OwnerNode().Find(path)->GetComponent<platform::Toggle>();
  }
  std::vector<ClansRatingUIItem*> Cells() {
    std::vector<ClansRatingUIItem*> cells = view->OwnerNode().GetComponentsInChildren<ClansRatingUIItem>();
    // Cells are found by walking the nodes, whose order need not be that of the list. Sorting by
    // data index makes cells[i] the row of place i + 1.
    std::stable_sort(cells.begin(), cells.end(),
                     [](auto* a, auto* b) { return a->DataIndex() < b->DataIndex(); });
    return cells;
  }
  // The part is a path below the cell, such as "_placeImage/_placeText", and must lead to a node
  // with a Label.
  static std::string Text(ClansRatingUIItem* cell, const char* part) {
    return std::string(cell->OwnerNode().Find(part)->GetComponent<platform::Label>()->Text());
  }
  static std::string Sprite(ClansRatingUIItem* cell, const char* part) {
    return cell->OwnerNode().Find(part)->GetComponent<gui::ImageBind>()->SpriteName();
  }

  ui::testing::EnglishTexts texts;
  platform::HeadlessHost host{glm::ivec2{720, 1280}};
  // Takes the host's world, so the host has to be declared before it.
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  features::testing::FakeRequests requests;
  ui::testing::RecordingScreens screens;
  generic::RoutineRunner routines;
  testing::FakeUser user;
  ClansRatingsUIMediator mediator;
  ClansRatingsUIView* view = nullptr;
};

TEST_F(ClansRatingsTest, TheChoiceOfRankingAndScopeMakesTheQueryAndLastsAcrossOpenings) {
  Open();
  // Worldwide ranking sends no country at all; the key appears once the local scope is chosen.
  EXPECT_EQ(Query(),
            R"({"available_to_join":0,"limit":50,"sort_order":"desc","sort_column":"influence_points"})");
  mediator.OnLocalToggleChanged(true);
  Frames(1);
  EXPECT_EQ(Query(), R"({"country":"WOR","available_to_join":0,"limit":50,"sort_order":"desc",)"
                     R"("sort_column":"influence_points"})")
      << "a player without a location counts as of the world";
  EXPECT_EQ(
      std::string(
          view->OwnerNode().Find("_scopeTabs/_localToggle/caption")->GetComponent<platform::Label>()->Text()),
      "Country World")
      << "the world's tab names the world, not its code";
  // The location changes while the local scope is on. The caption is checked after the next
  // opening, where it must name the new country.
  user.location = "DEU";
  mediator.OnScienceToggleChanged(true);
  Frames(1);
  EXPECT_EQ(requests.sent.back()->Params["sort_column"].AsString(), "science_points");

  // Opening again must restore both choices, in the query and in the toggles, so the tabs agree
  // with the list below them.
  Open();
  EXPECT_EQ(requests.sent.back()->Params["sort_column"].AsString(), "science_points");
  EXPECT_TRUE(ToggleOf("_scopeTabs/_localToggle").IsOn());
  EXPECT_FALSE(ToggleOf("_scopeTabs/_globalToggle").IsOn());
  EXPECT_TRUE(ToggleOf("_scoreTabs/_scienceToggle").IsOn());
  EXPECT_EQ(
      std::string(
          view->OwnerNode().Find("_scopeTabs/_localToggle/caption")->GetComponent<platform::Label>()->Text()),
      "Country DEU");
}

TEST_F(ClansRatingsTest, TurningATabOnAsksForItsList) {
  Open();
  // Opening has already sent a query, so the test counts from here.
  std::size_t before = requests.sent.size();
  ToggleOf("_scoreTabs/_scienceToggle").SetIsOn(true);
  Frames(1);
  // Exactly one more: turning a tab on must not ask twice, for instance once for the tab going on
  // and once for the other going off.
  ASSERT_EQ(requests.sent.size(), before + 1);
  EXPECT_TRUE(ClansRatingsUIMediator::IsSortedByScience);
  EXPECT_TRUE(view->SortedByScience());
  ToggleOf("_scopeTabs/_localToggle").SetIsOn(true);
  Frames(1);
  EXPECT_EQ(requests.sent.size(), before + 2);
  EXPECT_TRUE(ClansRatingsUIMediator::IsLocal);
}

TEST_F(ClansRatingsTest, RowsKeepTheServersOrderWithTheirPlaceBadgesAndOpenTheirClan) {
  Open();
  // Influence falls from 50 to 10 while science rises from 1 to 5, so the two rankings would give
  // opposite orders. The last clan has privacy 4, which marks it dead for the emblem check.
  Answer(Clan("a", 50, 1) + "," + Clan("b", 40, 2) + "," + Clan("c", 30, 3) + "," + Clan("d", 20, 4) + "," +
         Clan("e", 10, 5, 4));
  std::vector<ClansRatingUIItem*> cells = Cells();
  ASSERT_EQ(cells.size(), 5U);
  // The first three places have badges of their own, and from the fourth on the badge is "metal".
  const char* badges[] = {"gold", "silver", "bronze", "metal", "metal"};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(Text(cells[i], "_placeImage/_placeText"), std::to_string(i + 1));
    EXPECT_EQ(Sprite(cells[i], "_placeImage"), std::string("clan_rating_item_place_") + badges[i]);
    EXPECT_EQ(Sprite(cells[i], "_placeImage/_placeImageCap"),
              std::string("clan_rating_item_place_cap_") + badges[i]);
    float shade = cells[i]->OwnerNode().GetComponent<platform::CanvasImage>()->GetColor().r;
    // Shades alternate by index from zero, so places 1, 3 and 5 are darkened to 0.7 and places 2
    // and 4 keep full brightness.
    EXPECT_EQ(shade, i % 2 == 0 ? 0.7F : 1.0F) << "place " << i + 1;
  }
  EXPECT_EQ(Text(cells[0], "_clanName"), ui::UIHelper::Literal("a [Ta]"));
  EXPECT_EQ(Text(cells[0], "_ratingText"), "50");
  EXPECT_EQ(Sprite(cells[0], "_ratingType"), "clan_rating_item_icon_influence");
  auto* deadLogo = cells[4]->OwnerNode().Find("_logoImage")->GetComponent<ui::ClanLogoImage>();
  // A dead clan's emblem is drawn grey through its material, not with another picture.
  EXPECT_EQ(deadLogo->Image()->GetMaterial()->GetFloat(platform::Material::PropertyId("_Desaturation")),
            1.0F);

  cells[2]->OwnerNode().GetComponent<platform::Button>()->Press();
  EXPECT_EQ(screens.opened, (std::vector<model::ViewType>{model::ViewType::ClanProfileView}));
}

TEST_F(ClansRatingsTest, TheListShowsWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  Open();
  // Covers a seven-digit score, a name of two words, a score of zero and a dead clan.
  Answer(Clan("Ironclad Wardens", 1250400, 3) + "," + Clan("Delvers", 9800, 2) + "," + Clan("Moss", 120, 1) +
         "," + Clan("Ashen", 0, 0, 4));
  Frames(3);
  platform::Renderer renderer;
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0b0910").value());
  // Fatal, because the lines below read the image's value, which exists only on success.
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), "clans_ratings");
  // The screen draws the game's pictures, not the glyphs standing in for them.
  EXPECT_EQ(ui::testing::StandInPictures(host.GetWorld()), std::vector<std::string>{}) << "clans_ratings";
  // Goes over the labels of the whole view, so the tabs and their captions are held to the same
  // rule as the rows.
  for (platform::Label* label : view->OwnerNode().GetComponentsInChildren<platform::Label>()) {
    EXPECT_FALSE(label->Overflows()) << label->OwnerNode().Path() << " " << label->Text();
  }
}

// A long name reads whole on the row's two lines beside the emblem, at a size still readable, and
// ends before the points' icon.
TEST_F(ClansRatingsTest, ALongNameReadsWholeBesideTheEmblemAndClearOfThePoints) {
  Open();
  // Written out by hand, since Clan would derive the prefix from the id and repeat the id as the
  // name. The short second clan goes through the same checks.
  Answer(R"({"id":"k","name":"The Sworn Keepers of the Ashen Vault","prefix":"SKAV","emblem":"1_2_3_4",)"
         R"("privacy":1,"influence_points":1250400,"science_points":3},)" +
         Clan("Moss", 120, 1));
  Frames(3);
  std::vector<ClansRatingUIItem*> cells = Cells();
  ASSERT_EQ(cells.size(), 2U);
  for (ClansRatingUIItem* cell : cells) {
    auto* name = cell->OwnerNode().Find("_clanName")->GetComponent<platform::Label>();
    const std::string text(name->Text());
    EXPECT_FALSE(name->Overflows()) << text << " is cut";
    // Dividing by the layout scale gives the size in canvas units, so the limit does not depend on
    // the screen: a font of 36 at scale 2 counts as 18 and just passes.
    EXPECT_GE(name->Layout().FontSize() / name->LayoutScale(), 18) << text << " is shrunk past reading";
    // This is the label's rectangle, not the outline of its letters; together with the overflow
    // check above it bounds where the text can be.
    const platform::Rect drawn = platform::RectTransform::Of(name->OwnerNode()).WorldBounds();
    const platform::Rect icon =
        platform::RectTransform::Of(*cell->OwnerNode().Find("_ratingType")).WorldBounds();
    const platform::Rect logo =
        platform::RectTransform::Of(*cell->OwnerNode().Find("_logoImage")).WorldBounds();
    // Half a unit of overlap is allowed here and at the emblem, so rounding in the layout does not
    // fail the test.
    EXPECT_LE(drawn.Max().x, icon.Min().x + 0.5F) << text << " runs under the points' icon";
    EXPECT_GE(drawn.Min().x, logo.Max().x - 0.5F) << text << " runs under the emblem";
  }
}

}  // namespace
}  // namespace orvik::features::clans
