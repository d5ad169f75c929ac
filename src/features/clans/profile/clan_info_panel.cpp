/*
 * Fills the clan profile's information cell and reports its clicks through events, leaving the
 * owner to act on them. SetData stores the sort column, privacy and competitions, then
 * UpdatePlayersSort rebuilds the dropdown from them; a language change runs the same rebuild from
 * the stored values. The dropdown's options and _currentDropdownItems are built together in one
 * order, so a chosen index can be turned back into a column. GetHeight reads which blocks are
 * switched on, so it gives the right height only after SetData and SetRewardsData have run.
 */
#include "features/clans/profile/clan_info_panel.h"

#include <algorithm>

#include "features/clans/profile/loot_rewards_helper.h"
#include "features/loot/loot_ui_item.h"
#include "generic/handlers/handler.h"
#include "generic/text/string_extensions.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/clans/science_modifiers.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dropdown.h"
#include "ui/clans/clan_display_utils.h"

namespace orvik::features::clans {

namespace {

using model::PlayersSortColumn;

// Adding goes through the ActionButton, while removal goes straight to the click listeners of the
// plain button inside it. Awake and OnDestroy each build their handlers anew, so both must name
// the same object and method for a removal to find its listener. A missing button is passed over.
void Listen(const generic::Ref<gui::ActionButton>& button, bool on, const generic::Handler<>& action) {
  gui::ActionButton* b = button.Get();
  if (b == nullptr) return;
  if (on) {
    b->Subscribe(action);
  } else if (platform::Button* plain = b->Button()) {
    plain->onClick.Listeners.Unsubscribe(action);
  }
}

void Show(const generic::Ref<platform::Node>& node, bool on) {
  if (platform::Node* n = node.Get()) n->SetActive(on);
}

// Reads the node's own switch, not whether its parents are active, so the answer holds while the
// panel itself is hidden. A missing node counts as not shown and so adds no height.
bool Shown(const generic::Ref<platform::Node>& node) {
  platform::Node* n = node.Get();
  return n != nullptr && n->ActiveSelf();
}

void ShowButton(const generic::Ref<gui::ActionButton>& button, bool on) {
  if (gui::ActionButton* b = button.Get()) b->OwnerNode().SetActive(on);
}

// Current and previous columns of a competition share one flag, except the weekly rating, where
// events allows the current week and pevents the previous one. Columns tied to no competition fall
// to the default and pass, which is what keeps the dropdown's first entry in place.
bool Allowed(PlayersSortColumn column, const CompetitionEnabled& comps) {
  switch (column) {
    case PlayersSortColumn::Rating:
      return comps.events;
    case PlayersSortColumn::PrevWeekRating:
      return comps.pevents;
    case PlayersSortColumn::Siege:
    case PlayersSortColumn::PrevWeekSiege:
      return comps.siege;
    case PlayersSortColumn::RoyalHunt:
    case PlayersSortColumn::PrevRoyalHunt:
      return comps.hunt;
    case PlayersSortColumn::Labyrinth:
    case PlayersSortColumn::PrevLabyrinth:
      return comps.labyrinth;
    case PlayersSortColumn::Chess:
    case PlayersSortColumn::PrevChess:
      return comps.chess;
    default:
      return true;
  }
}

}  // namespace

// The order here is the order the player sees. The "none" entry must stay first, since index 0 is
// what UpdatePlayersSort selects when the sort column has no entry of its own. The strings are
// localization keys, turned into text at each rebuild.
const std::vector<ClanInfoPanel::DropdownItem>& ClanInfoPanel::DropdownItemToNameKey() {
  static const std::vector<DropdownItem> items{
      {PlayersSortColumn::Undefined, "CLAN_PROFILE_RATING_DROPDOWN_NONE"},
      {PlayersSortColumn::Rating, "CLAN_PROFILE_RATING_DROPDOWN_RATING"},
      {PlayersSortColumn::Siege, "CLAN_PROFILE_RATING_DROPDOWN_SIEGE"},
      {PlayersSortColumn::RoyalHunt, "CLAN_PROFILE_RATING_DROPDOWN_ROYAL_HUNT"},
      {PlayersSortColumn::Labyrinth, "CLAN_PROFILE_RATING_DROPDOWN_LABYRINTH"},
      {PlayersSortColumn::Chess, "CLAN_PROFILE_RATING_DROPDOWN_CHESS"},
      {PlayersSortColumn::PrevWeekRating, "CLAN_PROFILE_RATING_DROPDOWN_PREV_RATING"},
      {PlayersSortColumn::PrevWeekSiege, "CLAN_PROFILE_RATING_DROPDOWN_PREV_SIEGE"},
      {PlayersSortColumn::PrevRoyalHunt, "CLAN_PROFILE_RATING_DROPDOWN_PREV_ROYAL_HUNT"},
      {PlayersSortColumn::PrevLabyrinth, "CLAN_PROFILE_RATING_DROPDOWN_PREV_LABYRINTH"}};
  return items;
}

// Works on a copy, so the shared table stays whole, and removal keeps the order. With only siege
// enabled, the result is three entries: none, siege and previous siege.
std::vector<ClanInfoPanel::DropdownItem> ClanInfoPanel::OfferedItems(const CompetitionEnabled& comps) {
  std::vector<DropdownItem> items = DropdownItemToNameKey();
  std::erase_if(items, [&](const DropdownItem& item) { return !Allowed(item.first, comps); });
  return items;
}

void ClanInfoPanel::Awake() {
  Listen(_joinButton, true, generic::Handler<>(this, &ClanInfoPanel::OnJoinClick));
  Listen(_leaveButton, true, generic::Handler<>(this, &ClanInfoPanel::OnLeaveClick));
  Listen(_scienceButton, true, generic::Handler<>(this, &ClanInfoPanel::OnScienceClick));
  Listen(_influenceButton, true, generic::Handler<>(this, &ClanInfoPanel::OnInfluenceClick));
}

void ClanInfoPanel::OnDestroy() {
  Listen(_joinButton, false, generic::Handler<>(this, &ClanInfoPanel::OnJoinClick));
  Listen(_leaveButton, false, generic::Handler<>(this, &ClanInfoPanel::OnLeaveClick));
  Listen(_scienceButton, false, generic::Handler<>(this, &ClanInfoPanel::OnScienceClick));
  Listen(_influenceButton, false, generic::Handler<>(this, &ClanInfoPanel::OnInfluenceClick));
  if (platform::Dropdown* dropdown = _ratingTypeDropdown.Get())
    dropdown->onValueChanged.Listeners.Please(false, this, &ClanInfoPanel::OnDropdownChanged);
  // The language subscription is made by the first SetData and not by Awake, so a panel that never
  // got data has nothing to remove. The localization object is shared, and a subscription left on
  // it would still point at this panel after its destruction.
  if (_panelInited)
    localization::Localization::Shared().OnLanguageUpdated.Please(false, this,
                                                                  &ClanInfoPanel::OnLanguageUpdated);
}

void ClanInfoPanel::SetData(const std::string& description, bool joinButtonVisible, bool leaveButtonVisible,
                            model::ClanPrivacy privacy, PlayersSortColumn playersSort,
                            const std::string& realm, const CompetitionEnabled& comps) {
  // SetData can run many times on one panel; the flag keeps the language handler from being added
  // more than once.
  if (!_panelInited) {
    _panelInited = true;
    localization::Localization::Shared().OnLanguageUpdated.Please(true, this,
                                                                  &ClanInfoPanel::OnLanguageUpdated);
  }
  if (platform::Label* text = _clanDescriptionText.Get()) text->SetText(description);
  // At most one of the two buttons takes its sorted colour; when the list is sorted by a dropdown
  // column, both go back to normal.
  if (gui::ActionButton* b = _scienceButton.Get())
    b->SetColor(playersSort == PlayersSortColumn::Science ? _scienceSortedColor : _scienceNormalColor, false);
  if (gui::ActionButton* b = _influenceButton.Get())
    b->SetColor(playersSort == PlayersSortColumn::Influence ? _influenceSortedColor : _influenceNormalColor,
                false);
  // These three must be stored before UpdatePlayersSort below, which takes no arguments and reads
  // them from the fields.
  _competitions = comps;
  _playersSort = playersSort;
  _privacy = privacy;
  Show(_bonusesRoot, privacy != model::ClanPrivacy::Npc);
  ShowButton(_joinButton, joinButtonVisible);
  ShowButton(_leaveButton, leaveButtonVisible);
  // The mediator passes an empty realm for a clan of the player's own realm, which hides the row
  // and its share of the height.
  const bool realmShown = !generic::IsBlank(realm);
  Show(_realmRoot, realmShown);
  if (platform::Label* text = _realmText.Get()) text->SetText(realmShown ? realm : std::string());
  UpdatePlayersSort();
}

// An Npc clan loses the whole sort block. For others the block stays, with the science and
// influence buttons, even when the dropdown inside it is hidden.
void ClanInfoPanel::UpdatePlayersSort() {
  if (_privacy == model::ClanPrivacy::Npc) {
    Show(_sortBlockRoot, false);
    return;
  }
  Show(_sortBlockRoot, true);
  platform::Dropdown* dropdown = _ratingTypeDropdown.Get();
  // Stored before the dropdown is checked, so CurrentDropdownItems is up to date even where there
  // is no dropdown.
  _currentDropdownItems = OfferedItems(_competitions);
  // The first entry is always present, so a size of 1 means that no competition column is left and
  // there is nothing to choose.
  const bool offered = _currentDropdownItems.size() > 1;
  if (dropdown == nullptr) return;
  dropdown->OwnerNode().SetActive(offered);
  if (!offered) return;
  // The listener is off while options and value are replaced, so the rebuild can't come back
  // through OnDropdownChanged as a choice by the player. Removing it first also keeps repeated
  // rebuilds from adding it twice.
  dropdown->onValueChanged.Listeners.Please(false, this, &ClanInfoPanel::OnDropdownChanged);
  std::vector<std::string> texts;
  texts.reserve(_currentDropdownItems.size());
  for (const DropdownItem& item : _currentDropdownItems)
    texts.push_back(localization::Localization::Shared().Get(item.second));
  dropdown->SetOptions(std::move(texts));
  int index = 0;
  // Columns with values up to 2 skip the search, and a column that is no longer offered isn't
  // found; both leave index 0 selected.
  if (static_cast<std::int32_t>(_playersSort) > 2) {
    auto found = std::find_if(_currentDropdownItems.begin(), _currentDropdownItems.end(),
                              [&](const DropdownItem& item) { return item.first == _playersSort; });
    if (found != _currentDropdownItems.end()) index = static_cast<int>(found - _currentDropdownItems.begin());
  }
  dropdown->SetValue(index, false);
  dropdown->onValueChanged.Listeners.Please(true, this, &ClanInfoPanel::OnDropdownChanged);
}

void ClanInfoPanel::OnLanguageUpdated(std::string /*language*/) {
  // A hidden panel keeps its old texts here; the next SetData rebuilds them in the new language.
  if (OwnerNode().ActiveInHierarchy()) UpdatePlayersSort();
}

void ClanInfoPanel::OnDropdownChanged(int index) {
  // Guards the lookup below against an index outside the current entries, such as a negative one.
  if (index < 0 || index >= static_cast<int>(_currentDropdownItems.size())) return;
  PlayersSortChange.Dispatch(_currentDropdownItems[static_cast<std::size_t>(index)].first);
}

// Science and influence have no dropdown entry, but they go out through the same event, so the
// listener handles one kind of sort change.
void ClanInfoPanel::OnScienceClick() { PlayersSortChange.Dispatch(PlayersSortColumn::Science); }
void ClanInfoPanel::OnInfluenceClick() { PlayersSortChange.Dispatch(PlayersSortColumn::Influence); }
void ClanInfoPanel::OnJoinClick() { JoinButtonClicked.Dispatch(); }
void ClanInfoPanel::OnLeaveClick() { LeaveButtonClicked.Dispatch(); }
void ClanInfoPanel::OnRewardClick(std::int32_t id) { RewardClicked.Dispatch(id); }

// The gold bonus is formatted by GetBonusMul and the other two by GetBonusVal, so the three texts
// can't be swapped for one another.
void ClanInfoPanel::SetBonusData(const model::ClanBonusInfo* info, model::ClanPrivacy privacy) {
  auto set = [](const generic::Ref<platform::Label>& label, std::string text) {
    if (platform::Label* l = label.Get()) l->SetText(std::move(text));
  };
  if (info == nullptr) {
    set(_DPSBonusText, {});
    set(_goldBonusText, {});
    set(_soulsBonusText, {});
    return;
  }
  set(_DPSBonusText, ui::clan_display::GetBonusVal(info->DPSBonus, privacy));
  set(_goldBonusText, ui::clan_display::GetBonusMul(info->GoldBonus, privacy));
  set(_soulsBonusText, ui::clan_display::GetBonusVal(info->SoulsBonus, privacy));
}

void ClanInfoPanel::SetRewardsData(const std::vector<std::shared_ptr<model::LootUIItemData>>* rewards) {
  // No list leaves the rewards as they were; an empty list hides them.
  if (rewards == nullptr) return;
  Show(_rewardsRoot, !rewards->empty());
  platform::Node* root = _lootRewardsRoot.Get();
  if (root == nullptr || !_lootItemPrefab) return;
  // The reward items keep this callback, which may run after the panel is gone. It therefore holds
  // a Ref and looks the panel up at each click instead of capturing this.
  generic::Ref<ClanInfoPanel> self(this);
  UpdateLootRewardsList(*rewards, _lootRewards, _lootItemPrefab, *root, [self](std::int32_t id) {
    if (ClanInfoPanel* panel = self.Get()) panel->OnRewardClick(id);
  });
}

float ClanInfoPanel::GetHeight() {
  float description = 0;
  if (platform::Label* text = _clanDescriptionText.Get()) {
    // The description is as wide as the column that holds it, which a new cell has not laid out yet: the
    // label's own width then is its template's, and its text would be measured on too many lines.
    platform::Node* column = text->OwnerNode().Parent();
    const float width = platform::RectTransform::Of(column ? *column : text->OwnerNode()).Size().x;
    description = text->Measure(width > 0 ? width : 0).y;
  }
  // The fixed parts must match the layout of the blocks they stand for. With bonuses and the sort
  // block shown but no rewards or realm, the height is the description plus 58 + 110 + 100 = 268;
  // an Npc clan without rewards or realm gets the description plus 58 + 20 = 78.
  return description + 58 + (Shown(_bonusesRoot) ? 110.0F : 0.0F) + (Shown(_rewardsRoot) ? 280.0F : 0.0F) +
         (SortBlockShown() ? 100.0F : 20.0F) + (Shown(_realmRoot) ? 40.0F : 0.0F);
}

bool ClanInfoPanel::SortBlockShown() const { return Shown(_sortBlockRoot); }

platform::Dropdown* ClanInfoPanel::RatingTypeDropdown() const { return _ratingTypeDropdown.Get(); }

void ClanInfoPanel::OnClose() {
  if (platform::Dropdown* dropdown = _ratingTypeDropdown.Get()) dropdown->Hide();
}

void ClanInfoPanel::Describe(platform::Fields<ClanInfoPanel>& f) {
  // The strings are the names under which a template supplies each field, so a rename here must be
  // made in the templates too. The four colours are optional and have defaults in the header.
  f.Required("_bonusesRoot", &ClanInfoPanel::_bonusesRoot)
      .Required("_DPSBonusText", &ClanInfoPanel::_DPSBonusText)
      .Required("_goldBonusText", &ClanInfoPanel::_goldBonusText)
      .Required("_soulsBonusText", &ClanInfoPanel::_soulsBonusText)
      .Required("_joinButton", &ClanInfoPanel::_joinButton)
      .Required("_leaveButton", &ClanInfoPanel::_leaveButton)
      .Required("_clanDescriptionText", &ClanInfoPanel::_clanDescriptionText)
      .Required("_realmRoot", &ClanInfoPanel::_realmRoot)
      .Required("_realmText", &ClanInfoPanel::_realmText)
      .Required("_rewardsRoot", &ClanInfoPanel::_rewardsRoot)
      .Required("_lootRewardsRoot", &ClanInfoPanel::_lootRewardsRoot)
      .Required("_lootItemPrefab", &ClanInfoPanel::_lootItemPrefab)
      .Required("_sortBlockRoot", &ClanInfoPanel::_sortBlockRoot)
      .Required("_scienceButton", &ClanInfoPanel::_scienceButton)
      .Required("_influenceButton", &ClanInfoPanel::_influenceButton)
      .Required("_ratingTypeDropdown", &ClanInfoPanel::_ratingTypeDropdown)
      .Optional("_scienceNormalColor", &ClanInfoPanel::_scienceNormalColor)
      .Optional("_scienceSortedColor", &ClanInfoPanel::_scienceSortedColor)
      .Optional("_influenceNormalColor", &ClanInfoPanel::_influenceNormalColor)
      .Optional("_influenceSortedColor", &ClanInfoPanel::_influenceSortedColor);
}

}  // namespace orvik::features::clans
