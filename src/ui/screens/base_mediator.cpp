/*
 * Binds a mediator to its view and unbinds it again, and turns a language change into a flag that
 * the texts need updating.
 */
#include "ui/screens/base_mediator.h"

#include "localization/localization.h"

namespace orvik::ui {

BaseView* MediatorCore::ViewOf(const std::vector<std::any>& initParams) {
  if (initParams.empty()) return nullptr;
  // The cast matches the stored type exactly: a pointer stored as a derived view type gives null.
  if (const auto* view = std::any_cast<BaseView*>(&initParams.front())) return *view;
  return nullptr;
}

bool MediatorCore::BindView(BaseView* view) {
  _view = generic::Ref<BaseView>(view);
  view->Initialize();
  // RemoveView keeps the subscription, so a rebind must not add another.
  if (!_languageSubscribed) {
    _languageSubscribed = true;
    localization::Localization::Shared().OnLanguageUpdated.Please(true, this,
                                                                  &MediatorCore::OnLanguageUpdated);
  }
  _initialized = true;
  return true;
}

void MediatorCore::RemoveView() {
  _view = {};
  _initialized = false;
}

void MediatorCore::OnLanguageUpdated(std::string) { _needUpdateTexts = true; }

}  // namespace orvik::ui
