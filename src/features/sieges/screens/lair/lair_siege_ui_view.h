// The royal hunt's siege screen: the hunt's clan rating, the lair sieges joined, one siege's attack
// panel, and the league's deck, rules and rewards panels. It is passive: the screen's sub-screens
// fill it and listen to its events.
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

class LairSiegeUIView final : public ui::InteractableView, public ISiegeUIView {
 public:
  generic::Enevt<> CloseClicked, ShowSiegesClicked;

  ui::RatingPanel* RatingPanel() const override { return _ratingPanel.Get(); }
  battler::BattlerRatingRulesPanel* RatingRulesPanel() const override { return _ratingRulesPanel.Get(); }
  battler::BattlerRatingRewardsPanel* RatingRewardsPanel() const override {
    return _ratingRewardsPanel.Get();
  }
  battler::BattlerCardsPanel* CardsPanel() const override { return _cardsPanel.Get(); }
  battler::BattlerAddCardPanel* AddCardPanel() const override { return _addCardPanel.Get(); }
  BossSiegeFindPersonalPopup* FindPersonalBossPopup() const override { return nullptr; }
  BossSiegeBuyItemsPopup* BuyItemsPopup() const override { return nullptr; }
  BossSiegesWidget* SiegesWidget() const override { return _siegesWidget.Get(); }
  SiegesAttackWidget* AttackWidget() const override { return _attackWidget.Get(); }
  BossSiegeRestorePopup* RestorePopup() const override { return nullptr; }
  BossSiegeTabsWidget* TabsWidget() const override { return _tabsWidget.Get(); }
  SiegeDeckButtonWidget* DeckButtonWidget() const override { return nullptr; }

  // The attack panel's clock, and the list's first rows.
  void Initialize(int siegeItems, std::function<generic::DateTime()> clock);

  static void Describe(platform::Fields<LairSiegeUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  generic::Ref<ui::RatingPanel> _ratingPanel;
  generic::Ref<battler::BattlerRatingRulesPanel> _ratingRulesPanel;
  generic::Ref<battler::BattlerRatingRewardsPanel> _ratingRewardsPanel;
  generic::Ref<battler::BattlerCardsPanel> _cardsPanel;
  generic::Ref<battler::BattlerAddCardPanel> _addCardPanel;
  generic::Ref<BossSiegesWidget> _siegesWidget;
  generic::Ref<SiegesAttackWidget> _attackWidget;
  // Found in the deck editor's panel, which holds it.
  generic::Ref<BossSiegeTabsWidget> _tabsWidget;
  generic::Ref<gui::ActionButton> _closeButton, _siegesButton;
};

}  // namespace orvik::features::sieges
