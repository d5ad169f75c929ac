/*
 * Fills and drives the rewards panel of the selected league and week. The mediator hears the
 * rewards button of the rules panel, reads the selected period and league from the rating
 * mediator, turns the configured places into rows, picks a badge and counts the waiting letters.
 * It then hands all of this to the panel, which reuses its row views between openings. Clicks
 * travel the other way: buttons and rows raise the panel's events, and the mediator answers them
 * while it is subscribed.
 */
#include "features/battler/league/battler_rewards.h"

#include <algorithm>

#include "config/battler/battler_config.h"
#include "config/loot/loot_config.h"
#include "features/battler/league/battler_rules.h"
#include "features/battler/league/battler_ui_mediator.h"
#include "features/battler/league/battler_ui_view.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/loot/loot_ui_data.h"
#include "model/mail/letters.h"
#include "model/mail/mail_controller.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/popup_callbacks.h"
#include "ui/ratings/weekly_ratings_reward_ui_item.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::battler {

using platform::SetActive;
using platform::SetText;

void BattlerRatingRewardsPanel::Awake() {
  if (auto* back = _backButton.Get())
    back->Subscribe(generic::Handler<>::Closure(this, [this] { CloseRewardsClicked.Dispatch(); }));
  if (auto* get = _getRewardButton.Get())
    get->Subscribe(generic::Handler<>::Closure(this, [this] { GetRewardsClicked.Dispatch(); }));
}

