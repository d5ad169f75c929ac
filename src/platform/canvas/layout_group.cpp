/*
 * Arranges children in lines and grids, and sizes nodes to their content. For each axis a group
 * first sums up its children's wishes into `_input`, which LayoutInput hands to the parent, and
 * later SetLayout divides the size it was really given. The horizontal axis has to be finished
 * before the vertical one, because a grid's rows depend on its width. Setters and component events
 * only mark the layout for rebuilding; the rectangles change when the rebuilder calls SetLayout.
 */
#include "platform/canvas/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/layout_rebuilder.h"
#include "platform/scene/node.h"

namespace orvik::platform {
namespace {

int Index(RectAxis axis) { return static_cast<int>(axis); }

float PadOf(const LayoutPadding& pad, RectAxis axis) {
  return axis == RectAxis::Horizontal ? pad.Horizontal() : pad.Vertical();
}

// Along x a start is measured from the left edge, along y from the top one.
float PadStart(const LayoutPadding& pad, RectAxis axis) {
  return axis == RectAxis::Horizontal ? pad.left : pad.top;
}

}  // namespace

void FieldTraits<LayoutPadding>::Load(LayoutPadding& value, const TemplateInput& in, LoadContext&) {
  if (!in.IsText()) in.Fail("expected one, two or four numbers");
  auto parts = field_detail::SplitList(in.Text(), ',');
  double v[4] = {0, 0, 0, 0};
  if (parts.size() != 1 && parts.size() != 2 && parts.size() != 4)
    in.Fail("expected one, two or four numbers");
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!field_detail::ParseDouble(parts[i], v[i])) in.Fail("expected a number");
  }
  auto f = [&](int i) { return static_cast<float>(v[i]); };
  if (parts.size() == 1) value = {f(0), f(0), f(0), f(0)};
  if (parts.size() == 2) value = {f(0), f(0), f(1), f(1)};
  if (parts.size() == 4) value = {f(0), f(1), f(2), f(3)};
}

// The enum counts in rows of three, so the remainder is the column and the quotient the row. Right
// is 5: 5 % 3 = 2 gives 1 along x, and 5 / 3 = 1 gives 0.5 along y.
float AlignFraction(LayoutAlign align, RectAxis axis) {
  int a = static_cast<int>(align);
  int part = axis == RectAxis::Horizontal ? a % 3 : a / 3;
  return static_cast<float>(part) * 0.5F;
}

void LayoutGroup::SetPadding(const LayoutPadding& pad) {
  _pad = pad;
  SetDirty();
}

void LayoutGroup::SetAlign(LayoutAlign align) {
  _align = align;
  SetDirty();
}

LayoutSizes LayoutGroup::LayoutInput(RectAxis axis) const {
  const layout::Sizes& s = _input[Index(axis)];
  return {s.min, s.preferred, s.flexible};
}

void LayoutGroup::SetDirty() {
  // Marking climbs to the outermost group in an unbroken chain of parents, so a change deep inside
  // also lets the groups around it measure again.
  if (OwnerNode().ActiveInHierarchy()) LayoutRebuilder::MarkForRebuild(Rectangle());
}

void LayoutGroup::OnEnable() { SetDirty(); }
void LayoutGroup::OnDisable() { SetDirty(); }
void LayoutGroup::OnRectChanged() {
  // During a rebuild the rectangles change because the layout sets them. Marking then would queue
  // another rebuild for the next frame, and so on each frame.
  if (!LayoutRebuilder::IsRebuilding()) SetDirty();
}
void LayoutGroup::OnChildrenChanged() { SetDirty(); }

void LayoutGroup::Place(RectTransform& child, RectAxis axis, float start, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == RectAxis::Horizontal ? RectEdge::Left : RectEdge::Top, start,
                                      size);
}

void LayoutGroup::Describe(Fields<LayoutGroup>& f) {
  f.Optional("pad", &LayoutGroup::_pad).Optional("align", &LayoutGroup::_align);
}

void LinearLayout::SetGap(float gap) {
  _gap = gap;
  SetDirty();
}

