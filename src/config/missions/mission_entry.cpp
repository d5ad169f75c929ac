/*
 * Creates mission entries in two ways: a fixed one for the realm mission, built from constants,
 * and one per table row, filled cell by cell according to the column name.
 */
#include "config/missions/mission_entry.h"

#include "generic/text/parsing.h"

namespace orvik::config {

// The same constant serves as id, spawn level and unlock level, so changing it moves all three.
// Fields not set here, such as the name and the reward, keep their defaults. Each call makes a new
// entry.
std::shared_ptr<MissionEntry> MissionEntry::MakeRealmMission() {
  auto entry = std::make_shared<MissionEntry>();
  entry->ID = RealmMissionId;
  entry->IconID = "mission_wip";
  entry->IsEnabled = true;
  entry->IsHidden = true;
  entry->SpawnLevel = RealmMissionId;
  entry->UnlockLevel = RealmMissionId;
  return entry;
}

// No row is refused here, so the result is never null; a column that is not handed over leaves its
// field at the default. Names are compared exactly, in lower case.
std::shared_ptr<MissionEntry> MissionEntry::ParseFromTable(const CsvRow& row,
                                                           std::span<const std::string> header,
                                                           std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<MissionEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry->ID = generic::parse::ToInt(cell);
    } else if (column == "nameid") {
      entry->NameID = cell;
    } else if (column == "descriptionid") {
      entry->DescriptionID = cell;
    } else if (column == "iconid") {
      entry->IconID = cell;
    } else if (column == "time") {
      entry->TimeLimit = generic::parse::ToInt(cell);
    } else if (column == "reward") {
      entry->Reward = generic::parse::ToInt(cell);
    } else if (column == "rewardvalue") {
      entry->RewardValue = generic::parse::ToInt(cell);
    } else if (column == "idlemarkerspritename") {
      entry->IdleMarkerSpriteName = cell;
    } else if (column == "inprogressmarkerspritename") {
      entry->InProgressSpriteName = cell;
    } else if (column == "finishedmarkerspritename") {
      entry->FinishedSpriteName = cell;
    } else if (column == "spawnlevel") {
      entry->SpawnLevel = generic::parse::ToInt(cell);
    } else if (column == "unlocklevel") {
      entry->UnlockLevel = generic::parse::ToInt(cell);
    } else {
      // Takes every column not matched above, so a new mission column needs its own branch before
      // this one.
      ReadHideableCell(*entry, column, cell);
    }
  });
  return entry;
}

}  // namespace orvik::config
