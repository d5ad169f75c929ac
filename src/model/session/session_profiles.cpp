/*
 * Pushes a parsed session into whichever profiles the caller supplied, skipping null pointers; the
 * result tells only whether a saved game was present.
 */
#include "model/session/session_profiles.h"

#include "model/heroes/heroes_profile.h"
#include "model/loot/gold_profile.h"
#include "model/loot/loot_profile.h"
#include "model/profiles/progress_profile.h"
#include "model/session/clicker_session_data.h"

namespace orvik::model {

bool RestoreProfiles(const ClickerSessionData& session, const SessionProfiles& profiles) {
  const GameSave* save = session.Save ? &*session.Save : nullptr;
  if (save != nullptr) {
    if (profiles.Progress) profiles.Progress->Restore(save);
    if (profiles.Heroes && save->Heroes) profiles.Heroes->Restore(*save->Heroes);
    // Unlike the heroes, loot is restored even when the save holds none: the profile then receives
    // a null pointer.
    if (profiles.Loot) profiles.Loot->Restore(save->Loot.get(), save->HasPendingLoot);
  }
  if (profiles.Gold) profiles.Gold->Restore(session.Gold.Gold, profiles.GoldId);
  return save != nullptr;
}

}  // namespace orvik::model
