// The science list and tree screens in the game's UI root: their rows from the cached points, a row
// opening its tree and a node opening the node screen, with pictures of both in each orientation.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../../config/fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/science/sciences_config.h"
#include "features/clan_science/clan_science_tree_ui_mediator.h"
#include "features/clan_science/clan_science_ui_mediator.h"
#include "features/clan_science/install.h"
#include "gui/sprites/sprite_sources.h"
#include "model/clans/science_controller.h"
#include "model/clans/science_requests.h"
#include "model/events/science_events.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "ui/support/english_texts.h"
#include "ui/support/ui_fixture.h"
#include "ui/ui_components.h"

namespace orvik::features::clan_science {
namespace {

using model::ViewType;

// Points and unlocks set by hand; fetches finish at once.
class Sciences final : public model::IScienceRequests {
 public:
  generic::Steps Request(std::int32_t treeId) override {
    requested.push_back(treeId);
    co_return;
  }
  bool IsTreeUnlocked(std::int32_t treeId) const override { return openTrees.contains(treeId); }
  bool IsScienceUnlocked(std::int32_t scienceId) const override { return openSciences.contains(scienceId); }
  std::int64_t GetTreePoints(std::int32_t treeId) const override {
    return trees.contains(treeId) ? trees.at(treeId) : 0;
  }
  std::int64_t GetSciencePoints(std::int32_t scienceId) const override {
    return points.contains(scienceId) ? points.at(scienceId) : 0;
  }
  void RefreshSeed() override {}
  void UpgradeScience(std::int32_t, config::LootType, generic::Quad, std::uint8_t, std::int64_t) override {}
  void ResetCooldown(std::int32_t) override {}

  std::set<std::int32_t> openTrees{1}, openSciences;
  std::map<std::int32_t, std::int64_t> trees, points;
  std::vector<std::int32_t> requested;
};

class Controller final : public model::IScienceController {
 public:
  bool IsArenaEnabled() const override { return false; }
  bool IsHuntEnabled() const override { return false; }
  model::ClanBonusInfo GetScienceBonuses() const override { return {}; }
  std::int32_t CalculateMinJoinLevel() const override { return 0; }
  std::int32_t Seed() const override { return 77; }
  std::int64_t SoulsCostModifier() const override { return 1; }
  bool CanUpgrade() const override { return true; }
  double Timer() override { return 0; }
  std::int32_t CalculateResetCost() const override { return 0; }
  std::int64_t StatisticsPoints() const override { return 0; }
};

// The shipped trees, written out: the forge of four sciences in three levels, then the vaults.
constexpr const char* kSciences =
    "id;nameid;descrid;iconid;baseloottype;basecost;soulscost;bottlescost;maxprogress;effecttype;effectvalue;"
    "requires;ishidden;isenabled\n"
    "101;SCIENCE_101_NAME;SCIENCE_101_DESCR;ability_1;0;5000;2;20;1000;1;5;0;0;1\n"
    "102;SCIENCE_102_NAME;SCIENCE_102_DESCR;currency_soul;0;20000;3;30;2500;7;5;101;0;1\n"
    "103;SCIENCE_103_NAME;SCIENCE_103_DESCR;ability_3;0;20000;3;30;2500;9;10;101;0;1\n"
    "104;SCIENCE_104_NAME;SCIENCE_104_DESCR;ability_lock;0;80000;5;50;5000;2;2;102,103;0;1\n"
    "201;SCIENCE_201_NAME;SCIENCE_201_DESCR;ability_4;0;200000;8;60;5000;3;2;0;0;1\n";
constexpr const char* kTrees =
    "id;nameid;descrid;iconid;sciencelist;minclanjoinlvl;ishidden;isenabled\n"
    "2;SCIENCE_TREE_2_NAME;SCIENCE_TREE_2_DESCR;ability_5;201;30;0;1\n"
    "1;SCIENCE_TREE_1_NAME;SCIENCE_TREE_1_DESCR;ability_1;101:102,103:104;0;0;1\n";

class ScienceScreensTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  ScienceScreensTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    config::testing::FixtureTables tables;
    tables.Add(config::tables::ClanScienceConfigTable, kSciences)
        .Add(config::tables::ClanScienceTreesConfigTable, kTrees)
        .Add(config::tables::ConstantsConfigTable, "key;value\n");
    config::testing::ConfigurePass(config, tables);
    list.ScienceNotifier = &events;
    list.ScienceRequests = &sciences;
    list.SciencesConfig = &config;
    tree.ScienceNotifier = &events;
    tree.ScienceRequests = &sciences;
    tree.ScienceController = &controller;
    tree.SciencesConfig = &config;
    tree.ClanScienceUIMediator = &list;
    ui.map.Add(ViewType::ClanScienceView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &list; });
    ui.map.Add(ViewType::ClanScienceTreeView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &tree; });
    ui.AddView(ViewType::ClanScienceNodeView);
    ui.steps.Add(ViewType::ClanScienceNodeView, false,
                 [this](std::shared_ptr<ui::PreloadSession> session) { return Record(std::move(session)); });
  }
  void SetUp() override {
    ASSERT_TRUE(gui::SpriteSources::Load(ui::testing::ContentRoot()).Ok());
    ui.Start();
    list.ScreenManager = ui.screens;
    tree.ScreenManager = ui.screens;
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
  }
  generic::Steps Record(std::shared_ptr<ui::PreloadSession> session) {
    nodePreloads.push_back(session->ItemId());
    session->Continue();
    co_return;
  }
  void Look(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name + "_" + ui::testing::ScreenName(GetParam()));
    ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [](const platform::Node& node) {
      if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
          label && label->Overflows())
        ADD_FAILURE() << "clipped: " << node.Path() << " \"" << label->Text() << "\"";
    });
  }

  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  framework::Notifier<model::IScienceEvent> events;
  config::SciencesConfig config;
  Sciences sciences;
  Controller controller;
  ClanScienceUIMediator list;
  ClanScienceTreeUIMediator tree;
  std::vector<std::string> nodePreloads;
};

