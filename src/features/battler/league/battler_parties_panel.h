// The deck screen's panel: the defence and attack tabs with their warning marks, the party rows of the
// shown side, the copy buttons, the shield's item, and the save and back buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/battler/parties/battler_party_ui_item.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/canvas/layout_follower.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
struct FrameTime;
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::battler {

// The shield of the defence deck: its offer (a four-hour shield), its countdown while it runs, and the
// wait until the next one may be raised.
class BattlerDefenseItem final : public platform::Component {
 public:
  static constexpr double ShieldSeconds = 14400;

  generic::Ref<platform::Node> _root, _inactiveRoot, _activeRoot, _waitRoot;
  generic::Ref<platform::Label> _inactiveText, _activeText, _waitText;
  generic::Ref<gui::ActionButton> _defenseButton;
  platform::Color _partyDefenseInactiveColor{1, 1, 1, 1};
  platform::Color _partyDefenseActiveColor{0.55F, 0.85F, 0.5F, 1};
  platform::Color _partyDefenseDisabledColor{0.6F, 0.6F, 0.6F, 1};

  generic::Enevt<> Clicked;

  void Toggle(bool shown);
  // Seconds of the running shield and until the next one; negative or 0 once passed.
  void Setup(float defenseTime, float defenseWaitTime);

  void Awake() override;
  static void Describe(platform::Fields<BattlerDefenseItem>& f);
};

class BattlerPartiesPanel final : public platform::LayoutFollower {
 public:
  generic::Ref<platform::Node> _partyRoot;
  generic::Ref<BattlerDefenseItem> _defense;
  generic::Ref<platform::Node> _partyItemsRoot;
  generic::Ref<platform::ScrollRect> _partyScroller;
  platform::TemplateRef _partyPrefab;
  generic::Ref<gui::ActionButton> _partyDefenseTab, _partyAttackTab;
  // The mark of the tab that is on.
  generic::Ref<platform::Node> _partyDefenseTabOn, _partyAttackTabOn;
  generic::Ref<platform::Node> _partyDefenceMarkerRoot, _partyAttackMarkerRoot;
  generic::Ref<gui::ActionButton> _partyCopyDefenseToAttackButton, _partyCopyAttackToDefenseButton;
  generic::Ref<gui::ActionButton> _partiesSaveButton, _partiesBackButton;

  generic::Enevt<std::int32_t> EditPartyClicked;
  generic::Enevt<> ClosePartiesClicked, SavePartiesClicked, PartyDefenseTabClicked, PartyAttackTabClicked;
  // True: the defence side is copied onto the attack side.
  generic::Enevt<bool> PartyCopyDefenseOrAttackClicked;

  BattlerDefenseItem* Defense() const { return _defense.Get(); }
  void Show();
  void Hide();
  bool IsShown() const;
  void InitParties(std::int32_t count);
  void SetPartyTab(bool isAttackParty);
  void TogglePartyCopyButtons(bool defenseVisible, bool attackVisible);
  void UpdateParties(const std::vector<BattlerPartyUIItemData>& datas, bool applyEnabled,
                     bool defencePartyValid, bool attackPartyValid, bool resetScrollPosition,
                     bool showMarkers);
  void ScrollPartiesToTop();
  const std::vector<generic::Ref<BattlerPartyUIItem>>& Items() const { return _partyItems; }

  // The most the slots are drawn larger than authored, where the rows have the room.
  static constexpr float MaxSlotsScale = 1.6F;

  void Awake() override;
  // Fills the list's frame with the rows that it holds, each frame once the layout is computed.
  void FollowLayout() override { FillTheFrame(); }
  std::string Misplaced() const override;
  static void Describe(platform::Fields<BattlerPartiesPanel>& f);

 private:
  // Fills the list's frame with the rows that it holds: their slots are drawn as large as the frame's
  // height and width allow, and the height still left is shared out over, between and under them. Rows
  // that do not fit at their authored size keep it, and the list scrolls.
  void FillTheFrame();
  // The slots' scale and the spare height laid over each gap, for the frame as it is laid out now; none
  // where there is nothing to fill.
  struct Filling {
    float scale = 1, share = 0;
  };
  std::optional<Filling> Planned() const;

  std::vector<generic::Ref<BattlerPartyUIItem>> _partyItems;
  // The list's own gap and padding, as authored, and the share of spare height laid over them.
  float _authoredGap = -1;
  float _authoredTop = 0, _authoredBottom = 0;
  float _scale = 1, _share = 0;
};

}  // namespace orvik::features::battler
