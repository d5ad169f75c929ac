#pragma once

#include <string>
#include <utility>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class ComponentRegistry;
class Label;
class WorldText;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::localization {

class Localization;

// Puts the localised text of its key into the label beside it, or the text standing in the world beside
// it where there is no label, and again at every change of language.
class UILocalizeRichText final : public platform::Component {
 public:
  std::string key;
  static void Describe(platform::Fields<UILocalizeRichText>& f);
  // The table labels read; the game's when none is set.
  static void UseLocalization(Localization* localization);

  void SetKey(std::string value);
  void Localize();

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLanguageUpdated(std::string language);
  static Localization& Table();

  generic::Ref<platform::Label> _text;
  generic::Ref<platform::WorldText> _worldText;
  bool _subscribed = false;
};

// Localises the labels it lists, each under its key, when it starts.
class UILocalizator final : public platform::Component {
 public:
  struct LocalizationData {
    generic::Ref<platform::Label> Component;
    std::string Key;
  };
  std::vector<LocalizationData> datas;

  void Start() override;
};

void InstallLocalizationComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::localization
