#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "generic/enums/enums.h"

#include <glm/vec2.hpp>

#include "platform/canvas/layout.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

// Space kept free inside a group's rectangle. Written "24" (all sides), "24, 12" (sides, then top
// and bottom) or "left, right, top, bottom".
struct LayoutPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

template <>
struct FieldTraits<LayoutPadding> {
  static void Load(LayoutPadding& value, const TemplateInput& in, LoadContext& context);
  static void Copy(LayoutPadding& t, const LayoutPadding& s, const CloneContext&) { t = s; }
};

// Where a group puts children that do not fill it.
ORVIK_ENUM(LayoutAlign, std::uint8_t, TopLeft = 0, Top = 1, TopRight = 2, Left = 3, Center = 4, Right = 5,
           BottomLeft = 6, Bottom = 7, BottomRight = 8)

// The part of a group's free space put before the children along an axis: 0, 0.5 or 1.
float AlignFraction(LayoutAlign align, RectAxis axis);

// A component that arranges its node's children and tells its own parent how big it would like to be.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  const LayoutPadding& Padding() const { return _pad; }
  void SetPadding(const LayoutPadding& pad);
  LayoutAlign Align() const { return _align; }
  void SetAlign(LayoutAlign align);

  LayoutSizes LayoutInput(RectAxis axis) const override;

  void OnEnable() override;
  void OnDisable() override;
  void OnRectChanged() override;
  void OnChildrenChanged() override;

  static void Describe(Fields<LayoutGroup>& f);

 protected:
  void SetDirty();
  RectTransform& Rectangle() const { return RectTransform::Of(OwnerNode()); }
  // Places a child along an axis: its start from the group's top or left edge, and its size.
  static void Place(RectTransform& child, RectAxis axis, float start, float size);

  LayoutPadding _pad;
  LayoutAlign _align = LayoutAlign::TopLeft;
  layout::Sizes _input[2];
};

// Children in a line, side by side (a row) or one under the other (a column), `gap` apart.
class LinearLayout : public LayoutGroup {
 public:
  float Gap() const { return _gap; }
  void SetGap(float gap);

  void CalculateLayoutInput(RectAxis axis) override;
  void SetLayout(RectAxis axis) override;

  static void Describe(Fields<LinearLayout>& f);

 protected:
  explicit LinearLayout(RectAxis main) : _main(main) {}

 private:
  RectAxis _main;
  float _gap = 0;
  // Whether the group sets its children's size along each axis, and whether they share free space.
  bool _controlWidth = true;
  bool _controlHeight = true;
  bool _expandWidth = false;
  bool _expandHeight = false;
  bool _reverse = false;

  bool Controls(RectAxis axis) const { return axis == RectAxis::Horizontal ? _controlWidth : _controlHeight; }
  bool Expands(RectAxis axis) const { return axis == RectAxis::Horizontal ? _expandWidth : _expandHeight; }
  friend class ColumnLayout;
  friend class RowLayout;
};

// Children side by side, left to right. Its children stretch to its height unless told otherwise.
class RowLayout final : public LinearLayout {
 public:
  RowLayout() : LinearLayout(RectAxis::Horizontal) { _expandHeight = true; }
  static void Describe(Fields<RowLayout>&) {}
};

// Children one under another, top to bottom. Its children stretch to its width unless told otherwise.
class ColumnLayout final : public LinearLayout {
 public:
  ColumnLayout() : LinearLayout(RectAxis::Vertical) { _expandWidth = true; }
  static void Describe(Fields<ColumnLayout>&) {}
};

// Children in cells of one size, filled row by row from the top left.
class GridLayout final : public LayoutGroup {
 public:
  glm::vec2 CellSize() const { return _cell; }
  void SetCellSize(glm::vec2 size);
  glm::vec2 Spacing() const { return _spacing; }
  void SetSpacing(glm::vec2 spacing);
  // A fixed number of columns; 0 fits as many as the width allows.
  int Columns() const { return _columns; }
  void SetColumns(int columns);
  // The columns for the current width.
  int ColumnsFor(float width) const;
  // Whether a child that prefers a width narrower than its cell keeps that width, standing in the cell
  // as the grid's alignment says, as a pill as wide as what it shows, where every child takes the
  // cell's whole width.
  bool FitsWidth() const { return _fitWidth; }
  // Whether a grid of a fixed number of columns narrower than its cells' row narrows its cells to share
  // its width, where they stood at their size past its edge; a wide enough grid keeps their size.
  bool ShrinksCells() const { return _shrinkCells; }
  // The width of a cell, for the grid's width.
  float CellWidthFor(float width) const;

  void CalculateLayoutInput(RectAxis axis) override;
  void SetLayout(RectAxis axis) override;

  static void Describe(Fields<GridLayout>& f);

 private:
  glm::vec2 _cell{100, 100};
  glm::vec2 _spacing{0, 0};
  int _columns = 0;
  bool _fitWidth = false;
  bool _shrinkCells = false;
};

// Explicit sizes for the layout, above what the node's other components say.
class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  bool ignoreLayout = false;
  int priority = 1;

  LayoutSizes LayoutInput(RectAxis axis) const override;
  int LayoutPriority() const override { return priority; }
  bool IgnoreLayout() const override { return ignoreLayout; }
  // Call after changing a field in code.
  void SetDirty();

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

  static void Describe(Fields<LayoutElement>& f);
};

ORVIK_ENUM(FitMode, std::uint8_t, None = 0, Min = 1, Preferred = 2)

// Sizes its own node to what its components ask for, along each axis it is told to.
class SizeFitter final : public Component, public ILayoutSelfController {
 public:
  FitMode horizontal = FitMode::None;
  FitMode vertical = FitMode::None;

  void SetLayout(RectAxis axis) override;
  void SetDirty();

  void OnEnable() override { SetDirty(); }
  void OnRectChanged() override;

  static void Describe(Fields<SizeFitter>& f);
};

}  // namespace orvik::platform
