/*
 * Shows one block of the world map: its background, clouds, and the markers for levels, events and
 * signs. SetData is the way in; its first call creates the markers from templates, and later calls
 * reuse them and rewrite their state. It also remembers the current marker, whose sprite frame
 * Update then advances along with the event timers. Clicks go from a marker through the callbacks
 * set at creation to the handlers taken from the first data.
 */
#include "features/world_map/screen/world_map_block_cell.h"

#include <string>

#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "model/world_map/world_map_event_entry.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"

namespace orvik::features::world_map {

using config::MissionCompletionState;
using config::WorldMapEventType;
using platform::SetActive;

namespace {

// Gives null when the template or the anchor is unset, so a marker the layout leaves out is simply
// not created; callers test the result before wiring it.
template <class T>
T* Make(const platform::TemplateRef& from, platform::Node* anchor) {
  if (!from || anchor == nullptr) return nullptr;
  return from.Instantiate(anchor).GetComponent<T>();
}

void Tint(const generic::Ref<platform::Node>& node, bool grayscale) {
  if (platform::Node* n = node.Get()) SetGrayscale(*n, grayscale);
}

}  // namespace

void CustomLevelRoot::Describe(platform::Fields<CustomLevelRoot>& f) {
  f.Optional("PointID", &CustomLevelRoot::PointID)
      .Optional("PointIndex", &CustomLevelRoot::PointIndex)
      .Optional("marker", &CustomLevelRoot::_marker);
}

void WorldMapSettingUIItem::CreateMarkers(const WorldMapSettingUIItemData& data) {
  _created = true;
  _handlers = data.Handlers;
  // _normal holds only the markers that were created, and SetData numbers them by their place in
  // it. With _level2 unset, the marker on _level3 is second and shows StartLevel + 1.
  for (const auto* anchor : {&_level1, &_level2, &_level3, &_level4, &_level5}) {
    if (auto* marker = Make<WorldMapNormalUIMarker>(_normalMarker, anchor->Get())) {
      // The callbacks hold a plain pointer to this item, so the markers must not outlive it.
      marker->ButtonClicked = [this](std::int32_t level) { OnNormalClicked(level); };
      _normal.push_back(marker);
    }
  }
  for (const auto& ref : _customLevelRoots) {
    CustomLevelRoot* root = ref.Get();
    if (root == nullptr) continue;
    // A root's own template takes precedence over the shared one.
    const platform::TemplateRef& from = root->_marker ? root->_marker : _customMarker;
    if (auto* marker = Make<WorldMapCustomUIMarker>(from, &root->OwnerNode())) {
      // Copied from the root so that SetData can match events against the marker alone.
      marker->PointID = root->PointID;
      marker->PointIndex = root->PointIndex;
      marker->Initialize();
      marker->ButtonClicked = [this](std::int32_t eventId, std::int32_t level) {
        OnCustomClicked(eventId, level);
      };
      _custom.push_back(marker);
    }
  }
  if ((_info = Make<WorldMapInfoUIMarker>(_infoMarker, _infoAnchor.Get())) != nullptr) {
    _info->ButtonClicked = [this] {
      // The ID is read at the moment of the click, because each SetData may give the sign another
      // one. The altar below works the same way.
      if (_handlers.InfoMarkerClicked && _info) _handlers.InfoMarkerClicked(_info->ID);
    };
  }
  if ((_altar = Make<WorldMapAltarUIMarker>(_altarMarker, _altarAnchor.Get())) != nullptr) {
    _altar->ButtonClicked = [this] {
      if (_handlers.AltarMarkerClicked && _altar) _handlers.AltarMarkerClicked(_altar->ID);
    };
  }
}

void WorldMapSettingUIItem::SetData(const WorldMapSettingUIItemData& data, const WorldMapRefresh& refresh) {
  _currentLevel = refresh.CurrentLevel;
  _eventId = refresh.EventID;
  _block = data.BlockID;
  // Cleared first, so Update does not go on animating a marker that was current before if the
  // loops below find no new one.
  _currentNormal = nullptr;
  _currentCustom = nullptr;
  // Has to come before the loops and signs below, which work on the created markers.
  if (!_created) CreateMarkers(data);

  Tint(_background, data.Grayscale);
  if (gui::ImageBind* fort = _fortImage.Get()) SetGrayscale(fort->OwnerNode(), data.Grayscale);
  Tint(_hideClouds, data.Grayscale);
  Tint(_tileClouds, data.Grayscale);
  Tint(_transition, data.GrayscaleTransition);
  SetActive(_hideClouds, data.CloudsState == WorldMapCloudsState::Hide);
  SetActive(_tileClouds, data.CloudsState == WorldMapCloudsState::Tile);
  if (gui::ImageBind* fort = _fortImage.Get()) {
    // Either kind of clouds hides the fort, even when a sprite is given.
    const bool shown = data.FortSprite.has_value() && data.CloudsState == WorldMapCloudsState::None;
    fort->OwnerNode().SetActive(shown);
    if (shown) fort->SetSpriteName(*data.FortSprite);
  }
  // An empty name keeps the sprite already set, whereas the transition below is switched off when
  // it has none.
  if (gui::ImageBind* setting = _settingImage.Get(); setting && !data.BackgroundSprite.empty())
    setting->SetSpriteName(data.BackgroundSprite);
  if (gui::ImageBind* transition = _transitionImage.Get()) {
    transition->OwnerNode().SetActive(data.TransitionSprite.has_value());
    if (data.TransitionSprite) transition->SetSpriteName(*data.TransitionSprite);
  }
  // A positive NewLevel takes the place of CurrentLevel, and has to do so before the loop compares
  // levels.
  if (refresh.NewLevel > 0) _currentLevel = refresh.NewLevel;

  for (std::size_t i = 0; i < _normal.size(); ++i) {
    WorldMapNormalUIMarker& marker = *_normal[i];
    const std::int32_t level = data.StartLevel + static_cast<std::int32_t>(i);
    marker.SetLevel(level);
    marker.SetLevelName(generic::BigNumber::Grouped(static_cast<double>(level)));
    marker.SetGrayscale(data.Grayscale);
    // The order of the tests decides: the current level wins over locked and boss, and locked wins
    // over boss. With no event or new level, StartLevel 11, current 13, reached 14 and boss 15,
    // five markers become Completed, Completed, Current, Completed and Locked.
    if (refresh.EventID == 0 && level == _currentLevel) {
      // Only a new level restarts the animation; an ordinary refresh leaves the frame alone, so
      // the marker does not jump.
      if (refresh.NewLevel > 0) marker.SetCurrentSpriteFrame(0);
      marker.SetState(WorldMapMarkerState::Current);
      _currentNormal = &marker;
    } else if (level > refresh.ReachedLevel) {
      marker.SetState(WorldMapMarkerState::Locked);
    } else {
      marker.SetState(level == data.BossLevel ? WorldMapMarkerState::Boss : WorldMapMarkerState::Completed);
    }
  }

  // Common to the info and altar signs. A sign with no entry or under Tile clouds is hidden and
  // keeps its old ID; under Hide clouds it stays visible but locked and without animation. A
  // watched sign is still shown, only its animation is off.
  const auto sign = [&](WorldMapSignUIMarker* marker, std::int32_t id, bool watched, bool found) {
    if (marker == nullptr) return;
    const bool shown = found && data.CloudsState != WorldMapCloudsState::Tile;
    marker->OwnerNode().SetActive(shown);
    if (!shown) return;
    marker->ID = id;
    marker->SetAnimationVisible(!watched && !data.Grayscale && data.CloudsState == WorldMapCloudsState::None);
    marker->SetGrayscale(data.Grayscale);
    marker->SetLocked(data.Grayscale || data.CloudsState != WorldMapCloudsState::None);
  };
  // Both sign tables are keyed by the first level of a block, so StartLevel finds the entry for
  // this one.
  const auto info = refresh.InfoMarkers.find(data.StartLevel);
  sign(_info, info != refresh.InfoMarkers.end() ? info->second.ID : 0,
       info != refresh.InfoMarkers.end() && info->second.IsWatched, info != refresh.InfoMarkers.end());
  const auto altar = refresh.AltarMarkers.find(data.StartLevel);
  sign(_altar, altar != refresh.AltarMarkers.end() ? altar->second.ID : 0,
       altar != refresh.AltarMarkers.end() && altar->second.IsWatched, altar != refresh.AltarMarkers.end());

  // Each marker takes the first matching event in the order of refresh.Events, and is disabled
  // when none matches.
  for (WorldMapCustomUIMarker* marker : _custom) {
    const EventAndLockState* found = nullptr;
    for (const auto& [id, evt] : refresh.Events) {
      if (evt.Entry == nullptr) continue;
      // A positive PointID matches events by their predefined point, whatever block their state
      // names. Otherwise both the block and the point index have to agree, so index 2 of another
      // block does not match.
      const bool here = marker->PointID <= 0
                            ? evt.State.Block == data.BlockID && evt.State.Point == marker->PointIndex
                            : evt.Entry->Fields().PredefinedPoint == marker->PointID;
      if (here) {
        found = &evt;
        break;
      }
    }
    // The visibility flag counts only for predefined points; an event found by block and index is
    // shown without asking for it.
    const bool shown = found != nullptr && data.CloudsState != WorldMapCloudsState::Tile &&
                       (marker->PointID <= 0 || found->State.IsVisible);
    if (!shown) {
      marker->SetEnabled(false);
      continue;
    }
    SetupEvent(*marker, *found, data.Grayscale);
  }
}

// Maps an event to a marker state. Missions with marker info are settled first and never become
// the current marker; of the rest, only the event whose id equals _eventId does. The entry must
// not be null, which SetData ensures by skipping such events.
void WorldMapSettingUIItem::SetupEvent(WorldMapCustomUIMarker& marker, const EventAndLockState& evt,
                                       bool grayscale) {
  marker.SetEnabled(true);
  marker.EventID = evt.Entry->ID();
  marker.Level = 0;
  marker.SetGrayscale(grayscale);
  if (evt.Entry->Type() == WorldMapEventType::Mission && evt.MissionMarker) {
    const MissionMarkerInfo& info = *evt.MissionMarker;
    const bool unlocked = evt.State.IsUnlocked;
    // The timer function is passed only while the mission is in progress. A locked event, or a
    // state not named here, gets the locked sprite but keeps its mission id.
    if (unlocked &&
        (info.State == MissionCompletionState::Idle || info.State == MissionCompletionState::Finished))
      marker.SetState(WorldMapMarkerState::Mission, info.MarkerSprite, info.MissionId, {});
    else if (unlocked && info.State == MissionCompletionState::InProgress)
      marker.SetState(WorldMapMarkerState::Mission, info.MarkerSprite, info.MissionId, info.TimerFunc);
    else
      marker.SetState(WorldMapMarkerState::Locked, LockedSpriteName, info.MissionId, {});
    return;
  }
  // An event without a marker name passes an empty sprite name. The -1 in the calls below fills
  // the place of the mission id.
  const std::string sprite = evt.Entry->MarkerName().value_or("");
  if (evt.Entry->ID() != _eventId) {
    if (evt.State.IsUnlocked)
      marker.SetState(WorldMapMarkerState::Custom, sprite, -1, {});
    else
      marker.SetState(WorldMapMarkerState::Locked, LockedSpriteName, -1, {});
    return;
  }
  // Restarts the animation on each refresh, unlike a level marker, which does so only for a new
  // level.
  marker.SetCurrentSpriteFrame(0);
  marker.SetState(WorldMapMarkerState::Current, sprite, -1, {});
  _currentCustom = &marker;
}

void WorldMapSettingUIItem::Update(const platform::FrameTime& time) {
  if (!Updatable()) return;
  // The step scales elapsed time by the animation speed, so the frame advances at the same rate
  // whatever the frame rate.
  const float step = static_cast<float>(time.delta) * CurrentMarkerAnimationSpeed;
  // With an event set but not shown in this block nothing is animated, since SetData leaves
  // _currentNormal null unless the event id is 0.
  if (_eventId > 0 && _currentCustom != nullptr)
    _currentCustom->SetCurrentSpriteFrame(_currentCustom->CurrentSpriteFrame() + step);
  else if (_currentNormal != nullptr)
    _currentNormal->SetCurrentSpriteFrame(_currentNormal->CurrentSpriteFrame() + step);
  // Timers get the plain elapsed time, not the step scaled for the animation.
  for (WorldMapCustomUIMarker* marker : _custom) marker->UpdateTimers(static_cast<float>(time.delta));
}

void WorldMapSettingUIItem::OnNormalClicked(std::int32_t level) {
  if (_handlers.NormalMarkerClicked) _handlers.NormalMarkerClicked(level);
}

void WorldMapSettingUIItem::OnCustomClicked(std::int32_t eventId, std::int32_t level) {
  // The marker reports only the event and level, so the block is added here. It comes from the
  // latest SetData, so a reused item names the block it shows now.
  if (_handlers.CustomMarkerClicked) _handlers.CustomMarkerClicked(eventId, level, _block);
}

void WorldMapSettingUIItem::Describe(platform::Fields<WorldMapSettingUIItem>& f) {
  using P = WorldMapSettingUIItem;
  // The fields are registered as optional, which goes with the null checks made before anchors,
  // images and templates are used.
  f.Optional("ID", &P::ID)
      .Optional("Height", &P::Height)
      .Optional("_background", &P::_background)
      .Optional("_transition", &P::_transition)
      .Optional("_hideClouds", &P::_hideClouds)
      .Optional("_tileClouds", &P::_tileClouds)
      .Optional("_settingImage", &P::_settingImage)
      .Optional("_transitionImage", &P::_transitionImage)
      .Optional("_fortImage", &P::_fortImage)
      .Optional("_level1", &P::_level1)
      .Optional("_level2", &P::_level2)
      .Optional("_level3", &P::_level3)
      .Optional("_level4", &P::_level4)
      .Optional("_level5", &P::_level5)
      .Optional("customLevelRoots", &P::_customLevelRoots)
      .Optional("_infoAnchor", &P::_infoAnchor)
      .Optional("_altarAnchor", &P::_altarAnchor)
      .Optional("normalMarker", &P::_normalMarker)
      .Optional("customMarker", &P::_customMarker)
      .Optional("infoMarker", &P::_infoMarker)
      .Optional("altarMarker", &P::_altarMarker);
}

}  // namespace orvik::features::world_map
