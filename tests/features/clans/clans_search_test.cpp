// The clan search from its shipped template: the queries it sends, the rows it shows, its options
// panel and flag chooser.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/service_fakes.h"
#include "clan_fakes.h"
#include "config/pvp/pvp_config.h"
#include "features/clans/install.h"
#include "features/clans/search/clans_search_ui_mediator.h"
#include "features/clans/search/clans_search_ui_view.h"
#include "generic/json/json.h"
#include "generic/routines/routine_executor.h"
#include "gui/widgets/long_selector.h"
#include "model/clans/clan_interfaces.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "ui/clans/choose_flag_popup.h"
#include "ui/models/ui_helper.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_fakes.h"
#include "ui/ui_components.h"

namespace orvik::features::clans {
namespace {

// Runs the clan search on a headless host, with the view from its template and the server replaced
// by recorded requests. Opening, a name search and applied options each lead to a query, which is
// sent once Frames has stepped the routines. Answer then replies to the newest request, and tests
// read the rows as data or as cells. The options panel and the flag chooser work on the same view
// and end in the same kind of query.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

class ClansSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    mediator.ScreenManager = &screens;
    mediator.PVPConfig = &flags;
    mediator.RoutineExecutor = &routines;
    mediator.RequestController = &requests;
    library.AddSource("test/canvas",
                      "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"720, 1280\"/></Canvas>");
    platform::Node& canvas = library.Instantiate("test/canvas", nullptr);
    view = library.Instantiate("views/clans_search_ui_view", &canvas)
               .GetComponentInChildren<ClansSearchUIView>();
    ASSERT_NE(view, nullptr);
    static_cast<ui::BaseView*>(view)->Initialize();
    Frames(1);
  }
  void TearDown() override { mediator.Remove(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      host.RunFrames(1);
      routines.Step();
    }
  }
  // Does not remove the mediator first, so a test that opens a second time has to call Remove
  // itself.
  void Open() {
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
    Frames(1);
  }
  // Answers the newest request with these clans: id, influence, members, most members, privacy.
  void Answer(const std::string& clans) {
    // Guards the call to back() on an empty list. A failure leaves this helper but not the test
    // that called it.
    ASSERT_FALSE(requests.sent.empty());
    requests.Answer(requests.sent.back(), "[" + clans + "]");
    Frames(2);
  }
  // The name is the id wrapped in bold tags, which lets a test tell whether markup is shown as
  // written. Defaults give 10 of 50 members and privacy 1.
  static std::string Clan(const std::string& id, int influence, int members = 10, int most = 50,
                          int privacy = 1) {
    return R"({"id":")" + id + R"(","name":"<b>)" + id + R"(</b>","emblem":"1_2_3_4","privacy":)" +
           std::to_string(privacy) + R"(,"influence_points":)" + std::to_string(influence) +
           R"(,"science_points":7,"nb_users":)" + std::to_string(members) + R"(,"max_users":)" +
           std::to_string(most) + "}";
  }
  // Reads the view's data and not its cells, so the order is checked apart from how the rows are
  // drawn.
  std::vector<std::string> ShownIds() const {
    std::vector<std::string> ids;
    for (const auto& clan : view->Rows()) ids.push_back(clan->ID());
    return ids;
  }
  // Refers to the newest request, so it has to be called again after each search, and at least one
  // must have been sent.
  const generic::Json& LastQuery() const { return requests.sent.back()->Params; }
  std::vector<ClansSearchUIItem*> Cells() {
    std::vector<ClansSearchUIItem*> cells = view->OwnerNode().GetComponentsInChildren<ClansSearchUIItem>();
    // Puts the cells in data order, since the order of their nodes need not match the list.
    std::stable_sort(cells.begin(), cells.end(),
                     [](auto* a, auto* b) { return a->DataIndex() < b->DataIndex(); });
    return cells;
  }

  ui::testing::EnglishTexts texts;
  platform::HeadlessHost host{glm::ivec2{720, 1280}};
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  features::testing::FakeRequests requests;
  ui::testing::RecordingScreens screens;
  generic::RoutineRunner routines;
  testing::PvpFlags flags;
  ClansSearchUIMediator mediator;
  ClansSearchUIView* view = nullptr;
};