// Along the main axis the children add up, across it the largest one counts. With padding 10 in
// all, a gap of 5 and children preferring 30 and 50, the line prefers 10 + 80 + 5 = 95 along it,
// and 50 + 10 = 60 if the same sizes lie across it.
void LinearLayout::CalculateLayoutInput(RectAxis axis) {
  auto children = layout::Children(Rectangle());
  float pad = PadOf(_pad, axis);
  layout::Sizes total{pad, pad, 0};
  bool main = axis == _main;
  for (RectTransform* child : children) {
    layout::Sizes s = layout::SizesOf(*child, axis);
    // A child whose size the group does not set counts with the size it has now, as minimum and
    // preferred alike.
    if (!Controls(axis)) s.min = s.preferred = child->Size()[Index(axis)];
    // Stretching children inside the group does not make the group itself ask for more room.
    float flexible = s.flexible;
    if (main) {
      total.min += s.min;
      total.preferred += s.preferred;
      total.flexible += flexible;
    } else {
      total.min = std::max(total.min, s.min + pad);
      total.preferred = std::max(total.preferred, s.preferred + pad);
      total.flexible = std::max(total.flexible, flexible);
    }
  }
  if (main && children.size() > 1) {
    float gaps = _gap * static_cast<float>(children.size() - 1);
    total.min += gaps;
    total.preferred += gaps;
  }
  total.preferred = std::max(total.preferred, total.min);
  _input[Index(axis)] = total;
}

void LinearLayout::SetLayout(RectAxis axis) {
  auto children = layout::Children(Rectangle());
  // Only the placing depends on the order; the sums and maxima measured before are the same either
  // way.
  if (_reverse) std::reverse(children.begin(), children.end());
  int i = Index(axis);
  float inner = Rectangle().Size()[i] - PadOf(_pad, axis);
  float start = PadStart(_pad, axis);
  float align = AlignFraction(_align, axis);
  if (axis != _main) {
    for (RectTransform* child : children) {
      float size = child->Size()[i];
      if (Controls(axis)) {
        layout::Sizes s = layout::SizesOf(*child, axis);
        // An expanding or flexible child fills the inner size, another keeps its preferred size
        // within it, and neither goes below its minimum. For an inner size of 100 and a child of
        // minimum 20 and preferred 60, that is 100 or 60. A minimum above the inner size sticks
        // out, and the upper bound is raised to it so that the clamp's range stays valid.
        size = Expands(axis) || s.flexible > 0 ? std::max(inner, s.min)
                                               : std::clamp(s.preferred, s.min, std::max(inner, s.min));
      }
      // A child larger than the inner size gets a negative offset unless aligned to the start: 120
      // centred in 100 starts 10 before the padding's edge.
      Place(*child, axis, start + (inner - size) * align, size);
    }
    return;
  }
  std::vector<float> sizes;
  std::vector<layout::Sizes> all;
  float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
  for (RectTransform* child : children) {
    layout::Sizes s = layout::SizesOf(*child, axis);
    if (!Controls(axis)) s.min = s.preferred = child->Size()[i];
    // Expanding gives each child a share of at least 1, so children that ask for no flexible room
    // still divide the spare space, while larger shares keep their weight.
    if (Expands(axis)) s.flexible = std::max(s.flexible, 1.0F);
    totalMin += s.min;
    totalPreferred += s.preferred;
    totalFlexible += s.flexible;
    all.push_back(s);
  }
  float gaps = children.empty() ? 0 : _gap * static_cast<float>(children.size() - 1);
  float room = inner - gaps;
  float used = 0;
  for (const layout::Sizes& s : all) {
    float size = s.preferred;
    if (Controls(axis)) {
      // For minimums 20 and 40, preferred sizes 60 and 100 and a room of 110, t is (110 - 60) /
      // (160 - 60) = 0.5, giving 40 and 70. Below the total minimum t is 0, so the children keep
      // their minimums and run past the end.
      if (room < totalPreferred) {
        // Short of room: everyone gives up the same share of what they want above their minimum.
        float t = totalPreferred > totalMin
                      ? std::clamp((room - totalMin) / (totalPreferred - totalMin), 0.0F, 1.0F)
                      : 0;
        size = s.min + (s.preferred - s.min) * t;
      } else if (totalFlexible > 0) {
        // Spare room is divided by flexible share: preferred sizes 60 and 100 with shares 1 and 3
        // in a room of 200 become 70 and 130.
        size = s.preferred + (room - totalPreferred) * s.flexible / totalFlexible;
      }
    }
    sizes.push_back(size);
    used += size;
  }
  // Alignment moves the line as a whole and only when room is left over; a line too long begins at
  // the start edge and overflows at the far one.
  float at = start + std::max(0.0F, room - used) * align;
  for (std::size_t k = 0; k < children.size(); ++k) {
    Place(*children[k], axis, at, sizes[k]);
    at += sizes[k] + _gap;
  }
}

