// The server list from its shipped template: a row for each realm with the player's hero there and the
// realm's ruler, the buttons each row offers, and the confirmation that names the chosen move.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/settings/install.h"
#include "features/settings/server_list/server_list_mediator.h"
#include "features/settings/server_list/server_list_view.h"
#include "model/players/avatar.h"
#include "model/records/server_records.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/ui_components.h"

namespace orvik::features::settings {
namespace {

// Templates are read from "content" under ORVIK_SOURCE_DIR. With the variable unset the path is
// relative to the working directory, so such a run has to start in the folder that holds
// "content".
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Clan is assigned only for a non-empty tag. That difference drives the expected texts: level 40
// with "ASH" reads "Morwen [ASH] 40 level", and level 5 without a tag reads "Morwen 5 level".
model::Player Named(std::string id, std::string name, int level, std::string tag = "") {
  model::Player player;
  player.ID = std::move(id);
  player.Name = std::move(name);
  player.MaxReachedLevel = level;
  if (!tag.empty()) {
    model::ClanBaseData clan;
    clan.Prefix = tag;
    player.Clan = clan;
  }
  return player;
}

// Stands in for the realm table and is handed to SetData as the lookup. Ids other than 1 and 2
// come back with NameKey at its default, which is how realm 9 gets to the "#9" fallback.
config::RealmConfig Config(std::int32_t id) {
  config::RealmConfig realm;
  realm.Id = id;
  if (id == 1) realm.NameKey = "REALM_1";
  if (id == 2) realm.NameKey = "REALM_2";
  return realm;
}

// Builds the list in a headless scene and records what it asks for. The view belongs to the scene
// it was instantiated in, so the pointer here is good only while that host and library live.
class ServerListTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(host, library); }
  // Takes the host and library as arguments so the render test can build a second scene. Each call
  // overwrites view, and Fill, Row and ViewText then work on the newest one. Components are
  // installed before the first Instantiate because the templates name them.
  void Load(platform::HeadlessHost& into, platform::TemplateLibrary& from) {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(from, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    from.AddSource("test/canvas",
                   "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"720, 1280\"/></Canvas>");
    platform::Node& canvas = from.Instantiate("test/canvas", nullptr);
    view = from.Instantiate("views/server_list", &canvas).GetComponentInChildren<ServerListView>();
    ASSERT_NE(view, nullptr);
    static_cast<ui::BaseView*>(view)->Initialize();
    static_cast<ui::BaseView*>(view)->Toggle(true);
    // Every confirmed move is kept as a pair of realm and createNew, in the order it arrived: a
    // switch to realm 3 becomes {3, false}.
    view->MakeAction.Subscribe(generic::Callback<void(std::int32_t, bool)>::Closure(
        [this](std::int32_t realm, bool createNew) { actions.emplace_back(realm, createNew); }));
    into.RunFrames(1);
  }
  // Realms in the server's order: the one played on with a hero and a ruler, one with neither, one
  // with a hero only, and one the realm table does not know.
  void Fill(platform::HeadlessHost& into) {
    std::vector<model::RealmInfo> realms(4);
    realms[0].Id = 1;
    realms[0].PlayerProfile = Named("me", "Morwen", 40, "ASH");
    realms[0].King = Named("king", "Ragnor", 300, "CRW");
    // The ruler's clan travels in its own field beside King, so it is copied across here; the row
    // is expected to print it as "[CRW]".
    realms[0].KingClan = realms[0].King->Clan;
    realms[1].Id = 2;
    realms[2].Id = 3;
    realms[2].PlayerProfile = Named("me3", "Morwen", 5);
    realms[3].Id = 9;
    auto crowned = std::make_shared<model::Avatar>();
    crowned->icon = "icon_3";
    // The first argument is the realm being played on, which makes row 1 the current one. Avatars
    // are keyed by player id, so "king" has to match the ID given to the ruler above.
    view->SetData(1, realms, Config, {{"king", crowned}});
    into.RunFrames(2);
  }
  // Looks the row up afresh on each call and skips inactive ones. If two active rows had the same
  // id the later would win; with no match the result is null, so tests assert on it before reading
  // further.
  ServerListScrollItem* Row(std::int32_t realm) {
    ServerListScrollItem* found = nullptr;
    for (auto* row : view->OwnerNode().GetComponentsInChildren<ServerListScrollItem>())
      if (row->OwnerNode().ActiveInHierarchy() && row->RealmId() == realm) found = row;
    return found;
  }
  // Tells three cases apart: the text of an active label, "(hidden)" for one that exists but is
  // inactive, and "(none)" for a name the row lacks. Without IncludeInactive a hidden label could
  // not be told from a missing one. The first label of that name decides.
  static std::string Text(ServerListScrollItem* row, std::string_view id) {
    for (auto* label :
         row->OwnerNode().GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name() == id)
        return label->OwnerNode().ActiveInHierarchy() ? std::string(label->Text()) : "(hidden)";
    return "(none)";
  }
  // Returns null when no button of that name is found, and callers that press the result directly
  // count on the row offering it.
  static platform::Button* ButtonOf(ServerListScrollItem* row, std::string_view id) {
    for (auto* button : row->OwnerNode().GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == id) return button;
    return nullptr;
  }
  // A missing button and an inactive one both give false. The negative checks gain their meaning
  // from other rows where the same name is shown, such as "_switchButton" in row 3.
  static bool Shown(ServerListScrollItem* row, std::string_view id) {
    platform::Button* button = ButtonOf(row, id);
    return button != nullptr && button->OwnerNode().ActiveInHierarchy();
  }
  // Searches the whole view, popup included, and takes the first match. It suits names that occur
  // once, like "_popupHeader"; labels repeated in each row go through Text.
  std::string ViewText(std::string_view id) {
    for (auto* label : view->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == id) return std::string(label->Text());
    return "(none)";
  }

  // Members are built in this order and destroyed in reverse. The library's initializer calls
  // host.GetWorld(), so host must stay above it.
  ui::testing::EnglishTexts english;
  platform::HeadlessHost host{glm::ivec2{720, 1280}};
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  ServerListView* view = nullptr;
  std::vector<std::pair<std::int32_t, bool>> actions;
};

// CheckAll reports on every template in the library, so errors are filtered by name; a broken
// template of another feature does not fail this test. ADD_FAILURE is not fatal, so all matching
// errors are listed.
TEST(ServerListTemplates, TheServerListLoads) {
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  platform::World world;
  platform::TemplateLibrary library(world, Content());
  for (const std::string& error : library.CheckAll())
    if (error.find("server_list") != std::string::npos) ADD_FAILURE() << error;
}

// The four rows cover the cases one by one: realm 1 is current and offers no button, realm 2 has
// no hero and offers a new start, realm 3 has a hero and offers a switch, and realm 9 has no name
// key.
TEST_F(ServerListTest, EachRowShowsTheHeroThereItsRulerAndWhatItOffers) {
  Fill(host);
  EXPECT_EQ(ViewText("_currentServerName"), "Duskmoor");
  EXPECT_EQ(ViewText("_currentServerUser"), "Morwen [ASH] 40 level");

  ServerListScrollItem* current = Row(1);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(Text(current, "_serverName"), "Duskmoor");
  EXPECT_EQ(Text(current, "_accountText"), "Morwen [ASH] 40 level");
  EXPECT_EQ(Text(current, "_kingName"), "King: Ragnor [CRW]");
  EXPECT_FALSE(Shown(current, "_switchButton")) << "the realm played on offers no move";
  EXPECT_FALSE(Shown(current, "_createButton"));
  platform::CanvasImage* tint = nullptr;
  for (auto* image : current->OwnerNode().GetComponentsInChildren<platform::CanvasImage>())
    if (image->OwnerNode().Name() == "_background") tint = image;
  ASSERT_NE(tint, nullptr);
  EXPECT_EQ(tint->GetColor(), platform::ColorFromBytes(181, 53, 22, 119)) << "the current realm's colour";

  ServerListScrollItem* empty = Row(2);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(Text(empty, "_serverName"), "Emberfall");
  EXPECT_EQ(Text(empty, "_kingName"), "") << "no ruler, no king";
  EXPECT_EQ(Text(empty, "_accountText"), "(hidden)");
  EXPECT_TRUE(Shown(empty, "_createButton")) << "no hero there: only a new start";
  EXPECT_FALSE(Shown(empty, "_switchButton"));

  ServerListScrollItem* other = Row(3);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(Text(other, "_accountText"), "Morwen 5 level");
  EXPECT_TRUE(Shown(other, "_switchButton"));
  EXPECT_FALSE(Shown(other, "_createButton"));
  for (auto* image : other->OwnerNode().GetComponentsInChildren<platform::CanvasImage>())
    if (image->OwnerNode().Name() == "_background")
      EXPECT_EQ(image->GetColor(), platform::ColorFromBytes(107, 37, 26, 119)) << "another realm's colour";

  ServerListScrollItem* unknown = Row(9);
  ASSERT_NE(unknown, nullptr) << "a realm the table lacks still has its row";
  EXPECT_EQ(Text(unknown, "_serverName"), "#9");
}

TEST_F(ServerListTest, AMoveIsConfirmedFirstAndNamesTheRealmAndItsKind) {
  Fill(host);
  ServerListActionPopup* popup = view->ActionPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->Shown());

