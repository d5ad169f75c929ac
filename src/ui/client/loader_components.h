#pragma once

#include <string>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::localization {
class SmallLocalization;
}  // namespace orvik::localization
namespace orvik::platform {
class Camera;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Places the loader scene's camera for the orientation and keeps it off for the scene's first frame.
class LoadingScene final : public platform::Component {
 public:
  void Awake() override;
  void Start() override;
  static void Describe(platform::Fields<LoadingScene>& f);

 private:
  generic::Steps ShowAfterAFrame();
  platform::Camera* FindCamera() const;

  float _landscapePos = 0;
  float _portraitPos = 0;
  generic::Ref<platform::Camera> _camera;
};

// Fills its labels from the small built-in table, which exists before the language files do.
class SmallLocalize final : public platform::Component {
 public:
  // The table the texts come from; none means the shared one.
  static void UseTable(localization::SmallLocalization* table);

  std::string Key;

  void Setup();
  void Start() override;
  void OnEnable() override;
  static void Describe(platform::Fields<SmallLocalize>& f);

 private:
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Label> _legacyText;
  bool _onEnable = false;
};

}  // namespace orvik::ui
