#include "features/sieges/screens/boss_siege_ui_view.h"

#include <algorithm>

#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/league/battler_rewards.h"
#include "features/battler/league/battler_rules.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_bank_widgets.h"
#include "features/sieges/screens/siege_deck_widgets.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "features/sieges/screens/siege_restore_widgets.h"
#include "gui/widgets/action_button.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/recycling_list.h"
#include "platform/widgets/toggle.h"
#include "ui/battler/rating_panel.h"
#include "ui/screens/widgets/frame_fits_content.h"

namespace orvik::features::sieges {

void BossSiegeUIView::OnInitialize() {
  if (auto* close = _closeButton.Get())
    close->Subscribe(generic::Handler<>::Closure(this, [this] { CloseClicked.Dispatch(); }));
  if (auto* sieges = _siegesButton.Get())
    sieges->Subscribe(generic::Handler<>::Closure(this, [this] { ShowSiegesClicked.Dispatch(); }));
  if (auto* players = _playersToggle.Get())
    players->onValueChanged.Listeners.Subscribe(this, &BossSiegeUIView::OnPlayersToggle);
  if (auto* clans = _clansToggle.Get())
    clans->onValueChanged.Listeners.Subscribe(this, &BossSiegeUIView::OnClansToggle);
  // The rating's own buttons lead back to the game and to the siege list.
  if (auto* panel = _ratingPanel.Get()) {
    panel->BackClick.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { CloseClicked.Dispatch(); }));
    panel->DecksClick.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { ShowSiegesClicked.Dispatch(); }));
  }
}

void BossSiegeUIView::Initialize(int siegeItems, std::function<generic::DateTime()> clock) {
  if (auto* cards = _cardsPanel.Get())
    _tabsWidget = generic::Ref<BossSiegeTabsWidget>(
        cards->OwnerNode().GetComponentInChildren<BossSiegeTabsWidget>(platform::Search::IncludeInactive));
  if (auto* attack = _attackWidget.Get()) attack->Init(std::move(clock));
  if (auto* sieges = _siegesWidget.Get()) sieges->Init(siegeItems);
}

void BossSiegeUIView::SetPlaceRewardsShown(bool shown) {
  ui::RatingPanel* rating = _ratingPanel.Get();
  platform::RecyclingList* rows = rating != nullptr ? rating->List() : nullptr;
  battler::BattlerRatingRewardsPanel* rewards = _placeRewardsPanel.Get();
  if (rows == nullptr || rewards == nullptr) return;
  auto& frame = platform::RectTransform::Of(rows->OwnerNode());
  if (!_ratingScrollerFoot) _ratingScrollerFoot = frame.OffsetMin().y;
  // The rewards' frame is as tall as its rows, up to a third of the panel, its heading and margins
  // included; the rows' frame ends one gap over it.
  constexpr float kGap = 10, kHeading = 60, kMargins = 14;
  auto& block = platform::RectTransform::Of(rewards->OwnerNode());
  platform::Node* content = rewards->_rewardsContentRoot.Get();
  const float panel = platform::RectTransform::Of(rating->OwnerNode()).Size().y;
  const float height = std::min(
      kHeading + kMargins + (content ? platform::RectTransform::Of(*content).Size().y : 0.0F), panel / 3);
  block.SetOffsets(block.OffsetMin(), {block.OffsetMax().x, block.OffsetMin().y + height});
  const float foot = shown ? block.OffsetMax().y + kGap : *_ratingScrollerFoot;
  // Where the frame ends under its rows, its whole height and the picture's place under it end over the
  // rewards, so that a short rating's frame ends under its places and the rewards stay in view.
  auto* fits = rating->OwnerNode().GetComponentInChildren<ui::FrameFitsContent>();
  if (fits != nullptr && fits->OwnerNode().ActiveInHierarchy())
    fits->SetFoot(foot);
  else if (frame.OffsetMin().y != foot)
    frame.SetOffsets({frame.OffsetMin().x, foot}, frame.OffsetMax());
}

void BossSiegeUIView::SetClanTab(bool clan) {
  _settingTabs = true;
  if (auto* players = _playersToggle.Get()) players->SetIsOn(!clan, false);
  if (auto* clans = _clansToggle.Get()) clans->SetIsOn(clan, false);
  _settingTabs = false;
}

void BossSiegeUIView::SetSummonBtnState(bool show) {
  if (auto* list = _siegesWidget.Get()) list->SetSummonItemsBtnState(show);
}

// A tab raises its event only when switched on; the group keeps one of the two on.
void BossSiegeUIView::OnPlayersToggle(bool on) {
  if (!_settingTabs && on) PlayersTabClicked.Dispatch();
}

void BossSiegeUIView::OnClansToggle(bool on) {
  if (!_settingTabs && on) ClansTabClicked.Dispatch();
}

void BossSiegeUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  if (isActive) return;
  // A hidden rating stops its shield timer.
  if (auto* panel = _ratingPanel.Get()) panel->HideRating();
}

void BossSiegeUIView::LateUpdate(const platform::FrameTime&) {
  // The bank's offer of horns stands in the restore popup's place: the popup under it is out of sight
  // while it stands, so that the two dialogs do not show one through the other, and it comes back as
  // it was once the offer goes, declined, bought or failed.
  if (auto* restore = _restorePopup.Get()) restore->SetCovered(_buyItemsPopup && _buyItemsPopup->IsShown());
}

void BossSiegeUIView::Describe(platform::Fields<BossSiegeUIView>& f) {
  f.Required("_ratingPanel", &BossSiegeUIView::_ratingPanel)
      .Required("_siegesWidget", &BossSiegeUIView::_siegesWidget)
      .Required("_attackWidget", &BossSiegeUIView::_attackWidget)
      .Optional("_ratingRulesPanel", &BossSiegeUIView::_ratingRulesPanel)
      .Optional("_ratingRewardsPanel", &BossSiegeUIView::_ratingRewardsPanel)
      .Optional("_placeRewardsPanel", &BossSiegeUIView::_placeRewardsPanel)
      .Optional("_restorePopup", &BossSiegeUIView::_restorePopup)
      .Optional("_findPersonalPopup", &BossSiegeUIView::_findPersonalPopup)
      .Optional("_buyItemsPopup", &BossSiegeUIView::_buyItemsPopup)
      .Optional("_summonItemsPopup", &BossSiegeUIView::_summonItemsPopup)
      .Optional("_cardsPanel", &BossSiegeUIView::_cardsPanel)
      .Optional("_addCardPanel", &BossSiegeUIView::_addCardPanel)
      .Optional("_closeButton", &BossSiegeUIView::_closeButton)
      .Optional("_siegesButton", &BossSiegeUIView::_siegesButton)
      .Optional("_playersToggle", &BossSiegeUIView::_playersToggle)
      .Optional("_clansToggle", &BossSiegeUIView::_clansToggle);
}

}  // namespace orvik::features::sieges
