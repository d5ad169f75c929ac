// The card battler's screen: the weekly league with its league tabs, the rating list, the deck
// screen and its editor's panels, the attack screen, the league's rules, and a small in-screen message box.
// It is passive: the screen's mediators fill it and listen to its events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
struct BattlerLeagueEntry;
}
namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class RatingPanel;
}

namespace orvik::features::battler {

class BattlerAddCardPanel;
class BattlerAttackPanel;
class BattlerHistoryPanel;
class BattlerCardsPanel;
class BattlerPartiesPanel;
class BattlerRatingRulesPanel;
class BattlerRatingRewardsPanel;

// One league tab above the rating list.
class BattlerPanelTabItem final : public platform::Component {
 public:
  void SetData(const std::string& icon, const std::string& text, std::int32_t id,
               std::function<void(std::int32_t)> clicked);
  void SetSelected(bool selected);
  std::int32_t Id() const { return _id; }
  void OnClick();

  void Awake() override;
  static void Describe(platform::Fields<BattlerPanelTabItem>& f);

 private:
  generic::Ref<platform::Node> _selectionRoot;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _text;
  generic::Ref<gui::ActionButton> _button;
  std::int32_t _id = 0;
  std::function<void(std::int32_t)> _clicked;
};

// The screen's own question box: a title, a text, OK and an optional cancel.
class BattlerUIMessage final : public platform::Component {
 public:
  generic::Enevt<> OkClicked, CancelClicked;

  void Show(const std::string& title, const std::string& text, bool cancelButtonVisible);
  // Hides the box and forgets both events' subscribers.
  void Hide();
  bool IsShown() const;

  void Awake() override;
  static void Describe(platform::Fields<BattlerUIMessage>& f);

 private:
  void OnOk();
  void OnCancel();

  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _text, _title;
  generic::Ref<gui::ActionButton> _cancelButton, _okButton;
};

class BattlerUIView final : public ui::InteractableView {
 public:
  generic::Enevt<std::int32_t> LeagueClicked;

  ui::RatingPanel* RatingPanel() const { return _ratingPanel.Get(); }
  BattlerUIMessage* Message() const { return _message.Get(); }
  BattlerCardsPanel* CardsPanel() const { return _cardsPanel.Get(); }
  BattlerAddCardPanel* AddCardPanel() const { return _addCardPanel.Get(); }
  BattlerPartiesPanel* PartiesPanel() const { return _partiesPanel.Get(); }
  BattlerAttackPanel* AttackPanel() const { return _attackPanel.Get(); }
  BattlerRatingRulesPanel* RulesPanel() const { return _ratingRulesPanel.Get(); }
  BattlerRatingRewardsPanel* RewardsPanel() const { return _ratingRewardsPanel.Get(); }
  BattlerHistoryPanel* HistoryPanel() const { return _historyPanel.Get(); }

  // Makes `count` league tabs, once for the screen.
  void InitLeagues(int count);
  // Tab i shows league i of the list: its icon, its short name, and a click that names it.
  void UpdateLeagues(const std::vector<std::shared_ptr<const config::BattlerLeagueEntry>>& leagues);
  void LeagueClick(std::int32_t id) { LeagueClicked.Dispatch(id); }
  // Marks the selected league's tab and titles the rating list.
  void SetLeagueSelection(std::int32_t selected, const std::string& title);
  const std::vector<generic::Ref<BattlerPanelTabItem>>& Tabs() const { return _tabItems; }

  static void Describe(platform::Fields<BattlerUIView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  generic::Ref<ui::RatingPanel> _ratingPanel;
  generic::Ref<platform::Node> _tabsRoot;
  platform::TemplateRef _tabItemPrefab;
  generic::Ref<BattlerUIMessage> _message;
  generic::Ref<BattlerCardsPanel> _cardsPanel;
  generic::Ref<BattlerAddCardPanel> _addCardPanel;
  generic::Ref<BattlerPartiesPanel> _partiesPanel;
  generic::Ref<BattlerAttackPanel> _attackPanel;
  generic::Ref<BattlerRatingRulesPanel> _ratingRulesPanel;
  generic::Ref<BattlerRatingRewardsPanel> _ratingRewardsPanel;
  generic::Ref<BattlerHistoryPanel> _historyPanel;
  std::vector<generic::Ref<BattlerPanelTabItem>> _tabItems;
};

}  // namespace orvik::features::battler
