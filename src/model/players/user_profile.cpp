/*
 * Ties the user's profile to the networking session's data events, so that each arriving record
 * overwrites the stored one, and answers the clan id.
 */
#include "model/players/user_profile.h"

#include "framework/events/notifier.h"
#include "model/events/networking_session_events.h"

namespace orvik::model {

std::optional<std::string> UserProfile::ClanId() const {
  if (!_player.Clan) return std::nullopt;
  return _player.Clan->ID;
}

// One list serves both subscribing and unsubscribing, so the two always name the same pairs of
// event and handler. Without a notifier it does nothing.
void UserProfile::Please(bool subscribe) {
  if (!NetworkingNotifier) return;
  using E = NetworkingSessionEvents;
  NetworkingNotifier->Please<E::ApplySessionData<Player>>(subscribe, this, &UserProfile::OnPlayer);
  NetworkingNotifier->Please<E::ApplySessionData<PlayerServerStatistics>>(subscribe, this,
                                                                          &UserProfile::OnStats);
  NetworkingNotifier->Please<E::ApplySessionData<PlayerPrivateData>>(subscribe, this, &UserProfile::OnData);
  NetworkingNotifier->Please<E::ApplySessionData<PlayerAccountData>>(subscribe, this,
                                                                     &UserProfile::OnAccount);
}

}  // namespace orvik::model
