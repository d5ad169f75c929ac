// The weekly ratings' rewards page: the medals strip, the rows of what each place and score earns, and
// the button that takes the reward letters waiting; with no letter waiting, the picture under the rows
// takes the foot the button leaves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/ratings/ratings_helper.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ActionButton;
}
namespace orvik::model {
struct LootUIItemData;
}
namespace orvik::platform {
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class WeeklyRatingsRewardUIItem;
}

namespace orvik::features::ratings {

class RatingsRewardPanel final : public platform::Component {
 public:
  // A medal or a row's loot was tapped: its loot id.
  generic::Enevt<std::int32_t> LootInfoClicked;

  // Fills the page (the medals, then the rows of the three lists in turn, the get button with the count
  // of letters waiting), scrolls it to the top and shows it.
  void Show(const std::vector<model::WeeklyRatingsRewardUIItemData>& rewardDatas,
            const std::vector<model::WeeklyRatingsRewardUIItemData>& memberRewardDatas,
            const std::vector<model::WeeklyRatingsRewardUIItemData>& clanLeaderRewardsData,
            const std::vector<std::shared_ptr<model::LootUIItemData>>& lootRewards,
            std::int32_t rewardsCount);
  void Hide();

  bool Shown() const;
  std::string GetButtonText() const;
  bool GetButtonShown() const;
  std::vector<ui::WeeklyRatingsRewardUIItem*> Rows() const;
  std::vector<std::string> MedalTexts() const;

  static void Describe(platform::Fields<RatingsRewardPanel>& f);

 private:
  void OnLoot(std::int32_t id) { LootInfoClicked.Dispatch(id); }

  generic::Ref<platform::Node> _medalsRoot, _rewardsContent;
  generic::Ref<platform::ScrollRect> _rewardsScroll;
  generic::Ref<gui::ActionButton> _rewardsGetButton;
  platform::TemplateRef _rewardPrefab, _medalPrefab;

  std::vector<generic::Ref<ui::WeeklyRatingsRewardUIItem>> _rewards;
  std::vector<generic::Ref<platform::Node>> _medals;
};

}  // namespace orvik::features::ratings
