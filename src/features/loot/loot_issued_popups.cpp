/*
 * Fills two popups that tell the player what loot was given. The single one picks one tab by the
 * loot's type and fills only that tab. The other sorts its entries into heroes, shards and the
 * rest, and feeds each group's pooled rows through LootIssuedRow::SetData, which hands over to the
 * Fill of the row's own kind. A tap on a row goes back through the handler that came with the
 * popup's arguments. Its Init must run before any group is filled, and Resize comes after all
 * content is in place.
 */
#include "features/loot/loot_issued_popups.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "config/loot/loot_extensions.h"
#include "core/loot/loot_popup_extensions.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/slider.h"
#include "ui/popups/popup_texts.h"

namespace orvik::features::loot {

using config::LootType;
using platform::SetActive;
using platform::SetText;

namespace {

// An empty text counts as blank too. Codes 9 to 13 are the ASCII controls from tab to carriage
// return; bytes of multi-byte characters count as text.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); });
}

void SetIcon(const generic::Ref<gui::ImageBind>& icon, const std::string& name) {
  if (auto* i = icon.Get()) i->SetSpriteName(name);
}

// A Quad can exceed 64 bits, so values at or past a limit return that limit and never reach the
// cast.
std::int64_t Clamped(const generic::Quad& value) {
  if (value >= generic::Quad(std::numeric_limits<std::int64_t>::max()))
    return std::numeric_limits<std::int64_t>::max();
  if (value <= generic::Quad(std::numeric_limits<std::int64_t>::min()))
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

std::string HeroIcon(const model::LootUIItemData& data) {
  return data.HeroData ? data.HeroData->IconId : std::string();
}

// These types share one tab with an icon, a count and a description. The list must not overlap the
// types that have a tab of their own, or SwitchTabs would show two tabs at once.
bool IsCurrencyTab(LootType type) {
  switch (type) {
    case LootType::Gold:
    case LootType::Bottle:
    case LootType::Soul:
    case LootType::GreenShard:
    case LootType::GildPoint:
    case LootType::Heart:
    case LootType::InactiveSoul:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Trash has no tab of its own and borrows the one for expendables; other types pass through
// unchanged.
LootType IssuedTabOf(LootType type) { return type == LootType::Trash ? LootType::Expendable : type; }

float ShardFill(const generic::Quad& amount, const generic::Quad& max) {
  // Also keeps a zero maximum out of the division. Otherwise 30 of 120 gives 0.25, and 150 of 120
  // stops at a full 1.
  if (max < generic::Quad(1)) return 0;
  if (amount >= max) return 1;
  return static_cast<float>(static_cast<double>(amount) / static_cast<double>(max));
}

void LootIssuedUIPopup::OnOkClick() {
  // A tap in any other state is ignored.
  if (CurrentState() == State::Opened) Close();
}

// Sets every tab on or off, since the popup may still show the tab of an earlier call. A type that
// fits none, such as Chest, hides all five and leaves _shownTab at None.
void LootIssuedUIPopup::SwitchTabs(LootType type) {
  const std::pair<generic::Ref<platform::Node>*, bool> tabs[] = {
      {&_currencyTab, IsCurrencyTab(type)},        {&_heroTab, type == LootType::Hero},
      {&_shardTab, type == LootType::HeroShard},   {&_expendableTab, type == LootType::Expendable},
      {&_artifactTab, type == LootType::Artifact},
  };
  _shownTab = LootType::None;
  for (const auto& [tab, shown] : tabs) {
    SetActive(*tab, shown);
    if (shown) _shownTab = type;
  }
}

void LootIssuedUIPopup::OnShow(std::shared_ptr<LootIssuedUIPopupArgs> args) {
  ShowContent(true);
  // Missing arguments become default ones, and missing data becomes the empty record below, so the
  // rest of the method reads both without checks.
  _args = args ? std::move(args) : std::make_shared<LootIssuedUIPopupArgs>();
  const model::LootUIItemData empty;
  const model::LootUIItemData& data = _args->Data ? *_args->Data : empty;
  // The tab decides which parts are filled, while data.Type stays the real type: for Trash they
  // differ.
  LootType tab = IssuedTabOf(data.Type);
  SwitchTabs(tab);
  if (auto* top = _topIcon.Get()) {
    // Without an icon name the node is hidden, so a picture from an earlier call does not stay.
    top->OwnerNode().SetActive(!Blank(_args->TopIcon));
    if (!Blank(_args->TopIcon)) top->SetSpriteName(_args->TopIcon);
  }
  SetText(_title, _args->Title);
  // Only the visible tab is filled; the hidden ones may keep old content until they are next
  // chosen.
  if (IsCurrencyTab(tab)) {
    SetIcon(_currencyIcon, Blank(data.Icon) ? std::string() : data.Icon);
    SetText(_currencyCount, gui::count_extensions::LootCountString(_args->Count, tab) + " " +
                                core::loot_popup::MakeTextSprite(data.Type));
    SetText(_currencyDescription, _args->Message);
    if (auto* text = _currencyDescription.Get()) text->OwnerNode().SetActive(!_args->Message.empty());
  } else if (tab == LootType::Expendable) {
    SetIcon(_expendableIcon, data.Icon);
    SetText(_expendableDescription, _args->Message);
    if (auto* frame = _expendableFrame.Get())
      frame->SetColor(data.Rarity ? data.Rarity->GetColorise() : model::LootRarityEntry::DefaultColorise);
  } else if (tab == LootType::Artifact) {
    SetIcon(_artifactIcon, data.Icon);
    SetText(_artifactInfo, _args->Message);
  } else if (tab == LootType::HeroShard) {
    SetText(_shardDescription, _args->Message);
    SetIcon(_shardIcon, HeroIcon(data));
    SetText(_shardCount, generic::BigNumber::Grouped(static_cast<double>(Clamped(_args->Count))));
    // The label shows the real numbers even past the maximum: 150 of 120 reads "150/120" while the
    // slider stands full.
    SetText(_sliderCount, fmt::format("{}/{}", Clamped(_args->CountAfter), Clamped(_args->CountMax)));
    // Two sliders show the gain. With 30 before, 60 after and a maximum of 120, the previous one
    // stands at 0.25 and the current one at 0.5.
    if (auto* slider = _currentProgress.Get())
      slider->SetValue(ShardFill(_args->CountAfter, _args->CountMax), false);
    if (auto* slider = _previousProgress.Get())
      slider->SetValue(ShardFill(_args->CountBefore, _args->CountMax), false);
  } else if (tab == LootType::Hero) {
    SetText(_heroDescription, _args->Message);
    SetIcon(_heroIcon, HeroIcon(data));
  }
}

void LootIssuedUIPopup::Describe(platform::Fields<LootIssuedUIPopup>& f) {
  f.Optional("_title", &LootIssuedUIPopup::_title)
      .Optional("_topIcon", &LootIssuedUIPopup::_topIcon)
      .Optional("_currencyTab", &LootIssuedUIPopup::_currencyTab)
      .Optional("_currencyIcon", &LootIssuedUIPopup::_currencyIcon)
      .Optional("_currencyCount", &LootIssuedUIPopup::_currencyCount)
      .Optional("_currencyDescription", &LootIssuedUIPopup::_currencyDescription)
      .Optional("_heroTab", &LootIssuedUIPopup::_heroTab)
      .Optional("_heroIcon", &LootIssuedUIPopup::_heroIcon)
      .Optional("_heroDescription", &LootIssuedUIPopup::_heroDescription)
      .Optional("_shardTab", &LootIssuedUIPopup::_shardTab)
      .Optional("_shardIcon", &LootIssuedUIPopup::_shardIcon)
      .Optional("_previousProgress", &LootIssuedUIPopup::_previousProgress)
      .Optional("_currentProgress", &LootIssuedUIPopup::_currentProgress)
      .Optional("_sliderCount", &LootIssuedUIPopup::_sliderCount)
      .Optional("_shardCount", &LootIssuedUIPopup::_shardCount)
      .Optional("_shardDescription", &LootIssuedUIPopup::_shardDescription)
      .Optional("_expendableTab", &LootIssuedUIPopup::_expendableTab)
      .Optional("_expendableIcon", &LootIssuedUIPopup::_expendableIcon)
      .Optional("_expendableFrame", &LootIssuedUIPopup::_expendableFrame)
      .Optional("_expendableDescription", &LootIssuedUIPopup::_expendableDescription)
      .Optional("_artifactTab", &LootIssuedUIPopup::_artifactTab)
      .Optional("_artifactIcon", &LootIssuedUIPopup::_artifactIcon)
      .Optional("_artifactInfo", &LootIssuedUIPopup::_artifactInfo)
      .Method("OnOkClick", &LootIssuedUIPopup::OnOkClick);
}

// Stores the entry and the handler for OnClick, then lets the derived row draw itself. Fill is
// called only when there is data, so the derived classes can take it by reference.
void LootIssuedRow::SetData(std::shared_ptr<LootIssuedUIPopupArgs> args, ViewItemHandler viewItem) {
  _data = std::move(args);
  _action = std::move(viewItem);
  if (_data && _data->Data) Fill(*_data->Data, *_data);
}

void LootIssuedRow::SetVisible(bool visible) { OwnerNode().SetActive(visible); }

// Reports the entry last given to SetData, so a reused row answers for its present content.
// Without a handler or data the tap does nothing.
void LootIssuedRow::OnClick() {
  if (_action && _data && _data->Data) _action(_data->Data->Id, _data->Data->Type);
}

void LootIssuedRow::Describe(platform::Fields<LootIssuedRow>& f) {
  f.Method("OnClick", &LootIssuedRow::OnClick);
}

void LootIssuedHeroItem::Fill(const model::LootUIItemData& data, const LootIssuedUIPopupArgs&) {
  SetIcon(_icon, HeroIcon(data));
  // Without the hero's record the template's plain frame stays.
  if (data.HeroData && !data.HeroData->Frame.FrameSpriteName.empty())
    SetIcon(_frame, data.HeroData->Frame.FrameSpriteName);
}

void LootIssuedHeroItem::Describe(platform::Fields<LootIssuedHeroItem>& f) {
  f.Optional("_icon", &LootIssuedHeroItem::_icon).Optional("_frame", &LootIssuedHeroItem::_frame);
}

// The count is formatted as for LootType::None, not for the shard's own type. The hero's portrait
// is preferred, with the entry's own icon when there is no hero record.
void LootIssuedHeroShardItem::Fill(const model::LootUIItemData& data, const LootIssuedUIPopupArgs& args) {
  SetText(_count, gui::count_extensions::LootCountString(args.Count, LootType::None));
  SetIcon(_icon, data.HeroData ? data.HeroData->IconId : data.Icon);
}

void LootIssuedHeroShardItem::Describe(platform::Fields<LootIssuedHeroShardItem>& f) {
  f.Optional("_icon", &LootIssuedHeroShardItem::_icon).Optional("_count", &LootIssuedHeroShardItem::_count);
}

void LootIssuedItem::Fill(const model::LootUIItemData& data, const LootIssuedUIPopupArgs& args) {
  // The default colour is set explicitly, so a reused row does not keep the rarity of its earlier
  // entry.
  if (auto* background = _background.Get())
    background->SetColor(data.Rarity ? data.Rarity->GetColorise() : model::LootRarityEntry::DefaultColorise);
  SetText(_count, gui::count_extensions::LootCountString(args.Count, data.Type));
  SetIcon(_icon, data.Icon);
}

void LootIssuedItem::Describe(platform::Fields<LootIssuedItem>& f) {
  f.Optional("_background", &LootIssuedItem::_background)
      .Optional("_icon", &LootIssuedItem::_icon)
      .Optional("_count", &LootIssuedItem::_count);
}

// Runs once, because a second pass would destroy the live rows along with the placeholders. The
// order of the groups, heroes, shards and others, must match the indexes that OnShow uses for its
// parts.
void MultiplyLootIssuedUIPopup::Init() {
  if (_inited) return;
  _inited = true;
  _groups[0].root = _heroesRoot;
  _groups[0].parent = _heroesParent;
  // Points at this popup's own member, so the groups are valid only as long as the popup stays
  // where it is in memory.
  _groups[0].prefab = &_heroRowPrefab;
  _groups[1].root = _shardsRoot;
  _groups[1].parent = _shardsParent;
  _groups[1].prefab = &_shardRowPrefab;
  _groups[2].root = _othersRoot;
  _groups[2].parent = _othersParent;
  _groups[2].prefab = &_rowPrefab;
  // The layout's placeholders go; rows are made as entries come.
  for (Group& group : _groups)
    if (auto* parent = group.parent.Get())
      while (parent->ChildCount() > 0) parent->Child(parent->ChildCount() - 1).DestroyNow();
}

void MultiplyLootIssuedUIPopup::OnOkButtonClick() {
  if (CurrentState() == State::Opened) Close();
}

// Takes 0, 1 or 2 without a check, and returns how many entries the group was last given, even if
// rows for them could not be made.
std::size_t MultiplyLootIssuedUIPopup::Shown(int group) const { return _groups[group].shown; }

// Rows are added when entries outnumber them and are never removed: five entries and then two
// leave five rows, three of them hidden. Without a parent or a prefab no row is added. An empty
// group hides its whole root.
void MultiplyLootIssuedUIPopup::Fill(Group& group,
                                     const std::vector<std::shared_ptr<LootIssuedUIPopupArgs>>& entries) {
  platform::Node* parent = group.parent.Get();
  if (parent && group.prefab && *group.prefab) {
    while (group.rows.size() < entries.size()) {
      platform::Node& node = group.prefab->Instantiate(parent);
      // A slot is added even if the node has no row component; the loop above would otherwise
      // never reach its count.
      group.rows.emplace_back(node.GetComponent<LootIssuedRow>());
    }
  }
  for (std::size_t i = 0; i < group.rows.size(); ++i) {
    auto* row = group.rows[i].Get();
    if (!row) continue;
    row->SetVisible(i < entries.size());
    if (i < entries.size()) row->SetData(entries[i], _viewItem);
  }
  group.shown = entries.size();
  SetActive(group.root, !entries.empty());
}

void MultiplyLootIssuedUIPopup::OnShow(std::shared_ptr<MultiplyLootIssuedUIPopupArgs> args) {
  Init();
  if (!args) args = std::make_shared<MultiplyLootIssuedUIPopupArgs>();
  // Has to be set before the groups are filled, as Fill hands it to each row.
  _viewItem = args->ViewItem;
  if (auto* top = _topIcon.Get()) {
    top->OwnerNode().SetActive(!args->HideIcon);
    if (!args->HideIcon) top->SetSpriteName(args->CustomIcon.value_or("opened_pack"));
  }
  // A custom header is used as it stands. Otherwise the localized pattern receives the count,
  // wrapped in a white colour tag, as its argument. The pattern is known only at run time, hence
  // fmt::runtime, and fmt throws on a malformed one, so translations must keep its placeholder
  // valid.
  SetText(_title, !args->CustomHeader.empty()
                      ? args->CustomHeader
                      : fmt::format(fmt::runtime(ui::popup_texts::Localized(TitleKey)),
                                    fmt::format("<color=#FFFFFFFF>{}</color>", args->Count)));
  std::vector<std::shared_ptr<LootIssuedUIPopupArgs>> parts[3];
  for (const auto& item : args->Items) {
    // An entry that is null or has no data is sorted as LootType::None.
    LootType type = item && item->Data ? item->Data->Type : LootType::None;
    int group = config::LootExtensions::IsHero(type) ? 0 : config::LootExtensions::IsHeroShard(type) ? 1 : 2;
    parts[group].push_back(item);
  }
  for (int i = 0; i < 3; ++i) Fill(_groups[i], parts[i]);
  // The first separator stands between heroes and shards, the second before the others when
  // anything precedes them. With heroes and others but no shards, only the second is shown.
  SetActive(_separator1, !parts[0].empty() && !parts[1].empty());
  SetActive(_separator2, !parts[2].empty() && (!parts[0].empty() || !parts[1].empty()));
  ShowContent(true);
  // A few items stand in a box as wide as they are, where one stood at the left of a box across the
  // whole dialog.
  if (auto* content = _contentRoot.Get())
    if (auto* box = _scrollLayout.Get()) {
      platform::Node* const grids[] = {_groups[0].parent.Get(), _groups[1].parent.Get(),
                                       _groups[2].parent.Get()};
      _width.Fit(grids, *box, *content);
    }
  // Comes last, since it measures the content after the rows, separators and width are set and
  // reads whether the top icon is shown.
  Resize();
}

void MultiplyLootIssuedUIPopup::Resize() {
  platform::Node* content = _contentRoot.Get();
  platform::LayoutElement* scroll = _scrollLayout.Get();
  if (!content || !scroll) return;
  auto& contentRect = platform::RectTransform::Of(*content);
  // The rows have just changed, so the layout is brought up to date now; the height read next
  // could otherwise be the old one.
  platform::LayoutRebuilder::ForceRebuildImmediate(contentRect);
  float height = contentRect.Size().y;
  bool icon = _topIcon.Get() && _topIcon->OwnerNode().ActiveSelf();
  // The space kept above the content depends on whether the icon is shown.
  float top = icon ? _minContentTop : _minContentTopWithoutIcon;
  float screen = platform::RectTransform::Of(OwnerNode()).Size().y;
  float room = screen - _minBottom - _minTop - top - _minContentBottom;
  // The box grows with its content up to the room left on the screen. If the screen is 1000 high
  // and the four margins take 300, the room is 700: content of 400 with a padding of 20 gets 420,
  // and content of 900 gets 700. Margins larger than the screen give 0, not a negative height.
  scroll->preferredHeight = std::max(0.0F, std::min(room, height + _contentPadding));
  scroll->SetDirty();
}

// The roots, parents and prefabs bound here are what Init copies into the groups, and the margins
// near the end are the ones Resize subtracts, so a template can tune them without a code change.
void MultiplyLootIssuedUIPopup::Describe(platform::Fields<MultiplyLootIssuedUIPopup>& f) {
  f.Optional("_title", &MultiplyLootIssuedUIPopup::_title)
      .Optional("_topIcon", &MultiplyLootIssuedUIPopup::_topIcon)
      .Optional("_separator1", &MultiplyLootIssuedUIPopup::_separator1)
      .Optional("_separator2", &MultiplyLootIssuedUIPopup::_separator2)
      .Optional("_contentRoot", &MultiplyLootIssuedUIPopup::_contentRoot)
      .Optional("_scrollLayout", &MultiplyLootIssuedUIPopup::_scrollLayout)
      .Required("_heroRowPrefab", &MultiplyLootIssuedUIPopup::_heroRowPrefab)
      .Required("_shardRowPrefab", &MultiplyLootIssuedUIPopup::_shardRowPrefab)
      .Required("_rowPrefab", &MultiplyLootIssuedUIPopup::_rowPrefab)
      .Optional("_heroesRoot", &MultiplyLootIssuedUIPopup::_heroesRoot)
      .Optional("_heroesParent", &MultiplyLootIssuedUIPopup::_heroesParent)
      .Optional("_shardsRoot", &MultiplyLootIssuedUIPopup::_shardsRoot)
      .Optional("_shardsParent", &MultiplyLootIssuedUIPopup::_shardsParent)
      .Optional("_othersRoot", &MultiplyLootIssuedUIPopup::_othersRoot)
      .Optional("_othersParent", &MultiplyLootIssuedUIPopup::_othersParent)
      .Optional("minTop", &MultiplyLootIssuedUIPopup::_minTop)
      .Optional("minBottom", &MultiplyLootIssuedUIPopup::_minBottom)
      .Optional("minContentTop", &MultiplyLootIssuedUIPopup::_minContentTop)
      .Optional("minContentBottom", &MultiplyLootIssuedUIPopup::_minContentBottom)
      .Optional("minContentTopWithoutIcon", &MultiplyLootIssuedUIPopup::_minContentTopWithoutIcon)
      .Optional("contentPadding", &MultiplyLootIssuedUIPopup::_contentPadding)
      .Method("OnOkButtonClick", &MultiplyLootIssuedUIPopup::OnOkButtonClick);
}

}  // namespace orvik::features::loot
