/*
 * Fills the cells of the battle history list and fits the panel's frame around them. A cell names
 * its kind through its identifier, takes its content in SetData, and keeps the battle it was given
 * so that a later click can hand that battle to the row's own callbacks. The look of a battle row
 * depends on its result: the themes are built once and then swapped, only the difference being
 * applied. The panel adjusts its frame each time the layout is followed, starting from the full
 * size it recorded on the first pass.
 */
#include "features/battler/history/battler_history_items.h"

#include <fmt/format.h>

#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/models/date_utils.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/list_frame.h"
#include "ui/screens/widgets/picture_under_list.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::battler {

using model::BattlerBattleResult;
using platform::SetActive;
using platform::SetText;

namespace {

// Shows or hides the node that holds the part.
template <class C>
void Show(const generic::Ref<C>& part, bool active) {
  // An empty reference is passed over, so a template without the part is left as it is.
  if (auto* p = part.Get()) p->OwnerNode().SetActive(active);
}

std::string Localized(std::string_view key) { return localization::Localization::Shared().GetOrKey(key); }

}  // namespace

// The comparison is exact, so case matters: "Def" would count as an attack cell. The last two
// results are the same constants that BattlerBattleLogData reports for its rows, so a cell and its
// data describe a battle by the same number.
std::int32_t BattlerBattlesLogItemBase::GetPrefabType() const {
  if (_cellIdentifier == "date") return ui::PrefabDateIndex;
  if (_cellIdentifier == "time") return ui::PrefabFreshnessIndex;
  if (_cellIdentifier == "def") return BattlerBattleLogData::DefenceType;
  return BattlerBattleLogData::AttackType;
}

// A node without a RectTransform reports a height of 0.
float BattlerBattlesLogItemBase::GetHeight(const ui::ILoadedUIData&) const {
  auto* rect = platform::RectTransform::Find(OwnerNode());
  return rect != nullptr ? rect->Size().y : 0;
}

void BattlerBattlesLogItemBase::Describe(platform::Fields<BattlerBattlesLogItemBase>& f) {
  f.Required("_cellIdentifier", &BattlerBattlesLogItemBase::_cellIdentifier);
}

// Null data, or data of another prefab type, leaves the text the cell already had.
void BattlerBattleLogDateGroupItem::SetData(const std::shared_ptr<ui::ILoadedUIData>& data,
                                            generic::DateTime) {
  if (!data) return;
  if (data->GetPrefabType() == ui::PrefabDateIndex) {
    // A date row has no field of its own for the day: the value it is sorted by is also the date
    // shown.
    SetText(_text, ui::date_utils::FormatLocalDate(data->GetSortOrder()));
  } else if (data->GetPrefabType() == ui::PrefabFreshnessIndex) {
    // The prefab number alone does not prove the class, so the cast decides whether there is a
    // freshness to read.
    if (auto* fresh = dynamic_cast<const ui::FreshnessLoadedData*>(data.get()))
      SetText(_text, Localized(ui::date_utils::GetFreshnessLocalizationKey(fresh->GetFreshness())));
  }
}

void BattlerBattleLogDateGroupItem::Describe(platform::Fields<BattlerBattleLogDateGroupItem>& f) {
  f.Required("_text", &BattlerBattleLogDateGroupItem::_text);
}

// Zero is settled first because its sign depends on the result and not on the number. Below zero
// std::to_string writes the minus itself, so only gains need a sign added: 7 gives "+7", -7 gives
// "-7".
std::string BattlerBattlesLogItem::ScoreDifference(std::int32_t difference, BattlerBattleResult result) {
  if (difference == 0) return result == BattlerBattleResult::Defeat ? "0" : "+0";
  return difference > 0 ? "+" + std::to_string(difference) : std::to_string(difference);
}

// substr stops at the end of a shorter id, so "ab" gives "Id: ab" and an empty id leaves just the
// prefix.
std::string BattlerBattlesLogItem::ShortId(const std::string& id) { return "Id: " + id.substr(0, 4); }

void BattlerBattlesLogItem::Awake() {
  platform::WireClick(_rewardButton, true, this, &BattlerBattlesLogItem::OnRewardClick);
  platform::WireClick(_replayButton, true, this, &BattlerBattlesLogItem::OnReplayClick);
  platform::WireClick(_revengeButton, true, this, &BattlerBattlesLogItem::OnRevengeClick);
  // Called only to build the dictionary; Unknown has no theme, and the returned pointer is not
  // needed.
  ThemeOf(BattlerBattleResult::Unknown);
  // The objects of every result start hidden, because ApplyTheme later hides only those of the
  // theme it replaces.
  for (auto& [result, theme] : _themesDict)
    for (const auto& node : theme.ActiveObjects) SetActive(node, false);
}

