// Drives the artifacts screen: lists the owned artifacts with the price of the chosen upgrade step,
// opens the offer and the reset panels, and asks the artifacts controller for every change.
#pragma once

#include <any>
#include <vector>

#include "features/artifacts/artifacts_ui_view.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "model/formulas/artifact_price_helper.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IArtifactsConfig;
class ILootConfig;
enum class ArtifactEffectType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {
class IArtifactsHelper;
class IArtifactsProfile;
class ILootHelper;
}  // namespace orvik::model

namespace orvik::platform {
class Preferences;
}

namespace orvik::features::artifacts {

class IArtifactsUIMediator {
 public:
  virtual ~IArtifactsUIMediator() = default;
};

class ArtifactsUIMediator final : public ui::BaseMediator<ArtifactsUIView>, public IArtifactsUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IArtifactEvent>, ArtifactsNotifier);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(config::IArtifactsConfig, ArtifactsConfig);
  DEPENDENCY(model::IArtifactsProfile, ArtifactsProfile);
  DEPENDENCY(model::IArtifactsHelper, ArtifactsHelper);
  DEPENDENCY(model::ILootHelper, LootHelper);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  bool UpdateLocked() const { return _updateLocked; }
  model::ArtifactCostStep Filter() const;
  void SetFilter(model::ArtifactCostStep step);
  // The store of the chosen step; the game's preferences unless a test gives its own.
  void UsePreferences(platform::Preferences* preferences) { _preferences = preferences; }

 private:
  void Please(bool subscribe);
  void FullUpdate(bool unlock);
  void RefreshButtonStates();
  void SetupLoot();
  void ShowPurchaseRerollSubview();
  void SetupPurchaseRerollPrices();
  platform::Preferences& Store() const;

  void OnUpgradeItemButtonClick(std::int32_t artifactId);
  void OnMultiplierButtonClicked();
  void OnPurchaseNewArtifactButtonClick();
  void PurchaseArtifact(model::ArtifactInfo info);
  void OnRerollClick();
  void OnPopupClosed();
  void OnResetArtifactsButtonClick();
  void OnResetArtifactsConfirmationButtonClick();
  void OnArtifactCreated(std::int32_t id);
  void OnArtifactChanged(std::int32_t id, config::ArtifactEffectType type);
  void OnSequenceUpdated(bool update);
  void OnHeartsChanged();
  void OnSoulsChanged(bool active);

  bool _updateLocked = false;
  platform::Preferences* _preferences = nullptr;
};

}  // namespace orvik::features::artifacts