  // Pressing a row's button must do no more than open the question; actions stays empty until
  // OnActionClick.
  ButtonOf(Row(2), "_createButton")->Press();
  ASSERT_TRUE(popup->Shown());
  EXPECT_EQ(ViewText("_popupHeader"), "A new start");
  std::string caption;
  for (auto* button : popup->OwnerNode().GetComponentsInChildren<platform::Button>())
    if (button->OwnerNode().Name() == "_actionButton")
      caption = button->OwnerNode().GetComponentInChildren<platform::Label>()->Text();
  EXPECT_EQ(caption, "Begin");
  popup->OnBackClick();
  EXPECT_FALSE(popup->Shown()) << "back only closes the question";
  EXPECT_TRUE(actions.empty());

  ButtonOf(Row(3), "_switchButton")->Press();
  EXPECT_EQ(ViewText("_popupHeader"), "Change realm");
  popup->OnActionClick();
  ButtonOf(Row(2), "_createButton")->Press();
  popup->OnActionClick();
  // The list holds the two confirmed moves in order. The first press on realm 2 was dismissed with
  // back, so it would show up here as an extra leading {2, true} if back confirmed anything.
  EXPECT_EQ(actions, (std::vector<std::pair<std::int32_t, bool>>{{3, false}, {2, true}}));

