/*
 * Chooses which popup, if any, a cave's map event gets, and fills it with the cave's texts and
 * reward. ShowPopup takes the event's ConfigID as the cave id, asks CaveInfoHelper for the
 * contents and passes them to a loot popup, a simple entrance or a timed one. When there is
 * nothing to show it runs the OK and close callbacks at once, so the caller's flow goes on without
 * a popup. For a timed cave the payment and the server request wait in the popup's OK action.
 */
#include "features/world_map/world_map_client_helper.h"

#include <fmt/format.h>

#include "config/artifacts/artifacts_config.h"
#include "config/caves/cave_entries.h"
#include "config/caves/caves_config.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "features/loot/loot_issued_popups.h"
#include "features/loot/loot_popup_args.h"
#include "features/world_map/custom_levels/custom_level_popup.h"
#include "framework/events/notifier.h"
#include "localization/localization.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_params.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_event_entry.h"
#include "net/features/cave_requests.h"
#include "net/requests/request_controller.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::world_map {

using config::LootType;
using model::WorldMapPopupLocation;

namespace {

const std::string& Text(std::string_view key) { return localization::Localization::Shared().Get(key); }

// An empty std::function throws when called, so callbacks that the caller left out are skipped
// here.
void Run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

// The caves' texts.

std::shared_ptr<loot::LootIssuedUIPopupArgs> CaveInfoHelper::MakeEnterArgs(std::int32_t caveId) const {
  return MakeArgs(caveId, true);
}

std::shared_ptr<loot::LootIssuedUIPopupArgs> CaveInfoHelper::MakeExitArgs(std::int32_t caveId) const {
  return MakeArgs(caveId, false);
}

std::shared_ptr<loot::LootIssuedUIPopupArgs> CaveInfoHelper::MakeArgs(std::int32_t caveId, bool enter) const {
  auto cave = CavesConfig->GetEntry(caveId);
  if (!cave) return nullptr;
  const std::optional<config::CavePopupData>& texts = enter ? cave->EnterPopup : cave->ExitPopup;
  // A null result sends ShowPopup on to its fallback, which runs the callbacks without a popup.
  if (!texts) return nullptr;
  // A pack is carried as loot id 0 with a count of 0, whatever its own ID and Count hold, so the
  // reward lookup below uses entry 0.
  const std::int32_t lootId = cave->Loot.IsPack ? 0 : cave->Loot.ID;
  const auto lootEntry = (*LootConfig)[lootId];
  const generic::Quad count(cave->Loot.IsPack ? 0 : cave->Loot.Count);
  const std::int32_t goldId = (*LootConfig)[LootType::Gold];
  std::shared_ptr<model::LootUIItemData> cell;
  if (enter) {
    // The entrance names an artifact by its kind only; any other reward stands as gold.
    if (lootEntry && config::LootExtensions::IsArtifact(lootEntry.get())) {
      cell = LootDescriber->GetLootUIItemData(lootId, count, false);
      // Only the icon of the finished cell is replaced: a positive RemoveArtifactID gives the
      // upgrade icon, zero or less the unknown one.
      if (cell) cell->Icon = cave->RemoveArtifactID > 0 ? "artifact_upgrade" : "artifact_unknown";
    } else {
      cell = LootDescriber->GetLootUIItemData(goldId, generic::Quad::Zero, false);
    }
  } else {
    // The exit shows the actual reward; gold with a zero amount stands in only when the loot table
    // has no entry for the id.
    cell = lootEntry ? LootDescriber->GetLootUIItemData(lootId, count, false)
                     : LootDescriber->GetLootUIItemData(goldId, generic::Quad::Zero, false);
  }
  if (!cell) return nullptr;
  auto args = std::make_shared<loot::LootIssuedUIPopupArgs>();
  args->TopIcon = texts->Icon;
  args->Title = Text(texts->Title);
  // This is the cave's own count even when the cell fell back to gold. An entrance with 500 of a
  // non-artifact loot has a cell made with zero, yet Count is 500.
  args->Count = count;
  args->Message = MakeDescription(texts->Description, lootId);
  args->Data = std::move(cell);
  return args;
}

// Only heroes and artifacts have a name to insert. For other loot, or when the name can't be
// found, the localized text is returned unformatted, so a placeholder in it would stay visible.
std::string CaveInfoHelper::MakeDescription(const std::string& key, std::int32_t lootId) const {
  const std::string& text = Text(key);
  const auto entry = (*LootConfig)[lootId];
  std::string name;
  if (entry && entry->Type() == LootType::Hero) {
    if (auto hero = HeroesConfig->GetHeroEntryByLootID(lootId, LootType::Hero)) name = Text(hero->NameID);
  } else if (entry && entry->Type() == LootType::Artifact) {
    if (auto artifact = ArtifactsConfig->FindArtifactEntryByLootID(lootId)) name = Text(artifact->NameID);
  }
  if (name.empty()) return text;
  // The format string is localized text known only at run time. A malformed one, or one that asks
  // for more than the single name, throws, and the raw text is shown instead.
  try {
    return fmt::format(fmt::runtime(text), name);
  } catch (const fmt::format_error&) {
    return text;
  }
}

// The popups.

void WorldMapClientHelper::ShowPopup(WorldMapPopupLocation location,
                                     std::shared_ptr<const model::IWorldMapEventEntry> entry,
                                     std::function<void()> onOK, std::function<void()> onClose,
                                     std::function<void()> onBack) {
  // A missing entry counts as cave 0 and skips the whole switch, so the code inside may use entry
  // without a null check.
  const std::int32_t caveId = entry ? entry->ConfigID() : 0;
  if (caveId > 0) {
    switch (location) {
      case WorldMapPopupLocation::OnTimerFail:
        // The failed timer uses the exit texts inside the timed popup, whose OK pays the price and
        // starts the cave again. Callbacks are moved only in branches that return, so the fallback
        // at the end still finds them intact.
        if (auto args = CaveInfo->MakeExitArgs(caveId)) {
          ShowTimerCavePopup(location, std::move(entry), *args, std::move(onOK), std::move(onClose),
                             std::move(onBack));
          return;
        }
        break;
      case WorldMapPopupLocation::OnExit:
        // Leaving a timed cave brings up no popup; control drops to the fallback.
        if (entry->Timer() <= 0) {
          if (auto args = CaveInfo->MakeExitArgs(caveId)) {
            // Closing this popup stands for both answers, so the two callbacks run in the same
            // order as in the fallback. They are captured by copy because they run after this call
            // has returned.
            args->OnCloseCallback = [onOK, onClose] {
              Run(onOK);
              Run(onClose);
            };
            PopupManager->ShowPopup<loot::LootIssuedUIPopup>(std::move(args));
            return;
          }
        }
        break;
      case WorldMapPopupLocation::OnEnter:
        if (auto args = CaveInfo->MakeEnterArgs(caveId)) {
          if (entry->Timer() > 0) {
            ShowTimerCavePopup(location, std::move(entry), *args, std::move(onOK), std::move(onClose),
                               std::move(onBack));
          } else {
            // The zeros and the empty function mean no timer, no price and no check before
            // entering. This popup takes the cell's Icon, while the timed one takes its SmallIcon.
            auto popup = CustomLevelPopupArgs::ForTimer(
                WorldMapPopupType::Simple, WorldMapPopupLocation::OnEnter, std::move(onOK), std::move(onBack),
                0, 0, {}, args->TopIcon, args->Title, args->Message,
                args->Data ? args->Data->Icon : std::string());
            ShowCustomLevelPopup(*PopupManager, std::move(popup), std::move(onClose));
          }
          // Raised for the timed and the simple entrance alike, but not when the entrance has no
          // contents to show.
          UINotifier->Notify<model::UIEvents::CaveEnterPopupShown>();
          return;
        }
        break;
    }
  }
  Run(onOK);
  Run(onClose);
}

void WorldMapClientHelper::ShowTimerCavePopup(WorldMapPopupLocation location,
                                              std::shared_ptr<const model::IWorldMapEventEntry> entry,
                                              const loot::LootIssuedUIPopupArgs& args,
                                              std::function<void()> onOK, std::function<void()> onClose,
                                              std::function<void()> onBack) {
  // One price, read when the popup is built, serves both the affordability check and the payment,
  // so the two can't differ.
  const generic::Quad price(entry->Fields().GoldTimer);
  // Runs on OK, after this method has returned, so it holds its own reference to the entry. The
  // caller's onOK comes last, once the timer is set, the event reset, the gold spent and the start
  // request handed over.
  auto enter = [this, entry, price, onOK] {
    GameplayParams->SetCustomLevelProgressTimer(entry->Timer());
    CavesController->ResetEvent(entry->ID());
    LootHelper->Spend(LootType::Gold, price, -1);
    RequestController->Send(net::cave_requests::Start(entry->ConfigID()), true);
    Run(onOK);
  };
  // The balance is read at each call, so gold gained while the popup is open counts. An exact
  // match is enough: 50 gold covers a price of 50.
  auto canEnter = [this, price] { return model::loot_helper::Count(*LootHelper, LootType::Gold) >= price; };
  auto popup = CustomLevelPopupArgs::ForTimer(WorldMapPopupType::Timer, location, std::move(enter),
                                              std::move(onBack), entry->Timer(), entry->Fields().GoldTimer,
                                              std::move(canEnter), args.TopIcon, args.Title, args.Message,
                                              args.Data ? args.Data->SmallIcon : std::string());
  ShowCustomLevelPopup(*PopupManager, std::move(popup), std::move(onClose));
}

void WorldMapClientHelper::ShowEntryPopupForLevelPacks(const std::vector<model::LevelPackInfo>& levelPacks,
                                                       std::function<void(std::int32_t)> onItemClicked,
                                                       bool scrollEnabled, std::int32_t initialLevelPackID) {
  ShowCustomLevelPopup(*PopupManager, CustomLevelPopupArgs::ForLevelPacks(
                                          WorldMapPopupLocation::OnEnter, levelPacks,
                                          std::move(onItemClicked), scrollEnabled, initialLevelPackID));
  UINotifier->Notify<model::UIEvents::LevelPacksPopupShown>();
}

void WorldMapClientHelper::ShowMissionPopup(std::int32_t missionID) {
  // No popup is built here; showing it is left to whoever listens for this event.
  UINotifier->Notify<model::UIEvents::ShowMissionPopup>(missionID);
}

}  // namespace orvik::features::world_map
