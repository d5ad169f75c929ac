#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/container/dependent.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "ui/client/loader_interface.h"

namespace orvik::generic {
class IRoutine;
}
namespace orvik::net {
class IRequestController;
}
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// The screen over the loader while the server is down for maintenance (status 521), with the time
// left counting down and the server asked again until it answers, or while the client is too old
// (status 490), with both versions and an update button. Texts come from the built-in table.
class GameUpdateWaiter final : public platform::Component,
                               public IGameUpdateWaiter,
                               public framework::IDependent {
 public:
  static constexpr int StateRequestFrequencySecs = 30;
  static constexpr int OpenEndedCheckSecs = 15;

  DEPENDENCY(net::IRequestController, RequestController);

  // The player's support id, the installed version, the newest version the game has heard of (for an
  // answer that names none) and the store page; the shell sets them.
  static inline std::function<std::string()> SupportId;
  static inline std::function<std::string()> InstalledVersion;
  static inline std::function<std::string()> KnownLatestVersion;
  static inline std::function<void()> OpenAppLink;

  generic::Steps Show(model::NetworkingException exc) override;
  void Hide();
  void TryStopRoutine();
  bool IsShown() const { return !_shouldHide; }
  double LeftTime() const { return _leftTime; }
  // The wait before the next check: 15 s without time left, 30 s while more than 30 s are left,
  // otherwise the whole seconds left.
  static double NextCheckSeconds(double leftTime);
  static std::string GetSupportId();
  // The body and hint keys of the client-update notice on `platform`.
  static std::pair<std::string, std::string> ClientUpdateKeys(std::int32_t platform);

  void OnUpdateClick();
  void OnExitClick();
  void Awake() override;
  void OnDestroy() override { TryStopRoutine(); }
  static void Describe(platform::Fields<GameUpdateWaiter>& f);

 private:
  void Localize(std::int32_t status);
  void SetTimerState();
  generic::Steps TimerRoutine();
  generic::Steps StateCheckRoutine();
  static double FinishesIn(const model::NetworkingException& e);

  generic::Ref<platform::Label> _header;
  generic::Ref<platform::Label> _info;
  generic::Ref<platform::Label> _timer;
  generic::Ref<platform::Node> _waitDots;
  generic::Ref<platform::Node> _dontRemove;
  generic::Ref<platform::Label> _dontRemoveText;
  generic::Ref<platform::Label> _supportMailHeader;
  generic::Ref<platform::Label> _supportMail;
  generic::Ref<platform::Label> _supportIdHeader;
  generic::Ref<platform::Label> _supportId;
  generic::Ref<platform::Node> _buttonsRoot;
  generic::Ref<platform::Node> _exitBtn;
  generic::Ref<platform::Node> _updateBtn;
  generic::Ref<platform::Label> _exitText;
  generic::Ref<platform::Label> _updateText;

  bool _shouldHide = true;
  bool _updateVisible = false;
  std::shared_ptr<generic::IRoutine> _checkRoutine;
  std::shared_ptr<generic::IRoutine> _timerRoutine;
  double _leftTime = 0;
  std::string _version;
};

}  // namespace orvik::ui