// The three click handlers share this by naming the callback member they want. A row without data
// or without that callback ignores the click; otherwise the callback gets the battle the row shows
// now, not the one it showed when the buttons were wired.
void BattlerBattlesLogItem::Invoke(const BattleAction BattlerBattleLogData::* action) {
  if (!_data || !((*_data).*action)) return;
  ((*_data).*action)(_data->BattleData);
}

// Building waits for the first call so that the template's values are already in the fields; later
// changes to those fields do not reach the themes. The returned pointers stay valid because
// std::map does not move its entries, and _currentTheme depends on that.
const BattlerBattlesLogItem::Theme* BattlerBattlesLogItem::ThemeOf(BattlerBattleResult result) {
  if (!_themesBuilt) {
    _themesBuilt = true;
    _themesDict[BattlerBattleResult::Win] = {_winKey, _winObjects, _winScoreColor, _winNameColor};
    _themesDict[BattlerBattleResult::Draw] = {_drawKey, _drawObjects, _drawScoreColor, _drawNameColor};
    _themesDict[BattlerBattleResult::Defeat] = {_defeatKey, _defeatObjects, _defeatScoreColor,
                                                _defeatNameColor};
  }
  auto found = _themesDict.find(result);
  return found == _themesDict.end() ? nullptr : &found->second;
}

void BattlerBattlesLogItem::ApplyTheme(const Theme* theme) {
  // A result without a theme keeps the look the row had.
  if (theme == nullptr || theme == _currentTheme) return;
  // The old objects go off before the new ones go on, so a node listed under both results ends up
  // shown.
  if (_currentTheme != nullptr)
    for (const auto& node : _currentTheme->ActiveObjects) SetActive(node, false);
  _currentTheme = theme;
  if (auto* background = _nameBackground.Get()) background->SetColor(theme->NameBackgroundColor);
  if (auto* difference = _scoreDif.Get()) difference->SetColor(theme->ScoresDiffColor);
  SetText(_result, Localized(theme->ResultKey));
  for (const auto& node : theme->ActiveObjects) SetActive(node, true);
}

void BattlerBattlesLogItem::SetData(const std::shared_ptr<ui::ILoadedUIData>& data, generic::DateTime) {
  // Dropped before the new data is checked, so a row given something unusable no longer reacts to
  // clicks with its former battle.
  _data = nullptr;
  auto row = std::dynamic_pointer_cast<BattlerBattleLogData>(data);
  if (!row || !row->BattleData) return;
  _data = row;
  const model::BattlerLogData& battle = *row->BattleData;
  const model::PlayerBattleData& rival = battle.RivalUser();
  // Other players' names and tags are shown as written, never as markup.
  std::string name = ui::UIHelper::Literal(rival.Name);
  // Name and tag are each made literal before they are joined, so whatever formatting the join
  // adds is not escaped with them.
  if (rival.Clan && !rival.Clan->Prefix.empty())
    name = ui::UIHelper::AppendFormattedClanPrefix(name, ui::UIHelper::Literal(rival.Clan->Prefix));
  SetText(_name, name);
  SetActive(_flagRoot, row->ShowLocation);
  if (row->ShowLocation)
    if (auto* flag = _flag.Get()) {
      // A location made only of whitespace counts as blank too, so "  " selects "WOR" while a
      // filled one is used unchanged as the sprite name.
      const bool blank = rival.Location.find_first_not_of(" \t\r\n") == std::string::npos;
      flag->SetSpriteName(blank ? "WOR" : rival.Location);
    }
  // The portrait is given a raw pointer; the row held in _data keeps a share in the avatar while
  // it is displayed.
  if (auto* avatar = _avatar.Get()) avatar->Setup(row->RivalUserAvatar.get(), false, false);
  // The battle stores its scores by side, so they are turned here into the history owner's and the
  // rival's. For an owner who defended and went from 1200 to 1188, own is the defender's change
  // and the difference is -12.
  const bool attacker = battle.UserId == battle.Attacker.ID;
  const model::ScoreChange& own = attacker ? battle.AttackerScoreChange : battle.DefenderScoreChange;
  const model::ScoreChange& other = attacker ? battle.DefenderScoreChange : battle.AttackerScoreChange;
  SetText(_scoreDif, ScoreDifference(own.New - own.Old, battle.Result));
  SetText(_ownScore, generic::BigNumber::Grouped(static_cast<double>(own.New)));
  SetText(_rivalScore, generic::BigNumber::Grouped(static_cast<double>(other.New)));
  ApplyTheme(ThemeOf(battle.Result));
  SetText(_battleId, ShortId(battle.Id));
  // SelfUserId is the signed-in player and UserId the owner of the history. They differ when
  // someone else's history is open, and then neither revenge nor reward is offered, while replay
  // is left alone.
  const bool ownHistory = row->SelfUserId == battle.UserId;
  // Both buttons are set either way on each fill, so nothing carries over from the battle the cell
  // held before.
  Show(_revengeButton, ownHistory && battle.Unrevenged);
  Show(_rewardButton, ownHistory && battle.RewardChest != nullptr);
}

