/*
 * Holds the member's placed chests and the special chest in memory and answers notifier events
 * that start, open or crack one. Restore replaces the held chests with the list it is given, and
 * the later events work on what it stored. Starting a countdown writes the end time into the held
 * chest and posts a request. Opening and cracking both pass through Send, which drops the chest
 * from the lists while the request is under way; IssueLoot then hands out the loot from the reply,
 * announces it and sets the notification time again.
 */
#include "features/arena/pending_chests_controller.h"

#include <algorithm>
#include <utility>

#include "config/arena/clan_arena_config.h"
#include "config/constants/global_config.h"
#include "config/loot/loot_json.h"
#include "generic/time/clock.h"
#include "model/clans/clan_profile.h"
#include "model/events/global_events.h"
#include "model/events/pvp_chests_events.h"
#include "model/events/pvp_events.h"
#include "model/formulas/arena_chests.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::features::arena {

using model::PendingChest;
using model::PVPChestsEvents;

namespace {

// Chests created at the same moment go by ID, so the row comes out the same whatever order they
// arrive in. IDs are text, so "10" stands before "9".
bool Earlier(const PendingChest& a, const PendingChest& b) {
  if (a.CreatedAt != b.CreatedAt) return a.CreatedAt < b.CreatedAt;
  return a.ID < b.ID;
}

}  // namespace

// One body both adds and removes the handlers, so a new event entered here is also taken off on
// dispose. A notifier that is not set is skipped.
void PendingChestsController::Please(bool subscribe) {
  if (PVPNotifier) {
    PVPNotifier->Please<PVPChestsEvents::Restore>(subscribe, this, &PendingChestsController::Restore);
    PVPNotifier->Please<PVPChestsEvents::StartChestUnlocking>(subscribe, this,
                                                              &PendingChestsController::StartUnlocking);
    PVPNotifier->Please<PVPChestsEvents::UnlockChest>(subscribe, this, &PendingChestsController::Unlock);
    PVPNotifier->Please<PVPChestsEvents::CrackChest>(subscribe, this, &PendingChestsController::Crack);
    PVPNotifier->Please<model::PVPEvents::ArenaPVPBattleStarted>(subscribe, this,
                                                                 &PendingChestsController::OnBattleStarted);
  }
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &PendingChestsController::OnGameStopped);
}

// Without this, the first Restore of the next game would look for its new chest by comparing with
// the chests of the stopped one.
void PendingChestsController::OnGameStopped(model::StopArgs) {
  _placed.clear();
  _special = nullptr;
  _lastIssued = nullptr;
}

// The timer is in seconds. The popup's price comes through this same method, by way of ChestInfo,
// so the price shown and the price Crack charges follow one formula.
std::int32_t PendingChestsController::CalculateCrackPrice(double timer) const {
  return model::arena_chests::CrackPrice(GlobalConfig->ChestBottlesPrice(), timer);
}

// Takes the full list, not a change to it: a held chest that is absent from it is dropped. Null
// entries are skipped.
void PendingChestsController::Restore(std::vector<std::shared_ptr<const PendingChest>> chests) {
  // Measured against the list being replaced: the chest the last fight placed.
  _lastIssued = nullptr;
  // Must run before _placed is cleared below. With A and B held and A, B, C received, C becomes
  // the last issued chest; if nothing is new it stays null. The search takes the first new chest
  // in the order received, not the newest by time.
  for (const auto& chest : chests) {
    if (chest == nullptr || chest->Special()) continue;
    // Compared by ID alone, because the same chest may come back with another end time.
    const bool known = std::any_of(_placed.begin(), _placed.end(),
                                   [&](const PendingChest& held) { return held.ID == chest->ID; });
    if (!known) {
      _lastIssued = chest;
      break;
    }
  }
  // One special chest is held: the first in the list counts and later ones are ignored.
  _special = nullptr;
  for (const auto& chest : chests) {
    if (chest != nullptr && chest->Special()) {
      _special = chest;
      break;
    }
  }
  // The placed chests are stored as copies, since StartUnlocking writes an end time into them and
  // the received objects are const.
  _placed.clear();
  for (const auto& chest : chests)
    if (chest != nullptr && !chest->Special()) _placed.push_back(*chest);
  std::stable_sort(_placed.begin(), _placed.end(), Earlier);
  UpdateNotification();
}

// Sets the notification to the moment the last running chest is ready, not the first. The old time
// is cleared beforehand, so an empty list or one with no end time ahead leaves none.
void PendingChestsController::UpdateNotification() {
  ClanProfile->SetChestNotificationAt(std::nullopt);
  if (_placed.empty()) return;
  generic::DateTime latest = generic::DateTime::MinValue();
  for (const PendingChest& chest : _placed) latest = std::max(latest, chest.UnlockedAt);
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  // The end times follow the synced time, the notification the device's clock, so the time left is
  // what carries over. With a synced time of 12:00, a last chest at 12:30 and a device clock at
  // 12:05, it is set for 12:35.
  if (latest > now) ClanProfile->SetChestNotificationAt(Clock->UtcNow() + (latest - now));
}

