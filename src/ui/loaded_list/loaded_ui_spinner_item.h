// The spinner row of a loaded list: it fills as the player pulls the list past its end, turns once
// it is pulled far enough, and asks for the next page when the player lets go.
#pragma once

#include <memory>

#include "generic/lifetime/ref.h"
#include "ui/loaded_list/loaded_ui_data.h"
#include "ui/loaded_list/loaded_ui_item.h"

namespace orvik::platform {
class CanvasImage;
struct FrameTime;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class ScrollRectWheel;

class LoadedUISpinnerItem final : public LoadedUIItem {
 public:
  std::int32_t GetPrefabType() const override { return PrefabSpinnerIndex; }
  float GetHeight(const ILoadedUIData& data) const override;
  void SetData(const std::shared_ptr<ILoadedUIData>& data, generic::DateTime currentTime) override;

  const std::shared_ptr<SpinnerUIData>& Data() const { return _data; }
  platform::CanvasImage* Image() const { return _image.Get(); }

  void LateUpdate(const platform::FrameTime& time) override;
  void OnDestroy() override;
  static void Describe(platform::Fields<LoadedUISpinnerItem>& f);

 private:
  struct Pull {
    float past = 0;  // how far the content is pulled past its end
    float gap = 0;   // the view's end beyond the content's: 0 at the end, positive beyond it
  };
  Pull Measure() const;
  void Refresh(float delta);
  void OnWheel(float amount);
  void Unwheel();

  float _shortHeight = 4;
  float _fullHeight = 50;
  float _actHeight = 70;
  float _bottomHeight = 20;
  float _speed = 360;
  generic::Ref<platform::CanvasImage> _image;
  std::shared_ptr<SpinnerUIData> _data;
  generic::Ref<ScrollRectWheel> _wheel;
};

}  // namespace orvik::ui