// The strings are the field names used by the template and have to match it. The theme members
// already start out as empty keys, empty lists and white colours, so ThemeOf can build an entry
// even from those left unset.
void BattlerBattlesLogItem::Describe(platform::Fields<BattlerBattlesLogItem>& f) {
  using I = BattlerBattlesLogItem;
  f.Required("_name", &I::_name)
      .Required("_result", &I::_result)
      .Required("_scoreDif", &I::_scoreDif)
      .Required("_rivalScore", &I::_rivalScore)
      .Required("_ownScore", &I::_ownScore)
      .Required("_battleId", &I::_battleId)
      .Required("_rewardButton", &I::_rewardButton)
      .Required("_revengeButton", &I::_revengeButton)
      .Required("_replayButton", &I::_replayButton)
      .Required("_avatar", &I::_avatar)
      .Optional("_flagRoot", &I::_flagRoot)
      .Optional("_flag", &I::_flag)
      .Optional("_nameBackground", &I::_nameBackground)
      .Optional("_winKey", &I::_winKey)
      .Optional("_drawKey", &I::_drawKey)
      .Optional("_defeatKey", &I::_defeatKey)
      .Optional("_winObjects", &I::_winObjects)
      .Optional("_drawObjects", &I::_drawObjects)
      .Optional("_defeatObjects", &I::_defeatObjects)
      .Optional("_winScoreColor", &I::_winScoreColor)
      .Optional("_drawScoreColor", &I::_drawScoreColor)
      .Optional("_defeatScoreColor", &I::_defeatScoreColor)
      .Optional("_winNameColor", &I::_winNameColor)
      .Optional("_drawNameColor", &I::_drawNameColor)
      .Optional("_defeatNameColor", &I::_defeatNameColor);
}

// The panel does not close itself; it passes the click on and leaves the decision to whoever
// listens to CloseClicked.
void BattlerHistoryPanel::Awake() {
  if (auto* back = _backButton.Get())
    back->Subscribe(generic::Handler<>::Closure(this, [this] { CloseClicked.Dispatch(); }));
}

void BattlerHistoryPanel::FollowLayout() {
  // A few battles do not stand over an empty frame: the frame ends under its rows, and the league's
  // mark is drawn in the height they leave; a long history takes the whole frame and scrolls. A history
  // with no battle keeps the whole frame, which says so under a picture of its own.
  auto* list = _list.Get();
  // The frame is the node that carries both the list and its ScrollRect. If any link of this chain
  // is absent, the layout stays untouched.
  auto* scroll = list != nullptr ? list->OwnerNode().GetComponent<platform::ScrollRect>() : nullptr;
  auto* frame = scroll != nullptr ? platform::RectTransform::Find(scroll->OwnerNode()) : nullptr;
  auto* content = scroll != nullptr ? scroll->Content() : nullptr;
  if (frame == nullptr || content == nullptr) return;
  // Recorded once, before the frame is first changed. Read again on a later pass, it would return
  // the already raised bottom and the full size would be lost.
  if (!_fullOffsetMin) _fullOffsetMin = frame->OffsetMin();
  const bool none = list->SaysEmpty();
  // The state is compared first, so the node is switched only when the answer changes and not on
  // each pass.
  if (auto* line = _emptyText.Get(); line && line->ActiveSelf() != none) line->SetActive(none);
  if (none)
    ui::RaiseFrameBottom(*frame, *_fullOffsetMin, 0);
  else
    ui::FitFrameToContent(*frame, *_fullOffsetMin, *scroll, content->Size().y);
  if (auto* under = _underList.Get()) under->SetWanted(!none);
}

void BattlerHistoryPanel::Show() {
  if (auto* root = _root.Get()) root->SetActive(true);
}

void BattlerHistoryPanel::Hide() {
  if (auto* list = _list.Get()) list->Clear();
  if (auto* root = _root.Get()) root->SetActive(false);
}

// Reads the root's own flag, so the panel counts as shown even while a parent node is inactive.
bool BattlerHistoryPanel::IsShown() const {
  auto* root = _root.Get();
  return root != nullptr && root->ActiveSelf();
}

void BattlerHistoryPanel::Describe(platform::Fields<BattlerHistoryPanel>& f) {
  f.Required("_list", &BattlerHistoryPanel::_list)
      .Required("_backButton", &BattlerHistoryPanel::_backButton)
      .Required("_root", &BattlerHistoryPanel::_root)
      .Optional("_underList", &BattlerHistoryPanel::_underList)
      .Optional("_emptyText", &BattlerHistoryPanel::_emptyText);
}

}  // namespace orvik::features::battler
