/*
 * Lays out battle bonuses as a grid list, a menu for two sides, a scrolling strip and a menu of
 * one alliance group, and runs a shortcut's animation. The three that show bonuses keep a pool of
 * BattleBonusItem: Grow adds what is missing, each Setup refills the items from the front, and the
 * surplus is hidden, not destroyed. The strip does the most work: it measures its content after
 * filling, can raise its foot to stay above the field, and then fits its background and scrolling
 * to the length left. That hold is checked again on a refill, a change of its rectangle and each
 * late update.
 */
#include "ui/battler/bonus_menus.h"

#include <algorithm>
#include <cmath>

#include "battle_engine/bonuses.h"
#include "config/battler/battler_bonus_entry.h"
#include "gui/widgets/small_components.h"
#include "localization/localization.h"
#include "platform/animation/clip.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/battler/bonus_items.h"
#include "ui/client/sprite_color_cache.h"

namespace orvik::ui {

namespace {

platform::Color IconColor(const generic::Ref<SpriteColorCache>& colors, const std::string& icon) {
  // Without a cache icons are paired with white.
  return colors ? colors->GetColor(icon) : platform::colors::White;
}

// Brings `items` up to `count`, each new one made from the template under `parent` and reporting
// its taps to `target` when one is given.
template <class T>
void Grow(std::vector<generic::Ref<BattleBonusItem>>& items, std::size_t count,
          const platform::TemplateRef& from, platform::Node& parent, T* target,
          void (T::*onClick)(std::int32_t), bool first = false) {
  // The test of the template also ends the loop: without one nothing can be made and the count
  // would not be reached.
  while (items.size() < count && from) {
    platform::Node& node = from.Instantiate(&parent);
    // Each new item goes in front of the earlier ones, so bonuses 0, 1, 2 stand as 2, 1, 0 under
    // the parent.
    if (first) node.SetSiblingIndex(0);
    auto* item = node.GetComponent<BattleBonusItem>();
    if (item != nullptr && target != nullptr) item->OnClick.Please(true, target, onClick);
    // A node without the component is stored as null, so the pool still grows and the loop ends;
    // the Setup methods skip such entries.
    items.emplace_back(item);
  }
}

}  // namespace

void BattleBonusList::Describe(platform::Fields<BattleBonusList>& f) {
  f.Required("_itemTemplate", &BattleBonusList::_itemTemplate)
      .Required("_grid", &BattleBonusList::_grid)
      .Optional("_colors", &BattleBonusList::_colors)
      .Optional("_maxCount", &BattleBonusList::_maxCount)
      .Optional("_horizontal", &BattleBonusList::_horizontal)
      .Optional("_alignmentX", &BattleBonusList::_alignmentX);
}

float BattleBonusList::SizeFor(std::int32_t cells) const {
  auto* grid = _grid.Get();
  if (grid == nullptr) return 0;
  const glm::vec2 cell = grid->CellSize();
  const glm::vec2 spacing = grid->Spacing();
  const auto c = static_cast<float>(cells);
  return _horizontal ? c * (cell.x + spacing.x) : c * cell.y + (c - 1) * spacing.y;
}

void BattleBonusList::Setup(const std::vector<BonusData>& datas, std::int32_t maxCount) {
  OwnerNode().SetActive(maxCount > 0);
  if (maxCount <= 0) return;
  if (auto* grid = _grid.Get()) grid->SetColumns(_maxCount);
  const auto count = static_cast<std::int32_t>(datas.size());
  // With _maxCount 5, a maxCount of 8 and 3 bonuses size the list for 5 cells, while 9 bonuses
  // size it for 9.
  const std::int32_t n = count > maxCount ? count : std::min(maxCount, _maxCount);
  auto& rect = platform::RectTransform::Of(OwnerNode());
  const float size = SizeFor(n);
  rect.SetSizeWithCurrentAnchors(_horizontal ? platform::RectAxis::Horizontal : platform::RectAxis::Vertical,
                                 size);
  glm::vec2 position = rect.AnchoredPosition();
  // Moves the list by half of what it differs from a full one: a size of 150 against 250 gives
  // -50.
  position.x = _alignmentX ? (size - SizeFor(_maxCount)) * 0.5F : 0;
  rect.SetAnchoredPosition(position);
  platform::Node& parent = _grid ? _grid->OwnerNode() : OwnerNode();
  Grow(_items, static_cast<std::size_t>(std::max(maxCount, count)), _itemTemplate, parent, this,
       &BattleBonusList::OnItemClick);
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto* item = _items[i].Get();
    if (item == nullptr) continue;
    // With 2 bonuses, a maxCount of 4 and 6 pooled items, items 0 and 1 are filled, 2 and 3 are
    // shown empty and 4 and 5 are hidden. An empty cell has id 0, and its OnClick reports that.
    if (i < datas.size()) {
      const BonusData& data = datas[i];
      item->Show();
      item->Setup(data.Id, data.Icon, data.Groups, data.Progress, data.Specs, IconColor(_colors, data.Icon));
      item->SetTitle(data.Title);
    } else if (static_cast<std::int32_t>(i) < maxCount) {
      item->Show();
      item->Setup(0, EmptySprite, {}, 0, 0, platform::colors::White);
      item->SetTitle({});
    } else {
      item->Hide();
    }
  }
}

