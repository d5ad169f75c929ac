// One block of the world map, a row of its list: the scenery, clouds and fort of five levels, and the
// markers that stand on them, placed once and given their states on every refresh.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "features/world_map/screen/world_map_markers.h"
#include "features/world_map/screen/world_map_records.h"
#include "generic/lifetime/ref.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::gui {
class ImageBind;
}

namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::world_map {

// A place on a block where an event's marker may stand: a predefined point of the map (1 or more), or
// the place of that index within the block (0 or less), with the marker to stand there.
class CustomLevelRoot final : public platform::Component {
 public:
  std::int32_t PointID = 0;
  std::int32_t PointIndex = 0;
  // None: the block's own event marker.
  platform::TemplateRef _marker;

  static void Describe(platform::Fields<CustomLevelRoot>& f);
};

class WorldMapSettingUIItem final : public platform::RecyclingCell {
 public:
  static constexpr const char* LockedSpriteName = "map_locked_marker";
  static constexpr float CurrentMarkerAnimationSpeed = 18;
  static constexpr std::size_t LevelsPerBlock = 5;

  std::int32_t ID = 0;
  float Height = 400;
  generic::Ref<platform::Node> _background, _transition, _hideClouds, _tileClouds;
  generic::Ref<gui::ImageBind> _settingImage, _transitionImage, _fortImage;
  generic::Ref<platform::Node> _level1, _level2, _level3, _level4, _level5;
  std::vector<generic::Ref<CustomLevelRoot>> _customLevelRoots;
  generic::Ref<platform::Node> _infoAnchor, _altarAnchor;
  platform::TemplateRef _normalMarker, _customMarker, _infoMarker, _altarMarker;

  // True while the map is shown: only then do the cells animate their markers.
  static bool& Updatable() {
    static bool updatable = false;
    return updatable;
  }

  void SetData(const WorldMapSettingUIItemData& data, const WorldMapRefresh& refresh);
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<WorldMapSettingUIItem>& f);

  // For the view's tests and the screen's checks.
  const std::vector<WorldMapNormalUIMarker*>& NormalMarkers() const { return _normal; }
  const std::vector<WorldMapCustomUIMarker*>& CustomMarkers() const { return _custom; }
  WorldMapInfoUIMarker* InfoMarker() const { return _info; }
  WorldMapAltarUIMarker* AltarMarker() const { return _altar; }
  std::int32_t BlockID() const { return _block; }

 private:
  void CreateMarkers(const WorldMapSettingUIItemData& data);
  void SetupEvent(WorldMapCustomUIMarker& marker, const EventAndLockState& evt, bool grayscale);
  void OnNormalClicked(std::int32_t level);
  void OnCustomClicked(std::int32_t eventId, std::int32_t level);

  bool _created = false;
  WorldMapHandlers _handlers;
  std::vector<WorldMapNormalUIMarker*> _normal;
  std::vector<WorldMapCustomUIMarker*> _custom;
  WorldMapInfoUIMarker* _info = nullptr;
  WorldMapAltarUIMarker* _altar = nullptr;
  std::int32_t _currentLevel = 0, _eventId = 0, _block = 0;
  WorldMapNormalUIMarker* _currentNormal = nullptr;
  WorldMapCustomUIMarker* _currentCustom = nullptr;
};

}  // namespace orvik::features::world_map
