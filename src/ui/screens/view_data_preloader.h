#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/ui/view_type.h"

namespace orvik::model {
class NetworkingException;
}  // namespace orvik::model

namespace orvik::ui {

class ISpinner;
class NetworkViewDataPreloader;

// One preload as its step sees it: the id the view opens with, and whether the preload still counts.
class PreloadSession {
 public:
  model::ViewType Type() const { return _type; }
  const std::string& ItemId() const { return _itemId; }
  // A newer opening was accepted after this one: its reply must not reach the screens.
  bool Overtaken() const;
  // The preload is still marked as running: no networking error stopped it and nothing overtook it.
  bool InProgress() const;
  // Ends the preload and opens the view, unless the preload was overtaken.
  void Continue();
  // Hands the fetched data over and continues, unless the preload was overtaken (or, when asked,
  // stopped): a reply that a newer opening has overtaken never reaches the screens.
  void Hand(const std::function<void()>& handOver, bool requireInProgress = false);
  // Ends the preload without opening the view.
  void Stop();

 private:
  friend class NetworkViewDataPreloader;
  NetworkViewDataPreloader* _owner = nullptr;
  generic::Ref<generic::Tracked> _life;
  model::ViewType _type = model::ViewType::Undefined;
  std::string _itemId;
  std::uint64_t _generation = 0;
};

// What a view needs before it opens: a routine that fetches the data, hands them to the view's
// mediator and then continues the session, or ends without continuing when the request fails.
using PreloadStep = std::function<generic::Steps(std::shared_ptr<PreloadSession>)>;

// The table of preload steps by view type; each feature adds the rows of its screens. A view type
// with no row opens at once.
class PreloadSteps {
 public:
  struct Entry {
    bool marksInProgress = true;  // other preloads are dropped while this one runs
    PreloadStep step;
  };
  void Add(model::ViewType type, bool marksInProgress, PreloadStep step);
  const Entry* Find(model::ViewType type) const;

 private:
  std::unordered_map<model::ViewType, Entry> _entries;
};

// Fetches the server data that a view needs when the screen manager opens it, and only then lets the
// opening go on. One preload that blocks others runs at a time; opening the game screen always goes
// through and overtakes it.
class NetworkViewDataPreloader final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(ISpinner, Spinner);
  DEPENDENCY(PreloadSteps, Steps);

  // Ends after the continuation ran, or without running it when the preload gives up.
  generic::Steps PreloadData(model::ViewType viewType, std::string itemID, std::function<void()> onSuccess);
  bool PreloadInProgress() const { return _inProgress; }

  void OnInjected() override;
  void OnDispose() override;

 private:
  friend class PreloadSession;

  void OnNetworkingError(std::shared_ptr<const model::NetworkingException> error);
  void Continue(const PreloadSession& session);
  void StopPreload();

  std::function<void()> _onSuccess;
  std::unordered_map<model::ViewType, std::string> _itemIds;
  bool _inProgress = false;
  // The screen whose data the preload in progress fetches.
  model::ViewType _inProgressType = model::ViewType::Undefined;
  std::uint64_t _generation = 0;
};

}  // namespace orvik::ui
