#pragma once

#include <functional>
#include <memory>
#include <string>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "model/networking/ban_data.h"
#include "platform/scene/component.h"
#include "ui/client/loader_interface.h"

namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// The notice over the loader that the player's account is deleted, or counts down to its deletion,
// with the support page and the player's short support id. Texts come from the built-in table.
class AccountDeletedPopup final : public platform::Component, public IAccountDeletedPopup {
 public:
  // Without a deletion time the countdown shows this long.
  static constexpr double NoDeletionTimeSeconds = 31.0 * 24 * 3600;

  // The player's full support id; the shell sets it.
  static inline std::function<std::string()> SupportId;

  void Show(const model::BanData& data) override;
  void UpdateText();
  void OnCopyCode();
  void OnLinkClick();
  void OnRulesClicked();
  model::BanReason Reason() const { return _reason; }

  void Awake() override;
  static void Describe(platform::Fields<AccountDeletedPopup>& f);

 private:
  generic::Steps Refresh();

  generic::Ref<platform::Label> _header, _body, _supportHeader, _supportText, _linkText, _codeText;
  generic::Ref<platform::Node> _supportRoot;
  model::BanReason _reason = model::BanReason::Undefined;
  model::BanData _data;
  double _localSync = 0;
};

}  // namespace orvik::ui
