// Reads arbitrary text as a session reply: a reply may only ever be read, refused as a reply, or
// refused as text; a saved game it holds restores its profiles whole.
#include <cstdint>
#include <string_view>

#include "generic/json/json.h"
#include "model/battler/decks_profile.h"
#include "model/loot/gold_profile.h"
#include "model/loot/loot_profile.h"
#include "model/profiles/progress_profile.h"
#include "model/session/clicker_session_data.h"
#include "model/session/session_profiles.h"

// The fuzzer calls this once per input. A broken rule ends in a trap, and an exception of a type
// not caught here also stops the run, so the two catch clauses define which refusals are
// acceptable.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orvik;
  generic::Json reply;
  try {
    reply = generic::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const generic::JsonError&) {
    return 0;
  }
  try {
    auto session = model::ClickerSessionData::Parse(reply);
    // Parse may also return nothing without throwing, so each block of checks tests the session
    // first.
    if (session) {
      model::ProgressProfile progress;
      model::HeroesProfile restored;
      model::LootProfile loot;
      model::GoldProfile gold;
      bool saved = model::RestoreProfiles(*session, {&progress, &restored, &loot, &gold, 0});
      // The restore must report success exactly when the reply holds a saved game.
      if (saved != session->Save.has_value()) __builtin_trap();
      if (saved && restored.Heroes() != session->Save->Heroes->Heroes()) __builtin_trap();
      // Checked even without a saved game, when the gold profile should still hold a number.
      if (generic::Quad::IsNaN(gold.Gold())) __builtin_trap();
    }
    if (session) {
      // The decks and the other records the reply names are either whole or absent.
      if (static_cast<bool>(session->Decks) != session->PlayerRecord.has_value()) __builtin_trap();
      if (session->Decks && session->Decks->SiegeDecks().Parties.size() < 3) __builtin_trap();
      if (!session->ServerOffers) __builtin_trap();
      for (const auto& offer : *session->ServerOffers)
        if (!offer || offer->Kind() == model::ServerOfferKind::None) __builtin_trap();
      if (session->Decks) {
        model::DecksProfile live;
        live.Restore(*session->Decks);
        // The remote decks flag has to survive the copy into a live profile.
        if (live.Battler().HasRemoteDecks != session->Decks->Battler().HasRemoteDecks) __builtin_trap();
      }
      // The result is dropped; the call is here to run this parser on the same reply.
      model::PlayerAccountData::Parse(reply);
    }
    if (session && session->Save) {
      model::HeroesProfile heroes;
      if (!heroes.Restore(session->Save->Heroes->ToJson())) __builtin_trap();
      model::PlayerProfileSnapshot snapshot;
      if (session->Save->Data) snapshot.FillFromDict((*session->Save->Data)["usr_data"]);
      model::PlayerProfileSnapshot again;
      // Arbitrary input may be normalized by the first fill, so the second snapshot is compared
      // with the first one's written form and not with the input.
      again.FillFromDict(snapshot.ToDict());
      if (again.ToDict() != snapshot.ToDict()) __builtin_trap();
    }
    // Clearing comes last because the checks above read the session.
    if (session) session->Clear(true);
  } catch (const model::SessionReplyError&) {
  }
  return 0;
}
