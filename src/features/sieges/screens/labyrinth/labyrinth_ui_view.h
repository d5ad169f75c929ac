// The labyrinth screen: its main page with the saving popup, the boss's attack panel with the
// restore popup, the 18-card decks and the league's rules and rewards panels. It is passive: the
// screen's sub-screens fill it and listen to its events.
#pragma once

#include <functional>

#include "features/sieges/screens/siege_ui_contracts.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::features::sieges {

class LabyrinthMainUIView;
class LabyrinthSavingPopup;

class LabyrinthUIView final : public ui::InteractableView, public ISiegeUIView {
 public:
  generic::Enevt<> OnCloseClicked, OnDeckClicked, OnRulesClicked;

  ui::RatingPanel* RatingPanel() const override { return nullptr; }
  battler::BattlerRatingRulesPanel* RatingRulesPanel() const override { return _ratingRulesPanel.Get(); }
  battler::BattlerRatingRewardsPanel* RatingRewardsPanel() const override {
    return _ratingRewardsPanel.Get();
  }
  battler::BattlerCardsPanel* CardsPanel() const override { return _cardsPanel.Get(); }
  battler::BattlerAddCardPanel* AddCardPanel() const override { return _addCardPanel.Get(); }
  BossSiegeFindPersonalPopup* FindPersonalBossPopup() const override { return nullptr; }
  BossSiegeBuyItemsPopup* BuyItemsPopup() const override { return nullptr; }
  BossSiegesWidget* SiegesWidget() const override { return nullptr; }
  SiegesAttackWidget* AttackWidget() const override { return _attackWidget.Get(); }
  BossSiegeRestorePopup* RestorePopup() const override { return _restorePopup.Get(); }
  BossSiegeTabsWidget* TabsWidget() const override { return _tabsWidget.Get(); }
  SiegeDeckButtonWidget* DeckButtonWidget() const override;

  LabyrinthMainUIView* MainScreen() const { return _mainScreen.Get(); }
  LabyrinthSavingPopup* SavingPopup() const { return _savingPopup.Get(); }

  // The attack panel's clock; the labyrinth has no siege list to size.
  void Initialize(int siegeItems, std::function<generic::DateTime()> clock);

  static void Describe(platform::Fields<LabyrinthUIView>& f);

 protected:
  void OnInitialize() override;

 private:
  generic::Ref<battler::BattlerRatingRulesPanel> _ratingRulesPanel;
  generic::Ref<battler::BattlerRatingRewardsPanel> _ratingRewardsPanel;
  generic::Ref<battler::BattlerCardsPanel> _cardsPanel;
  generic::Ref<battler::BattlerAddCardPanel> _addCardPanel;
  generic::Ref<SiegesAttackWidget> _attackWidget;
  generic::Ref<BossSiegeRestorePopup> _restorePopup;
  generic::Ref<LabyrinthMainUIView> _mainScreen;
  generic::Ref<LabyrinthSavingPopup> _savingPopup;
  // Found in the deck editor's panel, which holds it.
  generic::Ref<BossSiegeTabsWidget> _tabsWidget;
  generic::Ref<gui::ActionButton> _closeButton, _deckButton, _rulesButton;
};

}  // namespace orvik::features::sieges