TEST_F(ClansSearchTest, OpeningSearchesJoinableClansOfTheWorldAndShowsThemByInfluence) {
  Open();
  ASSERT_EQ(requests.sent.size(), 1U);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/clans");
  EXPECT_EQ(generic::WriteJson(LastQuery()),
            R"({"country":"WOR","nb_users_min":1,"nb_users_max":100,"available_to_join":1,)"
            R"("limit":50,"sort_order":"asc","sort_column":"name"})");
  // The query asks for names in ascending order, but the view orders by influence: b with 30 comes
  // first, then a and c, which tie at 10 and were sent the other way round.
  Answer(Clan("c", 10) + "," + Clan("b", 30) + "," + Clan("a", 10));
  EXPECT_EQ(ShownIds(), (std::vector<std::string>{"b", "a", "c"})) << "ties go by id";
}

TEST_F(ClansSearchTest, ANameSearchDropsTheOptionsAndTheOptionsShowTheNameSearchsQuery) {
  Open();
  // Starts from the defaults and changes two fields. The minimum influence shows up as
  // influence_points_min, a key the opening query leaves out.
  net::ClansSearchQueryParams options = ClansSearchUIMediator::Default();
  options.Location = "DEU";
  options.MinInfluence = 500;
  mediator.OnApplyOptionsButtonClick(options);
  Frames(1);
  EXPECT_EQ(generic::WriteJson(LastQuery()), R"({"country":"DEU","nb_users_min":1,"nb_users_max":100,)"
                                             R"("influence_points_min":500,"available_to_join":1,"limit":50,)"
                                             R"("sort_order":"asc","sort_column":"name"})");
  mediator.OnFindButtonClick("Delvers");
  Frames(1);
  // The country and the member bounds are gone, while joinability, limit and sorting stay.
  EXPECT_EQ(generic::WriteJson(LastQuery()),
            R"({"name":"Delvers","available_to_join":1,"limit":50,"sort_order":"asc","sort_column":"name"})");
  // The panel is filled from the current query and not from the last options applied. A name
  // search has neither country nor bounds, so it shows WOR, 1 and 100, not the DEU chosen before.
  mediator.OnOptionsButtonClick();
  EXPECT_TRUE(view->Options()->IsShown());
  EXPECT_EQ(view->Options()->LocationFlag(), "WOR");
  EXPECT_EQ(view->Options()->MinMembers()->Value(), 1);
  EXPECT_EQ(view->Options()->MaxMembers()->Value(), 100);
  EXPECT_EQ(view->FlagPopup()->SelectedFlag(), "WOR");
}

TEST_F(ClansSearchTest, AFailedSearchKeepsTheListAndReopeningForgetsTheLastSearch) {
  Open();
  Answer(Clan("a", 5));
  mediator.OnFindButtonClick("x");
  Frames(1);
  // Fails the search for "x", the newest request, so the row still shown comes from the answer
  // before it.
  requests.FailTask(requests.sent.back());
  Frames(2);
  EXPECT_EQ(ShownIds(), (std::vector<std::string>{"a"}));
  mediator.Remove();
  // The name is dropped on removal, so the next opening sends a country again, which a name search
  // does not.
  EXPECT_FALSE(mediator.QueryParams().ClanName.has_value());
  Open();
  EXPECT_EQ(LastQuery()["country"].AsString(), "WOR");
}

TEST_F(ClansSearchTest, RowsShowTheirClanAsWrittenAndOpenIt) {
  Open();
  // The rows lie around the member limit: 51 of 50 is too many, while exactly 50 of 50 is still
  // normal. Privacy 3, 1 and 4 read as Closed, Open and Dead.
  Answer(Clan("a", 90, 51, 50, 3) + "," + Clan("b", 80, 50, 50, 1) + "," + Clan("c", 70, 5, 50, 4));
  std::vector<ClansSearchUIItem*> cells = Cells();
  ASSERT_EQ(cells.size(), 3U);
  auto text = [](ClansSearchUIItem* cell, const char* part) {
    return std::string(cell->OwnerNode().Find(part)->GetComponent<platform::Label>()->Text());
  };
  auto color = [](ClansSearchUIItem* cell, const char* part) {
    return cell->OwnerNode().Find(part)->GetComponent<platform::Graphic>()->GetColor();
  };
  EXPECT_EQ(text(cells[0], "_name"), ui::UIHelper::Literal("<b>a</b>")) << "a name is shown as written";
  EXPECT_EQ(text(cells[0], "_members"), "51 / 50");
  EXPECT_EQ(color(cells[0], "_members"), ClansSearchUIItem::TooManyMembersColor);
  EXPECT_EQ(color(cells[1], "_members"), ClansSearchUIItem::NormalMembersColor);
  EXPECT_EQ(text(cells[0], "_status"), "Closed");
  EXPECT_EQ(text(cells[1], "_status"), "Open");
  EXPECT_EQ(text(cells[2], "_status"), "Dead");
  EXPECT_EQ(text(cells[0], "_rating"), "90");
  EXPECT_EQ(cells[0]->OwnerNode().GetComponent<platform::CanvasImage>()->GetColor().r, 0.7F)
      << "even rows are grey";
  EXPECT_EQ(cells[1]->OwnerNode().GetComponent<platform::CanvasImage>()->GetColor().r, 1.0F);

  cells[1]->OwnerNode().GetComponent<platform::Button>()->Press();
  EXPECT_EQ(screens.opened, (std::vector<model::ViewType>{model::ViewType::ClanProfileView}));
}

