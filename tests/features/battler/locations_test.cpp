/*
 * Checks how a battle finds its field: which side and mount point a card belongs to, which field
 * the factory loads for an id, which layout id fits the party sizes and the screen, and whether
 * the shipped content covers its sieges. Most tests build small prototypes by hand and pass them
 * to the factory directly or through a replaced template loader. The last one reads the siege
 * table and the battle scene from the content folder and compares the two. The loader and the
 * siege override are static on the factory, so a test that changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "card_fixture.h"
#include "engine/fx/prefab_fx.h"
#include "features/battler/install.h"
#include "features/battler/locations/battler_location.h"
#include "model/missions/mission_id.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/camera.h"
#include "platform/world/world_components.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::battler {
namespace {

using testing::CardWorld;

// A field of `own` against `opp` points, built in a scene of its own that never wakes.
struct Field {
  CardWorld world;
  platform::Scene* prototypes = nullptr;

  Field() {
    InstallComponents(platform::ComponentRegistry::Global());
    prototypes = &world.host.GetWorld().CreateScene("Prototypes");
  }

  // Builds the least a location needs: a root with a center, and under it the two sides, each with
  // a mount node and the asked number of card points. The sides must share the center as parent,
  // because the field center mount point is expected to be that node.
  platform::Node& MakeLocation(const std::string& name, int own, int opp) {
    platform::Node& root = prototypes->CreateRoot(name);
    root.SetActive(false);
    platform::Node& center = root.AddChild("Center");
    auto side = [&center](const char* sideName, int points) -> BattlerLocationSide& {
      platform::Node& node = center.AddChild(sideName);
      auto& s = node.AddComponent<BattlerLocationSide>();
      s._effectMountpoint = generic::Ref<platform::Node>(&node.AddChild("Mount"));
      for (int i = 0; i < points; ++i)
        s._cardPoints.push_back({generic::Ref<platform::Node>(&node.AddChild("Point")), 1});
      return s;
    };
    auto& sides = root.AddComponent<BattlerLocationSides>();
    sides._ownSide = &side("Own", own);
    sides._opponentSide = &side("Opponent", opp);
    // A value the tests can recognise: the camera must show 20 once a field built here is loaded.
    sides._cameraFOV = 20;
    root.AddComponent<BattlerLocation>()._sides = &sides;
    return root;
  }
};

TEST(BattlerLocationTest, SidesAndMountPointsFollowTheCardsSlot) {
  Field field;
  platform::Node& prototype = field.MakeLocation("Arena", 4, 4);
  platform::Node& shown = field.world.scene->CreateRoot("Root");
  auto& factory = shown.AddComponent<BattlerLocationFactory>();
  // No camera is passed, so loading must also work for a factory that has none to adjust.
  factory.Initialize(&shown, nullptr);
  factory.LoadLocation(0, prototype);
  BattlerLocation* location = factory.Location.Get();
  ASSERT_NE(location, nullptr);

  // Slots 3 and 4 lie on either side of the border between the parties in this field of four
  // against four.
  BattlerCard& own = field.world.MakeCard(3);
  BattlerCard& opponent = field.world.MakeCard(4);
  EXPECT_TRUE(location->IsCardAtOwnSide(own));
  EXPECT_FALSE(location->IsCardAtOwnSide(opponent));
  // Own and opposite are meant from the card's point of view: for an opponent's card its own side
  // is the location's opponent side, and the opposite one is the player's.
  EXPECT_EQ(location->GetEffectMountpoint(MountPoint::OwnSide, opponent),
            location->OpponentSide()->EffectMountpoint());
  EXPECT_EQ(location->GetEffectMountpoint(MountPoint::OppositeSide, opponent),
            location->OwnSide()->EffectMountpoint());
  EXPECT_EQ(location->GetEffectMountpoint(MountPoint::FieldCenter, own),
            location->OwnSide()->Root().Parent());
  // The opponents' points are mirrored when the field wakes.
  EXPECT_LT(location->OpponentSide()->CardPoints()[0].Root->LocalScale().x, 0);
  // The two sides end up the same distance from the center, one at -1.85 and the other at 1.85.
  location->SetPositions(0.5F);
  EXPECT_FLOAT_EQ(location->OwnSide()->Root().Position().x, -1.85F);
  EXPECT_FLOAT_EQ(location->OpponentSide()->Root().Position().x, 1.85F);
}

TEST(BattlerLocationFactoryTest, LoadsEachFieldOnceAndHonoursTheOverride) {
  Field field;
  // Records each template name the factory asks for, which shows at the end that a field was not
  // fetched twice.
  std::vector<std::string> asked;
  platform::Node& arena = field.MakeLocation("Arena", 4, 4);
  platform::Node& mine = field.MakeLocation("Mine", 6, 5);
  // The loader is static and the replacement refers to locals of this test, so the previous one is
  // kept here and put back at the end.
  auto previous = BattlerLocationFactory::TemplateLoader;
  BattlerLocationFactory::TemplateLoader = [&](const std::string& name) -> const platform::Node* {
    asked.push_back(name);
    return name == "arenaportrait" ? &arena : name == "mineportrait" ? &mine : nullptr;
  };
  platform::Node& root = field.world.scene->CreateRoot("Root");
  platform::Node& cameraNode = field.world.scene->CreateRoot("Camera");
  auto& camera = cameraNode.AddComponent<platform::Camera>();
  auto& factory = root.AddComponent<BattlerLocationFactory>();
  // With this flag the entry named "Arena" is asked for as "arenaportrait", the key the loader
  // above answers to.
  factory.Portrait = true;
  // One entry serves both 0 and 5, which lets the test ask for another id without needing another
  // field.
  factory._battlerLocations = {{{0, 5}, "Arena", nullptr}};
  // The loader returns null for "Missing", so that entry stands for a field that is listed but
  // cannot be loaded.
  factory._realmLocations = {{{1000}, "Mine", nullptr}, {{1001}, "Missing", nullptr}};
  factory.Initialize(&root, &camera);

  factory.LoadBattlerLocation();
  EXPECT_EQ(factory.LocationID, 0);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 20);
  BattlerLocation* first = factory.Location.Get();
  factory.LoadLocation(5);  // the same entry serves it: nothing changes
  EXPECT_EQ(factory.Location.Get(), first);
  EXPECT_EQ(factory.LocationID, 0);

  model::MissionId castle;
  castle.EntityType = config::RealmEntityType::DarkCastle;
  castle.Special = true;
  factory.LoadRealmLocation(castle);  // a field that does not load leaves the shown one
  EXPECT_EQ(factory.LocationID, 0);
  // An id that no entry lists leaves both the field and its id as they were.
  factory.LoadLocation(777);
  EXPECT_EQ(factory.LocationID, 0);

  // The override picks the field while the requested id is still the one recorded: LoadLocation(5)
  // shows "Mine", with 6 own points instead of 4, and LocationID becomes 5. It is reset at once,
  // as it is static and would affect later loads.
  BattlerLocationFactory::OverrideSiegeLocation = 1000;
  factory.LoadLocation(5);
  BattlerLocationFactory::OverrideSiegeLocation = -1;
  EXPECT_EQ(factory.LocationID, 5);
  ASSERT_NE(factory.Location.Get(), nullptr);
  EXPECT_EQ(factory.Location->OwnSide()->CardPoints().size(), 6U);
  // The arena served several requests but was fetched through the loader just once.
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "arenaportrait"), 1);
  BattlerLocationFactory::TemplateLoader = previous;
}

TEST(BattlerLocationConstructorTest, LayoutIdsByPartySizesAndScreen) {
  using C = BattlerLocationConstructor;
  struct Case {
    int own, opp, width, height, id;
  };
  // The screen can matter as well as the parties: 6 against 5 has one layout for 1080x1080 and
  // another for 720x1350. The order of the sizes counts too, as 5 against 6 has no layout and
  // gives -1, while 16 against 16 is found even for a 1x1 screen.
  for (Case c : {Case{4, 4, 1080, 1080, C::Id4x4}, Case{6, 5, 1080, 1080, C::Id6x5_1080x1080},
                 Case{6, 5, 720, 1350, C::Id6x5}, Case{5, 6, 1080, 1350, -1},
                 Case{8, 8, 1080, 1620, C::Id8x8_1080_1620}, Case{16, 16, 1, 1, C::Id16x16}}) {
    EXPECT_EQ(C::ResolveId(c.own, c.opp, c.width, c.height), c.id)
        << c.own << "x" << c.opp << " " << c.height;
  }
}

// The ids of the boss sieges of the shipped table, each a week's siege that a battle names.
std::vector<std::int32_t> ShippedSiegeIds() {
  // A file that cannot be opened gives an empty list, which the caller has to check for.
  std::ifstream file(ui::testing::ContentRoot() / "tables" / "bb_boss_event.sieges.csv");
  std::vector<std::int32_t> ids;
  std::string line;
  // The first line holds the column names and is dropped, as stoi would throw on them.
  std::getline(file, line);
  while (std::getline(file, line))
    if (!line.empty()) ids.push_back(std::stoi(line.substr(0, line.find(';'))));
  return ids;
}

bool Lists(const std::vector<BattlerLocationFactory::LocationData>& group, std::int32_t id) {
  return std::ranges::any_of(
      group, [id](const auto& entry) { return std::ranges::count(entry.Identifiers, id) > 0; });
}

// A boss siege is shown on the field that the battle scene lists for its siege's id, and a lair's siege
// on the lair's: a siege added to the table without a field of its own would be fought on whatever
// field the last battle left.
TEST(BattlerLocationFactoryTest, EveryShippedSiegeAndTheLairsHaveAFieldInTheBattleScene) {
  // The component types are installed before the library loads the theme, so that the scene's
  // template can be built with its factory on it.
  CardWorld world;
  ui::testing::InstallTestComponents();
  platform::InstallWorldComponents();
  engine::InstallEngineComponents(platform::ComponentRegistry::Global());
  InstallComponents(platform::ComponentRegistry::Global());
  platform::TemplateLibrary library{world.host.GetWorld(), ui::testing::ContentRoot()};
  library.LoadTheme();
  // Inactive nodes are searched too, so the factory is found even if its node is switched off in
  // the template.
  const auto* listed = library.Get("battle/scene")
                           .GetComponentInChildren<BattlerLocationFactory>(platform::Search::IncludeInactive);
  ASSERT_NE(listed, nullptr);
  const std::vector<std::int32_t> sieges = ShippedSiegeIds();
  // Without this check an empty table would let the loop below pass without testing anything.
  ASSERT_FALSE(sieges.empty());
  for (std::int32_t id : sieges) EXPECT_TRUE(Lists(listed->_siegeLocations, id)) << "boss siege " << id;
  EXPECT_TRUE(Lists(listed->_lairSiegeLocations, 8000)) << "the lairs' siege field";
  // Must stop the test when the list is empty, because front() on an empty vector is undefined.
  ASSERT_FALSE(listed->_labyrinthLocations.empty());
  EXPECT_FALSE(listed->_labyrinthLocations.front().Identifiers.empty()) << "the labyrinth's field";
}

}  // namespace
}  // namespace orvik::features::battler
