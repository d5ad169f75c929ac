// The clan profile's information panel, the first cell of its member list: description, science
// bonuses, medals, the realm, join and leave, and how the members are sorted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/clans/members_order.h"
#include "model/players/player_records.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::features::loot {
class LootUIItem;
}  // namespace orvik::features::loot
namespace orvik::gui {
class ActionButton;
}  // namespace orvik::gui
namespace orvik::model {
struct ClanBonusInfo;
struct LootUIItemData;
}  // namespace orvik::model
namespace orvik::platform {
class Dropdown;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::clans {

ORVIK_ENUM(ClanProfileUIButton, std::int32_t, None = 0, Join = 1, Leave = 2)

// Which competitions the clan's realm runs, each allowing its columns in the sort dropdown.
struct CompetitionEnabled {
  bool events = false;
  bool pevents = false;
  bool siege = false;
  bool hunt = false;
  bool chess = false;
  bool labyrinth = false;
};

class ClanInfoPanel final : public platform::RecyclingCell {
 public:
  using DropdownItem = std::pair<model::PlayersSortColumn, const char*>;
  // The dropdown's entries in their order, before those the competitions do not allow are removed.
  static const std::vector<DropdownItem>& DropdownItemToNameKey();
  // The entries that the competitions allow, in order; the first one (no column) always stays.
  static std::vector<DropdownItem> OfferedItems(const CompetitionEnabled& comps);

  generic::Enevt<> LeaveButtonClicked;
  generic::Enevt<> JoinButtonClicked;
  generic::Enevt<model::PlayersSortColumn> PlayersSortChange;
  generic::Enevt<std::int32_t> RewardClicked;

  void SetData(const std::string& description, bool joinButtonVisible, bool leaveButtonVisible,
               model::ClanPrivacy privacy, model::PlayersSortColumn playersSort, const std::string& realm,
               const CompetitionEnabled& comps);
  // No info empties the three texts.
  void SetBonusData(const model::ClanBonusInfo* info, model::ClanPrivacy privacy);
  void SetRewardsData(const std::vector<std::shared_ptr<model::LootUIItemData>>* rewards);
  float GetHeight();
  // Closes an open dropdown list.
  void OnClose();

  bool SortBlockShown() const;
  const std::vector<DropdownItem>& CurrentDropdownItems() const { return _currentDropdownItems; }
  platform::Dropdown* RatingTypeDropdown() const;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClanInfoPanel>& f);

 private:
  void UpdatePlayersSort();
  void OnLanguageUpdated(std::string language);
  void OnDropdownChanged(int index);
  void OnScienceClick();
  void OnInfluenceClick();
  void OnJoinClick();
  void OnLeaveClick();
  void OnRewardClick(std::int32_t id);

  generic::Ref<platform::Node> _bonusesRoot;
  generic::Ref<platform::Label> _DPSBonusText;
  generic::Ref<platform::Label> _goldBonusText;
  generic::Ref<platform::Label> _soulsBonusText;
  generic::Ref<gui::ActionButton> _joinButton;
  generic::Ref<gui::ActionButton> _leaveButton;
  generic::Ref<platform::Label> _clanDescriptionText;
  generic::Ref<platform::Node> _realmRoot;
  generic::Ref<platform::Label> _realmText;
  generic::Ref<platform::Node> _rewardsRoot;
  generic::Ref<platform::Node> _lootRewardsRoot;
  platform::TemplateRef _lootItemPrefab;
  generic::Ref<platform::Node> _sortBlockRoot;
  generic::Ref<gui::ActionButton> _scienceButton;
  generic::Ref<gui::ActionButton> _influenceButton;
  generic::Ref<platform::Dropdown> _ratingTypeDropdown;
  platform::Color _scienceNormalColor{1, 1, 1, 1};
  platform::Color _scienceSortedColor{1, 0.85F, 0.4F, 1};
  platform::Color _influenceNormalColor{1, 1, 1, 1};
  platform::Color _influenceSortedColor{1, 0.85F, 0.4F, 1};

  bool _panelInited = false;
  bool _listening = false;
  std::vector<generic::Ref<loot::LootUIItem>> _lootRewards;
  CompetitionEnabled _competitions;
  model::ClanPrivacy _privacy = model::ClanPrivacy::Unknown;
  model::PlayersSortColumn _playersSort = model::PlayersSortColumn::Undefined;
  std::vector<DropdownItem> _currentDropdownItems;
};

}  // namespace orvik::features::clans
