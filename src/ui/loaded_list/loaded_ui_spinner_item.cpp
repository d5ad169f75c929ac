/*
 * Drives the row that asks for the next page. LateUpdate measures the scroll and moves the state
 * on: Default becomes Activated by a far enough pull or a wheel turn, and Activated becomes
 * Requested once no drag is going on. The state lives in the shared SpinnerUIData and not in the
 * cell, so a cell that is filled again with the same row carries on from it.
 */
#include "ui/loaded_list/loaded_ui_spinner_item.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/screens/widgets/list_widgets.h"

namespace orvik::ui {

float LoadedUISpinnerItem::GetHeight(const ILoadedUIData& data) const {
  const auto* spinner = dynamic_cast<const SpinnerUIData*>(&data);
  return spinner != nullptr && spinner->State == SpinnerUIState::Requested ? _fullHeight : _shortHeight;
}

void LoadedUISpinnerItem::SetData(const std::shared_ptr<ILoadedUIData>& data, generic::DateTime) {
  auto spinner = std::dynamic_pointer_cast<SpinnerUIData>(data);
  if (!spinner) return;
  _data = std::move(spinner);
  // A reused cell may still listen to the wheel of its earlier row, so that subscription is
  // dropped before a new one is made.
  Unwheel();
  if (_data->Scroller != nullptr)
    if (auto* wheel = _data->Scroller->OwnerNode().GetComponent<ScrollRectWheel>()) {
      _wheel = generic::Ref<ScrollRectWheel>(wheel);
      wheel->Scrolled.Listeners.Subscribe(this, &LoadedUISpinnerItem::OnWheel);
    }
  Refresh(0);
}

void LoadedUISpinnerItem::LateUpdate(const platform::FrameTime& time) {
  Refresh(static_cast<float>(time.delta));
}

void LoadedUISpinnerItem::OnDestroy() { Unwheel(); }

void LoadedUISpinnerItem::Unwheel() {
  if (auto* wheel = _wheel.Get()) wheel->Scrolled.Listeners.Unsubscribe(this, &LoadedUISpinnerItem::OnWheel);
  _wheel = {};
}

// With a view of 600 and content of 1000, y = 430 gives past 30 and gap 30, while y = 300 gives
// past 0 and gap -100. Content of 200 at y = 0 has past 0 but gap 400, so a short list does not
// count as pulled.
LoadedUISpinnerItem::Pull LoadedUISpinnerItem::Measure() const {
  Pull pull;
  platform::ScrollRect* scroll = _data && _data->Scroller != nullptr ? _data->Scroller->Scroll() : nullptr;
  platform::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
  if (content == nullptr) return pull;
  const float view = scroll->Viewport().Size().y;
  const float height = content->Size().y;
  const float y = content->AnchoredPosition().y;
  pull.past = std::max(0.0F, y - std::max(0.0F, height - view));
  pull.gap = view + y - height;
  return pull;
}

void LoadedUISpinnerItem::Refresh(float delta) {
  if (!_data) return;
  auto* image = _image.Get();
  const Pull pull = Measure();
  const float row = GetHeight(*_data);
  if (image != nullptr) {
    platform::Node& node = image->OwnerNode();
    // The image stays in place until the room from the row's top to the view's bottom reaches the
    // full and bottom heights together. With 80 + 10 against a gap of 70 and a row of 40, it moves
    // to y = -20.
    if (pull.gap + row < _fullHeight + _bottomHeight)
      node.SetLocalPosition(glm::vec3(0));
    else
      node.SetLocalPosition({0, _fullHeight + _bottomHeight - (pull.gap + row), 0});
  }
  platform::ScrollRect* scroll = _data->Scroller != nullptr ? _data->Scroller->Scroll() : nullptr;
  const bool dragging = scroll != nullptr && scroll->IsDragging();
  if (_data->State == SpinnerUIState::Activated && !dragging) {
    // Set before the calls below: ReloadData sizes the row by this state, and a Refresh nested in
    // it through SetData must not ask again.
    _data->State = SpinnerUIState::Requested;
    if (_data->RequestUpdate) _data->RequestUpdate();
    // The row grows to show the turning spinner while the page loads.
    if (_data->Scroller != nullptr) _data->Scroller->ReloadData(true);
    return;
  }
  if (_data->State == SpinnerUIState::Default && pull.past > _actHeight) {
    _data->State = SpinnerUIState::Activated;
    return;
  }
  if (image == nullptr) return;
  platform::Color color = image->GetColor();
  platform::Node& node = image->OwnerNode();
  if (_data->State == SpinnerUIState::Default) {
    // A pull of 25 against an _actHeight of 100 fills a quarter of the image at alpha 0.125, so it
    // fades in more slowly than it fills.
    const float share = pull.past / _actHeight;
    color.a = std::min(1.0F, std::pow(share, 1.5F));
    image->SetColor(color);
    image->SetFillAmount(std::min(1.0F, share));
    node.SetLocalEulerAngles(glm::vec3(0));
    return;
  }
  color.a = 1;
  image->SetColor(color);
  image->SetFillAmount(0.95F);
  glm::vec3 angles = node.LocalEulerAngles();
  angles.z = std::fmod(angles.z + _speed * delta, 360.0F);
  // fmod keeps the sign of its dividend, so a negative _speed can leave -30, which becomes 330.
  if (angles.z < 0) angles.z += 360;
  node.SetLocalEulerAngles(angles);
}

// Sends nothing itself: the next Refresh sees Activated without a drag and makes the request.
void LoadedUISpinnerItem::OnWheel(float amount) {
  if (!_data || amount >= 0 || _data->State != SpinnerUIState::Default) return;
  platform::ScrollRect* scroll = _data->Scroller != nullptr ? _data->Scroller->Scroll() : nullptr;
  if (scroll != nullptr && scroll->IsDragging()) return;
  // The wheel stops at the list's end, where the gap is nothing: a turn down there asks for the page.
  if (Measure().gap > -0.5F) _data->State = SpinnerUIState::Activated;
}

void LoadedUISpinnerItem::Describe(platform::Fields<LoadedUISpinnerItem>& f) {
  f.Required("_image", &LoadedUISpinnerItem::_image)
      .Optional("_shortHeight", &LoadedUISpinnerItem::_shortHeight)
      .Optional("_fullHeight", &LoadedUISpinnerItem::_fullHeight)
      .Optional("_actHeight", &LoadedUISpinnerItem::_actHeight)
      .Optional("_bottomHeight", &LoadedUISpinnerItem::_bottomHeight)
      .Optional("_speed", &LoadedUISpinnerItem::_speed);
}

}  // namespace orvik::ui