void BattleBonusMenu::Describe(platform::Fields<BattleBonusMenu>& f) {
  f.Optional("_root", &BattleBonusMenu::_root)
      .Required("_emptyRoot", &BattleBonusMenu::_emptyRoot)
      .Required("_attackers", &BattleBonusMenu::_attackers)
      .Required("_defenders", &BattleBonusMenu::_defenders)
      .Optional("_closeButton", &BattleBonusMenu::_closeButton);
}

void BattleBonusMenu::Awake() {
  platform::WireClick(_closeButton, true, this, &BattleBonusMenu::Hide);
  for (const auto* list : {&_attackers, &_defenders}) {
    if (auto* l = list->Get()) l->ShowBonusInfo.Please(true, this, &BattleBonusMenu::OnInfo);
  }
}

void BattleBonusMenu::UpdateBonuses(const std::vector<BonusData>& atkBonuses,
                                    const std::vector<BonusData>& defBonuses) {
  platform::SetActive(_emptyRoot, atkBonuses.empty() && defBonuses.empty());
  // Each side's own count is its maximum, so neither list shows empty cells, and a side without
  // bonuses is switched off by its Setup.
  if (auto* list = _attackers.Get()) list->Setup(atkBonuses, static_cast<std::int32_t>(atkBonuses.size()));
  if (auto* list = _defenders.Get()) list->Setup(defBonuses, static_cast<std::int32_t>(defBonuses.size()));
}

void BattleBonusMenu::Show() { platform::SetActive(_root, true); }
void BattleBonusMenu::Hide() { platform::SetActive(_root, false); }
bool BattleBonusMenu::IsShown() const { return _root && _root->ActiveSelf(); }

void BattleBonusScroller::Padding::Describe(platform::Fields<Padding>& f) {
  f.Required("Mode", &Padding::Mode).Optional("Top", &Padding::Top).Optional("Bottom", &Padding::Bottom);
}

void BattleBonusScroller::Describe(platform::Fields<BattleBonusScroller>& f) {
  f.Required("_itemTemplate", &BattleBonusScroller::_itemTemplate)
      .Required("_contentRoot", &BattleBonusScroller::_contentRoot)
      .Required("_scroller", &BattleBonusScroller::_scroller)
      .Optional("_colors", &BattleBonusScroller::_colors)
      .Optional("_background", &BattleBonusScroller::_background)
      .Optional("_paddings", &BattleBonusScroller::_paddings)
      .Optional("_horizontal", &BattleBonusScroller::_horizontal)
      .Optional("_revertOrder", &BattleBonusScroller::_revertOrder)
      .Optional("_fitAcross", &BattleBonusScroller::_fitAcross)
      .Optional("_barRoom", &BattleBonusScroller::_barRoom);
}

