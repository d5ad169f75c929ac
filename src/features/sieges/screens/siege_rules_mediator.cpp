/*
 * Runs the rating rules panel and the rewards panel opened from it, for the siege and period
 * selected in the ratings mediator. Please binds the panels' events to a view. Show opens the
 * rules, fills them and starts their timer, and from there a press builds the reward rows from the
 * config and hands them to the rewards panel. `_isShown` ties these steps together: the rules are
 * refreshed and the rewards opened only while it is set.
 */
#include "features/sieges/screens/siege_rules_mediator.h"

#include <algorithm>
#include <vector>

#include "config/loot/loot_config.h"
#include "config/sieges/boss_siege_config.h"
#include "features/battler/league/battler_rewards.h"
#include "features/battler/league/battler_rules.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "features/sieges/screens/siege_ratings_mediator.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "localization/localization_interface.h"
#include "model/loot/loot_ui_data.h"
#include "model/ratings/ratings_helper.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "ui/popups/popup_callbacks.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::sieges {

namespace {

SiegeRatingsMediator* Ratings(ISiegeUIMediator* owner) { return owner ? owner->RatingsMediator() : nullptr; }

}  // namespace

std::string SiegeRulesMediator::Text(std::string_view key) const {
  return Localization ? Localization->Get(key) : std::string(key);
}

// Null when the config is absent or does not also implement the rewards interface;
// OnShowRewardsClick then opens nothing.
const config::ISiegeRewardsGetter* SiegeRulesMediator::RewardsGetter() const {
  return dynamic_cast<const config::ISiegeRewardsGetter*>(BossSiegeConfig.Get());
}

// When unsubscribing, the `view` argument is ignored and the stored View is used, so the handlers
// come off the same panels they were put on. `_isShown` is cleared with it, otherwise Show would
// return early on the next view.
void SiegeRulesMediator::Please(ISiegeUIView* view, bool subscribe) {
  if (subscribe) View = view;
  if (View) {
    if (auto* rules = View->RatingRulesPanel()) {
      rules->ShowRewardsClicked.Please(subscribe, this, &SiegeRulesMediator::OnShowRewardsClick);
      rules->CloseRulesClicked.Please(subscribe, this, &SiegeRulesMediator::Hide);
    }
    if (auto* rewards = View->RatingRewardsPanel()) {
      rewards->CloseRewardsClicked.Please(subscribe, this, &SiegeRulesMediator::OnHideRewardsClick);
      rewards->GetRewardsClicked.Please(subscribe, this, &SiegeRulesMediator::OnGetRewardsClick);
      rewards->LootInfoClicked.Please(subscribe, this, &SiegeRulesMediator::OnLootInfoView);
    }
    // The rewards by place under the rating tell their loot as the rules' rewards do.
    if (auto* place = View->PlaceRewardsPanel())
      place->LootInfoClicked.Please(subscribe, this, &SiegeRulesMediator::OnLootInfoView);
    if (auto* list = View->SiegesWidget()) list->ShowRules.Please(subscribe, this, &SiegeRulesMediator::Show);
  }
  if (!subscribe) {
    View = nullptr;
    _isShown = false;
  }
}

void SiegeRulesMediator::Show() {
  battler::BattlerRatingRulesPanel* rules = View ? View->RatingRulesPanel() : nullptr;
  if (!rules || _isShown) return;
  // Set before UpdateRules, which does nothing while the flag is false. It also makes a second
  // Show return early, so the timer is not started twice.
  _isShown = true;
  rules->ShowRules();
  UpdateRules();
  if (SiegeRatingsMediator* ratings = Ratings(BaseMediator); ratings && DateTimeProvider) {
    // The timer callback holds this raw pointer, so the time provider must live as long as the
    // panel keeps calling it. The end of the period is fixed here, at the start of the timer.
    model::IDateTimeProvider* clock = DateTimeProvider.Get();
    rules->StartUpdateTimer(ratings->SelectedPeriod().end, [clock] { return clock->OnlineSyncTime(); });
  }
}

void SiegeRulesMediator::UpdateRules() {
  SiegeRatingsMediator* ratings = Ratings(BaseMediator);
  auto siege = ratings ? ratings->SelectedSiegeEntry() : nullptr;
  if (!siege || !View || !_isShown || !DateTimeProvider) return;
  SetupRules(*siege, (ratings->SelectedPeriod().end - DateTimeProvider->OnlineSyncTime()).TotalSeconds());
}

