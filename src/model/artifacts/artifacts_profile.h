// The player's artifacts as the client mirrors them: levels and currency spent, the live effect of each,
// and the artifacts offered for purchase with the reroll flag.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/artifacts/artifact_data.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::model {

class IArtifactEffect;
class IArtifactEffectsFactory;

class IArtifactsProfile {
 public:
  virtual ~IArtifactsProfile() = default;
  // The artifact ids offered for purchase, in the server's order.
  virtual const std::vector<std::int32_t>& Sequence() const = 0;
  virtual bool CanReroll() const = 0;
  // The owned artifacts, in the order they were added.
  virtual std::span<const ArtifactData> Artifacts() const = 0;
  virtual const ArtifactData* Item(std::int32_t configId) const = 0;
  // Removes the given artifacts, every one when none are given.
  virtual void Remove(const std::optional<std::vector<std::int32_t>>& ids) = 0;
  virtual void Restore(const std::vector<ArtifactData>& datas) = 0;
  // Sets the reroll flag, and the offer when one is given.
  virtual void Restore(const std::optional<std::vector<std::int32_t>>& sequence, bool canReroll) = 0;
  // A new artifact at level 1 with `currency` spent on it.
  virtual void Create(std::int32_t configId, std::int64_t currency) = 0;
  // Sets an owned artifact's level and adds `currency` to what was spent on it.
  virtual void Upgrade(std::int32_t configId, std::int32_t level, std::int64_t currency) = 0;
};

class ArtifactsProfile final : public IArtifactsProfile,
                               public framework::IDependent,
                               public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<IArtifactEvent>, ArtifactsNotifier);
  DEPENDENCY(framework::INotifier<INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(IArtifactEffectsFactory, Factory);

  void OnInjected() override;
  void OnDispose() override;

  const std::vector<std::int32_t>& Sequence() const override { return _sequence; }
  bool CanReroll() const override { return _canReroll; }
  std::span<const ArtifactData> Artifacts() const override { return _artifacts; }
  const ArtifactData* Item(std::int32_t configId) const override;
  void Remove(const std::optional<std::vector<std::int32_t>>& ids) override;
  void Restore(const std::vector<ArtifactData>& datas) override;
  void Restore(const std::optional<std::vector<std::int32_t>>& sequence, bool canReroll) override;
  void Create(std::int32_t configId, std::int64_t currency) override;
  void Upgrade(std::int32_t configId, std::int32_t level, std::int64_t currency) override;

  // The live effect of an owned artifact; none when the factory made none.
  const IArtifactEffect* Effect(std::int32_t configId) const;

 private:
  void Please(bool subscribe);
  void OnGameStopped(StopArgs args);
  void OnSessionData(const std::vector<ArtifactData>& datas);
  ArtifactData* Find(std::int32_t configId);
  std::shared_ptr<IArtifactEffect> MakeEffect(std::int32_t configId, std::int32_t level);
  void NotifyIdle(const std::shared_ptr<IArtifactEffect>& effect, bool applied);

  std::vector<ArtifactData> _artifacts;
  std::map<std::int32_t, std::shared_ptr<IArtifactEffect>> _effects;
  std::vector<std::int32_t> _sequence;
  bool _canReroll = false;
};

}  // namespace orvik::model
