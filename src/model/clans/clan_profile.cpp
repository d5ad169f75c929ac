/*
 * Keeps the stored clan details in step with networking events: leaving clears them, creating or
 * joining a clan copies them from it, and a received save either clears them or resets them to a
 * clan's defaults. The arena progress is outside this cycle and changes only when it is set or
 * restored by itself.
 */
#include "model/clans/clan_profile.h"

#include "framework/events/notifier.h"
#include "model/clans/clan.h"
#include "model/events/networking_events.h"
#include "model/save/game_save.h"

namespace orvik::model {

void ClanProfile::Restore(const ClanArenaSnapshot* snapshot) {
  _arena = snapshot ? *snapshot : ClanArenaSnapshot();
}

// Copies the values and does not keep the pointer, so the clan may be destroyed afterwards. The
// notification times are left alone unless the clan is null.
void ClanProfile::Restore(const IClan* clan) {
  if (clan == nullptr) {
    Clear();
    return;
  }
  _medals = clan->Medals();
  _location = clan->Location();
  _maxMembersCount = clan->MaxMembersCount();
  _kingsSince = clan->KingsSince();
}

void ClanProfile::Clear() {
  _maxMembersCount = 0;
  _location.reset();
  _kingsSince.reset();
  _medals.reset();
  _science.reset();
  _arenaAt.reset();
  _chest.reset();
}

void ClanProfile::OnSave(std::shared_ptr<const GameSave> save) {
  if (!save || !save->Clan) {
    // The cast selects the clan overload; a bare nullptr would fit both Restore methods and not
    // compile.
    Restore(static_cast<const IClan*>(nullptr));
    return;
  }
  // The save knows the clan's identity only; its details take the clan's defaults.
  Clan clan;
  clan.Base = *save->Clan;
  Restore(&clan);
}

// One method serves both directions, so an event added here is also unsubscribed on disposal.
void ClanProfile::Please(bool subscribe) {
  if (!NetworkingNotifier) return;
  NetworkingNotifier->Please<NetworkingEvents::PlayerLeftClan>(subscribe, this, &ClanProfile::OnLeft);
  NetworkingNotifier->Please<NetworkingEvents::PlayerCreatedClan>(subscribe, this, &ClanProfile::OnClan);
  NetworkingNotifier->Please<NetworkingEvents::PlayerJoinedClan>(subscribe, this, &ClanProfile::OnClan);
  NetworkingNotifier->Please<NetworkingEvents::GameSaveReceived>(subscribe, this, &ClanProfile::OnSave);
}

}  // namespace orvik::model
