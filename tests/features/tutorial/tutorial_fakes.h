// The gameplay lock and the progress that the tutorial tests play against.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "model/gameplay/gameplay_controller.h"
#include "model/profiles/progress_profile_interface.h"

namespace orvik::features::tutorial::testing {

// Counts the owners of the interaction lock.
class Interaction final : public model::IGameplayController {
 public:
  bool IsBossLevel() const override { return false; }
  model::GameMode CurrentMode() const override { return mode; }
  bool Enabled() const override { return owners.empty(); }
  bool Scrolling() const override { return false; }
  void SetScrolling(bool) override {}
  // Disabling adds an owner at most once and enabling removes it, so owners do not affect each
  // other. With A and B both holding the lock, enabling for A leaves Enabled() false until B
  // enables too; two disables by A are undone by one enable.
  void ToggleInteraction(bool enable, const void* owner) override {
    if (enable) {
      // Enabling for an owner that holds nothing erases nothing.
      std::erase(owners, owner);
    } else if (std::find(owners.begin(), owners.end(), owner) == owners.end()) {
      owners.push_back(owner);
    }
  }
  // Drops the locks of all owners at once, whoever took them.
  void ResetInteraction() override { owners.clear(); }
  void OnGamePaused(bool) override {}
  void SwitchToClicker(bool) override {}
  void SwitchToPVP(model::PVPReason) override {}
  void SwitchToCustomGame(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t, bool) override {}
  void SwitchToDailyBoss(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t) override {}
  void SwitchToArena(std::int32_t) override {}
  void SwitchToRatingBoss(std::int32_t) override {}
  void SurrenderCurrentFight() override {}

  // The SwitchTo methods do nothing, so the mode changes only when a test writes this field.
  model::GameMode mode = model::GameMode::Clicker;
  // Owners are compared by address and never dereferenced.
  std::vector<const void*> owners;
};

// The highest level reached, and nothing else.
class MaxLevel final : public model::IProgressProfile {
 public:
  std::int32_t MaxReachedLevel() const override { return level; }
  std::int32_t PreviousMaxReachedLevel() const override { return level; }
  std::int32_t CurrentMaxLevel() const override { return level; }
  void SetCurrentMaxLevel(std::int32_t) override {}
  std::int32_t CurrentLevel() const override { return level; }
  void SetCurrentLevel(std::int32_t) override {}
  std::int32_t CurrentMobNumber() const override { return 0; }
  void SetCurrentMobNumber(std::int32_t) override {}
  void Restore(const model::GameSave*) override {}
  void OnTimeWarped(const model::WarpData&) override {}
  void OnDarkRitual(const model::DarkRitualData&) override {}
  void OnCurrentLevelCompleted(bool) override {}

  // Every level getter returns this field and the setters ignore their argument, so a test moves
  // the current and the highest level together by writing here.
  std::int32_t level = 1;
};

}  // namespace orvik::features::tutorial::testing
