// The link-account panel's behaviour: the sources offered and linked, and a pressed source handed to
// its link command.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "features/accounts/link_panel/link_account_ui_view.h"
#include "generic/routines/steps.h"
#include "model/players/link_account_panel.h"
#include "ui/screens/base_mediator.h"

namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IDateTimeProvider;
class ILoginSources;
}  // namespace orvik::model
namespace orvik::localization {
class ILocalization;
}
namespace orvik::ui {
class IPopupManager;
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::accounts {

class LinkAccountMediator final : public ui::BaseMediator<LinkAccountUIView>,
                                  public model::ILinkAccountMediator {
 public:
  DEPENDENCY(model::ILoginSources, LoginSources);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(ui::IPopupManager, PopupManager);

  // The device preference that counts the openings of the code entry.
  static constexpr const char* LinkWarnKey = "link_warn_key";
  // The longest wait for a link code, in seconds of real time.
  static constexpr double CodeTimeout = 60;

  // Starts the link command of a source, or the link by a typed code; the application sets them,
  // since the commands are its own.
  using LinkRunner = std::function<void(model::Source source)>;
  using CodeRunner = std::function<void(const std::string& code)>;
  static void SetLinkRunner(LinkRunner runner);
  static void SetCodeRunner(CodeRunner runner);
  // Whether the opening of the code entry that found `openedBefore` earlier ones warns first.
  static bool WarnsAt(int openedBefore) { return openedBefore < 4 || openedBefore % 4 == 0; }

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void Update() override;
  void OnLinkByCodeError(model::LinkTaskError error) override;

  // The sprite of a source's button: "link_btn_", "s_" for a small one, the source's wire name and the
  // language's code, else the same without the language; empty when neither exists.
  static std::string IconName(model::Source source, bool small, const std::string& languageCode);

 private:
  void Please(bool subscribe);
  void OnClose();
  void OnLink(model::Source source);
  void OnRequestLinkCode();
  void OnSendCode(std::string code);
  void OnEnterCodeOpened();
  generic::Steps RequestCode();
};

}  // namespace orvik::features::accounts