float BattleBonusScroller::Height() const { return platform::RectTransform::Of(OwnerNode()).Size().y; }
float BattleBonusScroller::Width() const { return platform::RectTransform::Of(OwnerNode()).Size().x; }

void BattleBonusScroller::Setup(model::BattlerBattleType mode) {
  const auto found = std::ranges::find(_paddings, mode, &Padding::Mode);
  // A mode without a padding of its own leaves the strip where it is.
  if (found == _paddings.end()) return;
  auto& rect = platform::RectTransform::Of(OwnerNode());
  glm::vec2 min = rect.OffsetMin();
  glm::vec2 max = rect.OffsetMax();
  const int axis = _horizontal ? 0 : 1;
  // Offsets are measured from the anchors with up and right positive, so the far edge is negated:
  // Bottom 20 and Top 30 give 20 and -30.
  min[axis] = static_cast<float>(found->Bottom);
  max[axis] = -static_cast<float>(found->Top);
  rect.SetOffsets(min, max);
  // This is the foot the strip returns to when nothing holds it up. The offsets just set have
  // undone any hold, so KeepAbove has to apply it again.
  if (!_horizontal) _paddedFoot = min.y;
  if (_fieldTop) KeepAbove();
}

void BattleBonusScroller::FitAbove(FieldTop fieldTop) {
  const bool held = static_cast<bool>(_fieldTop);
  _fieldTop = std::move(fieldTop);
  // An empty fieldTop after a held one still needs a pass, which puts the strip back on its padded
  // foot.
  if (_fieldTop || held) KeepAbove();
}

void BattleBonusScroller::KeepAbove() {
  if (_horizontal || _keeping) return;
  auto& rect = platform::RectTransform::Of(OwnerNode());
  // The foot is remembered before the first hold moves it; Foot() reads _paddedFoot and relies on
  // it being set here or by Setup.
  if (!_paddedFoot) {
    if (!_fieldTop) return;
    _paddedFoot = rect.OffsetMin().y;
  }
  const float foot = Foot(rect);
  glm::vec2 min = rect.OffsetMin();
  // This runs from LateUpdate, so a foot that has hardly moved must not set the rectangle again
  // each frame.
  if (std::fabs(min.y - foot) < 0.01F) return;
  min.y = foot;
  // Its own change of the rectangle calls for no hold again.
  _keeping = true;
  rect.SetOffsets(min, rect.OffsetMax());
  _keeping = false;
  // OnRectChanged returned early while _keeping was set, so the content is fitted to the new
  // length here.
  if (_contentLength > 0) FitToContent();
}

