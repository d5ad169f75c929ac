/*
 * Fills the league screen on request and turns clicks into events. UpdateLeagues hands each tab a
 * callback, a click on the tab runs it with the tab's id, and LeagueClick sends that id out
 * through LeagueClicked. InitLeagues has to run before UpdateLeagues and SetLeagueSelection, since
 * both only walk the tabs it made. The message box works apart from the tabs and keeps its
 * subscribers for one showing only.
 */
#include "features/battler/league/battler_ui_view.h"

#include "config/battler/battler_entries.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/history/battler_history_items.h"
#include "features/battler/league/battler_attack_panel.h"
#include "features/battler/league/battler_parties_panel.h"
#include "features/battler/league/battler_rewards.h"
#include "features/battler/league/battler_rules.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/battler/rating_panel.h"

namespace orvik::features::battler {

using platform::SetActive;
using platform::SetText;

void BattlerPanelTabItem::Awake() {
  if (auto* button = _button.Get())
    button->Subscribe(generic::Handler<>(this, &BattlerPanelTabItem::OnClick));
}

void BattlerPanelTabItem::SetData(const std::string& icon, const std::string& text, std::int32_t id,
                                  std::function<void(std::int32_t)> clicked) {
  if (auto* image = _icon.Get()) image->SetSpriteName(icon);
  SetText(_text, text);
  _id = id;
  _clicked = std::move(clicked);
}

void BattlerPanelTabItem::SetSelected(bool selected) { SetActive(_selectionRoot, selected); }

void BattlerPanelTabItem::OnClick() {
  // Runs a copy, so the callback stays alive for the whole call even if it leads to SetData
  // replacing _clicked on this tab. An empty callback, as before the first SetData, makes the
  // click do nothing.
  if (auto clicked = _clicked) clicked(_id);
}

void BattlerPanelTabItem::Describe(platform::Fields<BattlerPanelTabItem>& f) {
  f.Required("_selectionRoot", &BattlerPanelTabItem::_selectionRoot)
      .Required("_icon", &BattlerPanelTabItem::_icon)
      .Required("_text", &BattlerPanelTabItem::_text)
      .Required("_button", &BattlerPanelTabItem::_button);
}

void BattlerUIMessage::Awake() {
  if (auto* ok = _okButton.Get()) ok->Subscribe(generic::Handler<>(this, &BattlerUIMessage::OnOk));
  if (auto* cancel = _cancelButton.Get())
    cancel->Subscribe(generic::Handler<>(this, &BattlerUIMessage::OnCancel));
}

void BattlerUIMessage::Show(const std::string& title, const std::string& text, bool cancelButtonVisible) {
  SetActive(_root, true);
  SetText(_title, title);
  SetText(_text, text);
  // Set on each showing, because a previous message may have left the button in the other state.
  // The button's whole node is switched, not just its response to clicks.
  if (auto* cancel = _cancelButton.Get()) cancel->OwnerNode().SetActive(cancelButtonVisible);
}

void BattlerUIMessage::Hide() {
  SetActive(_root, false);
  // Subscribers last for one showing: whoever shows the box again has to subscribe again, or the
  // next answer reaches nobody.
  OkClicked.Dispose();
  CancelClicked.Dispose();
}

bool BattlerUIMessage::IsShown() const {
  const auto* root = _root.Get();
  return root && root->ActiveSelf();
}

void BattlerUIMessage::OnOk() {
  // Dispatch has to come before Hide, which empties the event; the other way round no subscriber
  // would hear the answer.
  OkClicked.Dispatch();
  Hide();
}

void BattlerUIMessage::OnCancel() {
  CancelClicked.Dispatch();
  Hide();
}

void BattlerUIMessage::Describe(platform::Fields<BattlerUIMessage>& f) {
  f.Required("_root", &BattlerUIMessage::_root)
      .Required("_text", &BattlerUIMessage::_text)
      .Required("_title", &BattlerUIMessage::_title)
      .Required("_okButton", &BattlerUIMessage::_okButton)
      .Optional("_cancelButton", &BattlerUIMessage::_cancelButton);
}

void BattlerUIView::InitLeagues(int count) {
  auto* parent = _tabsRoot.Get();
  if (!parent) return;
  for (int i = 0; i < count; ++i) {
    // New tabs are added after those already held, so a second call would grow the row rather than
    // replace it. They stay without icon, text and callback until UpdateLeagues.
    platform::Node& node = _tabItemPrefab.Instantiate(parent);
    if (auto* tab = node.GetComponent<BattlerPanelTabItem>()) _tabItems.emplace_back(tab);
  }
}

void BattlerUIView::UpdateLeagues(
    const std::vector<std::shared_ptr<const config::BattlerLeagueEntry>>& leagues) {
  const auto& texts = localization::Localization::Shared();
  generic::Ref<BattlerUIView> self(this);
  // Stops at the shorter of the two lists: with 5 tabs and 3 leagues, tabs 3 and 4 keep what they
  // showed before, and leagues beyond the last tab are not shown.
  for (std::size_t i = 0; i < _tabItems.size() && i < leagues.size(); ++i) {
    auto* tab = _tabItems[i].Get();
    if (!tab || !leagues[i]) continue;
    tab->SetData(leagues[i]->IconID, texts.GetOrKey(leagues[i]->ShortNameID()), leagues[i]->ID,
                 [self](std::int32_t id) {
                   // The view is looked up at the moment of the click, and a click that no longer
                   // finds it is dropped.
                   if (auto* view = self.Get()) view->LeagueClick(id);
                 });
  }
}

void BattlerUIView::SetLeagueSelection(std::int32_t selected, const std::string& title) {
  // Matches by league id, not by position in the row. An id that no tab carries clears the mark
  // from every tab.
  for (const auto& ref : _tabItems)
    if (auto* tab = ref.Get()) tab->SetSelected(tab->Id() == selected);
  if (auto* panel = _ratingPanel.Get())
    if (auto* header = panel->Header()) header->SetTitle(title);
}

void BattlerUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  // The rest is for closing only: the panels are hidden so that none is still open when the screen
  // is next shown.
  if (isActive) return;
  if (auto* panel = _ratingPanel.Get()) panel->HideRating();
  if (auto* parties = _partiesPanel.Get()) parties->Hide();
  if (auto* cards = _cardsPanel.Get()) cards->HideCards();
  if (auto* attack = _attackPanel.Get()) attack->Hide();
  if (auto* rules = _ratingRulesPanel.Get()) rules->HideRules();
  if (auto* rewards = _ratingRewardsPanel.Get()) rewards->HideRewards();
  if (auto* history = _historyPanel.Get()) history->Hide();
}

void BattlerUIView::Describe(platform::Fields<BattlerUIView>& f) {
  f.Required("_ratingPanel", &BattlerUIView::_ratingPanel)
      .Required("_tabsRoot", &BattlerUIView::_tabsRoot)
      .Required("_tabItemPrefab", &BattlerUIView::_tabItemPrefab)
      .Required("_message", &BattlerUIView::_message)
      .Optional("_cardsPanel", &BattlerUIView::_cardsPanel)
      .Optional("_addCardPanel", &BattlerUIView::_addCardPanel)
      .Optional("_partiesPanel", &BattlerUIView::_partiesPanel)
      .Optional("_attackPanel", &BattlerUIView::_attackPanel)
      .Optional("_ratingRulesPanel", &BattlerUIView::_ratingRulesPanel)
      .Optional("_ratingRewardsPanel", &BattlerUIView::_ratingRewardsPanel)
      .Optional("_historyPanel", &BattlerUIView::_historyPanel);
}

}  // namespace orvik::features::battler
