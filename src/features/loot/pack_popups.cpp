/*
 * Builds the popups that show what a pack can hold: a list in groups, a wheel that spins to a drop
 * already decided, and an offer to buy more. Pack lines arrive with the popup's arguments, are
 * grouped and sorted as pointers, and fill pooled rows that are hidden rather than destroyed when
 * too many. In the list popup the rows are filled first, then widths are fitted, then the height,
 * then the scroll position. A tap on a row goes through the popup to the handler of the current
 * arguments, which closing drops.
 */
#include "features/loot/pack_popups.h"

#include <algorithm>

#include <fmt/format.h>

#include "config/bank/bank_entries.h"
#include "core/loot/loot_popup_extensions.h"
#include "engine/sound/sound_notifier.h"
#include "generic/numbers/big_number.h"
#include "generic/routines/wait.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "platform/animation/tween.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/widgets/list_frame.h"

namespace orvik::features::loot {

using config::LootPackType;
using platform::DestroyChildren;
using platform::SetActive;
using platform::SetText;

namespace {

// A line without data or without a rarity counts as 0 and so sorts behind every positive rarity
// id.
std::int32_t RarityOf(const model::PackInfoUIItemData* line) {
  return line && line->Data && line->Data->Rarity ? line->Data->Rarity->Id : 0;
}

// Rarest first; equal rarities keep their order.
void ByRarity(std::vector<const model::PackInfoUIItemData*>& rows) {
  std::vector<const model::PackInfoUIItemData*> sorted;
  // The sort moves indexes and reads each rarity once. Rarities 1, 3, 3, 2 give the order 1, 2, 3,
  // 0; the strict comparison is what stops the two equal lines from changing places.
  std::vector<std::int32_t> rarities;
  for (const auto* row : rows) rarities.push_back(RarityOf(row));
  std::vector<std::size_t> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A stable insertion keeps equal rarities in their given order.
  for (std::size_t i = 1; i < order.size(); ++i)
    for (std::size_t j = i; j > 0 && rarities[order[j - 1]] < rarities[order[j]]; --j)
      std::swap(order[j - 1], order[j]);
  for (std::size_t index : order) sorted.push_back(rows[index]);
  rows = std::move(sorted);
}

// Tops the pool up to `count` rows and never shrinks it, so callers hide the surplus themselves.
// Only new rows get `click`, and they keep it for life; it must therefore stay valid across later
// fills. Without a prefab or a parent the pool stays shorter than asked.
std::vector<generic::Ref<PackInfoUIItem>>& Grow(std::vector<generic::Ref<PackInfoUIItem>>& rows,
                                                std::size_t count, const platform::TemplateRef& prefab,
                                                platform::Node* parent, const ViewItemHandler& click) {
  while (rows.size() < count && prefab && parent) {
    auto* row = prefab.Instantiate(parent).GetComponent<PackInfoUIItem>();
    if (row) {
      row->SetViewInfoButton(true);
      row->ViewItemClick = click;
    }
    // An entry is added even when the prefab has no such component, or the loop would go on
    // instantiating without end. Callers skip these null rows.
    rows.emplace_back(row);
  }
  return rows;
}

}  // namespace

// Sorts the lines into the six groups that the popup's `Root` and `Parent` index by the same
// numbers. The groups hold pointers into `lines`, which must outlive them and must not be resized
// meanwhile.
PackGroups GroupPackLines(const std::vector<model::PackInfoUIItemData>& lines) {
  PackGroups parts;
  for (const auto& line : lines) {
    LootPackType type = line.LootInfo.Type();
    // Set before the group is chosen, so a line of a type with no group still counts as packed
    // although it is not listed.
    if (type != LootPackType::AlwaysLoot) parts.packed = true;
    int group = type == LootPackType::AlwaysLoot       ? 0
                : type == LootPackType::EquipLoot      ? 1
                : type == LootPackType::Hero           ? 2
                : type == LootPackType::CommonShards   ? 3
                : type == LootPackType::RareShards     ? 4
                : type == LootPackType::VeryRareShards ? 5
                                                       : -1;
    if (group >= 0) parts.groups[static_cast<std::size_t>(group)].push_back(&line);
  }
  // Only the equipment is ordered by rarity; the other groups keep the order given.
  ByRarity(parts.groups[1]);
  return parts;
}

// Works from the inside out: the grids take the columns they need, the box takes the width of the
// list, and the dialog takes the width of its widest line. Each step measures what the one before
// has laid out, so the order matters.
void PackContentsWidth::Fit(std::span<platform::Node* const> grids, platform::LayoutElement& box,
                            platform::Node& list) {
  auto gridOf = [&](std::size_t i) {
    return grids[i] != nullptr ? grids[i]->GetComponent<platform::GridLayout>() : nullptr;
  };
  // The columns as laid out are read before the first narrowing and kept as the upper limit.
  // Reading them again at each call would let a pack of two items hold every later pack to two
  // columns. They are stored by index, so callers must pass the grids in the same order each time.
  if (_columns.size() != grids.size()) {
    _columns.assign(grids.size(), 0);
    for (std::size_t i = 0; i < grids.size(); ++i)
      if (auto* grid = gridOf(i)) _columns[i] = grid->Columns();
  }
  for (std::size_t i = 0; i < grids.size(); ++i) {
    auto* grid = gridOf(i);
    if (grid == nullptr || _columns[i] <= 0) continue;
    const auto shown =
        static_cast<int>(platform::layout::Children(platform::RectTransform::Of(*grids[i])).size());
    // A grid laid out with 5 columns gets 3 for 3 items, 5 for 7 items and 1 for none, since the
    // lower bound is one column.
    grid->SetColumns(std::clamp(shown, 1, _columns[i]));
  }
  auto& content = platform::RectTransform::Of(list);
  platform::LayoutRebuilder::ForceRebuildImmediate(content);
  // The box's border round the viewport that holds the list, as its anchors lay it out.
  auto& frame = platform::RectTransform::Of(box.OwnerNode());
  // The preferred width of the list leaves out the border, so it is added back below. A frame of
  // 600 round a viewport of 560 gives 40, and a list that wants 300 then makes a box of 340.
  const float border =
      list.Parent() != nullptr ? frame.Size().x - platform::RectTransform::Of(*list.Parent()).Size().x : 0.0F;
  box.preferredWidth =
      platform::layout::SizesOf(content, platform::RectAxis::Horizontal).preferred + std::max(0.0F, border);
  box.SetDirty();
  platform::Node* dialog = box.OwnerNode().Parent();
  if (dialog == nullptr) return;
  auto& column = platform::RectTransform::Of(*dialog);
  // The limit is taken before the dialog is first resized and then kept, or each narrow pack would
  // lower it for the next. A width that is not positive yet is read again at the next call.
  if (!(_dialogWidth > 0)) _dialogWidth = column.Size().x;
  platform::LayoutRebuilder::ForceRebuildImmediate(column);
  const float wanted = platform::layout::SizesOf(column, platform::RectAxis::Horizontal).preferred;
  column.SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, std::min(wanted, _dialogWidth));
  // The second rebuild lays the children out in the width just set; the first one only served to
  // measure.
  platform::LayoutRebuilder::ForceRebuildImmediate(column);
}