void LinearLayout::Describe(Fields<LinearLayout>& f) {
  f.Optional("gap", &LinearLayout::_gap)
      .Optional("controlWidth", &LinearLayout::_controlWidth)
      .Optional("controlHeight", &LinearLayout::_controlHeight)
      .Optional("expandWidth", &LinearLayout::_expandWidth)
      .Optional("expandHeight", &LinearLayout::_expandHeight)
      .Optional("reverse", &LinearLayout::_reverse);
}

void GridLayout::SetCellSize(glm::vec2 size) {
  _cell = size;
  SetDirty();
}

void GridLayout::SetSpacing(glm::vec2 spacing) {
  _spacing = spacing;
  SetDirty();
}

void GridLayout::SetColumns(int columns) {
  // A negative count becomes 0, which means as many columns as fit.
  _columns = std::max(0, columns);
  SetDirty();
}

int GridLayout::ColumnsFor(float width) const {
  if (_columns > 0) return _columns;
  float inner = width - _pad.Horizontal();
  float step = _cell.x + _spacing.x;
  if (step <= 0) return 1;
  // The last column has no spacing after it, so one spacing is added to the width before dividing:
  // 320 inside, cells of 100 and spacing 10 give 330 / 110 = 3. The small addend keeps rounding
  // from losing a column that fits exactly.
  return std::max(1, static_cast<int>(std::floor((inner + _spacing.x + 1e-3F) / step)));
}

float GridLayout::CellWidthFor(float width) const {
  if (!_shrinkCells || _columns <= 0) return _cell.x;
  // Three columns with spacing 10 in an unpadded width of 230 get (230 - 20) / 3 = 70 each. At 500
  // the share would be 160, and the clamp holds it to the cell size.
  const float shared = (width - _pad.Horizontal() - static_cast<float>(_columns - 1) * _spacing.x) /
                       static_cast<float>(_columns);
  return std::clamp(shared, 0.0F, _cell.x);
}

void GridLayout::CalculateLayoutInput(RectAxis axis) {
  auto count = static_cast<int>(layout::Children(Rectangle()).size());
  layout::Sizes& s = _input[Index(axis)];
  if (axis == RectAxis::Horizontal) {
    // The width is not known yet, so without fixed columns the grid prefers a roughly square
    // shape: 7 children ask for 3 columns. Its minimum is then a single column.
    int columns = _columns > 0 ? _columns : std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
    int least = _columns > 0 ? _columns : 1;
    // Cells that may shrink can go down to nothing, which leaves only the padding and the gaps as
    // the minimum.
    s.min = _shrinkCells && _columns > 0
                ? _pad.Horizontal() + static_cast<float>(least - 1) * _spacing.x
                : _pad.Horizontal() + static_cast<float>(least) * (_cell.x + _spacing.x) - _spacing.x;
    s.preferred = _pad.Horizontal() + static_cast<float>(columns) * (_cell.x + _spacing.x) - _spacing.x;
    s.flexible = -1;
  } else {
    // The height follows from the width set by the horizontal pass. The division rounds up: 7
    // children in 3 columns take (7 + 2) / 3 = 3 rows.
    int columns = ColumnsFor(Rectangle().Size().x);
    int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    s.min = s.preferred =
        _pad.Vertical() + std::max(0.0F, static_cast<float>(rows) * (_cell.y + _spacing.y) - _spacing.y);
    s.flexible = -1;
  }
}