TEST(ScienceTemplates, TheScienceScreensLoad) {
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  platform::World world;
  platform::TemplateLibrary library(world, ui::testing::ContentRoot());
  for (const std::string& error : library.CheckAll())
    if (error.find("content/clan_science/") != std::string::npos ||
        error.find("content/views/clan_science") != std::string::npos)
      ADD_FAILURE() << error;
}

TEST_P(ScienceScreensTest, TheTreesListInTreeOrderAndARowOpensItsTree) {
  sciences.trees = {{1, 1400}, {2, 9000}};
  ui.Open(ViewType::ClanScienceView);
  ui.Frames(3);
  auto* view = dynamic_cast<ClanScienceUIView*>(ui.screens->GetView(ViewType::ClanScienceView));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->ItemsCount(), 2u);
  EXPECT_EQ(view->Items()[0].ScienceTreeEntry->ID, 1) << "by tree id, not by the table's order";
  EXPECT_TRUE(view->Items()[0].IsUnlocked);
  EXPECT_FALSE(view->Items()[1].IsUnlocked);
  EXPECT_EQ(view->Items()[1].Progress, 9000) << "more than the maximum is kept; the row shows max / max";
  Look("clan_science_list");

  // A fetch of any tree rebuilds the rows, keeping the place when their count stays.
  sciences.openTrees.insert(2);
  events.Notify<model::ScienceEvents::TreeUpdated>(7);
  EXPECT_TRUE(view->Items()[1].IsUnlocked);

  // The locked tree opens like the others.
  view->OnItemClick(2);
  ui.Frames(3);
  EXPECT_EQ(list.SelectedTree(), 2);
  EXPECT_TRUE(ui.screens->ViewActive(ViewType::ClanScienceTreeView));
}

TEST_P(ScienceScreensTest, TheTreeShowsItsLevelsAndANodeOpensTheNodeScreen) {
  sciences.points = {{101, 1000}, {102, 700}};
  sciences.openSciences = {101, 102, 103};
  list.ShowScienceTree(1);
  ui.Frames(3);
  auto* view = dynamic_cast<ClanScienceTreeUIView*>(ui.screens->GetView(ViewType::ClanScienceTreeView));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Rows().size(), 3u);
  EXPECT_EQ(view->Rows()[1].size(), 2u);
  EXPECT_TRUE(view->Rows()[1][0].IsUnlocked);
  EXPECT_FALSE(view->Rows()[2][0].IsUnlocked);
  EXPECT_TRUE(view->Rows()[2][0].PipeTopStart) << "104 hangs from 102 and 103";
  Look("clan_science_tree");

  // Another tree's update leaves the rows; this tree's or every tree's rebuilds them.
  sciences.openSciences.insert(104);
  events.Notify<model::ScienceEvents::TreeUpdated>(2);
  EXPECT_FALSE(view->Rows()[2][0].IsUnlocked);
  events.Notify<model::ScienceEvents::TreeUpdated>(0);
  EXPECT_TRUE(view->Rows()[2][0].IsUnlocked);

  // From the tree nothing is fetched first; the chat's link fetches unless the science is done.
  view->NodeClicked.Dispatch(102);
  ui.Frames(2);
  EXPECT_EQ(tree.SelectedScience(), 102);
  tree.OpenClanScienceNodeView(1, 101, true);
  ui.Frames(2);
  tree.OpenClanScienceNodeView(1, 102, true);
  ui.Frames(2);
  EXPECT_EQ(nodePreloads, (std::vector<std::string>{"", "", "102"}));
  tree.OpenClanScienceNodeView(1, 999, true);
  EXPECT_EQ(tree.SelectedScience(), 102) << "an unknown science opens nothing";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScienceScreensTest, ::testing::ValuesIn(ui::testing::Screens()),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::clan_science