// Weights are relative and need not add up to one: a common drop is ten times as likely as an
// extremely rare one at the first draw. A chance not listed here weighs nothing.
float WheelWeight(config::LootPackChance chance) {
  switch (chance) {
    case config::LootPackChance::Extremely:
      return 0.05F;
    case config::LootPackChance::Rare:
      return 0.075F;
    case config::LootPackChance::Common:
      return 0.5F;
    case config::LootPackChance::Guaranteed:
      return 1;
    default:
      return 0;
  }
}

// Fills the strip of the wheel: the issued drop at `winningIndex` and weighted random lines
// everywhere else. The cells point into `items`, which must stay unchanged as long as they are
// used. A negative count gives no cells.
std::vector<WheelInfoUIItemData> GenerateWheelItems(const std::vector<model::PackInfoUIItemData>& items,
                                                    const model::LootIssuedData& issued, std::int32_t count,
                                                    std::int32_t winningIndex, generic::Random& random) {
  std::vector<float> weights;
  for (const auto& item : items) weights.push_back(WheelWeight(item.LootInfo.Chance()));
  std::vector<WheelInfoUIItemData> cells(static_cast<std::size_t>(std::max(0, count)));
  for (std::int32_t i = 0; i < count; ++i) {
    WheelInfoUIItemData& cell = cells[static_cast<std::size_t>(i)];
    if (i == winningIndex) {
      // The first line with the issued id is taken. When none matches, no line is set here, but
      // the issued count is stored all the same. The winner uses no random draw and leaves the
      // weights as they are.
      for (const auto& item : items)
        if (item.LootInfo.LootEntry() && item.LootInfo.LootEntry()->ID() == issued.Id()) {
          cell.Line = &item;
          break;
        }
      cell.IssuedCount = static_cast<std::int64_t>(issued.Count);
      continue;
    }
    // Summed anew for each cell, because every weighted pick lowers a weight.
    float sum = 0;
    for (float w : weights) sum += w;
    // Without any weight the wheel still fills with the drops in turn.
    std::size_t pick = items.empty() ? 0 : static_cast<std::size_t>(i) % items.size();
    if (sum > 0) {
      // The draw walks along the weights laid end to end. With weights 0.5 and 0.075 a draw of 0.3
      // picks the first, which drops to 0.25; another draw of 0.3 then passes it with 0.05 left
      // and picks the second.
      float draw = static_cast<float>(random.NextDouble()) * sum;
      for (std::size_t j = 0; j < weights.size(); ++j) {
        // The last line is accepted whatever is left of the draw, so rounding in the subtractions
        // cannot carry it past the end without a pick.
        if (draw < weights[j] || j + 1 == weights.size()) {
          pick = j;
          if (weights[j] > 0) break;
        }
        draw -= weights[j];
      }
      // Halving makes a line just shown less likely in the cells that follow, so the strip varies
      // instead of repeating the commonest drop.
      weights[pick] *= 0.5F;
    }
    if (items.empty()) continue;
    const auto& line = items[pick];
    cell.Line = &line;
    // A maximum below the minimum is raised to it and gives a fixed amount. Otherwise both ends
    // can come up: for 10 to 12 a draw of 0.7 gives 0.7 * 3 = 2.1, cut to 2, and so 12.
    std::int64_t lo = line.LootInfo.MinCount(), hi = std::max(lo, line.LootInfo.MaxCount());
    cell.IssuedCount =
        lo == hi ? lo
                 : lo + static_cast<std::int64_t>(random.NextDouble() * static_cast<double>(hi - lo + 1));
  }
  return cells;
}

