// Selectable markers of a map: a marker with its selection glow and lock, and the main cave's marker,
// which wears one of several looks chosen by the scenery it stands on; with the key of an event by
// its kind and id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Animator;
class Node;
struct FrameTime;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::world_map {

// An event of the map by its kind and id, compared by value.
struct EventIDPair {
  config::WorldMapEventType EventType = config::WorldMapEventType::Unknown;
  std::int32_t ID = 0;

  EventIDPair() = default;
  EventIDPair(config::WorldMapEventType eventType, std::int32_t id) : EventType(eventType), ID(id) {}
  friend bool operator==(const EventIDPair&, const EventIDPair&) = default;
  // (ID * 397) ^ kind, wrapping in 32 bits.
  std::int32_t HashCode() const;
};

// A marker the player can pick: its selection image's animation glows while it is selected, and its
// lock shows while it is locked.
class Marker : public platform::Component {
 public:
  static constexpr const char* SelectedParameter = "on";

  generic::Ref<platform::Node> _selection, _lock;

  std::function<void(Marker&)> Clicked;

  bool IsVisible() const;
  void SetIsVisible(bool visible);
  virtual bool IsSelected() const { return _selected; }
  virtual void SetIsSelected(bool selected) { _selected = selected; }
  bool IsUnlocked() const { return _unlocked; }
  void SetIsUnlocked(bool unlocked);
  // Bound to the marker's button in its template.
  void OnClick();

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<Marker>& f);

 private:
  platform::Animator* _selectionAnimator = nullptr;
  bool _selected = false;
  bool _unlocked = true;
};

// One look of the main cave's marker, for one scenery.
class MainCaveEntry final : public platform::Component {
 public:
  std::int32_t SettingIndex = 0;
  generic::Ref<platform::Node> _selection;
  bool IsSelected = false;

  // The entry's identity: its selection image, which no other entry shares.
  const platform::Node* ID() const { return _selection.Get(); }
  platform::Animator* SelectionAnimator() const { return _animator; }
  void Awake() override;
  static void Describe(platform::Fields<MainCaveEntry>& f);

 private:
  platform::Animator* _animator = nullptr;
};

// The main cave's marker: of its looks one is chosen for the block's scenery, and only that one glows
// while the marker is selected.
class MainCaveMarker final : public Marker {
 public:
  std::vector<generic::Ref<MainCaveEntry>> _entries;

  bool IsSelected() const override { return _caveSelected; }
  void SetIsSelected(bool selected) override;
  // Chooses at random among the looks of that scenery; a negative index chooses none, and a scenery
  // without a look keeps the choice.
  void SetSetting(std::int32_t settingIndex);
  // The chosen look's identity; none when no look is chosen.
  const platform::Node* Chosen() const { return _chosen; }

  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<MainCaveMarker>& f);

 private:
  const platform::Node* _chosen = nullptr;
  bool _caveSelected = false;
};

}  // namespace orvik::features::world_map

template <>
struct std::hash<orvik::features::world_map::EventIDPair> {
  std::size_t operator()(const orvik::features::world_map::EventIDPair& pair) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(pair.HashCode()));
  }
};