  static_cast<ui::BaseView*>(view)->Toggle(false);
  EXPECT_FALSE(popup->Shown()) << "hiding the list closes the question";
  // Zero stands for no selection, which works because the realm ids used here start at 1.
  EXPECT_EQ(view->SelectedServerId(), 0) << "and forgets the choice";
}

// The reason is a fixed prefix, the realm id and a capitalised True or False joined by colons; a
// plain stream of the bool would give 1 or 0 instead.
TEST(ServerListReasons, TheStopReasonNamesTheRealmAndWhetherItIsANewStart) {
  EXPECT_EQ(ServerListMediator::StopReason(7, true), "RealmChange:7:True");
  EXPECT_EQ(ServerListMediator::StopReason(3, false), "RealmChange:3:False");
}

// The list as the player sees it. Set ORVIK_SAVE_RENDERS to a folder to look at the picture.
TEST_F(ServerListTest, TheListShowsWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  platform::HeadlessHost shot{glm::ivec2{720, 1280}};
  platform::TemplateLibrary shots{shot.GetWorld(), Content()};
  shots.LoadTheme();
  // A failed ASSERT inside Load returns from Load alone. This wrapper stops the test as well,
  // before Fill would use a null view.
  ASSERT_NO_FATAL_FAILURE(Load(shot, shots));
  Fill(shot);
  platform::Renderer renderer;
  // The ASSERT inside ends this lambda, not the test, so a failed capture of one picture still
  // lets the next be tried.
  auto look = [&](const std::string& name) {
    shot.RunFrames(3);
    auto image =
        shot.Canvases().Capture(renderer, shot.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name);
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(shot.GetWorld()), std::vector<std::string>{}) << name;
    // Inactive labels are left out because they are not drawn and their size says nothing about
    // the picture.
    for (platform::Label* label : view->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy())
        EXPECT_FALSE(label->Overflows()) << name << ": " << label->OwnerNode().Path() << " " << label->Text();
  };
  look("server_list");
  // Calls the view's handler directly with realm 2 and a new start, so the second picture is taken
  // with that choice pending.
  view->OnItemAction(2, true);
  look("server_list_new");
}

}  // namespace
}  // namespace orvik::features::settings