TEST_F(ClansSearchTest, TheOptionsKeepTheirMemberBoundsInOrderAndApplyTheChosenFlag) {
  Open();
  // Puts in a text beforehand, so that finding the field empty after Apply proves it was cleared.
  view->SearchField()->SetText("old text");
  mediator.OnOptionsButtonClick();
  ClansSearchUIPopup& options = *view->Options();
  // The bound changed last wins and moves the other if they would cross. A maximum of 30 leaves
  // the minimum at 1, a minimum of 60 lifts the maximum to 60, and a maximum of 20 pulls the
  // minimum down to 20.
  options.MaxMembers()->SetValue(30);
  EXPECT_EQ(options.MinMembers()->Value(), 1);
  options.MinMembers()->SetValue(60);
  EXPECT_EQ(options.MaxMembers()->Value(), 60);
  options.MaxMembers()->SetValue(20);
  EXPECT_EQ(options.MinMembers()->Value(), 20);

  options.ShowFlagPopup.Dispatch();
  ui::ChooseFlagUIPopup& chooser = *view->FlagPopup();
  EXPECT_TRUE(chooser.OwnerNode().ActiveSelf());
  chooser.SetSelectedFlag("FRA");
  // Confirming does both: it closes the chooser and hands the selected flag to the options panel.
  chooser.OkButtonClicked.Dispatch();
  EXPECT_FALSE(chooser.OwnerNode().ActiveSelf());
  EXPECT_EQ(options.LocationFlag(), "FRA");

  options.Apply();
  Frames(1);
  EXPECT_FALSE(options.IsShown());
  EXPECT_EQ(view->SearchField()->Text(), "") << "applying options clears the name";
  EXPECT_EQ(LastQuery()["country"].AsString(), "FRA");
  // Both bounds are 20 after the steps above, so the query asks for clans of exactly 20 members.
  EXPECT_EQ(LastQuery()["nb_users_min"].AsInt(), 20);
  EXPECT_EQ(LastQuery()["nb_users_max"].AsInt(), 20);
}

TEST_F(ClansSearchTest, TheFindButtonAndTheFieldsSubmitInOneFrameSearchOnce) {
  Open();
  std::size_t before = requests.sent.size();
  view->SearchField()->SetText("Delvers");
  // Two calls with no frame between them stand for the button and the field's submit arriving
  // together.
  view->Find();
  view->Find();
  Frames(1);
  EXPECT_EQ(requests.sent.size(), before + 1);
  // The text is still the same, yet this counts as a new search: calls are merged within a frame,
  // not by what they search for.
  view->Find();
  Frames(1);
  EXPECT_EQ(requests.sent.size(), before + 2);
}

// The list and the options as the player sees them, with no text cut off. Set ORVIK_SAVE_RENDERS to
// a folder to look at the pictures.
TEST_F(ClansSearchTest, TheListAndTheOptionsShowWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  Open();
  // Covers a long name, a clan over its limit, one with no members and no points, and the four
  // privacy values 1 to 4.
  Answer(Clan("Ironclad Wardens of the Deep", 1250400, 48, 50, 1) + "," + Clan("Delvers", 9800, 51, 50, 3) +
         "," + Clan("Moss", 120, 3, 30, 2) + "," + Clan("Ashen", 0, 0, 50, 4));
  platform::Renderer renderer;
  // A failed assertion inside ends this look alone, and the following ones still run.
  auto look = [&](const std::string& name) {
    Frames(3);
    auto image =
        host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name);
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(host.GetWorld()), std::vector<std::string>{}) << name;
    for (platform::Label* label : view->OwnerNode().GetComponentsInChildren<platform::Label>()) {
      EXPECT_FALSE(label->Overflows()) << name << ": " << label->OwnerNode().Path() << " " << label->Text();
    }
  };
  // The order matters because the state builds up: first the list, then the options opened over
  // it, then the flag chooser opened from the options.
  look("clans_search_list");
  mediator.OnOptionsButtonClick();
  look("clans_search_options");
  view->Options()->ShowFlagPopup.Dispatch();
  look("clans_search_flags");
}

}  // namespace
}  // namespace orvik::features::clans
