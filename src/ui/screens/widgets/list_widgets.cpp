/*
 * Small parts for lists: a selectable item that passes its button's click on with its index, a
 * progress bar that builds its tiles in code and fills them by their alpha, and the field
 * description of the wheel settings. The bar needs `Initialize` before `SetProgress`, which only
 * recolours tiles that exist.
 */
#include "ui/screens/widgets/list_widgets.h"

#include <algorithm>
#include "gui/sprites/image_bind.h"

#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::ui {

// The frame's enabled state is the selection itself, with no flag beside it, so an item without a
// frame reads as unselected even after `SetIsSelected(true)`.
bool SelectableListItem::IsSelected() const {
  const platform::CanvasImage* frame = _selectedFrame.Get();
  return frame && frame->Enabled();
}

void SelectableListItem::SetIsSelected(bool selected) {
  if (platform::CanvasImage* frame = _selectedFrame.Get()) frame->SetEnabled(selected);
}

void SelectableListItem::SetIsVisible(bool visible) { OwnerNode().SetActive(visible); }

void SelectableListItem::SetIcon(std::string spriteName) {
  if (gui::ImageBind* icon = _icon.Get()) icon->SetSpriteName(std::move(spriteName));
}

void SelectableListItem::Awake() {
  if (platform::Button* button = _button.Get())
    button->onClick.Listeners.Please(true, this, &SelectableListItem::Clicked);
}

void SelectableListItem::Clicked() { OnClick.Invoke(_index); }

void SelectableListItem::Describe(platform::Fields<SelectableListItem>& f) {
  f.Optional("icon", &SelectableListItem::_icon)
      .Optional("selectedFrame", &SelectableListItem::_selectedFrame)
      .Optional("button", &SelectableListItem::_button)
      .Optional("index", &SelectableListItem::_index)
      .Optional("onClick", &SelectableListItem::OnClick);
}

// New tiles start in the plain `_color`, so progress has to be set again after each call. A count
// of zero or less just leaves the bar without tiles.
void UIProgressBar::Initialize(int tileCount, bool sliced) {
  _tileCount = tileCount;
  for (const auto& tile : _tiles) {
    // At once: the new tiles take the old ones' places in the row this frame.
    if (platform::CanvasImage* image = tile.Get()) image->OwnerNode().DestroyNow();
  }
  _tiles.clear();
  // Without a layout node the tiles go directly under the bar's own node.
  platform::Node& row = _layout ? *_layout.Get() : OwnerNode();
  for (int i = 0; i < tileCount; ++i) {
    platform::Node& node = row.AddChild("Tile" + std::to_string(i));
    platform::RectTransform::Of(node);
    auto& image = node.AddComponent<platform::CanvasImage>();
    image.SetSpriteName(_tileSprite);
    image.SetColor(_color);
    image.SetType(sliced ? platform::ImageType::Sliced : platform::ImageType::Simple);
    _tiles.emplace_back(&image);
  }
}

void UIProgressBar::SetProgress(float progress) {
  auto whole = static_cast<int>(progress);
  for (int i = 0; i < static_cast<int>(_tiles.size()); ++i) {
    platform::CanvasImage* image = _tiles[static_cast<std::size_t>(i)].Get();
    if (!image) continue;
    // Progress 1.25 gives tile 0 an alpha of 1, tile 1 an alpha of 0.25 and tile 2 a value of
    // -0.75, raised to 0. Progress past the last tile fills them all, and negative progress clears
    // them all.
    float alpha = i < whole ? 1.0F : std::max(progress - static_cast<float>(i), 0.0F);
    // Only the alpha is replaced, so the tint stays, but any alpha set in `_color` is lost.
    platform::Color color = image->GetColor();
    color.a = std::min(alpha, 1.0F);
    image->SetColor(color);
  }
}

void UIProgressBar::Describe(platform::Fields<UIProgressBar>& f) {
  // A tile count read from here makes no tiles by itself; they appear when `Initialize` runs.
  f.Optional("tileSprite", &UIProgressBar::_tileSprite)
      .Optional("color", &UIProgressBar::_color)
      .Optional("tileCount", &UIProgressBar::_tileCount)
      .Optional("layout", &UIProgressBar::_layout);
}

void ScrollRectWheel::Describe(platform::Fields<ScrollRectWheel>& f) {
  f.Optional("sensitivity", &ScrollRectWheel::Sentisivity)
      .Optional("speed", &ScrollRectWheel::Speed)
      .Optional("scrollRect", &ScrollRectWheel::_scrollRect);
}

}  // namespace orvik::ui
