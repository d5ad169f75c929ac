// The boss siege screen: the week's rating with its player and clan tabs, the siege list, one
// siege's attack panel, and the league's rules, rewards and deck panels. It is passive: the screen's
// sub-screens fill it and listen to its events.
#pragma once

#include "features/sieges/screens/siege_ui_contracts.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "ui/screens/base_view.h"

#include <functional>
#include <optional>

namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::sieges {

class SummonItemsPopup;

class BossSiegeUIView final : public ui::InteractableView, public ISiegeUIView {
 public:
  generic::Enevt<> CloseClicked, ShowSiegesClicked, PlayersTabClicked, ClansTabClicked;

  ui::RatingPanel* RatingPanel() const override { return _ratingPanel.Get(); }
  battler::BattlerRatingRulesPanel* RatingRulesPanel() const override { return _ratingRulesPanel.Get(); }
  battler::BattlerRatingRewardsPanel* RatingRewardsPanel() const override {
    return _ratingRewardsPanel.Get();
  }
  battler::BattlerCardsPanel* CardsPanel() const override { return _cardsPanel.Get(); }
  battler::BattlerAddCardPanel* AddCardPanel() const override { return _addCardPanel.Get(); }
  BossSiegeFindPersonalPopup* FindPersonalBossPopup() const override { return _findPersonalPopup.Get(); }
  BossSiegeBuyItemsPopup* BuyItemsPopup() const override { return _buyItemsPopup.Get(); }
  SummonItemsPopup* SummonItems() const { return _summonItemsPopup.Get(); }
  BossSiegesWidget* SiegesWidget() const override { return _siegesWidget.Get(); }
  SiegesAttackWidget* AttackWidget() const override { return _attackWidget.Get(); }
  BossSiegeRestorePopup* RestorePopup() const override { return _restorePopup.Get(); }
  BossSiegeTabsWidget* TabsWidget() const override { return _tabsWidget.Get(); }
  SiegeDeckButtonWidget* DeckButtonWidget() const override { return nullptr; }
  battler::BattlerRatingRewardsPanel* PlaceRewardsPanel() const override { return _placeRewardsPanel.Get(); }
  void SetPlaceRewardsShown(bool shown) override;

  // The attack panel's clock, and the list's first rows.
  void Initialize(int siegeItems, std::function<generic::DateTime()> clock);
  // Marks the tab of the table shown, without raising its event.
  void SetClanTab(bool clan);
  // Shows or hides the list's summon-items button.
  void SetSummonBtnState(bool show);

  void LateUpdate(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<BossSiegeUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  void OnPlayersToggle(bool on);
  void OnClansToggle(bool on);

  generic::Ref<ui::RatingPanel> _ratingPanel;
  generic::Ref<battler::BattlerRatingRulesPanel> _ratingRulesPanel;
  generic::Ref<battler::BattlerRatingRewardsPanel> _ratingRewardsPanel, _placeRewardsPanel;
  // Where the rating rows' frame ends as authored, over the buttons.
  std::optional<float> _ratingScrollerFoot;
  generic::Ref<BossSiegeRestorePopup> _restorePopup;
  generic::Ref<BossSiegeFindPersonalPopup> _findPersonalPopup;
  generic::Ref<BossSiegeBuyItemsPopup> _buyItemsPopup;
  generic::Ref<SummonItemsPopup> _summonItemsPopup;
  generic::Ref<battler::BattlerCardsPanel> _cardsPanel;
  generic::Ref<battler::BattlerAddCardPanel> _addCardPanel;
  generic::Ref<BossSiegesWidget> _siegesWidget;
  generic::Ref<SiegesAttackWidget> _attackWidget;
  // Found in the deck editor's panel, which holds it.
  generic::Ref<BossSiegeTabsWidget> _tabsWidget;
  generic::Ref<gui::ActionButton> _closeButton, _siegesButton;
  generic::Ref<platform::Toggle> _playersToggle, _clansToggle;
  bool _settingTabs = false;
};

}  // namespace orvik::features::sieges