// Rows are refilled by index across the three lists. With 5 views kept and 3 rows to show, the
// first 3 are reused and the other 2 destroyed; with 3 kept and 5 to show, 2 more are
// instantiated. Without a content root the count stays 0, so the kept views are all dropped.
void BattlerRatingRewardsPanel::UpdateRewards(
    const std::vector<model::WeeklyRatingsRewardUIItemData>& rewardDatas,
    const std::vector<model::WeeklyRatingsRewardUIItemData>& memberRewardDatas,
    const std::vector<model::WeeklyRatingsRewardUIItemData>& clanLeaderRewardsData,
    const std::pair<std::string, std::string>& badge, std::int32_t pendingRewardsCount,
    const std::string& title) {
  SetText(_rewardsTitle, title);
  std::size_t count = 0;
  if (platform::Node* content = _rewardsContentRoot.Get()) {
    for (const auto* list : {&rewardDatas, &memberRewardDatas, &clanLeaderRewardsData}) {
      for (const auto& data : *list) {
        if (count == _rewards.size())
          _rewards.emplace_back(
              _rewardPrefab.Instantiate(content).GetComponent<ui::WeeklyRatingsRewardUIItem>());
        // A reference that gives no row leaves its place empty, yet the count still moves on, so
        // the views and the data stay in step.
        if (auto* row = _rewards[count].Get()) {
          row->OwnerNode().SetActive(true);
          row->SetData(data);
          // A reused row still carries the subscription of an earlier call. Taking it off before
          // adding it again keeps one click from being reported twice.
          row->LootClicked.Please(false, this, &BattlerRatingRewardsPanel::OnLoot);
          row->LootClicked.Please(true, this, &BattlerRatingRewardsPanel::OnLoot);
        }
        ++count;
      }
    }
  }
  // Views beyond the rows are let go.
  for (std::size_t i = count; i < _rewards.size(); ++i)
    if (auto* row = _rewards[i].Get()) row->OwnerNode().Destroy();
  if (_rewards.size() > count) _rewards.resize(count);

  if (auto* get = _getRewardButton.Get()) {
    // With no letters waiting the button is hidden, though its text is still written. With 3
    // waiting it shows the localized caption followed by " 3".
    get->OwnerNode().SetActive(pendingRewardsCount > 0);
    get->SetupText(localization::Localization::Shared().GetOrKey("BATTLER_BUTTON_GET_REWARDS") + " " +
                   std::to_string(pendingRewardsCount));
  }
  // A blank icon name means there is no badge. Its title and sprite are then left as they were
  // under the hidden root.
  const bool hasBadge = !generic::IsBlank(badge.first);
  SetActive(_rewardsBadgeRoot, hasBadge);
  if (hasBadge) {
    SetText(_rewardsBadgeTitle, badge.second);
    if (auto* icon = _rewardIcon.Get()) icon->SetSpriteName(badge.first);
  }
  // The layout is rebuilt at once, because the scroll position set next is relative to the content
  // height, which the new rows have just changed.
  if (auto* rect = platform::RectTransform::Find(OwnerNode()))
    platform::LayoutRebuilder::ForceRebuildImmediate(*rect);
  if (auto* scroll = _rewardsScroller.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void BattlerRatingRewardsPanel::ShowRewards() { SetActive(_rewardsRoot, true); }
void BattlerRatingRewardsPanel::HideRewards() { SetActive(_rewardsRoot, false); }

// Asks about the whole hierarchy, so it is false when a parent is hidden even though the root
// itself is switched on.
bool BattlerRatingRewardsPanel::IsShown() const {
  const platform::Node* root = _rewardsRoot.Get();
  return root && root->ActiveInHierarchy();
}

// The pointers are borrowed from the panel; a later UpdateRewards may destroy the rows behind
// them, so don't keep them.
std::vector<ui::WeeklyRatingsRewardUIItem*> BattlerRatingRewardsPanel::Rows() const {
  std::vector<ui::WeeklyRatingsRewardUIItem*> rows;
  for (const auto& ref : _rewards)
    if (auto* row = ref.Get()) rows.push_back(row);
  return rows;
}

// Looks at the badge's own switch only, so it can be true while the panel around it is hidden.
// GetButtonShown works the same way.
bool BattlerRatingRewardsPanel::BadgeShown() const {
  const platform::Node* badge = _rewardsBadgeRoot.Get();
  return badge && badge->ActiveSelf();
}

bool BattlerRatingRewardsPanel::GetButtonShown() const {
  const auto* get = _getRewardButton.Get();
  return get && get->OwnerNode().ActiveSelf();
}

std::string BattlerRatingRewardsPanel::GetButtonText() const {
  const auto* get = _getRewardButton.Get();
  return get ? get->Text() : std::string();
}

// The root, the content node and the row prefab have to be bound. The others may be absent, and
// the buttons, icon and scroller are tested before each use.
void BattlerRatingRewardsPanel::Describe(platform::Fields<BattlerRatingRewardsPanel>& f) {
  using P = BattlerRatingRewardsPanel;
  f.Required("_rewardsRoot", &P::_rewardsRoot)
      .Required("_rewardsContentRoot", &P::_rewardsContentRoot)
      .Required("_rewardPrefab", &P::_rewardPrefab)
      .Optional("_rewardsTitle", &P::_rewardsTitle)
      .Optional("_rewardsScroller", &P::_rewardsScroller)
      .Optional("_rewardsBadgeRoot", &P::_rewardsBadgeRoot)
      .Optional("_rewardsBadgeTitle", &P::_rewardsBadgeTitle)
      .Optional("_rewardIcon", &P::_rewardIcon)
      .Optional("_backButton", &P::_backButton)
      .Optional("_getRewardButton", &P::_getRewardButton);
}

// Unsubscribing works on the stored view and ignores the argument, so the handlers come off the
// view they were put on even when null is passed. The view is forgotten only after that.
void BattlerRewardsMediator::Please(BattlerUIView* mainView, bool subscribe) {
  if (subscribe) MainView = mainView;
  if (MainView) {
    if (auto* rules = MainView->RulesPanel())
      rules->ShowRewardsClicked.Please(subscribe, this, &BattlerRewardsMediator::OnShowRewardsClick);
    if (auto* rewards = MainView->RewardsPanel()) {
      rewards->CloseRewardsClicked.Please(subscribe, this, &BattlerRewardsMediator::Hide);
      rewards->GetRewardsClicked.Please(subscribe, this, &BattlerRewardsMediator::OnGetRewardsClick);
      rewards->LootInfoClicked.Please(subscribe, this, &BattlerRewardsMediator::ShowLootInfo);
    }
  }
  if (!subscribe) MainView = nullptr;
}

// The rating mediator holds the selection, so the panel follows the league and week chosen there
// at the moment of the click.
void BattlerRewardsMediator::OnShowRewardsClick() {
  BattlerRatingRewardsPanel* panel = MainView ? MainView->RewardsPanel() : nullptr;
  if (!panel || !MainMediator) return;
  const BattlerRatingMediator& r = MainMediator->RatingMediator;
  // A week or league without a reward set shows an empty list.
  model::PlaceRewards places;
  if (auto rewards = BattlerConfig->GetRewards(r.SelectedPeriod, r.SelectedLeague))
    places.assign(rewards->begin(), rewards->end());
  std::vector<model::WeeklyRatingsRewardUIItemData> rows;
  std::vector<std::shared_ptr<model::LootUIItemData>> loot;
  RatingsHelper->AddRewards(places, {}, rows, loot, false);
  // The root is switched on before it is filled, so the layout rebuild and the scroll reset in
  // UpdateRewards run with the root active.
  panel->ShowRewards();
  const auto league = BattlerConfig->GetLeagueEntry(r.SelectedLeague);
  std::pair<std::string, std::string> badge;
  // The first player reward whose range starts at place 1 gives the badge: a range of 1 to 3
  // matches, 4 to 10 does not. If none matches, the pair stays empty and the panel hides the
  // badge.
  for (const auto& item : loot)
    if (item && item->Type == config::LootType::PlayerReward && item->range.first == 1) {
      badge = {item->Icon, item->Title};
      break;
    }
  // Without a mail controller the count stays 0, which hides the button.
  std::int32_t pending = 0;
  if (MailController)
    for (const auto& letter : MailController->IncomeLetters())
      if (letter && letter->Type == model::MailType::BattlerRatingsMail) ++pending;
  const std::string name = league ? Localization->Get(league->ShortNameID()) + " - " : std::string();
  panel->UpdateRewards(rows, {}, {}, badge, pending, name + Localization->Get("BATTLER_TITLE_REWARDS"));
}

// Nothing is claimed here; the player is only taken to the mail screen, where the counted letters
// are.
void BattlerRewardsMediator::OnGetRewardsClick() {
  ScreenManager->OpenPanelByView(model::ViewType::MailView, {}, true, true);
}

// Ids of 0 or below are ignored. A positive id that the loot config has no entry for is still
// shown, with the type None.
void BattlerRewardsMediator::ShowLootInfo(std::int32_t id) {
  if (id <= 0 || !HeroesInfoHelper || !LootDescriber) return;
  auto entry = (*LootConfig)[id];
  ui::popup_callbacks::ViewInfo(*HeroesInfoHelper, *LootDescriber, id,
                                entry ? entry->Type() : config::LootType::None);
}

void BattlerRewardsMediator::Hide() {
  if (auto* rewards = MainView ? MainView->RewardsPanel() : nullptr) rewards->HideRewards();
}

}  // namespace orvik::features::battler
