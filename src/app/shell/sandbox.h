#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class InputField;
class Label;
class Node;
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::app {

// The developer panel shown before start-up goes on, in a development run: for this run (and, when
// asked, for later ones) it overrides the bootstrap address, server path, account group, render quality,
// purchase mode and display type, can mark the onboarding game done, clear the backend SDK's data, show
// the log console and the performance overlay, and skip itself in future. Without a touch it continues
// by itself after 5.5 s; it then unloads its scene.
class Sandbox final : public platform::Component {
 public:
  static constexpr std::string_view Scene = "Sandbox";
  static constexpr std::string_view SandboxSkip = "sandbox_skip";
  static constexpr std::string_view OverrideServerKey = "sandbox_override_server";
  static constexpr std::string_view OverrideQualityKey = "sandbox_override_quality";
  static constexpr std::string_view OverridePurchasesKey = "sandbox_override_purchases";
  static constexpr std::string_view ClearDataKey = "sandbox_clear_data";
  static constexpr std::string_view SkipTutorialKey = "sandbox_skip_tutorial";
  static constexpr std::string_view ShowConsoleKey = "sandbox_show_console";
  static constexpr std::string_view OverrideBootstrapKey = "sandbox_override_bootstrap";
  static constexpr std::string_view BootstrapValueKey = "sandbox_bootstrap_value";
  static constexpr std::string_view OverrideAccKey = "sandbox_override_account";
  static constexpr std::string_view AccValueKey = "sandbox_acc_value";
  static constexpr std::string_view OverrideClickerKey = "sandbox_override_clicker";
  static constexpr float ContinueSeconds = 5.5F;

  // Set when the panel has closed.
  static inline bool Complete = false;

  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _subTitle;
  generic::Ref<platform::Toggle> _clear;
  generic::Ref<platform::Toggle> _bootstrap;
  generic::Ref<platform::Toggle> _consoleToggle;
  generic::Ref<platform::Toggle> _tutorial;
  generic::Ref<platform::Toggle> _accountGId;
  generic::Ref<platform::Toggle> _futureSkip;
  generic::Ref<platform::Toggle> _save;
  generic::Ref<platform::InputField> _bootstrapText;
  generic::Ref<platform::InputField> _accountGIdText;
  generic::Ref<platform::InputField> _clickerType;
  generic::Ref<platform::Label> _continueText;
  std::vector<generic::Ref<platform::Toggle>> _servers;
  std::vector<generic::Ref<platform::Toggle>> _quality;
  std::vector<generic::Ref<platform::Toggle>> _purchases;
  generic::Ref<platform::Node> _helpPanelRoot;
  generic::Ref<platform::Label> _helpPanelText;
  generic::Ref<platform::Node> _optionsPanelRoot;
  platform::TemplateRef _console;

  void OnPanelClick();
  void OnOptionsClick();
  void OnCloseOptionsClick();
  void OnHelpClick();
  void OnCloseHelpClick();
  void ToggleHelpPanel(bool show);
  void OnBootstrapClick(bool value);
  void OnServerClick(int index, bool value);
  void OnQualityClick(int index, bool value);
  void OnPurchasesClick(int index, bool value);
  void OnPerfOverlayClick();
  // Any other toggle or field of the panel changed: the countdown stops.
  void OnControlChanged(bool value);
  void OnTextChanged(std::string text);
  // Applies the choices, stores them when asked, and closes the panel.
  void OnContinueClick();

  void Init();
  generic::Steps ContinueRoutine(float t);
  void Close();
  void ResetBootstrapText();
  // Exactly the toggle at `index` on.
  static void SetToggles(const std::vector<generic::Ref<platform::Toggle>>& list, int index);
  // The backend SDK's stored user data, credential and token values left out.
  static std::string GetHelpText();
  // The stored user data as it may be logged or shown: every line that names a credential, token,
  // secret or password is left out.
  static std::string WithoutSecrets(std::string_view text);
  // The integer that `t` holds, else `p`.
  static int ParseInt(std::string_view t, int p);

  int CurrentServer() const { return _currentServer; }
  int CurrentQuality() const { return _currentQuality; }
  int CurrentPurchases() const { return _currentPurchases; }
  bool Clicked() const { return _clicked; }

  void Start() override;
  static void Describe(platform::Fields<Sandbox>& f);

 private:
  void MarkClicked();
  void BindList(const std::vector<generic::Ref<platform::Toggle>>& list, void (Sandbox::*handler)(int, bool));

  int _currentServer = 0;
  int _currentQuality = 0;
  int _currentPurchases = 0;
  bool _initialized = false;
  bool _clicked = false;
  bool _continued = false;
  float _continueTimer = 0;
};

}  // namespace orvik::app