void GridLayout::SetLayout(RectAxis axis) {
  auto children = layout::Children(Rectangle());
  glm::vec2 size = Rectangle().Size();
  int columns = ColumnsFor(size.x);
  int count = static_cast<int>(children.size());
  int rows = count == 0 ? 0 : (count + columns - 1) / columns;
  // With fewer children than columns only the cells in use are aligned, so 2 children in a grid of
  // 5 columns are centred as a pair. A short last row under full ones still starts at the first
  // column.
  int used = axis == RectAxis::Horizontal ? std::min(columns, count) : rows;
  int i = Index(axis);
  const float cellExtent = axis == RectAxis::Horizontal ? CellWidthFor(size.x) : _cell[i];
  float inner = size[i] - PadOf(_pad, axis);
  float span = std::max(0.0F, static_cast<float>(used) * (cellExtent + _spacing[i]) - _spacing[i]);
  float start = PadStart(_pad, axis) + std::max(0.0F, inner - span) * AlignFraction(_align, axis);
  for (int k = 0; k < count; ++k) {
    int cell = axis == RectAxis::Horizontal ? k % columns : k / columns;
    RectTransform& child = *children[static_cast<std::size_t>(k)];
    float extent = cellExtent;
    if (axis == RectAxis::Horizontal && _fitWidth) {
      const float preferred = layout::SizesOf(child, axis).preferred;
      // A preferred width of 0 also stands for no wish at all, so such a child keeps the whole
      // cell. One preferring 60 in a cell of 100 is moved by 20 when centred.
      if (preferred > 0) extent = std::min(extent, preferred);
    }
    // A narrower child stands in its cell as the grid's alignment says.
    const float offset = (cellExtent - extent) * AlignFraction(_align, axis);
    Place(child, axis, start + static_cast<float>(cell) * (cellExtent + _spacing[i]) + offset, extent);
  }
}

void GridLayout::Describe(Fields<GridLayout>& f) {
  f.Optional("cellSize", &GridLayout::_cell)
      .Optional("spacing", &GridLayout::_spacing)
      .Optional("columns", &GridLayout::_columns)
      .Optional("fitWidth", &GridLayout::_fitWidth)
      .Optional("shrinkCells", &GridLayout::_shrinkCells);
}

// Fields left at -1 give no opinion, so the node's other components still decide those sizes; a
// field that is set wins over them through the higher default priority.
LayoutSizes LayoutElement::LayoutInput(RectAxis axis) const {
  if (axis == RectAxis::Horizontal) return {minWidth, preferredWidth, flexibleWidth};
  return {minHeight, preferredHeight, flexibleHeight};
}

void LayoutElement::SetDirty() {
  if (OwnerNode().ActiveInHierarchy()) LayoutRebuilder::MarkForRebuild(RectTransform::Of(OwnerNode()));
}

void LayoutElement::Describe(Fields<LayoutElement>& f) {
  f.Optional("minWidth", &LayoutElement::minWidth)
      .Optional("minHeight", &LayoutElement::minHeight)
      .Optional("preferredWidth", &LayoutElement::preferredWidth)
      .Optional("preferredHeight", &LayoutElement::preferredHeight)
      .Optional("flexibleWidth", &LayoutElement::flexibleWidth)
      .Optional("flexibleHeight", &LayoutElement::flexibleHeight)
      .Optional("ignoreLayout", &LayoutElement::ignoreLayout)
      .Optional("layoutPriority", &LayoutElement::priority);
}

void SizeFitter::SetLayout(RectAxis axis) {
  FitMode mode = axis == RectAxis::Horizontal ? horizontal : vertical;
  if (mode == FitMode::None) return;
  RectTransform& rect = RectTransform::Of(OwnerNode());
  // The sizes include those of a group on the same node, already measured for this axis. The
  // rebuilder runs fitters before groups, so the group then arranges its children in the fitted
  // size.
  layout::Sizes s = layout::SizesOf(rect, axis);
  rect.SetSizeWithCurrentAnchors(axis, mode == FitMode::Min ? s.min : s.preferred);
}

void SizeFitter::OnRectChanged() {
  // The fitter's own resizing reaches this too; ignoring it during a rebuild keeps it from asking
  // for another one each frame.
  if (!LayoutRebuilder::IsRebuilding()) SetDirty();
}

void SizeFitter::SetDirty() {
  if (OwnerNode().ActiveInHierarchy()) LayoutRebuilder::MarkForRebuild(RectTransform::Of(OwnerNode()));
}

void SizeFitter::Describe(Fields<SizeFitter>& f) {
  f.Optional("horizontal", &SizeFitter::horizontal).Optional("vertical", &SizeFitter::vertical);
}

}  // namespace orvik::platform
