// The deck screen's panel: the defence and attack tabs with their warning marks, the party rows of the
// shown side, the copy buttons, the shield's item, and the save and back buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "features/battler/parties/battler_party_ui_item.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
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

class BattlerPartiesPanel final : public platform::Component {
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

  void Awake() override;
  static void Describe(platform::Fields<BattlerPartiesPanel>& f);

 private:
  std::vector<generic::Ref<BattlerPartyUIItem>> _partyItems;
};

}  // namespace orvik::features::battler
