#pragma once

#include <functional>
#include <optional>
#include <string>

#include "generic/events/enevt.h"
#include "ui/screens/base_mediator.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class Button;
class Label;
class Node;
}  // namespace orvik::platform

namespace orvik::model {
class NetworkingParams;
}  // namespace orvik::model
namespace orvik::framework {
class ICommandRunner;
}

namespace orvik::ui {

class IScreenManager;

// Tells the player that a newer client exists, with the support contact, the player's support id
// and the update and back buttons. Its texts come from the small built-in table.
class UpdateGameView final : public InteractableView {
 public:
  // What the update waiter knows: the player's short support id (none unless it has 8 characters),
  // the key of the platform's warning about keeping the game data, and the installed version.
  struct Sources {
    std::function<std::optional<std::string>()> supportId;
    std::function<std::string()> warningKey;
    std::function<std::string()> installedVersion;
  };
  static void SetSources(Sources sources);
  // The player's support id, none unless it has 8 characters; the platform's warning about keeping
  // the game data, empty where it has none. Every popup about a newer client shows the same.
  static std::optional<std::string> SupportId();
  static std::string DataWarning();

  generic::Enevt<> CancelClicked;
  generic::Enevt<> OkClicked;

  void SetData(std::string newVersion);
  // The platform's text of the update, with the installed version as {0} and the new one as {1}.
  static std::string TextKey();

  void OnOkClick() { OkClicked.Dispatch(); }
  void OnCancelClick() { CancelClicked.Dispatch(); }
  void OnSupportMailClick();
  void OnSupportIdClick();

  static void Describe(platform::Fields<UpdateGameView>& f);

 private:
  generic::Ref<platform::Label> _info;
  generic::Ref<platform::Node> _dontRemove;
  generic::Ref<platform::Label> _dontRemoveText;
  generic::Ref<platform::Label> _supportMailHeader;
  generic::Ref<platform::Label> _supportMail;
  generic::Ref<platform::Node> _supportIdHeader;
  generic::Ref<platform::Label> _supportIdHeaderText;
  generic::Ref<platform::Node> _supportId;
  generic::Ref<platform::Label> _supportIdText;
  generic::Ref<platform::Node> _buttonsRoot;
  generic::Ref<platform::Button> _okBtn;
  generic::Ref<platform::Button> _cancelBtn;
  std::string _version;
};

// Shows the update popup with the version the server announced; back returns to the view under it.
class UpdateGameMediator final : public BaseMediator<UpdateGameView> {
 public:
  DEPENDENCY(IScreenManager, ScreenManager);
  DEPENDENCY(model::NetworkingParams, NetworkingParams);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

 private:
  void Please(bool subscribe);
  void OnOkClicked();
  void OnCancelClicked();
};

}  // namespace orvik::ui