void SiegeRulesMediator::SetupRules(const config::BaseSiegeEntry& siege, double time) {
  if (auto* rules = View ? View->RatingRulesPanel() : nullptr)
    rules->UpdateRules(Text(siege.NameID), Text(siege.DescriptionID), Text(siege.CurrencyInfo()), time);
}

// Closes the rewards along with the rules they were opened from. View stays bound, so Show can
// open the rules again.
void SiegeRulesMediator::Hide() {
  if (!View) return;
  if (auto* rules = View->RatingRulesPanel()) rules->HideRules();
  if (auto* rewards = View->RatingRewardsPanel()) rewards->HideRewards();
  _isShown = false;
}

void SiegeRulesMediator::OnShowRewardsClick() {
  battler::BattlerRatingRewardsPanel* panel = View ? View->RatingRewardsPanel() : nullptr;
  SiegeRatingsMediator* ratings = Ratings(BaseMediator);
  auto siege = ratings ? ratings->SelectedSiegeEntry() : nullptr;
  const config::ISiegeRewardsGetter* getter = RewardsGetter();
  if (!panel || !_isShown || !siege || !getter || !RatingsHelper) return;
  const std::int32_t id = siege->ID;
  const bool clan = ratings->IsClanRating();
  std::vector<model::WeeklyRatingsRewardUIItemData> rows, members, leader;
  // Every AddRewards call below is given this same list beside its own rows, and the badge is
  // searched for in it afterwards.
  std::vector<std::shared_ptr<model::LootUIItemData>> loot;
  // A clan rating fills three lists: the clan's score rewards go to `leader`, its place rewards to
  // `rows`, and the members' place and score rewards to `members`. A personal rating puts both
  // kinds into `rows`.
  if (clan) {
    RatingsHelper->AddRewards({}, getter->GetScoreRewards(id, true, false), leader, loot, true);
    RatingsHelper->AddRewards(getter->GetPlaceRewards(id, true, false), {}, rows, loot, true);
    // A copy, so sorting leaves the getter's own list alone. Highest scores come first and equal
    // ones keep their order: 100, 500, 500 becomes 500, 500, 100.
    model::ScoreRewards memberScores = getter->GetScoreRewards(id, true, true);
    std::stable_sort(memberScores.begin(), memberScores.end(),
                     [](const auto& a, const auto& b) { return a->Score > b->Score; });
    RatingsHelper->AddRewards(getter->GetPlaceRewards(id, true, true), memberScores, members, loot, true);
    if (!leader.empty()) RatingsHelper->AddClanLeaderSeparator(members);
  } else {
    RatingsHelper->AddRewards(getter->GetPlaceRewards(id, false, false),
                              getter->GetScoreRewards(id, false, false), rows, loot, true);
  }
  panel->ShowRewards();
  std::pair<std::string, std::string> badge;
  // The badge is taken from the first player reward whose range starts at place 1: a range of 1 to
  // 3 fits, 4 to 10 does not. With no match, or in a clan rating, both of its strings stay empty.
  if (!clan)
    for (const auto& item : loot)
      if (item && item->Type == config::LootType::PlayerReward && item->range.first == 1) {
        badge = {item->Icon, item->Title};
        break;
      }
  panel->UpdateRewards(rows, members, leader, badge, 0, Text(siege->NameID));
}

// Leaves `_isShown` set, as the rules remain open and the rewards can be opened from them again.
void SiegeRulesMediator::OnHideRewardsClick() {
  if (auto* rewards = View ? View->RatingRewardsPanel() : nullptr) rewards->HideRewards();
}

void SiegeRulesMediator::OnGetRewardsClick() {
  if (ScreenManager) ScreenManager->OpenPanelByView(model::ViewType::MailView, {}, true, true);
}

void SiegeRulesMediator::OnLootInfoView(std::int32_t id) {
  if (id <= 0 || !HeroesInfoHelper || !LootDescriber || !LootConfig) return;
  // An id without a config entry is still shown, with LootType::None as its type.
  auto entry = (*LootConfig)[id];
  ui::popup_callbacks::ViewInfo(*HeroesInfoHelper, *LootDescriber, id,
                                entry ? entry->Type() : config::LootType::None);
}

}  // namespace orvik::features::sieges
