/*
 * Runs the real loot view and its mediator against small fakes, without drawing anything. SetUp
 * gives the mediator its collaborators and loads the view from its template; a test then calls
 * Open to join the two. Filter choices, item clicks and loot events go in, and the results are
 * read from the view's list, the stored preference and the calls the fakes recorded. The routine
 * executor moves only when a test steps it, so deferred work can be seen before and after it runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "config/loot/eviction_config.h"
#include "features/loot/install.h"
#include "features/loot/loot_filters.h"
#include "features/loot/loot_ui_mediator.h"
#include "generic/routines/routine_executor.h"
#include "model/events/loot_events.h"
#include "model/loot/loot_describer.h"
#include "model/profiles/progress_profile.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/ui_components.h"

namespace orvik::features::loot {
namespace {

using config::LootType;

// Answers each request with as many bare items as the items field says, ids counting up from 100,
// and keeps the filters it was asked for. The size of asked is thus the number of list rebuilds.
struct Former final : model::ILootListUIFormer {
  std::vector<LootType> defaults{LootType::Trash, LootType::Chest, LootType::Rune};
  std::vector<std::vector<LootType>> asked;
  int items = 3;
  const std::vector<LootType>& DefaultCraftFilters() const override { return defaults; }
  const std::vector<LootType>& DefaultLootFilters() const override { return defaults; }
  const std::vector<LootType>& FullLootFilters() const override { return defaults; }
  std::vector<std::shared_ptr<const model::LootUIItemData>> GetLootUIData(
      const std::vector<LootType>& filters) const override {
    // The interface makes this method const, but the call has to be recorded. The cast is valid
    // because the fixture's former is not itself a const object.
    const_cast<Former*>(this)->asked.push_back(filters);
    std::vector<std::shared_ptr<const model::LootUIItemData>> list;
    for (int i = 0; i < items; ++i) {
      auto data = std::make_shared<model::LootUIItemData>();
      data->Id = 100 + i;
      list.push_back(data);
    }
    return list;
  }
  void Sort(std::vector<std::shared_ptr<const model::LootUIItemData>>&) const override {}
  std::int32_t GetOrder(std::int32_t, LootType) const override { return 0; }
};

struct Describer final : model::ILootDescriber {
  // Holds id, force and canUse in that order, the order the expected tuples below follow.
  std::vector<std::tuple<std::int32_t, bool, bool>> hints;
  void ShowStarsNotEnoughLootPopup() override {}
  void ShowLootHintPopup(std::int32_t id, bool force, bool canUse) override {
    hints.emplace_back(id, force, canUse);
  }
  void ShowDeadClanMedal() override {}
  void ShowChestInfoPopup(std::int32_t) override {}
  std::shared_ptr<model::LootHintPopupArgs> Describe(std::int32_t) override { return nullptr; }
  std::shared_ptr<model::LootUIItemData> GetLootUIItemData(std::int32_t, generic::Quad, bool) override {
    return nullptr;
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetLootUIItemData(
      const model::IIssuedLootCollection*) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetMedals(const std::vector<config::LootData>&,
                                                                LootType) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetAdditions() override { return {}; }
  model::ShortLootUIData GetShortDescription(std::int32_t) override { return {}; }
};

struct Gates final : config::IEvictionConfig {
  // Loot 7 is gated at level 50 and everything else gets -1, which the gate test expects to mean
  // no gate.
  std::int32_t Get(std::int32_t lootId) const override { return lootId == 7 ? 50 : -1; }
  bool Contains(std::int32_t) const override { return false; }
};

// Derives from Tracked so that it can subscribe to the notifier; it keeps the chest id and ignores
// the flag.
struct ChestLog : generic::Tracked {
  std::vector<std::int32_t> opened;
  void On(int id, bool) { opened.push_back(id); }
};

class LootScreenTest : public ::testing::Test {
 protected:
  // Only prepares the parts. The mediator isn't initialised here, so a test can still change
  // preferences before the view opens.
  void SetUp() override {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    mediator.UiNotifier = &uiEvents;
    mediator.LootNotifier = &lootEvents;
    mediator.ProgressProfile = &progress;
    mediator.EvictionConfig = &gates;
    mediator.RoutineExecutor = &executor;
    mediator.LootListUiFormer = &former;
    mediator.LootDescriber = &describer;
    library.LoadTheme();
    platform::Node& root = world.CreateScene("UI").CreateRoot("Root");
    view = library.Instantiate("views/loot_view", &root).GetComponent<LootUIView>();
    ASSERT_NE(view, nullptr);
    view->UsePreferences(&preferences);
    uiEvents.Subscribe<model::UIEvents::ShowChestInfoView>(&chests, &ChestLog::On);
  }
  // Runs while the notifiers, the executor and the view the mediator points at still exist, since
  // members are destroyed after TearDown.
  void TearDown() override { mediator.Remove(); }
  // The cast fixes the type stored in the std::any, which can be read back only as exactly that
  // type; a plain LootUIView* would not match ui::BaseView*.
  void Open() { mediator.Initialize({static_cast<ui::BaseView*>(view)}); }

  // Falls back to the working directory when ORVIK_SOURCE_DIR isn't set, so the tests then have to
  // be started from the source root.
  static std::filesystem::path Content() {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
  }

  platform::Preferences preferences{std::filesystem::temp_directory_path() / "loot_screen_prefs.txt"};
  framework::Notifier<model::IUIEvent> uiEvents;
  framework::Notifier<model::ILootEvent> lootEvents;
  model::ProgressProfile progress;
  Gates gates;
  generic::RoutineRunner executor;
  Former former;
  Describer describer;
  ChestLog chests;
  LootUIMediator mediator;
  platform::World world;
  // Has to stay below world, which its initialiser uses.
  platform::TemplateLibrary library{world, Content()};
  LootUIView* view = nullptr;
};

TEST_F(LootScreenTest, TheStoredCategoryIsClampedAndAllListsTheInventorysKinds) {
  // Stored before Open, because the index is read while opening. The table ends at index 7, so 12
  // has to come out as 7.
  preferences.SetInt(kDropdownPreference, 12);
  Open();
  EXPECT_EQ(mediator.Filters(), LootFilterTable()[7].Types) << "an index past the table opens the last entry";
  view->OnFilterChange(0);
  // Index 0 stands for all: the filters are then the former's own list, and the choice is written
  // back to the preferences.
  EXPECT_EQ(mediator.Filters(), former.defaults);
  EXPECT_EQ(preferences.GetInt(kDropdownPreference), 0);
  EXPECT_EQ(view->Datas().size(), 3U);
}

TEST_F(LootScreenTest, AChestOpensItsScreenOnlyPastItsGateAndEverythingElseItsHint) {
  Open();
  // Level 10 is below the 50 that chest 7 needs, so 7 gives a hint with canUse false while 8 opens
  // its screen. Loot 9 is no chest and gets a hint with canUse true.
  progress.SetMaxReachedLevel(10);
  view->LootItemClicked.Dispatch(7, LootType::Chest);
  view->LootItemClicked.Dispatch(8, LootType::Chest);
  view->LootItemClicked.Dispatch(9, LootType::SiegeBossSummon);
  EXPECT_EQ(chests.opened, std::vector<std::int32_t>{8});
  ASSERT_EQ(describer.hints.size(), 2U);
  EXPECT_EQ(describer.hints[0], std::make_tuple(7, true, false));
  EXPECT_EQ(describer.hints[1], std::make_tuple(9, true, true));
}

TEST_F(LootScreenTest, ABurstOfLootChangesRebuildsTheListOnceInTheNextFrame) {
  Open();
  // Taken after Open, since opening asks for the list as well.
  const std::size_t before = former.asked.size();
  for (int i = 0; i < 5; ++i)
    lootEvents.Notify<model::LootEvents::CertainLootChanged>(model::LootChangeData{});
  EXPECT_EQ(former.asked.size(), before);
  // Changed after the events but before the step, so the empty list at the end proves that the
  // items are read when the rebuild runs and not when an event arrives.
  former.items = 0;
  // Stepped twice so that a second queued rebuild would show: five events must add one request,
  // not two or five.
  executor.Step();
  executor.Step();
  EXPECT_EQ(former.asked.size(), before + 1);
  EXPECT_TRUE(view->Datas().empty());
}

}  // namespace
}  // namespace orvik::features::loot