float BattleBonusScroller::Foot(const platform::RectTransform& rect) const {
  // The strip's top and columns are the padding's whatever its foot, and so its length at that foot.
  const float own = rect.Size().y;
  // The length the strip would have on its padded foot: 300 long with its foot at 120 and a padded
  // foot of 20 gives 400.
  const float padded = own + rect.OffsetMin().y - *_paddedFoot;
  if (!_fieldTop) return *_paddedFoot;
  const platform::Rect drawn = rect.WorldBounds();
  const float pixels = drawn.height / own;
  // Before layout the strip has no length to scale by. The negated tests also catch a NaN from the
  // division.
  if (!(own > 0) || !(pixels > 0)) return *_paddedFoot;
  const std::optional<float> top = _fieldTop(drawn.x, drawn.Right());
  if (!top) return *_paddedFoot;
  // The bounds and GapBeside are in drawn pixels, and dividing by pixels turns the free room into
  // the strip's own units.
  float length = (drawn.Top() - *top - GapBeside) / pixels;
  if (length >= padded) return *_paddedFoot;
  // As many whole rows as the room holds, one at least, so that no row stands cut at the strip's foot;
  // the rest scroll.
  const BattleBonusItem* first = _items.empty() ? nullptr : _items.front().Get();
  const auto* layout = first != nullptr ? first->Layout() : nullptr;
  const auto* content = _contentRoot.Get();
  const auto* scroll = _scroller.Get();
  if (layout != nullptr && layout->preferredHeight > 0 && content != nullptr && scroll != nullptr) {
    const platform::RectTransform& viewport = scroll->Viewport();
    const float insets = viewport.OffsetMin().y - viewport.OffsetMax().y + content->Padding().Vertical();
    const float pitch = layout->preferredHeight + content->Gap();
    // One gap is added because n rows have only n - 1 gaps. With a length of 215, insets of 20,
    // rows of 50 and a gap of 10, (215 - 20 + 10) / 60 leaves 3 whole rows, and the length becomes
    // 20 + 3 * 60 - 10 = 190. The first item's height stands for every row.
    const float rows = std::max(1.0F, std::floor((length - insets + content->Gap()) / pitch));
    length = insets + rows * pitch - content->Gap();
  }
  // One full row or Shortest can be longer than the free room, so the length is compared with
  // padded again; the foot never goes below the padded one. From a padded foot of 20 and length of
  // 400, 190 puts it at 230.
  length = std::max(length, Shortest);
  return length >= padded ? *_paddedFoot : *_paddedFoot + padded - length;
}

void BattleBonusScroller::LateUpdate(const platform::FrameTime& /*time*/) {
  // The field and the overlay are laid out and scaled to the screen apart, and the field's cards move
  // as the battle plays: the hold follows them.
  if (_fieldTop) KeepAbove();
}

void BattleBonusScroller::FitBeside(float room) {
  auto& rect = platform::RectTransform::Of(OwnerNode());
  const int across = _horizontal ? 1 : 0;
  // The breadth met on the first call is kept as the upper bound, so a strip narrowed once can
  // widen again when there is more room.
  if (!_authoredBreadth) _authoredBreadth = rect.Size()[across];
  const float own = rect.Size()[across];
  const platform::Rect drawn = rect.WorldBounds();
  const float pixels = (_horizontal ? drawn.height : drawn.width) / own;
  if (!(own > 0) || !(pixels > 0)) return;
  const float inset = std::fabs(rect.AnchoredPosition()[across]);
  // With 2 pixels to a unit, 240 pixels left after the gap make 120 units, and an inset of 10
  // leaves 110.
  const float breadth = (room - GapBeside) / pixels - inset;
  // The lower bound is cut to the authored breadth because std::clamp needs its bounds in order,
  // and a strip may be authored narrower than Narrowest.
  rect.SetSizeWithCurrentAnchors(
      _horizontal ? platform::RectAxis::Vertical : platform::RectAxis::Horizontal,
      std::clamp(breadth, std::min(Narrowest, *_authoredBreadth), *_authoredBreadth));
}

