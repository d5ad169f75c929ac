// The talent tree panel of the expanded hero: the hero's tree with what it has learned and the valor
// lines it has not reached, the scroll place kept per hero, the reset of every talent and the talent
// popup. It shows what it is given and raises events.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/canvas/layout_follower.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ActionButton;
class TalentTree;
class TreeFactory;
struct SpriteContainer;
}  // namespace orvik::gui
namespace orvik::model {
class HeroInfo;
struct BattlerHeroUIInfo;
}  // namespace orvik::model
namespace orvik::platform {
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::heroes {

class UpdateTalentPopupWidget;

class HeroTalentsView final : public platform::LayoutFollower {
 public:
  static constexpr std::int32_t NoSeparator = std::numeric_limits<std::int32_t>::min();

  generic::Ref<platform::Label> _heroName;
  generic::Ref<gui::ActionButton> _exitButton, _resetButton;
  generic::Ref<platform::Node> _treeRoot;
  generic::Ref<gui::TreeFactory> _factory;
  generic::Ref<platform::ScrollRect> _scroller;
  // The shade over the part of the tree below the first valor line the hero has not reached.
  generic::Ref<platform::Node> _render;
  float _portraitHeader = 0;
  generic::Ref<UpdateTalentPopupWidget> _talentPopup;

  generic::Enevt<> OnClose;
  generic::Enevt<> OnReset;
  generic::Enevt<std::int32_t> OnNodeClicked;

  // nodes: node id to the icon of its talent.
  void Show(const model::HeroInfo& heroInfo, const model::BattlerHeroUIInfo& battlerInfo, std::int32_t treeId,
            const std::map<std::int32_t, std::string>& nodes);
  void Toggle(bool value);
  void Hide() { Toggle(false); }
  UpdateTalentPopupWidget* Popup() const { return _talentPopup.Get(); }
  // The height in the tree of the highest valor line above the hero's valor; NoSeparator when none.
  std::int32_t Separator() const { return _separator; }
  gui::TalentTree* Tree() const { return _tree.Get(); }
  std::int32_t HeroId() const { return _heroId; }
  void NodeClicked(std::int32_t nodeId);

  void Awake() override;
  void Start() override { Awake(); }
  void OnDisable() override;
  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  static void Describe(platform::Fields<HeroTalentsView>& f);

 private:
  void ExitPressed() { OnClose.Dispatch(); }
  void ResetPressed() { OnReset.Dispatch(); }
  // Draws the tree as large as its frame holds it, in the frame's middle; the room left above it.
  float FitTree();

  std::vector<generic::Ref<gui::TalentTree>> _trees;
  std::map<std::int32_t, float> _positions;
  std::map<std::int32_t, std::shared_ptr<gui::SpriteContainer>> _icons;
  std::int32_t _heroId = 0;
  std::int32_t _separator = NoSeparator;
  generic::Ref<gui::TalentTree> _tree;
};

}  // namespace orvik::features::heroes
