// The rules of the selected siege week on the league's rules panel: the siege's name, its rules, what
// the score counts and the time left in the week; and from there the rewards by place and score, for
// players or for clans with the members' and the leader's shares, the reward letters and a reward's
// info.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"

namespace orvik::config {
class IBossSiegeConfig;
class ILootConfig;
class ISiegeRewardsGetter;
struct BaseSiegeEntry;
}  // namespace orvik::config
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class IHeroesInfoHelper;
class ILootDescriber;
class IRatingsHelper;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::sieges {

class ISiegeUIMediator;
class ISiegeUIView;

class SiegeRulesMediator : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IRatingsHelper, RatingsHelper);
  DEPENDENCY(model::IHeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(config::IBossSiegeConfig, BossSiegeConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(localization::ILocalization, Localization);

  explicit SiegeRulesMediator(ISiegeUIMediator* baseMediator) : BaseMediator(baseMediator) {}
  ~SiegeRulesMediator() override = default;

  void Please(ISiegeUIView* view, bool subscribe);
  void Show();
  void Hide();
  bool IsShown() const { return _isShown; }
  // Fills the panel with the selected week's siege while it shows.
  void UpdateRules();

  void OnShowRewardsClick();
  void OnHideRewardsClick();
  void OnGetRewardsClick();
  void OnLootInfoView(std::int32_t id);

 protected:
  // Where the kind's rewards come from.
  virtual const config::ISiegeRewardsGetter* RewardsGetter() const;
  virtual void SetupRules(const config::BaseSiegeEntry& siege, double time);
  std::string Text(std::string_view key) const;

  ISiegeUIMediator* BaseMediator = nullptr;
  ISiegeUIView* View = nullptr;

 private:
  bool _isShown = false;
};

}  // namespace orvik::features::sieges
