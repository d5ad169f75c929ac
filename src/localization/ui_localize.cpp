#include "localization/ui_localize.h"

#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "platform/world/world_text.h"

namespace orvik::localization {
namespace {
Localization* g_localization = nullptr;
}

void UILocalizeRichText::Describe(platform::Fields<UILocalizeRichText>& f) {
  f.Optional("key", &UILocalizeRichText::key);
}

void UILocalizeRichText::UseLocalization(Localization* localization) { g_localization = localization; }

Localization& UILocalizeRichText::Table() {
  return g_localization ? *g_localization : Localization::Shared();
}

void UILocalizeRichText::SetKey(std::string value) {
  key = std::move(value);
  Localize();
}

void UILocalizeRichText::Localize() {
  if (!Enabled()) return;
  try {
    if (!_text.Get()) _text = generic::Ref<platform::Label>(OwnerNode().GetComponent<platform::Label>());
    platform::Label* label = _text.Get();
    // A caption standing in a battle's field is a world text rather than a label.
    if (!label && !_worldText.Get())
      _worldText = generic::Ref<platform::WorldText>(OwnerNode().GetComponent<platform::WorldText>());
    platform::WorldText* world = label ? nullptr : _worldText.Get();
    if (!label && !world) {
      platform::LogError("No label to localize here: " + OwnerNode().Name());
      return;
    }
    if (key.empty()) {
      platform::LogError("Empty localization key here: " + OwnerNode().Name());
      key = label ? std::string(label->Text()) : world->Text();
      return;
    }
    if (label)
      label->SetText(Table().Get(key));
    else
      world->SetText(Table().Get(key));
  } catch (const std::exception& error) {
    platform::LogError(std::string("Exception on localize: ") + error.what());
  }
}

void UILocalizeRichText::OnLanguageUpdated(std::string) { Localize(); }

// The text is put in as the label first shows, so that a screen opened during a frame is drawn in that
// frame with its texts rather than with the layout's placeholder until its starts run a frame later.
// A key set only later, by the code that added the component, is localised at the start as before.
void UILocalizeRichText::OnEnable() {
  if (!_subscribed && !key.empty()) Localize();
}

void UILocalizeRichText::Start() {
  Localize();
  Table().OnLanguageUpdated.Please(true, this, &UILocalizeRichText::OnLanguageUpdated);
  _subscribed = true;
}

void UILocalizeRichText::OnDestroy() {
  if (_subscribed) Table().OnLanguageUpdated.Please(false, this, &UILocalizeRichText::OnLanguageUpdated);
}

void UILocalizator::Start() {
  for (LocalizationData& data : datas) {
    if (data.Key.empty()) continue;
    platform::Label* label = data.Component.Get();
    if (!label) {
      std::string path;
      for (const platform::Node* n = &OwnerNode(); n; n = n->Parent()) path = n->Name() + "/" + path;
      platform::LogError("[UILocalizator] Null localization component on: " + path + " for " + data.Key);
      continue;
    }
    auto* localize = label->OwnerNode().GetComponent<UILocalizeRichText>();
    if (!localize) localize = &label->OwnerNode().AddComponent<UILocalizeRichText>();
    localize->key = data.Key;
    localize->Localize();
  }
}

void InstallLocalizationComponents(platform::ComponentRegistry& registry) {
  if (registry.Find(typeid(UILocalizeRichText)) != nullptr) return;
  registry.Register<UILocalizeRichText>("Localize");
}

}  // namespace orvik::localization
