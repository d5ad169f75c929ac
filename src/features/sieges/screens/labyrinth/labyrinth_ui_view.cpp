/*
 * Turns the presses of the labyrinth's buttons into the view's events and completes the links
 * between its widgets. The refs named in Describe have to be filled before OnInitialize runs, as a
 * button missing then is passed over and gets no handler. Initialize finds the deck tabs, gives
 * the attack panel its clock and places the restore popup, and whoever listens to the events
 * decides what a press does.
 */
#include "features/sieges/screens/labyrinth/labyrinth_ui_view.h"

#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/league/battler_rewards.h"
#include "features/battler/league/battler_rules.h"
#include "features/sieges/screens/labyrinth/labyrinth_map_widgets.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_deck_widgets.h"
#include "features/sieges/screens/siege_restore_widgets.h"
#include "gui/widgets/action_button.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::features::sieges {

void LabyrinthUIView::OnInitialize() {
  // The closure keeps a reference to the event, so the event passed in must live as long as the
  // subscription; the view's own members do. A button the template lacks is skipped and its event
  // is simply not raised from here.
  const auto bind = [this](const generic::Ref<gui::ActionButton>& button, generic::Enevt<>& event) {
    if (auto* b = button.Get())
      b->Subscribe(generic::Handler<>::Closure(this, [&event] { event.Dispatch(); }));
  };
  bind(_closeButton, OnCloseClicked);
  bind(_deckButton, OnDeckClicked);
  bind(_rulesButton, OnRulesClicked);
}

// The deck button belongs to the main page, so it is asked for there at each call instead of being
// kept in a field. The caller gets null when the page is absent.
SiegeDeckButtonWidget* LabyrinthUIView::DeckButtonWidget() const {
  auto* main = _mainScreen.Get();
  return main ? main->DeckButton() : nullptr;
}

void LabyrinthUIView::Initialize(int, std::function<generic::DateTime()> clock) {
  // Inactive children are searched too, so the tabs are found even while the cards panel is
  // hidden. Without a cards panel the ref stays as it was.
  if (auto* cards = _cardsPanel.Get())
    _tabsWidget = generic::Ref<BossSiegeTabsWidget>(
        cards->OwnerNode().GetComponentInChildren<BossSiegeTabsWidget>(platform::Search::IncludeInactive));
  if (auto* attack = _attackWidget.Get()) {
    // The clock is moved into the attack panel and must not be used after this line.
    attack->Init(std::move(clock));
    // The restores stand beside the button that opens them, clear of it and of the boss's picture.
    if (auto* restore = _restorePopup.Get()) restore->SetBeside(attack->RestoreButton());
  }
}

void LabyrinthUIView::Describe(platform::Fields<LabyrinthUIView>& f) {
  // The strings are the keys by which the template's fields are bound, so a renamed key needs the
  // same change in the template. The tabs are not listed because Initialize looks them up.
  f.Required("_mainScreen", &LabyrinthUIView::_mainScreen)
      .Required("_attackWidget", &LabyrinthUIView::_attackWidget)
      .Optional("_savingPopup", &LabyrinthUIView::_savingPopup)
      .Optional("_ratingRulesPanel", &LabyrinthUIView::_ratingRulesPanel)
      .Optional("_ratingRewardsPanel", &LabyrinthUIView::_ratingRewardsPanel)
      .Optional("_restorePopup", &LabyrinthUIView::_restorePopup)
      .Optional("_cardsPanel", &LabyrinthUIView::_cardsPanel)
      .Optional("_addCardPanel", &LabyrinthUIView::_addCardPanel)
      .Optional("_closeButton", &LabyrinthUIView::_closeButton)
      .Optional("_deckButton", &LabyrinthUIView::_deckButton)
      .Optional("_rulesButton", &LabyrinthUIView::_rulesButton);
}

}  // namespace orvik::features::sieges
