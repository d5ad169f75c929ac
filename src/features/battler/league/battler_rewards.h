// The rewards of the selected league and week: the panel with the reward rows by place, the badge of
// the first place and the way to the waiting reward letters, and the card battler screen's mediator
// that fills it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/container/dependent.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "model/ratings/ratings_helper.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::config {
class IBattlerConfig;
class ILootConfig;
}  // namespace orvik::config
namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IHeroesInfoHelper;
class ILootDescriber;
class IMailController;
}  // namespace orvik::model
namespace orvik::platform {
struct FrameTime;
class Label;
class Node;
class RectTransform;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class IScreenManager;
class WeeklyRatingsRewardUIItem;
}  // namespace orvik::ui

namespace orvik::features::battler {

class BattlerUIMediator;
class BattlerUIView;

// However few, the rewards stand in their frame at its whole height, with no picture under them.
class BattlerRatingRewardsPanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _rewardsRoot, _rewardsContentRoot, _rewardsBadgeRoot;
  generic::Ref<platform::Label> _rewardsTitle, _rewardsBadgeTitle;
  generic::Ref<platform::ScrollRect> _rewardsScroller;
  generic::Ref<gui::ImageBind> _rewardIcon;
  platform::TemplateRef _rewardPrefab;
  generic::Ref<gui::ActionButton> _backButton, _getRewardButton;

  generic::Enevt<> CloseRewardsClicked, GetRewardsClicked;
  generic::Enevt<std::int32_t> LootInfoClicked;

  // The rows of the three lists in order, the badge (icon, title) and the letters waiting.
  void UpdateRewards(const std::vector<model::WeeklyRatingsRewardUIItemData>& rewardDatas,
                     const std::vector<model::WeeklyRatingsRewardUIItemData>& memberRewardDatas,
                     const std::vector<model::WeeklyRatingsRewardUIItemData>& clanLeaderRewardsData,
                     const std::pair<std::string, std::string>& badge, std::int32_t pendingRewardsCount,
                     const std::string& title);
  void ShowRewards();
  void HideRewards();
  bool IsShown() const;
  std::vector<ui::WeeklyRatingsRewardUIItem*> Rows() const;
  bool BadgeShown() const;
  bool GetButtonShown() const;
  std::string GetButtonText() const;

  void Awake() override;
  static void Describe(platform::Fields<BattlerRatingRewardsPanel>& f);

 private:
  void OnLoot(std::int32_t id) { LootInfoClicked.Dispatch(id); }

  std::vector<generic::Ref<ui::WeeklyRatingsRewardUIItem>> _rewards;
};

class BattlerRewardsMediator final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(model::IMailController, MailController);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IRatingsHelper, RatingsHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(model::IHeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  BattlerUIMediator* MainMediator = nullptr;
  BattlerUIView* MainView = nullptr;

  void Please(BattlerUIView* mainView, bool subscribe);
  void OnShowRewardsClick();
  void OnGetRewardsClick();
  void ShowLootInfo(std::int32_t id);
  void Hide();
};

}  // namespace orvik::features::battler
