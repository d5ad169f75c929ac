/*
 * Joins the presses on the hunt's screen into two events, one to close and one to show the sieges,
 * and prepares the widgets the sub-screens fill. Template fields must be bound before OnInitialize
 * subscribes to them, since an absent widget is skipped. Initialize then supplies the clock and
 * the list size, and OnToggle quiets the rating when the view is hidden.
 */
#include "features/sieges/screens/lair/lair_siege_ui_view.h"

#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/league/battler_rewards.h"
#include "features/battler/league/battler_rules.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_deck_widgets.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "gui/widgets/action_button.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/battler/rating_panel.h"

namespace orvik::features::sieges {

void LairSiegeUIView::OnInitialize() {
  if (auto* close = _closeButton.Get())
    close->Subscribe(generic::Handler<>::Closure(this, [this] { CloseClicked.Dispatch(); }));
  if (auto* sieges = _siegesButton.Get())
    sieges->Subscribe(generic::Handler<>::Closure(this, [this] { ShowSiegesClicked.Dispatch(); }));
  // The rating's own buttons lead back to the game and to the siege list.
  if (auto* panel = _ratingPanel.Get()) {
    // The rating's buttons raise the same events as the screen's own, so a listener needs one
    // handler per action and cannot tell which button was pressed.
    panel->BackClick.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { CloseClicked.Dispatch(); }));
    panel->DecksClick.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { ShowSiegesClicked.Dispatch(); }));
  }
}

void LairSiegeUIView::Initialize(int siegeItems, std::function<generic::DateTime()> clock) {
  // The tabs sit inside the cards panel, which may be inactive at this point, so the search covers
  // inactive children as well.
  if (auto* cards = _cardsPanel.Get())
    _tabsWidget = generic::Ref<BossSiegeTabsWidget>(
        cards->OwnerNode().GetComponentInChildren<BossSiegeTabsWidget>(platform::Search::IncludeInactive));
  if (auto* attack = _attackWidget.Get()) attack->Init(std::move(clock));
  // The size goes to the list widget alone; the attack panel needs just the clock, which has been
  // moved away by now.
  if (auto* sieges = _siegesWidget.Get()) sieges->Init(siegeItems);
}

// The base class handles both directions first; the rating is touched only on hiding, and showing
// it again is left to the ratings sub-screen.
void LairSiegeUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  if (isActive) return;
  // A hidden rating stops its shield timer.
  if (auto* panel = _ratingPanel.Get()) panel->HideRating();
}

void LairSiegeUIView::Describe(platform::Fields<LairSiegeUIView>& f) {
  // The three required widgets are the ones the screen can open on: rating, list and attack. The
  // other fields may be missing from the template, so code using them has to accept null.
  f.Required("_ratingPanel", &LairSiegeUIView::_ratingPanel)
      .Required("_siegesWidget", &LairSiegeUIView::_siegesWidget)
      .Required("_attackWidget", &LairSiegeUIView::_attackWidget)
      .Optional("_ratingRulesPanel", &LairSiegeUIView::_ratingRulesPanel)
      .Optional("_ratingRewardsPanel", &LairSiegeUIView::_ratingRewardsPanel)
      .Optional("_cardsPanel", &LairSiegeUIView::_cardsPanel)
      .Optional("_addCardPanel", &LairSiegeUIView::_addCardPanel)
      .Optional("_closeButton", &LairSiegeUIView::_closeButton)
      .Optional("_siegesButton", &LairSiegeUIView::_siegesButton);
}

}  // namespace orvik::features::sieges
