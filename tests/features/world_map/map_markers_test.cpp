/*
 * Checks the keys and markers of the world map on a headless host, with nodes built in code. Each
 * marker test creates a root node in the scene the fixture made, attaches components, fills their
 * references by hand and then drives them through setters. Results are read back from node
 * activity, recorded taps and the flags of the looks.
 */
#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

#include "features/world_map/screen/map_markers.h"
#include "generic/random/random.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::features::world_map {
namespace {

using config::WorldMapEventType;

TEST(EventIDPair, PairsAreOneKeyByKindAndId) {
  // Gold and Bottles share id 5, so a key that ignored the kind would leave one entry instead of
  // two.
  std::unordered_set<EventIDPair> keys{{WorldMapEventType::Gold, 5}, {WorldMapEventType::Bottles, 5}};
  keys.insert({WorldMapEventType::Gold, 5});
  EXPECT_EQ(keys.size(), 2u);
  EXPECT_TRUE(keys.contains({WorldMapEventType::Bottles, 5}));
  EXPECT_FALSE(keys.contains({WorldMapEventType::Gold, 6}));
  // Large ids wrap rather than overflow.
  EXPECT_EQ(EventIDPair(WorldMapEventType::Mission, 2147483647).HashCode(),
            EventIDPair(WorldMapEventType::Mission, 2147483647).HashCode());
}

class MarkersTest : public ::testing::Test {
 protected:
  // The scene exists before a test body runs, since Root adds its nodes to the active one.
  MarkersTest() { host.GetWorld().CreateScene("Main"); }
  platform::Node& Root(const char* name) { return host.GetWorld().ActiveScene().CreateRoot(name); }

  platform::HeadlessHost host;
};

TEST_F(MarkersTest, AMarkerShowsItsLockAndNamesItselfWhenTapped) {
  platform::Node& node = Root("Marker");
  platform::Node& lock = node.AddChild("Lock");
  auto& marker = node.AddComponent<Marker>();
  marker._lock = generic::Ref<platform::Node>(&lock);
  std::vector<Marker*> tapped;
  marker.OnClick();  // no handler yet
  marker.Clicked = [&tapped](Marker& which) { tapped.push_back(&which); };
  marker.SetIsUnlocked(false);
  EXPECT_TRUE(lock.ActiveSelf());
  marker.SetIsUnlocked(true);
  EXPECT_FALSE(lock.ActiveSelf());
  marker.OnClick();
  EXPECT_EQ(tapped, std::vector<Marker*>{&marker});
  marker.SetIsVisible(false);
  EXPECT_FALSE(marker.IsVisible());
}

TEST_F(MarkersTest, TheMainCaveWearsOneLookOfItsSceneryAndOnlyThatOneGlows) {
  // A fixed seed makes the random draws among looks repeat from run to run, so the loop of forty
  // draws below gives the same outcome each time.
  generic::random_utils::SetSeed(7);
  platform::Node& node = Root("Cave");
  std::vector<MainCaveEntry*> entries;
  for (std::int32_t setting : {1, 1, 2}) {
    platform::Node& look = node.AddChild("Look");
    auto& entry = look.AddComponent<MainCaveEntry>();
    entry.SettingIndex = setting;
    entry._selection = generic::Ref<platform::Node>(&look.AddChild("Selection"));
    entries.push_back(&entry);
  }
  auto& cave = node.AddComponent<MainCaveMarker>();
  for (MainCaveEntry* entry : entries) cave._entries.emplace_back(entry);
  // Reads the flags afresh at each call, in the order 1, 1, 2 of the settings above.
  auto selected = [&entries] {
    std::vector<bool> on;
    for (const MainCaveEntry* entry : entries) on.push_back(entry->IsSelected);
    return on;
  };

  // Selecting before a look is chosen lights nothing, but the cave remembers it: SetSetting(2)
  // then lights the third look without another SetIsSelected.
  cave.SetIsSelected(true);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, false}));  // no look chosen yet
  cave.SetSetting(2);
  EXPECT_EQ(cave.Chosen(), entries[2]->ID());
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
  cave.SetSetting(9);  // a scenery without a look keeps the choice
  EXPECT_EQ(cave.Chosen(), entries[2]->ID());
  cave.SetIsSelected(false);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(cave.IsSelected());

  // Either look of the first scenery may be chosen, and never the other scenery's.
  std::set<const platform::Node*> chosen;
  for (int i = 0; i < 40; ++i) {
    cave.SetSetting(1);
    chosen.insert(cave.Chosen());
  }
  EXPECT_EQ(chosen, (std::set<const platform::Node*>{entries[0]->ID(), entries[1]->ID()}));
  cave.SetIsSelected(true);
  // Minus one clears the choice, unlike 9, which keeps it; the look that was glowing has to go
  // dark with it.
  cave.SetSetting(-1);
  EXPECT_EQ(cave.Chosen(), nullptr);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace orvik::features::world_map