void BattleBonusScroller::Setup(const std::vector<BonusData>& datas) {
  const std::size_t count = datas.size();
  OwnerNode().SetActive(count > 0);
  if (count == 0) return;
  auto* content = _contentRoot.Get();
  if (content == nullptr) return;
  Grow(_items, count, _itemTemplate, content->OwnerNode(), this, &BattleBonusScroller::OnItemClick,
       _revertOrder);
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto* item = _items[i].Get();
    if (item == nullptr) continue;
    if (i >= count) {
      item->Hide();
      continue;
    }
    const BonusData& data = datas[i];
    item->Show();
    item->Setup(data.Id, data.Icon, data.Groups, data.Progress, data.Specs, IconColor(_colors, data.Icon));
    item->SetTitle(data.Title);
  }
  const int axis = _horizontal ? 0 : 1;
  const int across = 1 - axis;
  // Measured only after the items are filled, since their Setup and SetTitle change
  // preferredWidth. Hidden items do not count.
  float total = 0;
  float widest = 0;
  for (std::size_t i = 0; i < count; ++i) {
    auto* layout = _items[i] ? _items[i]->Layout() : nullptr;
    if (layout == nullptr) continue;
    total += std::max(0.0F, _horizontal ? layout->preferredWidth : layout->preferredHeight);
    widest = std::max(widest, _horizontal ? layout->preferredHeight : layout->preferredWidth);
  }
  if (auto* scroll = _scroller.Get()) {
    const platform::RectTransform& viewport = scroll->Viewport();
    total += viewport.OffsetMin()[axis] - viewport.OffsetMax()[axis];
    widest += viewport.OffsetMin()[across] - viewport.OffsetMax()[across];
  }
  const platform::LayoutPadding& pad = content->Padding();
  // Three rows of 50 with a gap of 10 come to 170, plus the viewport's insets and the content's
  // padding.
  total += content->Gap() * static_cast<float>(count - 1) + (_horizontal ? pad.Horizontal() : pad.Vertical());
  _contentLength = total;
  _contentBreadth = widest + (_horizontal ? pad.Vertical() : pad.Horizontal());
  // The hold comes first because it may shorten the strip. FitToContent still runs afterwards, as
  // KeepAbove returns early when the foot has not moved.
  if (_fieldTop) KeepAbove();
  FitToContent();
}

void BattleBonusScroller::OnRectChanged() {
  if (_keeping) return;
  // A strip laid out after the field was held over it only now knows its columns.
  if (_fieldTop) KeepAbove();
  // A strip filled before its screen was laid out had no length of its own yet.
  if (_contentLength > 0) FitToContent();
}

void BattleBonusScroller::FitToContent() {
  const float own = std::max(0.0F, _horizontal ? Width() : Height());
  if (auto* background = _background.Get()) {
    background->SetSizeWithCurrentAnchors(
        _horizontal ? platform::RectAxis::Horizontal : platform::RectAxis::Vertical,
        std::min(own, _contentLength));
    if (_fitAcross) {
      const float breadth = std::max(0.0F, _horizontal ? Height() : Width());
      // Content that fits gives up _barRoom of its breadth, and longer content keeps it. In a
      // strip 200 long and 120 broad, with _barRoom 15 and content 120 broad, content of 170 gets
      // a background of 170 by 105, and content of 250 one of 200 by 120.
      const float bar = _contentLength > own ? 0.0F : _barRoom;
      background->SetSizeWithCurrentAnchors(
          _horizontal ? platform::RectAxis::Vertical : platform::RectAxis::Horizontal,
          std::min(breadth, std::max(0.0F, _contentBreadth - bar)));
    }
  }
  if (auto* scroll = _scroller.Get()) {
    platform::ScrollPhysics physics = scroll->Physics();
    // Only content longer than the strip gets the elastic movement.
    physics.movement =
        _contentLength <= own ? platform::ScrollMovement::Clamped : platform::ScrollMovement::Elastic;
    scroll->SetPhysics(physics);
  }
}

void BattleBonusShortcut::Describe(platform::Fields<BattleBonusShortcut>& f) {
  f.Optional("_root", &BattleBonusShortcut::_root)
      .Optional("_animation", &BattleBonusShortcut::_animation)
      .Required("_button", &BattleBonusShortcut::_button);
}

void BattleBonusShortcut::Awake() { platform::WireClick(_button, true, this, &BattleBonusShortcut::OnClick); }

void BattleBonusShortcut::Show() { platform::SetActive(_root, true); }
void BattleBonusShortcut::Hide() { platform::SetActive(_root, false); }

