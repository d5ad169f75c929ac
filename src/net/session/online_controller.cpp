/*
 * Holds the online flag and counts sessions in the preferences. Connect and Disconnect tell the
 * validation controller first and then set the local flag, and a game stop takes the same path as
 * Disconnect once Please has subscribed. The server time is kept beside the flag and does not
 * change it.
 */
#include "net/session/online_controller.h"

#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "net/sync/validation_controller.h"
#include "platform/storage/preferences.h"

namespace orvik::net {

OnlineController::OnlineController(IValidationController& validation, platform::Preferences& preferences)
    : _validation(validation), _preferences(preferences) {}

void OnlineController::Connect() {
  // A repeated Connect must not count again: a stored 4 becomes 5 and stays 5 until a Disconnect
  // comes between.
  if (_connected) return;
  _validation.SetConnected(true);
  _connected = true;
  _preferences.SetInt(SessionCounterKey, SessionsCounter() + 1);
}

void OnlineController::Disconnect() {
  _validation.SetConnected(false);
  _connected = false;
}

std::int32_t OnlineController::SessionsCounter() const { return _preferences.GetInt(SessionCounterKey, 0); }

void OnlineController::Please(bool subscribe, framework::INotifier<framework::IGlobalEvent>& global,
                              framework::INotifier<model::INetworkingEvent>& networking) {
  global.Please<model::GlobalEvents::GameStopped>(subscribe, this, &OnlineController::OnGameStopped);
  networking.Please<model::NetworkingEvents::ServerTimeReceived>(subscribe, this,
                                                                 &OnlineController::OnServerTimeReceived);
}

void OnlineController::OnGameStopped(model::StopArgs) { Disconnect(); }

void OnlineController::OnServerTimeReceived(generic::DateTime time, bool start) {
  if (start) _sessionTime = time;
}

}  // namespace orvik::net
