// A battle scene with nothing on it, for services that only look at it: a watch runs without an
// overlay, and its recall is open when the test says so.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/battler/scene/battler_scene_controller.h"

namespace orvik::features::testing {

// Answers every question with false, zero or null and ignores every command, so a service under
// test must cope with a scene that has no location, UI or camera. Setters do not change what the
// getters return: after SetSkipEffects(true), SkipEffects is still false.
class EmptyBattleScene final : public battler::IBattlerSceneController {
 public:
  bool IsShown() const override { return false; }
  bool UpdateViewport() const override { return false; }
  void SetUpdateViewport(bool) override {}
  float AppearInterval() const override { return 0; }
  battler::BattlerLocationFactory* Locations() const override { return nullptr; }
  battler::BattlerLocation* Location() const override { return nullptr; }
  battler::BattlerUI* BattlerUI() const override { return nullptr; }
  battler::BattlerBonusAction* BonusAction() const override { return nullptr; }
  void LoadBattlerLocation() override {}
  void LoadSiegeLocation(std::int32_t) override {}
  void LoadRealmLocation(const model::MissionId&) override {}
  void LoadLabyrinthLocation() override {}
  void LoadLocation(std::int32_t, const platform::Node&) override {}
  void InitCards(std::int32_t, std::int32_t, bool) override {}
  // The hook is dropped and never called, as are the two card owner functions below, so a test
  // cannot wait for anything to happen through them.
  void SetOnSetCardData(SetCardDataHook) override {}
  void SetCardOwnerFromQueue(std::function<std::optional<std::string>(std::int32_t)>) override {}
  void SetCardOwnerIconSetup(std::function<void(battler::BattlerCard&)>) override {}
  bool Toggle(bool) override { return false; }
  void ToggleChat(bool) override {}
  void SetPositions() override {}
  // The co_return makes this a coroutine that ends without a single wait, so a routine that runs
  // the fade goes straight on. An empty body would return no Steps object at all. CardAppear works
  // the same way.
  generic::Steps Fade(bool, float) override { co_return; }
  void Initialize() override {}
  void SetSnapshots(const std::vector<model::CardSnapshot>&,
                    const std::vector<std::shared_ptr<const battler::ICardInfo>>&, bool) override {}
  void SetDatas(const std::vector<std::shared_ptr<const model::ICardData>>&,
                const std::vector<std::shared_ptr<const battler::ICardInfo>>&) override {}
  void ClearAfterBattle() override {}
  generic::Steps CardAppear(std::int32_t) override { co_return; }
  std::int32_t OwnersCount() const override { return 0; }
  std::int32_t OpponentsCount() const override { return 0; }
  bool SkipEffects() const override { return false; }
  void SetSkipEffects(bool) override {}
  void StopEffects() override {}
  platform::Camera* Camera() const override { return nullptr; }
  bool RecallUnlocked() const override { return recallUnlocked; }

  // The one answer a test can change, by writing to it directly; it starts closed.
  bool recallUnlocked = false;
};

}  // namespace orvik::features::testing