void BattleBonusShortcut::Play() {
  auto* animation = _animation.Get();
  if (animation == nullptr) return;
  // The node is switched on before the clip plays, and Stop comes first so that a clip already
  // running is started over.
  animation->OwnerNode().SetActive(true);
  animation->Stop();
  animation->Play();
}

void BattleBonusShortcut::HideFx() {
  auto* animation = _animation.Get();
  if (animation == nullptr) return;
  animation->Stop();
  animation->OwnerNode().SetActive(false);
}

void BattleBonusGroupMenu::Describe(platform::Fields<BattleBonusGroupMenu>& f) {
  f.Required("_itemTemplate", &BattleBonusGroupMenu::_itemTemplate)
      .Required("_title", &BattleBonusGroupMenu::_title)
      .Optional("_backButton", &BattleBonusGroupMenu::_backButton)
      .Required("_root", &BattleBonusGroupMenu::_root)
      .Required("_contentRoot", &BattleBonusGroupMenu::_contentRoot)
      .Optional("_colors", &BattleBonusGroupMenu::_colors)
      .Optional("_fade", &BattleBonusGroupMenu::_fade);
}

void BattleBonusGroupMenu::Awake() {
  platform::WireClick(_backButton, true, this, &BattleBonusGroupMenu::OnBackClick);
}

void BattleBonusGroupMenu::Setup(std::int32_t groupId,
                                 const std::vector<std::shared_ptr<const config::BattlerBonusEntry>>& entries,
                                 const std::string& title) {
  std::vector<std::int32_t> groups;
  for (const auto& entry : entries) {
    // A missing entry or condition gives 0 and keeps its place, so that groups[i] still belongs to
    // entries[i] below.
    groups.push_back(entry && entry->Condition ? entry->Condition->MaxProgress() : 0);
  }
  std::vector<BonusData> datas;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    if (!entry) continue;
    BonusData data;
    data.Id = entry->ID;
    data.Icon = entry->IconID;
    // Each row shows its own level as just reached: with thresholds {2, 4, 6} the second row has
    // progress 4, which fills two segments and leaves the third unfilled.
    data.Progress = groups[i];
    data.Descr = localization::Localization::Shared().Get(entry->DescriptionID);
    data.Groups = groups;
    datas.push_back(std::move(data));
  }
  Setup(groupId, datas, title);
}

void BattleBonusGroupMenu::Setup(std::int32_t groupId, const std::vector<BonusData>& datas,
                                 const std::string& title) {
  _groupId = groupId;
  // No target is given, so taps on these items are not passed on from here. T is spelled out
  // because it cannot be deduced from nullptr.
  if (auto* content = _contentRoot.Get())
    Grow<BattleBonusGroupMenu>(_items, datas.size(), _itemTemplate, *content, nullptr, nullptr);
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto* item = _items[i].Get();
    if (item == nullptr) continue;
    if (i >= datas.size()) {
      item->Hide();
      continue;
    }
    const BonusData& data = datas[i];
    item->Show();
    item->Setup(data.Id, data.Icon, data.Groups, data.Progress, data.Specs, IconColor(_colors, data.Icon));
    // The label that SetTitle uses for an alliance's name in the other lists holds the bonus's
    // description here, so Title is not shown.
    if (auto* text = item->Text()) text->SetText(data.Descr);
  }
  platform::SetText(_title, title);
}

void BattleBonusGroupMenu::Show() {
  // With a fade the menu leaves the switching to it and does not touch _root itself; Hide makes
  // the same choice.
  if (auto* fade = _fade.Get()) {
    fade->Show(true);
  } else {
    platform::SetActive(_root, true);
  }
}

void BattleBonusGroupMenu::Hide() {
  if (auto* fade = _fade.Get()) {
    fade->Hide(true);
  } else {
    platform::SetActive(_root, false);
  }
}

bool BattleBonusGroupMenu::IsShown() const { return _root && _root->ActiveSelf(); }

}  // namespace orvik::ui
