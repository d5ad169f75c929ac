/*
 * Fills the rewards page from lists the caller has already built, and reads back what is on it.
 * Medal nodes and reward rows are kept between calls to Show and refilled from the front, so a
 * second Show instantiates just what the first did not leave behind. Taps on medals and rows meet
 * in OnLoot, which passes the loot id on through LootInfoClicked. Hide switches the page off
 * without dropping its contents.
 */
#include "features/ratings/ratings_reward_panel.h"

#include <algorithm>

#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/popup_texts.h"
#include "ui/ratings/weekly_ratings_reward_ui_item.h"

namespace orvik::features::ratings {

using platform::SetActive;

void RatingsRewardPanel::Show(const std::vector<model::WeeklyRatingsRewardUIItemData>& rewardDatas,
                              const std::vector<model::WeeklyRatingsRewardUIItemData>& memberRewardDatas,
                              const std::vector<model::WeeklyRatingsRewardUIItemData>& clanLeaderRewardsData,
                              const std::vector<std::shared_ptr<model::LootUIItemData>>& lootRewards,
                              std::int32_t rewardsCount) {
  OwnerNode().SetActive(true);
  std::size_t medals = 0;
  if (platform::Node* root = _medalsRoot.Get()) {
    for (const auto& loot : lootRewards) {
      if (!loot) continue;
      // The strip grows by one node when the kept ones run out: with 3 kept and 5 medals to show,
      // the fourth and fifth are instantiated here.
      if (medals == _medals.size()) _medals.emplace_back(&_medalPrefab.Instantiate(root));
      // The slot is counted even when its node is gone, so the next medal moves on to the next
      // slot.
      platform::Node* node = _medals[medals++].Get();
      if (!node) continue;
      node->SetActive(true);
      if (platform::Node* icon = node->Find("icon"))
        if (auto* bind = icon->GetComponent<gui::ImageBind>()) bind->SetSpriteName(loot->Icon);
      if (platform::Node* text = node->Find("text"))
        if (auto* label = text->GetComponent<platform::Label>()) label->SetText(loot->Text);
      if (auto* button = node->GetComponent<gui::ActionButton>()) {
        // The id is copied out because the handler runs long after this loop, when the loot list
        // may no longer exist.
        const std::int32_t id = loot->Id;
        button->Subscribe(generic::Handler<>::Closure(this, [this, id] { OnLoot(id); }));
      }
    }
    root->SetActive(medals > 0);
  }
  // Spare medals are hidden and kept for a later Show: after 5 medals, a list of 3 switches off
  // slots 3 and 4. Without a medals root the count stays 0 and all of them are hidden.
  for (std::size_t i = medals; i < _medals.size(); ++i) SetActive(_medals[i], false);

  std::size_t count = 0;
  if (platform::Node* content = _rewardsContent.Get()) {
    for (const auto* list : {&rewardDatas, &memberRewardDatas, &clanLeaderRewardsData}) {
      for (const auto& data : *list) {
        if (count == _rewards.size())
          _rewards.emplace_back(
              _rewardPrefab.Instantiate(content).GetComponent<ui::WeeklyRatingsRewardUIItem>());
        if (auto* row = _rewards[count].Get()) {
          row->OwnerNode().SetActive(true);
          row->SetData(data);
          // A reused row may still carry the handler from the last Show, so it is taken off before
          // being put on again; otherwise one tap could report its loot twice.
          row->LootClicked.Please(false, this, &RatingsRewardPanel::OnLoot);
          row->LootClicked.Please(true, this, &RatingsRewardPanel::OnLoot);
        }
        ++count;
      }
    }
  }
  // Rows beyond the list are let go, so that a shorter list leaves none behind.
  for (std::size_t i = count; i < _rewards.size(); ++i)
    if (auto* row = _rewards[i].Get()) row->OwnerNode().Destroy();
  _rewards.resize(std::min(count, _rewards.size()));

  // The caption is written even when a count of zero hides the button, so GetButtonText can return
  // a text for a button that is not shown; GetButtonShown tells the two apart.
  if (auto* button = _rewardsGetButton.Get()) {
    button->OwnerNode().SetActive(rewardsCount > 0);
    button->SetupText(ui::popup_texts::Localized("RATINGS_GET_REWARDS_BUTTON") +
                      std::to_string(rewardsCount));
  }
  // The layout is rebuilt before scrolling because the scroll position is a fraction of the
  // content height, which the rows above have just changed. 1 is the top.
  if (auto* rect = platform::RectTransform::Find(OwnerNode()))
    platform::LayoutRebuilder::ForceRebuildImmediate(*rect);
  if (auto* scroll = _rewardsScroll.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void RatingsRewardPanel::Hide() { OwnerNode().SetActive(false); }

bool RatingsRewardPanel::Shown() const { return OwnerNode().ActiveSelf(); }

std::string RatingsRewardPanel::GetButtonText() const {
  const auto* button = _rewardsGetButton.Get();
  return button ? button->Text() : std::string();
}

bool RatingsRewardPanel::GetButtonShown() const {
  const auto* button = _rewardsGetButton.Get();
  return button && button->OwnerNode().ActiveSelf();
}

std::vector<ui::WeeklyRatingsRewardUIItem*> RatingsRewardPanel::Rows() const {
  std::vector<ui::WeeklyRatingsRewardUIItem*> rows;
  for (const auto& ref : _rewards)
    if (auto* row = ref.Get()) rows.push_back(row);
  return rows;
}

// Skips the hidden spare medals, whose labels still hold texts from an earlier Show.
std::vector<std::string> RatingsRewardPanel::MedalTexts() const {
  std::vector<std::string> texts;
  for (const auto& ref : _medals) {
    const platform::Node* node = ref.Get();
    if (!node || !node->ActiveSelf()) continue;
    if (const platform::Node* text = node->Find("text"))
      if (const auto* label = text->GetComponent<platform::Label>()) texts.emplace_back(label->Text());
  }
  return texts;
}

void RatingsRewardPanel::Describe(platform::Fields<RatingsRewardPanel>& f) {
  f.Required("_rewardsContent", &RatingsRewardPanel::_rewardsContent)
      .Required("_rewardPrefab", &RatingsRewardPanel::_rewardPrefab)
      .Optional("_rewardsScroll", &RatingsRewardPanel::_rewardsScroll)
      .Optional("_medalsRoot", &RatingsRewardPanel::_medalsRoot)
      .Optional("_medalPrefab", &RatingsRewardPanel::_medalPrefab)
      .Optional("_rewardsGetButton", &RatingsRewardPanel::_rewardsGetButton);
}

}  // namespace orvik::features::ratings