std::string PackCountText(std::int64_t min, std::int64_t max, bool delimiter) {
  // Without the spaced grouping an amount is written as the game writes amounts beside it ("1,500"), so
  // that a bottle of 1,000 in an offer's icon reads as the chest's 1,500 in the text next to it.
  const auto commas = [](std::int64_t value) {
    return generic::BigNumber::Grouped(static_cast<double>(value));
  };
  // A maximum of 0 means a single amount, not a range. A range with `delimiter` is written in
  // plain digits, as the spaces are put only into single amounts.
  if (max != 0 && max != min)
    return delimiter ? fmt::format("{}-{}", min, max) : commas(min) + "-" + commas(max);
  if (!delimiter) return commas(min);
  std::string digits = std::to_string(min);
  std::string grouped;
  // A minus sign is not counted as a digit to group after: 1234567 becomes "1 234 567" and -123456
  // becomes "-123 456", with no space behind the sign.
  std::size_t start = digits[0] == '-' ? 1 : 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > start && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

void PackInfoUIItem::SetData(const model::PackInfoUIItemData& data) {
  _type = data.LootInfo.LootEntry() ? data.LootInfo.LootEntry()->Type() : config::LootType::None;
  // A fixed amount of one needs no number: 1 to 1 hides it, while 1 to 3 and 5 to 5 show it.
  SetActive(_countRoot, data.LootInfo.MinCount() > 1 || data.LootInfo.MinCount() != data.LootInfo.MaxCount());
  _entityId = data.EntityId();
  std::string icon = "<Empty>";
  if (data.Data) {
    // A hero's own icon goes before the icon of the loot data, and an empty name at the end of
    // that choice falls back to the placeholder.
    icon = data.Data->HeroData && !data.Data->HeroData->IconId.empty() ? data.Data->HeroData->IconId
                                                                       : data.Data->Icon;
    if (icon.empty()) icon = "<Empty>";
  }
  if (auto* image = _icon.Get()) image->SetSpriteName(icon);
  if (auto* frame = _frame.Get())
    frame->SetColor(data.Data && data.Data->Rarity ? data.Data->Rarity->GetColorise()
                                                   : model::LootRarityEntry::DefaultColorise);
  SetText(_count, PackCountText(data.LootInfo.MinCount(), data.LootInfo.MaxCount(), _useNumDelimiter));
  SetText(_name, data.Data ? data.Data->Title : std::string());
}

// Call it after `SetData`, which writes the count and may hide it. This shows the count in any
// case, so a wheel cell that won a single item still reads "1".
void PackInfoUIItem::SetCount(const std::string& text) {
  SetActive(_countRoot, true);
  SetText(_count, text);
}

void PackInfoUIItem::SetViewInfoButton(bool enable) {
  // The flag is kept besides the button's state because the row may have no button of its own, and
  // `OnClick` relies on the flag.
  _viewEnabled = enable;
  if (auto* button = OwnerNode().GetComponent<platform::Button>()) button->SetInteractable(enable);
}

void PackInfoUIItem::OnClick() {
  // Entity id 0 means there is nothing to view, so the press is dropped.
  if (_viewEnabled && _entityId != 0 && ViewItemClick) ViewItemClick(_entityId, _type);
}

void PackInfoUIItem::Describe(platform::Fields<PackInfoUIItem>& f) {
  f.Optional("_icon", &PackInfoUIItem::_icon)
      .Optional("_frame", &PackInfoUIItem::_frame)
      .Optional("_countRoot", &PackInfoUIItem::_countRoot)
      .Optional("_count", &PackInfoUIItem::_count)
      .Optional("_name", &PackInfoUIItem::_name)
      .Method("OnClick", &PackInfoUIItem::OnClick);
}

generic::Ref<platform::Node>& PackInfoUIPopup::Root(int group) {
  // The order must match the group numbers given out by `GroupPackLines`, and that of the parents
  // below. The index is not checked, so it must lie between 0 and 5.
  generic::Ref<platform::Node>* roots[] = {&_alwaysRoot, &_equipRoot, &_heroesRoot,
                                           &_commonRoot, &_rareRoot,  &_veryRareRoot};
  return *roots[group];
}

generic::Ref<platform::Node>& PackInfoUIPopup::Parent(int group) {
  generic::Ref<platform::Node>* parents[] = {&_alwaysParent, &_equipParent, &_heroesParent,
                                             &_commonParent, &_rareParent,  &_veryRareParent};
  return *parents[group];
}

void PackInfoUIPopup::OnBackClick() {
  // A press while the popup is still opening or already closing does nothing.
  if (CurrentState() == State::Opened) Close();
}

void PackInfoUIPopup::OnViewItem(std::int32_t id, config::LootType type) {
  if (_viewItem) _viewItem(id, type);
}

bool PackInfoUIPopup::PacksTitleShown() const {
  return _packsTitleGroup.Get() && _packsTitleGroup->ActiveSelf();
}

float PackInfoUIPopup::ScrollPosition() const {
  // Without a scroll this gives the same value that `SetData` uses for a pack with no stored
  // position.
  return _scroll.Get() ? _scroll->VerticalNormalizedPosition() : 1.0F;
}

void PackInfoUIPopup::Fill(int group, const std::vector<const model::PackInfoUIItemData*>& rows) {
  Section& section = _groups[group];
  // Before the first rows are made, whatever the template left under the parent is cleared. Once
  // the pool has rows this must not run again, as it would destroy the nodes the pool refers to.
  if (section.rows.empty()) DestroyChildren(Parent(group).Get());
  // Rows keep this handler from their creation on. It looks up the current `_viewItem` at the
  // press, so new arguments need no rewiring of old rows.
  ViewItemHandler click = [this](std::int32_t id, config::LootType type) { OnViewItem(id, type); };
  Grow(section.rows, rows.size(), _rowPrefab, Parent(group).Get(), click);
  for (std::size_t i = 0; i < section.rows.size(); ++i) {
    auto* row = section.rows[i].Get();
    if (!row) continue;
    row->OwnerNode().SetActive(i < rows.size());
    if (i < rows.size()) row->SetData(*rows[i]);
  }
  // The pool can be shorter than the data when rows could not be made, so the smaller number is
  // the true one.
  section.shown = std::min(rows.size(), section.rows.size());
  SetActive(Root(group), !rows.empty());
}

// Shows a pack, also in place of another one already on show. Null arguments leave everything as
// it is.
void PackInfoUIPopup::SetData(std::shared_ptr<PackInfoPopupArgs> args) {
  if (!args) return;
  // The position belongs to the pack still on show, so it has to be saved before the rows change;
  // `_currentId` moves to the new pack only at the end.
  if (_currentId) _positions[*_currentId] = ScrollPosition();
  SetText(_title, args->TitleString);
  SetText(_info, args->SubtitleString);
  if (auto* info = _info.Get()) info->OwnerNode().SetActive(!args->SubtitleString.empty());
  PackGroups parts = GroupPackLines(args->Data);
  const bool packed = parts.packed;
  for (int i = 0; i < 6; ++i) Fill(i, parts.groups[static_cast<std::size_t>(i)]);
  SetActive(_packsTitleGroup, packed);
  if (packed)
    SetText(_packsTitle,
            fmt::format(fmt::runtime(ui::popup_texts::Localized(PacksTitleKey)), args->PacksCount));
  ShowContent(true);
  if (platform::Node* content = Content(), *dialog = _dialog.Get(); content != nullptr && dialog != nullptr)
    _stand.Stand(*content, *dialog, _backdrop.Get());
  if (auto* size = _scrollSize.Get())
    if (auto* layout = _scrollLayout.Get()) {
      platform::Node* grids[] = {_alwaysParent.Get(), _equipParent.Get(), _heroesParent.Get(),
                                 _commonParent.Get(), _rareParent.Get(),  _veryRareParent.Get()};
      // Widths come before the height: the number of columns decides how many lines the grids
      // take.
      _width.Fit(grids, *layout, *size);
      ui::FitBoxToContent(*layout, platform::RectTransform::Of(*size), _heightLimit);
    }
  // Restored after the box is fitted, because a normalized position is a share of the scrollable
  // length and would mean another place in a list of another size.
  auto known = _positions.find(args->InfoId);
  if (auto* scroll = _scroll.Get())
    scroll->SetVerticalNormalizedPosition(known != _positions.end() ? known->second : 1.0F);
  _currentId = args->InfoId;
  _viewItem = args->ViewItem;
}

void PackInfoUIPopup::OnClose() {
  _viewItem = nullptr;
  if (_currentId) _positions[*_currentId] = ScrollPosition();
  // With the id forgotten, the next `SetData` does not store a closed popup's position over the
  // one saved just above.
  _currentId.reset();
  ShowContent(false);
}

void PackInfoUIPopup::Describe(platform::Fields<PackInfoUIPopup>& f) {
  // Only the row template is required. Any other part may be absent from a template, so new code
  // must test these references before use.
  f.Optional("_title", &PackInfoUIPopup::_title)
      .Optional("_info", &PackInfoUIPopup::_info)
      .Optional("_dialog", &PackInfoUIPopup::_dialog)
      .Optional("_backdrop", &PackInfoUIPopup::_backdrop)
      .Optional("_packsTitleGroup", &PackInfoUIPopup::_packsTitleGroup)
      .Optional("_packsTitle", &PackInfoUIPopup::_packsTitle)
      .Optional("_scroll", &PackInfoUIPopup::_scroll)
      .Optional("_scrollLayout", &PackInfoUIPopup::_scrollLayout)
      .Optional("_scrollSize", &PackInfoUIPopup::_scrollSize)
      .Optional("heightLimit", &PackInfoUIPopup::_heightLimit)
      .Required("_rowPrefab", &PackInfoUIPopup::_rowPrefab)
      .Optional("_alwaysRoot", &PackInfoUIPopup::_alwaysRoot)
      .Optional("_alwaysParent", &PackInfoUIPopup::_alwaysParent)
      .Optional("_equipRoot", &PackInfoUIPopup::_equipRoot)
      .Optional("_equipParent", &PackInfoUIPopup::_equipParent)
      .Optional("_heroesRoot", &PackInfoUIPopup::_heroesRoot)
      .Optional("_heroesParent", &PackInfoUIPopup::_heroesParent)
      .Optional("_commonRoot", &PackInfoUIPopup::_commonRoot)
      .Optional("_commonParent", &PackInfoUIPopup::_commonParent)
      .Optional("_rareRoot", &PackInfoUIPopup::_rareRoot)
      .Optional("_rareParent", &PackInfoUIPopup::_rareParent)
      .Optional("_veryRareRoot", &PackInfoUIPopup::_veryRareRoot)
      .Optional("_veryRareParent", &PackInfoUIPopup::_veryRareParent)
      .Method("OnBackClick", &PackInfoUIPopup::OnBackClick);
}

// Adds up only the formats that are packs: an entry with 5 packs and 100 of some other loot counts
// 5.
std::int64_t LootOpenPackLotItem::PacksCount(const config::BankEntry& entry) {
  std::int64_t packs = 0;
  for (const config::PackFormat& format : entry.PackFormats())
    if (format.LootFormat.IsPack) packs += format.LootFormat.Count;
  return packs;
}

std::string LootOpenPackLotItem::PriceText(const config::IBankItemInfo& info) {
  const auto& entry = info.Entry();
  if (!entry) return {};
  // Real money shows the price text supplied with the lot; a price in loot shows the sprite of
  // that loot and the formatted amount. An entry with neither gives an empty text.
  if (entry->IsRealMoney()) return info.SourcePrice();
  if (!entry->LootPrice) return {};
  const config::LootType type = entry->LootPrice->Type();
  return core::loot_popup::MakeTextSprite(type, 0) + " " +
         gui::count_extensions::LootCountString(generic::Quad(info.Price()), type);
}

void LootOpenPackLotItem::SetData(const config::IBankItemInfo& info) {
  const auto& entry = info.Entry();
  // A lot without an entry leaves the picture and texts as they were.
  if (!entry) return;
  if (auto* icon = _icon.Get()) icon->SetSpriteName(entry->IconID + IconPostfix);
  SetText(_text, fmt::format(fmt::runtime(ui::popup_texts::Localized(OpenMoreKey)), PacksCount(*entry)));
  SetText(_buyButtonText, PriceText(info));
}

void LootOpenPackLotItem::OnBuyClick() {
  if (BuyButtonClick) BuyButtonClick();
}

void LootOpenPackLotItem::Describe(platform::Fields<LootOpenPackLotItem>& f) {
  f.Optional("_icon", &LootOpenPackLotItem::_icon)
      .Optional("_text", &LootOpenPackLotItem::_text)
      .Optional("_buyButtonText", &LootOpenPackLotItem::_buyButtonText)
      .Method("OnBuyClick", &LootOpenPackLotItem::OnBuyClick);
}

void LootOpenPackUIPopup::Init() {
  // Must run once only: a second run would destroy the pooled rows and move the winning cell,
  // since the count below is raised in place.
  if (_inited) return;
  _inited = true;
  if (auto* lot = _bankLot.Get()) lot->BuyButtonClick = [this] { OnBuyLotClick(); };
  DestroyChildren(_dropGrid.Get());
  DestroyChildren(_wheelContent.Get());
  // The configured count becomes the index of the winner. With 30 there are 34 cells: 0 to 29
  // before it, the winner at 30 and three after it.
  _winningIndex = _wheelItemsCount;
  // Cells after the winning one fill the right half of the window when the wheel stops.
  _wheelItemsCount += 4;
}

void LootOpenPackUIPopup::OnViewItem(std::int32_t id, config::LootType type) {
  if (_viewItem) _viewItem(id, type);
}

// Serves three kinds of arguments with one layout: an offer to buy more, a wheel to spin, and a
// plain list of drops with a close button. Each kind sets every shared part on or off, since the
// popup may last have been shown as another kind.
void LootOpenPackUIPopup::OnShow(std::shared_ptr<LootOpenPackUIPopupArgs> args) {
  Init();
  if (!args) return;
  ShowContent(true);
  SetText(_title, ui::popup_texts::Localized(args->PackNameKey));
  // The wheel items made below point into `_lines` after this call has ended, so it must not
  // change without making them again.
  _lines = args->AggregatedLootData;
  _viewItem = args->ViewItem;
  std::vector<const model::PackInfoUIItemData*> drops;
  // This sets the order of the drops on show, heroes first and equipment last, with the rarest
  // first inside each type. Other types are not listed, though the wheel still draws from all the
  // lines.
  for (LootPackType type : {LootPackType::Hero, LootPackType::CommonShards, LootPackType::RareShards,
                            LootPackType::VeryRareShards, LootPackType::EquipLoot}) {
    std::vector<const model::PackInfoUIItemData*> group;
    for (const auto& line : _lines)
      if (line.LootInfo.Type() == type) group.push_back(&line);
    ByRarity(group);
    drops.insert(drops.end(), group.begin(), group.end());
  }
  ViewItemHandler click = [this](std::int32_t id, config::LootType type) { OnViewItem(id, type); };
  Grow(_dropRows, drops.size(), _rowPrefab, _dropGrid.Get(), click);
  for (std::size_t i = 0; i < _dropRows.size(); ++i) {
    auto* row = _dropRows[i].Get();
    if (!row) continue;
    row->OwnerNode().SetActive(i < drops.size());
    if (i < drops.size()) {
      row->SetData(*drops[i]);
      // A spin switches the info buttons off, so they are switched on again for the next pack.
      row->SetViewInfoButton(true);
    }
  }
  auto* openAll = _openAllButton.Get() ? _openAllButton.Get()->GetComponent<platform::Button>() : nullptr;
  if (auto buyMore = std::dynamic_pointer_cast<LootOpenPackBuyMoreUIPopupArgs>(args)) {
    _onBuyLotClicked = buyMore->OnBuyLotClicked;
    // The handler of the other kind is dropped, so a later press cannot call one left from an
    // earlier showing.
    _onSkipClicked = nullptr;
    SetActive(_wheelRoot, false);
    SetActive(_spinRoot, false);
    SetActive(_spinInProgressRoot, false);
    SetActive(_counter, false);
    if (auto* lot = _bankLot.Get()) {
      lot->OwnerNode().SetActive(buyMore->SourceBankLot != nullptr);
      if (buyMore->SourceBankLot) lot->SetData(*buyMore->SourceBankLot);
    }
    SetActive(_openAllButton, false);
    if (openAll) openAll->SetInteractable(false);
    SetActive(_closeButton, true);
    return;
  }
  auto wheel = std::dynamic_pointer_cast<LootOpenPackWheelUIPopupArgs>(args);
  _onSkipClicked = wheel ? wheel->OnSkipClicked : nullptr;
  _onBuyLotClicked = nullptr;
  SetActive(_wheelRoot, wheel != nullptr);
  SetActive(_spinRoot, wheel != nullptr);
  SetActive(_spinInProgressRoot, false);
  SetActive(_counter, wheel != nullptr);
  if (auto* lot = _bankLot.Get()) lot->OwnerNode().SetActive(false);
  SetActive(_openAllButton, wheel != nullptr);
  if (openAll) openAll->SetInteractable(wheel != nullptr);
  SetActive(_closeButton, wheel == nullptr);
  if (!wheel) return;
  // The index counts from zero: the first of 10 packs is shown with the numbers 1 and 10.
  SetText(_counter, fmt::format(fmt::runtime(ui::popup_texts::Localized(CounterFormatKey)),
                                wheel->CurrentIndex + 1, wheel->TotalCount));
  // The winner is in its cell before the spin starts; the spin only travels to it and decides
  // nothing.
  _currentWheelItems = GenerateWheelItems(_lines, wheel->LootIssuedData, _wheelItemsCount, _winningIndex,
                                          generic::random_utils::Shared());
  platform::Node* content = _wheelContent.Get();
  Grow(_wheelCells, _currentWheelItems.size(), _wheelCellPrefab, content, nullptr);
  for (std::size_t i = 0; i < _wheelCells.size(); ++i) {
    auto* cell = _wheelCells[i].Get();
    if (!cell) continue;
    // A cell without a line, such as a winner that matched none, is hidden rather than left with
    // old data.
    bool shown = i < _currentWheelItems.size() && _currentWheelItems[i].Line;
    cell->OwnerNode().SetActive(shown);
    if (!shown) continue;
    cell->SetData(*_currentWheelItems[i].Line);
    // A wheel's cell writes its count as the pack's rows beside it write theirs.
    cell->SetCount(PackCountText(_currentWheelItems[i].IssuedCount, 0, false));
    // `Grow` enables the button on each new row, so the wheel's cells have to be switched off
    // here.
    cell->SetViewInfoButton(false);
  }
  if (content) {
    auto& rect = platform::RectTransform::Of(*content);
    // The last spin left the strip shifted to its stopping place; the next one has to start from
    // the beginning.
    rect.SetAnchoredPosition({0, rect.AnchoredPosition().y});
  }
}

void LootOpenPackUIPopup::OnSpinButtonClick() {
  // A second press during a spin is ignored, as two tweens would pull the same strip.
  if (_spinning || CurrentState() != State::Opened) return;
  for (auto& row : _dropRows)
    if (auto* r = row.Get()) r->SetViewInfoButton(false);
  if (auto* button = _openAllButton.Get())
    if (auto* b = button->GetComponent<platform::Button>()) b->SetInteractable(false);
  StartRoutine(Spin());
}

// Runs over many frames: sound, strip, pause, then closing. `_spinning` stays set until the pause
// is over.
generic::Steps LootOpenPackUIPopup::Spin() {
  _spinning = true;
  engine::PlaySoundArgs sound;
  sound.GroupKey = "clicker_roulette";
  sound.Rule = engine::SoundPlayRule::Unconditional;
  sound.Setting = engine::SoundSetting::Clicker;
  engine::SoundNotifier::Play(std::move(sound), false);
  SetActive(_spinRoot, false);
  SetActive(_spinInProgressRoot, true);
  if (platform::Node* content = _wheelContent.Get()) {
    auto& rect = platform::RectTransform::Of(*content);
    float viewport = content->Parent() ? platform::RectTransform::Of(*content->Parent()).Size().x : 0;
    // The winning cell comes to rest under the marker in the middle, somewhere within the cell.
    float inside = generic::random_utils::Range(0.1F, 0.9F) * _cellWidth;
    // With index 30, cells 100 wide, 50 inside the cell and a viewport of 500 this gives -(3000 +
    // 50) + 250 = -2800, which brings point 3050 of the strip to the middle. It holds only if the
    // cells stand exactly `_cellWidth` apart.
    float target = -(static_cast<float>(_winningIndex) * _cellWidth + inside) + viewport * 0.5F;
    auto tween = platform::Tweens::AnchorPosX(rect, target, _timeToSpin);
    tween->SetEase(platform::Ease::OutCubic);
    // A tween that was stopped early also ends the wait, so the popup cannot hang on an animation
    // that will never complete.
    co_yield generic::Wait::Until([tween] { return !tween->IsActive() || tween->IsComplete(); });
  }
  co_yield generic::Wait::Seconds(_idleTimeAfterSpin);
  _spinning = false;
  // The popup may have been closed during the pause, so the state is checked again.
  if (CurrentState() == State::Opened) Close();
}

void LootOpenPackUIPopup::OnOpenAllPacksClick() {
  if (CurrentState() != State::Opened) return;
  // The handler is called before closing, while the popup still counts as opened.
  if (_onSkipClicked) _onSkipClicked();
  Close();
}

void LootOpenPackUIPopup::OnBuyLotClick() {
  // Buying does not close the popup from here; it stays until the handler or the close button ends
  // it.
  if (CurrentState() == State::Opened && _onBuyLotClicked) _onBuyLotClicked();
}

void LootOpenPackUIPopup::OnCloseButtonClick() {
  if (CurrentState() == State::Opened) Close();
}

void LootOpenPackUIPopup::OnClose() {
  _viewItem = nullptr;
  // Cleared here as well, so that a popup closed in mid-spin accepts a spin when it is shown
  // again.
  _spinning = false;
  ShowContent(false);
}

void LootOpenPackUIPopup::Describe(platform::Fields<LootOpenPackUIPopup>& f) {
  // The wheel's count must be set before the first showing, because `Init` turns it into the
  // winning index and then raises it.
  f.Optional("_title", &LootOpenPackUIPopup::_title)
      .Optional("_counter", &LootOpenPackUIPopup::_counter)
      .Optional("_spinRoot", &LootOpenPackUIPopup::_spinRoot)
      .Optional("_spinInProgressRoot", &LootOpenPackUIPopup::_spinInProgressRoot)
      .Optional("_wheelRoot", &LootOpenPackUIPopup::_wheelRoot)
      .Optional("_wheelContent", &LootOpenPackUIPopup::_wheelContent)
      .Optional("_dropGrid", &LootOpenPackUIPopup::_dropGrid)
      .Optional("_openAllButton", &LootOpenPackUIPopup::_openAllButton)
      .Optional("_closeButton", &LootOpenPackUIPopup::_closeButton)
      .Optional("_bankLot", &LootOpenPackUIPopup::_bankLot)
      .Required("_rowPrefab", &LootOpenPackUIPopup::_rowPrefab)
      .Required("_wheelCellPrefab", &LootOpenPackUIPopup::_wheelCellPrefab)
      .Optional("wheelItemsCount", &LootOpenPackUIPopup::_wheelItemsCount)
      .Optional("cellWidth", &LootOpenPackUIPopup::_cellWidth)
      .Optional("timeToSpin", &LootOpenPackUIPopup::_timeToSpin)
      .Optional("idleTimeAfterSpin", &LootOpenPackUIPopup::_idleTimeAfterSpin)
      .Method("OnSpinButtonClick", &LootOpenPackUIPopup::OnSpinButtonClick)
      .Method("OnOpenAllPacksClick", &LootOpenPackUIPopup::OnOpenAllPacksClick)
      .Method("OnCloseButtonClick", &LootOpenPackUIPopup::OnCloseButtonClick);
}

}  // namespace orvik::features::loot