// An unknown chest or one that was already started is ignored. Another chest holds this one back
// while its end time is still ahead; once that time has passed it no longer does, even if it has
// not been collected.
void PendingChestsController::StartUnlocking(std::string id) {
  auto chest =
      std::find_if(_placed.begin(), _placed.end(), [&](const PendingChest& c) { return c.ID == id; });
  if (chest == _placed.end() || chest->Unlocking()) return;
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  // One chest counts down at a time.
  for (const PendingChest& other : _placed)
    if (other.Unlocking() && other.UnlockedAt > now) return;
  auto entry = ClanArenaConfig->GetChestEntry(chest->ConfigID);
  if (entry == nullptr) return;
  // Set here without waiting for a reply, so that a caller reading PlacedChests right after the
  // event finds the countdown running. An OpeningTime of 3600 started at 12:00 ends at 13:00.
  chest->UnlockedAt = now.AddSeconds(entry->OpeningTime);
  net::Send(std::make_shared<net::DictTask>(model::HttpMethod::POST,
                                            "/pvp/pending_chests/" + id + "/start_unlock", generic::Json()),
            *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  UpdateNotification();
}

// The two kinds of chest ripen differently: the special one when no victories are left to win, a
// placed one when its end time is reached.
void PendingChestsController::Unlock(std::string id) {
  PendingChest chest;
  if (_special != nullptr && _special->ID == id) {
    if (_special->ProgressLeft != 0) return;
    chest = *_special;
  } else {
    auto found =
        std::find_if(_placed.begin(), _placed.end(), [&](const PendingChest& c) { return c.ID == id; });
    if (found == _placed.end() || found->UnlockedAt > DateTimeProvider->OnlineSyncTime()) return;
    chest = *found;
  }
  auto entry = ClanArenaConfig->GetChestEntry(chest.ConfigID);
  // The entry's packs are needed to issue the loot, so a chest without a config entry stops here,
  // before a request goes out.
  if (entry == nullptr) return;
  Send(chest, std::move(entry), false, 0);
}

// Looks among the placed chests alone, so the special chest cannot be opened for bottles.
void PendingChestsController::Crack(std::string id) {
  auto found =
      std::find_if(_placed.begin(), _placed.end(), [&](const PendingChest& c) { return c.ID == id; });
  if (found == _placed.end()) return;
  auto entry = ClanArenaConfig->GetChestEntry(found->ConfigID);
  if (entry == nullptr) return;
  // A running chest is priced by the seconds left, one not yet started by its whole opening time.
  // With an OpeningTime of 7200, a chest that has 1800 seconds to go is priced for 1800, an idle
  // one for 7200.
  const double left = found->Unlocking()
                          ? (found->UnlockedAt - DateTimeProvider->OnlineSyncTime()).TotalSeconds()
                          : static_cast<double>(entry->OpeningTime);
  const std::int32_t price = CalculateCrackPrice(left);
  // The bottles are taken before the request is sent. If they cannot be spent, the chest stays in
  // the list and nothing goes out.
  if (!LootHelper->Spend(config::LootType::Bottle, generic::Quad(price), -1)) return;
  Send(*found, std::move(entry), true, price);
}

// Sends the opening; the chest leaves the lists at once and its loot is issued when the answer comes.
void PendingChestsController::Send(const PendingChest& chest,
                                   std::shared_ptr<const config::ArenaChestEntry> entry, bool cracked,
                                   std::int32_t cost) {
  // A crack reports the price just spent; a plain unlock sends no parameters.
  generic::Json params;
  if (cracked) params.Set("cost", cost);
  using LootTask = net::HashTask<std::vector<config::LootData>>;
  auto task = std::make_shared<LootTask>(
      model::HttpMethod::POST, "/pvp/pending_chests/" + chest.ID + (cracked ? "/crack" : "/unlock"),
      std::move(params), std::vector<net::CustomHeader>{}, [](net::RequestTask&, const generic::Json& reply) {
        return config::loot_json::ParseObjDict(reply["loot"], false);
      });
  if (cracked) task->Sync = net::RequestSync::Mails;
  // The reply may come after the controller is gone, and then the handler does nothing. It keeps
  // its own copy of the chest and a share of the entry, since the list no longer holds the chest
  // by then.
  generic::Ref<PendingChestsController> self(this);
  task->Process = [self, chest, entry, cracked](const std::vector<config::LootData>& loot) {
    if (self) self->IssueLoot(chest, *entry, cracked, loot);
    return true;
  };
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  // Removing the chest now keeps a second press from sending the request again. Nothing after this
  // line may use the chest argument, which Crack passes as a reference into _placed.
  Remove(chest.ID);
}

// Searches both places, and an ID that is no longer held changes nothing, so IssueLoot can call it
// after Send already has.
void PendingChestsController::Remove(const std::string& id) {
  if (_special != nullptr && _special->ID == id) _special = nullptr;
  std::erase_if(_placed, [&](const PendingChest& c) { return c.ID == id; });
}

void PendingChestsController::IssueLoot(const PendingChest& chest, const config::ArenaChestEntry& entry,
                                        bool cracked, const std::vector<config::LootData>& loot) {
  model::IssuedLootCollection issued =
      LootController->Issue(loot, model::LootIssueSource::ArenaChest, entry.Packs);
  // A Restore between the request and its reply may have brought the chest back. It has to go
  // before the event below, whose listeners redraw the row from PlacedChests.
  Remove(chest.ID);
  // The collection is a local of this method, so its pointer is good for the length of the call; a
  // listener that needs the loot later must copy it.
  PVPNotifier->Notify<PVPChestsEvents::ChestOpened>(chest.ConfigID, cracked, &issued);
  UpdateNotification();
}

}  // namespace orvik::features::arena
