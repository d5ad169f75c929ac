/*
 * Draws the achievements grid, its overall bar and the tooltip from the infos handed in.
 * RefreshAchievements resizes a pool of cells, fills each from its info and brings an open tooltip
 * up to date; a tap travels from the cell through its callback to OnCellClicked, which shows the
 * tooltip. Cells and tooltip share the helpers for icon colour and progress, so both draw an
 * achievement alike. Once the layout is computed, FollowLayout sets the cells' height from the
 * list's height and the number of cells shown.
 */
#include "features/achievements/achievements_ui_view.h"

#include <algorithm>
#include <cmath>

#include "config/enumerations/enumerations.h"
#include "generic/numbers/big_number.h"
#include "generic/numbers/double_text.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/popup_texts.h"

namespace orvik::features::achievements {

using config::AchievementType;
using generic::Quad;
using ui::popup_texts::Localized;

namespace {

// "{0}" and "{1}" of a localised pattern filled in; other braces stay as they are.
std::string Fill(std::string pattern, const std::string& first, const std::string& second = {}) {
  // The search resumes after the inserted value, so a value that itself contains the slot cannot
  // loop forever. With no second value given, "{1}" is replaced by nothing. The slots are filled
  // in turn, so a "{1}" brought in by the first value would be filled too.
  for (auto [slot, value] : {std::pair<std::string, const std::string*>{"{0}", &first}, {"{1}", &second}}) {
    for (auto at = pattern.find(slot); at != std::string::npos; at = pattern.find(slot, at + value->size()))
      pattern.replace(at, slot.size(), *value);
  }
  return pattern;
}

// Cut to a whole number before formatting, so 12.9 reads as 12 and is never rounded up to 13.
std::string Plain(Quad value) { return Quad::Truncate(value).ToString(std::string_view("F0")); }

// A reached achievement's icon in full colour; one still to reach greyed and drained.
void Paint(platform::CanvasImage* icon, bool completed) {
  if (!icon) return;
  icon->SetDesaturate(completed ? 0 : 1);
  icon->SetColor(completed ? generic::Color{1, 1, 1, 1} : generic::Color{0.55f, 0.55f, 0.55f, 1});
}

// How far the player is towards the achievement's threshold, from 0 to 1.
float Share(const model::AchievementInfo& info) {
  const Quad value = info.Entry ? info.Entry->Value : Quad::Zero;
  // The division is done in Quad and only the quotient is narrowed, so large operands lose nothing
  // beforehand. A missing entry or a threshold of zero gives 0 instead of a division by zero.
  // Progress 30 of 120 gives 0.25; 150 of 120 gives 1.25, which the clamp brings down to 1.
  const float share = value > Quad::Zero ? static_cast<float>(static_cast<double>(info.Progress / value)) : 0;
  return std::clamp(share, 0.0f, 1.0f);
}

// The progress block of a cell or of the tooltip: shown only while the achievement is not reached.
void ShowProgress(const model::AchievementInfo& info, const generic::Ref<platform::Node>& root,
                  const generic::Ref<platform::Label>& label,
                  const generic::Ref<platform::CanvasImage>& bar) {
  const bool completed = info.IsCompleted();
  platform::SetActive(root, !completed);
  // A reached achievement leaves the label and bar with their former contents, hidden under the
  // inactive root.
  if (completed) return;
  platform::SetText(label, info.ToString());
  if (auto* fill = bar.Get()) fill->SetFillAmount(Share(info));
}

}  // namespace

void AchievementUIItem::SetData(const model::AchievementInfo& info,
                                std::function<void(const model::AchievementInfo&)> onClick) {
  _info = info;
  _onClick = std::move(onClick);
  if (auto* bind = _iconBind.Get(); bind && info.Entry) bind->SetSpriteName(info.Entry->IconID);
  // Each cell is named, so that a grid of alike icons and counts says what each one asks.
  platform::SetText(_nameLabel, info.Entry ? Localized(info.Entry->NameID) : std::string());
  platform::SetActive(_check, info.IsCompleted());
  // Both flags are needed: an info marked as just completed glows only if it also counts as
  // completed.
  _glowing = info.IsJustCompleted && info.IsCompleted();
  if (auto* frame = _frame.Get()) frame->SetSpriteName(_glowing ? GlowFrame : Frame);
  Paint(_icon.Get(), info.IsCompleted());
  if (info.Entry) ShowProgress(info, _progressRoot, _progressLabel, _progressBar);
}

std::string AchievementUIItem::NameText() const {
  const platform::Label* label = _nameLabel.Get();
  return label != nullptr ? std::string(label->Text()) : std::string();
}

// Hands back the info stored by the latest SetData, so a reused cell reports the achievement it
// shows now.
void AchievementUIItem::OnClick() {
  if (_onClick) _onClick(_info);
}

void AchievementUIItem::Describe(platform::Fields<AchievementUIItem>& f) {
  f.Optional("_icon", &AchievementUIItem::_icon)
      .Optional("_iconBind", &AchievementUIItem::_iconBind)
      .Optional("_check", &AchievementUIItem::_check)
      .Optional("_nameLabel", &AchievementUIItem::_nameLabel)
      .Optional("_frame", &AchievementUIItem::_frame)
      .Optional("_progressRoot", &AchievementUIItem::_progressRoot)
      .Optional("_progressLabel", &AchievementUIItem::_progressLabel)
      .Optional("_progressBar", &AchievementUIItem::_progressBar)
      .Method("OnClick", &AchievementUIItem::OnClick);
}

std::string AchievementTooltip::GetDescriptionString(const config::AchievementEntry& entry) {
  const std::string pattern = Localized(entry.DescriptionID);
  // The listed types write their threshold in full digits; a type not listed here falls to the
  // shortened form. AscensionsCount also fills the pattern's second slot, with a localised ability
  // name.
  switch (entry.Type) {
    case AchievementType::MaxLevel:
    case AchievementType::ClicksPerSecondCount:
    case AchievementType::CritsPerSecondCount:
    case AchievementType::HeroLevelsBought:
    case AchievementType::HeroMaxLevel:
    case AchievementType::PVPBattlesWon:
      return Fill(pattern, Plain(entry.Value));
    case AchievementType::AscensionsCount:
      return Fill(pattern, Plain(entry.Value), Localized("ABILITY_99_NAME"));
    default:
      return Fill(pattern, generic::BigNumber::ShortenToString(entry.Value));
  }
}

std::string AchievementTooltip::GetRewardString(config::AchievementRewardType type, double value) {
  using config::AchievementRewardType;
  if (type == AchievementRewardType::ClickDamageAdditive)
    return Localized("ACHIEVEMENT_REWARD") + " " +
           Fill(Localized("ACHIEVEMENT_REWARD_CLICK_DAMAGE_ADDITIVE"),
                Quad(value).ToString(std::string_view()));
  // The multiplier is worded as the gain over 1: a value of 1.05 gives (1.05 - 1) * 100, shown as
  // 5. Types other than these two yield an empty text.
  if (type == AchievementRewardType::DPSMultiplier)
    return Localized("ACHIEVEMENT_REWARD") + " " +
           Fill(Localized("ACHIEVEMENT_REWARD_DPS_MULT"), generic::FormatDouble((value - 1) * 100, "0"));
  return {};
}

// Also called by RefreshAchievements on a tooltip that is already open, so PopupShown can be
// dispatched several times with no PopupClosed in between. Without an entry nothing changes: the
// tooltip keeps its state and no event is sent.
void AchievementTooltip::Show(const model::AchievementInfo& info) {
  if (!info.Entry) return;
  const config::AchievementEntry& entry = *info.Entry;
  const bool completed = info.IsCompleted();
  platform::SetText(_title, Localized(entry.NameID));
  platform::SetText(_description, GetDescriptionString(entry));
  platform::SetText(_reward, GetRewardString(entry.RewardType, entry.RewardValue));
  if (auto* bind = _iconBind.Get()) bind->SetSpriteName(entry.IconID);
  platform::SetActive(_check, completed);
  Paint(_icon.Get(), completed);
  platform::SetActive(_badgeRoot, entry.Badge != nullptr);
  // Without a badge its name and icon keep their old contents, which the inactive badge root
  // hides.
  if (entry.Badge) {
    platform::SetText(_badgeName, Fill(Localized("ACHIEVEMENT_BADGIES"), Localized(entry.Badge->NameID)));
    if (auto* badge = _badgeIcon.Get()) badge->SetSpriteName(entry.Badge->IconID);
  }
  ShowProgress(info, _progressRoot, _progressLabel, _progressBar);
  // Stored and made visible before the event, so a listener that asks for CurrentInfo or IsShown
  // gets the new state.
  _current = info;
  platform::SetActive(_root, true);
  PopupShown.Dispatch();
}

// Dispatches PopupClosed even if the tooltip was hidden already, which is why SwitchState tests
// IsShown first. The current info is kept, so its presence alone does not mean that the tooltip is
// open.
void AchievementTooltip::Hide() {
  platform::SetActive(_root, false);
  PopupClosed.Dispatch();
}

bool AchievementTooltip::IsShown() const {
  const platform::Node* root = _root.Get();
  return root && root->ActiveSelf();
}

namespace {
std::string TextOf(const generic::Ref<platform::Label>& label) {
  const platform::Label* l = label.Get();
  return l ? std::string(l->Text()) : std::string();
}
}  // namespace

// Tests the block's visibility, because the label still holds its last text after the achievement
// is reached.
std::string AchievementUIItem::ProgressText() const { return ProgressShown() ? TextOf(_progressLabel) : ""; }

bool AchievementUIItem::ProgressShown() const {
  const platform::Node* root = _progressRoot.Get();
  return root && root->ActiveSelf();
}

std::string AchievementTooltip::Description() const { return TextOf(_description); }
std::string AchievementTooltip::Reward() const { return TextOf(_reward); }
std::string AchievementTooltip::ProgressText() const { return TextOf(_progressLabel); }

void AchievementTooltip::Describe(platform::Fields<AchievementTooltip>& f) {
  f.Optional("_root", &AchievementTooltip::_root)
      .Optional("_icon", &AchievementTooltip::_icon)
      .Optional("_iconBind", &AchievementTooltip::_iconBind)
      .Optional("_check", &AchievementTooltip::_check)
      .Optional("_title", &AchievementTooltip::_title)
      .Optional("_description", &AchievementTooltip::_description)
      .Optional("_badgeRoot", &AchievementTooltip::_badgeRoot)
      .Optional("_badgeName", &AchievementTooltip::_badgeName)
      .Optional("_badgeIcon", &AchievementTooltip::_badgeIcon)
      .Optional("_reward", &AchievementTooltip::_reward)
      .Optional("_progressRoot", &AchievementTooltip::_progressRoot)
      .Optional("_progressLabel", &AchievementTooltip::_progressLabel)
      .Optional("_progressBar", &AchievementTooltip::_progressBar)
      .Method("OnBackgroundClick", &AchievementTooltip::OnBackgroundClick);
}

void AchievementsUIView::OnInitialize() {
  InteractableView::OnInitialize();
  if (auto* tooltip = _tooltip.Get()) tooltip->Hide();
  // Cells are instantiated up front so that a refresh of up to this many achievements creates
  // none. Equalize also activates them and counts them as shown, so the lines below turn them off
  // again and reset the count.
  Equalize(PreloadedItemsCount);
  for (auto& cell : _cells)
    if (auto* c = cell.Get()) c->OwnerNode().SetActive(false);
  _shown = 0;
  if (auto* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(1);
}

// The pool grows but never shrinks. With 60 cells and a count of 45, cells 45 to 59 are switched
// off and kept; a count of 70 instantiates 10 more.
void AchievementsUIView::Equalize(std::size_t count) {
  platform::Node* grid = _grid.Get();
  if (!grid) return;
  while (_cells.size() < count) {
    platform::Node& node = _cellTemplate.Instantiate(grid);
    _cells.emplace_back(node.GetComponent<AchievementUIItem>());
  }
  for (std::size_t i = 0; i < _cells.size(); ++i)
    if (auto* cell = _cells[i].Get()) cell->OwnerNode().SetActive(i < count);
  _shown = count;
}

void AchievementsUIView::OnCellClicked(const model::AchievementInfo& info) {
  if (auto* tooltip = _tooltip.Get()) tooltip->Show(info);
}

void AchievementsUIView::RefreshAchievements(const std::vector<model::AchievementInfo>& infos) {
  auto* scroll = _scroll.Get();
  const float position = scroll ? scroll->VerticalNormalizedPosition() : 1;
  const std::size_t before = _cells.size();
  Equalize(infos.size());
  // Rebuilt on each refresh, since a cell belongs to a position in the list and may now hold
  // another achievement.
  _byId.clear();
  // The callbacks capture this reference and not the bare pointer, so a tap arriving after the
  // view is gone finds null and does nothing.
  generic::Ref<AchievementsUIView> self(this);
  for (std::size_t i = 0; i < infos.size(); ++i) {
    auto* cell = _cells[i].Get();
    if (!cell) continue;
    cell->SetData(infos[i], [self](const model::AchievementInfo& info) {
      if (auto* view = self.Get()) view->OnCellClicked(info);
    });
    _byId[infos[i].ID()] = _cells[i];
  }
  // An open tooltip is matched by ID and not by position, so it follows its achievement when the
  // list is reordered. It closes if that achievement is no longer listed.
  if (auto* tooltip = _tooltip.Get(); tooltip && tooltip->IsShown() && tooltip->CurrentInfo()) {
    auto found = std::find_if(infos.begin(), infos.end(),
                              [&](const auto& info) { return info.ID() == tooltip->CurrentInfo()->ID(); });
    if (found != infos.end()) {
      tooltip->Show(*found);
    } else {
      tooltip->Hide();
    }
  }
  if (scroll) scroll->SetVerticalNormalizedPosition(before == infos.size() ? position : 1);
}

void AchievementsUIView::SetOverallProgress(float value) {
  _overallProgress = value;
  if (auto* bar = _overallBar.Get()) bar->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
  // The per-cent rounds half to the even neighbour.
  const float percent = std::nearbyint(value * 100.0f);
  platform::SetText(_overallLabel, std::to_string(static_cast<int>(percent)) + "%");
}

// True shows the content, false the loading state. An open tooltip is closed either way.
void AchievementsUIView::SwitchState(bool active) {
  if (auto* tooltip = _tooltip.Get(); tooltip && tooltip->IsShown()) tooltip->Hide();
  platform::SetActive(_content, active);
  platform::SetActive(_loading, !active);
}

bool AchievementsUIView::Loading() const {
  const platform::Node* loading = _loading.Get();
  return loading && loading->ActiveSelf();
}

std::vector<AchievementUIItem*> AchievementsUIView::ShownCells() const {
  std::vector<AchievementUIItem*> shown;
  // Bounded by the shown count, as the pool may hold inactive cells beyond it.
  for (std::size_t i = 0; i < _shown && i < _cells.size(); ++i)
    if (auto* cell = _cells[i].Get()) shown.push_back(cell);
  return shown;
}

AchievementUIItem* AchievementsUIView::CellOf(std::int32_t id) const {
  auto found = _byId.find(id);
  return found == _byId.end() ? nullptr : found->second.Get();
}

std::string AchievementsUIView::OverallText() const { return TextOf(_overallLabel); }

void AchievementsUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  if (auto* scroll = _scroll.Get()) scroll->SetEnabled(isActive);
}

// Shares the viewport's height among the rows after taking off the gaps between them. Five cells
// in two columns make (5 + 2 - 1) / 2 = 3 rows; a view of 800 with a spacing of 10 gives (800 -
// 20) / 3 = 260. With the default limits, a result under 236 is raised and the list scrolls. The
// least height must not exceed the greatest, as std::clamp requires.
std::optional<float> AchievementsUIView::PlannedCellHeight() const {
  platform::Node* node = _grid.Get();
  platform::ScrollRect* scroll = _scroll.Get();
  // No cells would mean no rows, and the height below is divided by the rows.
  if (node == nullptr || scroll == nullptr || _shown == 0) return std::nullopt;
  auto* grid = node->GetComponent<platform::GridLayout>();
  if (grid == nullptr) return std::nullopt;
  const float view = scroll->Viewport().LocalRect().height;
  const auto columns =
      static_cast<std::size_t>(std::max(1, grid->ColumnsFor(scroll->Viewport().LocalRect().width)));
  const auto rows = static_cast<float>((_shown + columns - 1) / columns);
  return std::clamp((view - (rows - 1) * grid->Spacing().y) / rows, _minCellHeight, _maxCellHeight);
}

void AchievementsUIView::FitCells() {
  const std::optional<float> height = PlannedCellHeight();
  if (!height) return;
  // Grid and layout are used unchecked, because a planned height exists only when both were found.
  auto* grid = _grid->GetComponent<platform::GridLayout>();
  const glm::vec2 cell = grid->CellSize();
  // Runs after each layout, so differences of up to half a unit are ignored and a settled grid is
  // not resized again. The width is kept.
  if (std::abs(cell.y - *height) > 0.5F) grid->SetCellSize({cell.x, *height});
}

std::string AchievementsUIView::Misplaced() const {
  const std::optional<float> height = PlannedCellHeight();
  if (!height) return {};
  // Uses the same tolerance as FitCells; a stricter one would report grids that FitCells leaves as
  // they are. An empty text means that nothing is misplaced.
  if (std::abs(_grid->GetComponent<platform::GridLayout>()->CellSize().y - *height) > 0.5F)
    return "the cells are sized for an old height of the list";
  return {};
}

void AchievementsUIView::Describe(platform::Fields<AchievementsUIView>& f) {
  // The two height limits are fields as well, so a template can replace the defaults given in the
  // class.
  f.Optional("_cellTemplate", &AchievementsUIView::_cellTemplate)
      .Optional("_grid", &AchievementsUIView::_grid)
      .Optional("_scroll", &AchievementsUIView::_scroll)
      .Optional("_overallBar", &AchievementsUIView::_overallBar)
      .Optional("_overallLabel", &AchievementsUIView::_overallLabel)
      .Optional("_content", &AchievementsUIView::_content)
      .Optional("_loading", &AchievementsUIView::_loading)
      .Optional("_tooltip", &AchievementsUIView::_tooltip)
      .Optional("_minCellHeight", &AchievementsUIView::_minCellHeight)
      .Optional("_maxCellHeight", &AchievementsUIView::_maxCellHeight);
}

}  // namespace orvik::features::achievements
