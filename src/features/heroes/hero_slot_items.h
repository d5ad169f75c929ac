// The small hero slots that popups pick heroes with: a slot with a selection mark (also used by the
// missions' hero picker) and a selectable portrait of a list.
#pragma once

#include <cstdint>
#include <string>

#include "features/heroes/heroes_list_items.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::heroes {

class HeroPortrait;

// A hero slot: a portrait, a selection mark and a shard count in place of the portrait; a click
// reports the slot's index.
class MissionHeroItem final : public platform::Component {
 public:
  generic::Ref<platform::Node> _itemRoot, _selectionIcon, _shardGroup;
  generic::Ref<HeroPortrait> _portrait;
  generic::Ref<platform::CanvasImage> _shardIcon;
  generic::Ref<platform::Label> _shardCount;
  generic::Ref<platform::Button> _button;
  generic::Enevt<std::int32_t> OnClick;
  std::int32_t Index = 0;

  void SetEmpty(bool value);
  void SetDesaturated(bool value);
  void SetSelected(bool value);
  bool Selected() const { return _selected; }
  void SetVisible(bool value);
  void SetPortraitData(std::int32_t heroId, const HeroFrameData& frame);
  // Shards in the portrait's place: the picture of the sprite `icon`, their count and its multiplier.
  void SetShardData(const std::string& icon, std::int64_t count, std::int64_t multiplier);
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<MissionHeroItem>& f);

 private:
  void Clicked() { OnClick.Dispatch(Index); }
  bool _selected = false;
  bool _wired = false;
};

// A portrait of a list that can be selected, as the hero pickers show them.
class SelectableHeroListItem final : public platform::Component {
 public:
  generic::Ref<HeroPortrait> _portrait;
  generic::Ref<platform::Node> _selectedMark;
  generic::Ref<platform::Label> _name;
  generic::Ref<platform::Button> _button;

  void SetData(std::int32_t heroId, const std::string& name, const HeroFrameData& frame);
  void SetSelected(bool value);
  bool Selected() const { return _selected; }
  void Awake() override;
  static void Describe(platform::Fields<SelectableHeroListItem>& f);

 private:
  bool _selected = false;
};

}  // namespace orvik::features::heroes
