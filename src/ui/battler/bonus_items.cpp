/*
 * Draws a bonus as an icon with a segmented bar of marks and sizes the row to fit.
 * BattleBonusProgress makes its marks once, then each Setup turns them on or off, spreads progress
 * and specs over the segments from first to last, and records the width of what is shown.
 * BattleBonusItem passes its data to that bar and reads Width() right afterwards, so the bar must
 * be set up before the row is sized. A tap dispatches the id of the latest Setup.
 */
#include "ui/battler/bonus_items.h"

#include <algorithm>

#include "gui/sprites/image_bind.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"

namespace orvik::ui {

namespace {

BattleBonusProgress::Mark MakeMark(const platform::TemplateRef& from, platform::Node& parent) {
  BattleBonusProgress::Mark mark;
  // Without a template the mark stays empty, and ShowMark and Setup pass over its null parts.
  if (!from) return mark;
  platform::Node& node = from.Instantiate(&parent);
  mark.root = node.GetComponent<platform::CanvasImage>();
  if (node.ChildCount() > 0) mark.spec = node.Child(0).GetComponent<platform::CanvasImage>();
  return mark;
}

// What `count` marks of a segment take along its row: the marks and the row's gaps between them.
float SegmentWidth(const BattleBonusProgress::Segment& segment, std::int32_t count,
                   const platform::Node* row) {
  if (count <= 0 || segment.filled.empty()) return 0;
  const auto* mark = segment.filled.front().root.Get();
  const float markWidth = mark != nullptr ? platform::RectTransform::Of(mark->OwnerNode()).Size().x : 0;
  const auto* layout = row != nullptr ? row->GetComponent<platform::LinearLayout>() : nullptr;
  const float gap = layout != nullptr ? layout->Gap() : 0;
  // Three marks 20 wide with a gap of 4 take 3 * 20 + 2 * 4 = 68. The first filled mark gives the
  // width for all of them.
  return static_cast<float>(count) * markWidth + static_cast<float>(count - 1) * gap;
}

void ShowMark(const BattleBonusProgress::Mark& mark, bool shown) {
  if (auto* root = mark.root.Get()) root->OwnerNode().SetActive(shown);
}

}  // namespace

void BattleBonusProgress::Describe(platform::Fields<BattleBonusProgress>& f) {
  f.Required("_activeTemplate", &BattleBonusProgress::_activeTemplate)
      .Required("_inactiveTemplate", &BattleBonusProgress::_inactiveTemplate)
      .Required("_groups", &BattleBonusProgress::_groups)
      .Optional("_max", &BattleBonusProgress::_max);
}

void BattleBonusProgress::Initialize() {
  if (_initialized) return;
  _initialized = true;
  _marks.clear();
  // A missing group still gets an empty segment, so that _marks and _groups keep the same indices.
  for (const auto& group : _groups) {
    Segment segment;
    if (auto* root = group.Get()) {
      // All filled marks are made before the unfilled ones, so among the group's children the
      // filled ones come first. Setup shows one of the two at each position.
      for (std::int32_t i = 0; i < _max; ++i) segment.filled.push_back(MakeMark(_activeTemplate, *root));
      for (std::int32_t i = 0; i < _max; ++i) segment.unfilled.push_back(MakeMark(_inactiveTemplate, *root));
    }
    _marks.push_back(std::move(segment));
  }
}

void BattleBonusProgress::Setup(const std::vector<std::int32_t>& groups, std::int32_t progress,
                                std::int32_t specs, platform::Color active, platform::Color inactive) {
  Initialize();
  _active = active;
  _inactive = inactive;
  std::int32_t used = 0;
  float width = 0;
  // Thresholds are cumulative, so a segment's size is the difference of two neighbours. With
  // groups {2, 4, 6}, progress 3 and specs 2, each segment has 2 marks: the first is filled, the
  // second holds 1 progress and 1 spec mark, and the third gets the spec left over (1 + 2 - 2 = 1)
  // and one unfilled mark.
  for (std::size_t g = 0; g < _marks.size(); ++g) {
    const std::int32_t top = g < groups.size() ? groups[g] : 0;
    const std::int32_t bottom = g >= 1 && g - 1 < groups.size() ? groups[g - 1] : 0;
    const std::int32_t size = top - bottom;
    const Segment& segment = _marks[g];
    if (!groups.empty() && bottom < top) {
      ++used;
      // No more than _max marks exist for a segment, so a larger level adds only the width of
      // those.
      width += SegmentWidth(segment, std::min(size, _max), g < _groups.size() ? _groups[g].Get() : nullptr);
    }
    for (std::int32_t i = 0; i < _max; ++i) {
      const bool filled = i < progress + specs;
      const auto index = static_cast<std::size_t>(i);
      const Mark* on = index < segment.filled.size() ? &segment.filled[index] : nullptr;
      const Mark* off = index < segment.unfilled.size() ? &segment.unfilled[index] : nullptr;
      if (on != nullptr) ShowMark(*on, i < size && filled);
      if (off != nullptr) ShowMark(*off, i < size && !filled);
      if (i >= size) continue;
      if (on != nullptr) {
        if (auto* root = on->root.Get()) root->SetColor(_active);
        if (auto* spec = on->spec.Get()) {
          // Filled marks from progress onwards are there thanks to specs, and the overlay tells
          // them apart.
          spec->OwnerNode().SetActive(i >= progress);
          spec->SetColor(_inactive);
        }
      }
      if (off != nullptr) {
        if (auto* root = off->root.Get()) root->SetColor(_inactive);
        if (auto* spec = off->spec.Get()) spec->OwnerNode().SetActive(false);
      }
    }
    // What this segment did not hold carries over to the next.
    if (progress < size) {
      specs = specs < size - progress ? 0 : progress + specs - size;
      progress = 0;
    } else {
      progress -= size;
    }
  }
  const auto* bar = OwnerNode().GetComponent<platform::LinearLayout>();
  if (used > 1 && bar != nullptr) width += static_cast<float>(used - 1) * bar->Gap();
  _width = width;
}

void BattleBonusProgress::Setup(const BattleBonusProgressData& data) {
  Setup(data.Limit, data.Progress, data.Specs, data.Color.first, data.Color.second);
}

void BattleBonusItem::Describe(platform::Fields<BattleBonusItem>& f) {
  f.Required("_icon", &BattleBonusItem::_icon)
      .Required("_progress", &BattleBonusItem::_progress)
      .Optional("_lockedColor", &BattleBonusItem::_lockedColor)
      .Optional("_layout", &BattleBonusItem::_layout)
      .Required("_text", &BattleBonusItem::_text)
      .Optional("_button", &BattleBonusItem::_button);
}

void BattleBonusItem::Awake() { platform::WireClick(_button, true, this, &BattleBonusItem::OnButtonClick); }

void BattleBonusItem::OnButtonClick() { OnClick.Dispatch(_id); }

void BattleBonusItem::Setup(std::int32_t id, const std::string& icon, const std::vector<std::int32_t>& groups,
                            std::int32_t progress, std::int32_t specs, platform::Color color) {
  _id = id;
  ChangeIcon(icon);
  auto* bar = _progress.Get();
  if (bar != nullptr) bar->Setup(groups, progress, specs, color, _lockedColor);
  if (auto* layout = _layout.Get()) {
    // The layout's minWidth is the room kept beside the bar: 40 with a bar of 68 gives 108. The
    // width is set afresh here, which also drops what an earlier title added.
    layout->preferredWidth = std::max(0.0F, layout->minWidth) + (bar != nullptr ? bar->Width() : 0);
    layout->SetDirty();
  }
}

void BattleBonusItem::Setup(const BattleBonusProgressData& data) {
  Setup(data.Id, data.Icon, data.Limit, data.Progress, data.Specs, data.Color.first);
}

void BattleBonusItem::SetTitle(const std::string& title) {
  platform::Label* name = _text.Get();
  if (name == nullptr) return;
  name->SetText(title);
  name->OwnerNode().SetActive(!title.empty());
  if (title.empty()) return;
  if (auto* layout = _layout.Get()) {
    const platform::RectTransform& box = name->Rectangle();
    // The offsets are the label's insets from its anchors, so offsets of 5 and -5 add 10 to the
    // measured text. A text of 100 then needs 110, which widens a row of 80 but leaves one of 120
    // alone.
    const float needed = box.OffsetMin().x - box.OffsetMax().x + name->Measure().x;
    layout->preferredWidth = std::max(layout->preferredWidth, needed);
    layout->SetDirty();
  }
}

void BattleBonusItem::ChangeIcon(const std::string& icon) {
  if (auto* image = _icon.Get()) image->SetSpriteName(icon);
}

void BattleBonusItem::Show() { OwnerNode().SetActive(true); }
void BattleBonusItem::Hide() { OwnerNode().SetActive(false); }

}  // namespace orvik::ui
