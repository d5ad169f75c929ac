/*
 * Drives the selection glow and the lock of map markers. An animator is looked up once in Awake
 * and receives the selected flag on each Update, so selecting only changes a field and the picture
 * follows with the next update. The cave's marker picks one entry among those with the wanted
 * setting index and passes its own selected state on to that entry alone.
 */
#include "features/world_map/screen/map_markers.h"

#include "generic/random/random.h"
#include "platform/animation/animator.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"

namespace orvik::features::world_map {

namespace {

// An unset node gives null, which Glow accepts, so a marker without a selection image simply does
// not glow.
platform::Animator* AnimatorOf(const generic::Ref<platform::Node>& node) {
  platform::Node* n = node.Get();
  return n != nullptr ? n->GetComponent<platform::Animator>() : nullptr;
}

// Glows while selected, once the animation has its state machine.
void Glow(platform::Animator* animator, bool on) {
  if (animator != nullptr && animator->Controller() != nullptr)
    animator->SetBool(platform::AnimatorHash(Marker::SelectedParameter), on);
}

}  // namespace

std::int32_t EventIDPair::HashCode() const {
  const auto id = static_cast<std::uint32_t>(ID);
  const auto type = static_cast<std::uint32_t>(EventType);
  // Unsigned arithmetic makes the product wrap, where a signed overflow would be undefined. An ID
  // of 2 with a kind of value 3 gives 794 ^ 3 = 793.
  return static_cast<std::int32_t>((id * 397U) ^ type);
}

// --- a marker

void Marker::Awake() { _selectionAnimator = AnimatorOf(_selection); }

void Marker::Update(const platform::FrameTime&) { Glow(_selectionAnimator, IsSelected()); }

bool Marker::IsVisible() const { return OwnerNode().ActiveSelf(); }

void Marker::SetIsVisible(bool visible) { OwnerNode().SetActive(visible); }

void Marker::SetIsUnlocked(bool unlocked) {
  _unlocked = unlocked;
  platform::SetActive(_lock, !unlocked);
}

void Marker::OnClick() {
  if (Clicked) Clicked(*this);
}

void Marker::Describe(platform::Fields<Marker>& f) {
  f.Optional("_selection", &Marker::_selection)
      .Optional("_lock", &Marker::_lock)
      .Method("OnClick", &Marker::OnClick);
}

// --- the main cave's looks

void MainCaveEntry::Awake() { _animator = AnimatorOf(_selection); }

void MainCaveEntry::Describe(platform::Fields<MainCaveEntry>& f) {
  f.Optional("SettingIndex", &MainCaveEntry::SettingIndex).Optional("_selection", &MainCaveEntry::_selection);
}

void MainCaveMarker::SetSetting(std::int32_t settingIndex) {
  if (settingIndex < 0) {
    _chosen = nullptr;
  } else {
    std::vector<const MainCaveEntry*> matching;
    for (const auto& ref : _entries)
      if (const MainCaveEntry* entry = ref.Get(); entry != nullptr && entry->SettingIndex == settingIndex)
        matching.push_back(entry);
    if (!matching.empty()) {
      // The pick is used as an index, so the upper bound has to be exclusive: three matches draw
      // 0, 1 or 2.
      const auto pick = generic::random_utils::Range(0, static_cast<std::int32_t>(matching.size()));
      _chosen = matching[static_cast<std::size_t>(pick)]->ID();
    }
  }
  // Applies the current selection again, so the flag moves to the new choice without another
  // click.
  SetIsSelected(_caveSelected);
}

void MainCaveMarker::SetIsSelected(bool selected) {
  _caveSelected = selected;
  // Each entry is written, so the former look loses its flag in the same pass. The null test keeps
  // an entry without a selection image, whose identity is null too, from matching an empty choice.
  for (const auto& ref : _entries)
    if (MainCaveEntry* entry = ref.Get())
      entry->IsSelected = selected && _chosen != nullptr && entry->ID() == _chosen;
}

void MainCaveMarker::Update(const platform::FrameTime&) {
  // The looks glow by themselves; the marker's own selection image stays still.
  for (const auto& ref : _entries)
    if (const MainCaveEntry* entry = ref.Get()) Glow(entry->SelectionAnimator(), entry->IsSelected);
}

void MainCaveMarker::Describe(platform::Fields<MainCaveMarker>& f) {
  f.Optional("_entries", &MainCaveMarker::_entries);
}

}  // namespace orvik::features::world_map
