#include <gtest/gtest.h>

#include <string>

#include "app/shell/play_session.h"
#include "features/world_map/custom_levels/custom_level_popup.h"
#include "features/world_map/screen/world_map_block_cell.h"
#include "features/world_map/screen/world_map_markers.h"
#include "features/world_map/screen/world_map_ui_view.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/ui/view_type.h"
#include "model/world_map/world_map_ui.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/widgets/button.h"

namespace orvik::app {
namespace {

using features::world_map::WorldMapCustomUIMarker;
using features::world_map::WorldMapNormalUIMarker;
using features::world_map::WorldMapUIView;
using model::ViewType;

// The first evented cave of the shipped map, at level 15, and the player's level, past it.
constexpr std::int32_t FirstCave = 10;
constexpr std::int32_t PlayerLevel = 60;

// The world map played through taps: opened from the HUD on the current block, a marker a level, the
// caves and mines placed under the clouds, and a cave entered from its marker and its entrance popup.
class WorldMapPlay : public testing::PlaySession {
 protected:
  void LaunchAt(glm::ivec2 screen) {
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(PlayerLevel));
    ASSERT_NO_FATAL_FAILURE(SetRunLevel(PlayerLevel));
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
  }
  WorldMapUIView& Map() { return *ViewNode(ViewType::WorldMapUIView).GetComponent<WorldMapUIView>(); }
  void OpenMap() {
    Press(One(UiRoot(), "_mapButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::WorldMapUIView); }, 10));
    Frames(20);
  }
  void Save(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    auto image = game->Host().Canvases().Capture(renderer, game->Host().ScreenSize(), {0, 0, 0, 1});
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(*image, name);
  }
  template <class T>
  std::vector<T*> Shown() {
    std::vector<T*> shown;
    for (T* marker : Map().OwnerNode().GetComponentsInChildren<T>())
      if (marker->OwnerNode().ActiveInHierarchy()) shown.push_back(marker);
    return shown;
  }
  WorldMapCustomUIMarker* Marker(std::int32_t eventId) {
    for (auto* marker : Shown<WorldMapCustomUIMarker>())
      if (marker->Enabled() && marker->EventID == eventId) return marker;
    return nullptr;
  }

  void PlayTheMap(glm::ivec2 screen, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(LaunchAt(screen));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    Save(name);
    // The blocks reach fifty levels past the run, the current level's marker shows it, and the
    // clouds begin twenty-five levels on.
    EXPECT_EQ(Map().Items().size(), static_cast<std::size_t>((PlayerLevel + 50) / 5 + 1));
    bool current = false;
    for (auto* level : Shown<WorldMapNormalUIMarker>())
      current = current || (level->Level() == PlayerLevel &&
                            level->State() == features::world_map::WorldMapMarkerState::Current);
    EXPECT_TRUE(current) << "the map opens on the current level";
    const auto& events = Map().LastRefresh().Events;
    ASSERT_TRUE(events.contains(FirstCave));
    EXPECT_TRUE(events.at(FirstCave).State.IsVisible);
    EXPECT_TRUE(events.at(FirstCave).State.IsUnlocked);
    EXPECT_TRUE(events.contains(1000001)) << "the first mine stands on the map";

    // The cave is found below, entered from its marker and its entrance.
    auto* map = container->Resolve<model::IWorldMapUIMediator>();
    map->ScrollToEvent(config::WorldMapEventType::WithEvents, FirstCave);
    ASSERT_TRUE(Await([&] { return Marker(FirstCave) != nullptr && !Map().Gliding(); }, 10));
    Frames(5);
    Save(name + "_cave");
    TapOn(Marker(FirstCave)->OwnerNode());
    Frames(Settle);
    Save(name + "_entrance");
    Press(One(UiRoot(), "_enterButton"));
    auto* params = container->Resolve<model::IGameplayParams>();
    auto* gameplay = container->Resolve<model::IGameplayController>();
    ASSERT_TRUE(Await([&] {
      return gameplay->CurrentMode() == model::GameMode::Custom &&
             params->CustomLevelMapEntryID() == FirstCave;
    }));
    Frames(30);
    Save(name + "_in_cave");
  }
};

TEST_F(WorldMapPlay, TheMapOpensOnTheCurrentBlockAndACaveIsEnteredFromItsMarker) {
  PlayTheMap(Landscape, "world_map_landscape");
}

TEST_F(WorldMapPlay, TheMapOpensOnTheCurrentBlockAndACaveIsEnteredFromItsMarkerInPortrait) {
  PlayTheMap(Portrait, "world_map_portrait");
}

}  // namespace
}  // namespace orvik::app
