/*
 * Decides whether a view may open now, runs the step that fetches its data and then lets the
 * stored continuation go on. PreloadData raises _generation for each accepted opening and gives
 * the session that number. The step answers through the session, which compares the two numbers,
 * so a late reply for an older opening does nothing. Successive openings share one spinner, one
 * progress flag and one stored continuation.
 */
#include "ui/screens/view_data_preloader.h"

#include <utility>

#include "generic/enums/enums.h"
#include "model/events/request_events.h"
#include "platform/system/log.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::ui {

using model::ViewType;

// The owner is followed only after _life shows that it still exists, since a step may outlive it.
// A session numbered 4 is overtaken once the owner counts 5.
bool PreloadSession::Overtaken() const { return !_life || !_owner || _owner->_generation != _generation; }

bool PreloadSession::InProgress() const { return !Overtaken() && _owner->_inProgress; }

void PreloadSession::Continue() {
  if (!Overtaken()) _owner->Continue(*this);
}

void PreloadSession::Hand(const std::function<void()>& handOver, bool requireInProgress) {
  if (Overtaken() || (requireInProgress && !InProgress())) return;
  if (handOver) handOver();
  // The handover may itself have started a newer opening, so Continue tests for that again.
  Continue();
}

void PreloadSession::Stop() {
  if (!Overtaken()) _owner->StopPreload();
}

void PreloadSteps::Add(ViewType type, bool marksInProgress, PreloadStep step) {
  _entries[type] = Entry{marksInProgress, std::move(step)};
}

const PreloadSteps::Entry* PreloadSteps::Find(ViewType type) const {
  auto found = _entries.find(type);
  return found == _entries.end() ? nullptr : &found->second;
}

void NetworkViewDataPreloader::OnInjected() {
  if (NetworkingNotifier)
    NetworkingNotifier->Please<model::RequestEvents::NetworkingError>(
        true, this, &NetworkViewDataPreloader::OnNetworkingError);
}

void NetworkViewDataPreloader::OnDispose() {
  if (NetworkingNotifier)
    NetworkingNotifier->Please<model::RequestEvents::NetworkingError>(
        false, this, &NetworkViewDataPreloader::OnNetworkingError);
}

// The generation and _onSuccess stay as they are, so a step that answers after the error can still
// open the view; Hand refuses it only with requireInProgress.
void NetworkViewDataPreloader::OnNetworkingError(std::shared_ptr<const model::NetworkingException>) {
  StopPreload();
}

generic::Steps NetworkViewDataPreloader::PreloadData(ViewType viewType, std::string itemID,
                                                     std::function<void()> onSuccess) {
  if (!itemID.empty()) {
    // Stored before the check below, so a later opening without an id reuses this one even if the
    // present opening is dropped.
    _itemIds[viewType] = itemID;
  } else if (auto stored = _itemIds.find(viewType); stored != _itemIds.end()) {
    itemID = stored->second;
  }
  if (_inProgress && viewType != ViewType::GameHUDView) {
    // Dropped, as the screens want, and said so, since its caller is not told.
    platform::LogWarning("[ScreenManager] " + generic::EnumToString(viewType) +
                         " does not open: the data of " + generic::EnumToString(_inProgressType) +
                         " are still loading");
    co_return;
  }

  // A newer opening: whatever the one before is still waiting for no longer reaches the screens.
  ++_generation;
  _onSuccess = std::move(onSuccess);
  if (Spinner) Spinner->Toggle(true, this);

  auto session = std::make_shared<PreloadSession>();
  session->_owner = this;
  session->_life = generic::Ref<generic::Tracked>(this);
  session->_type = viewType;
  session->_itemId = itemID;
  session->_generation = _generation;

  const PreloadSteps::Entry* entry = Steps ? Steps->Find(viewType) : nullptr;
  if (!entry || !entry->step) {
    // With nothing to fetch, the continuation runs at once and the spinner goes off again.
    Continue(*session);
    co_return;
  }
  if (entry->marksInProgress) {
    _inProgress = true;
    _inProgressType = viewType;
  }
  co_yield entry->step(session);
}

void NetworkViewDataPreloader::Continue(const PreloadSession& session) {
  if (session._generation != _generation) return;
  StopPreload();
  // Taken out first: the continuation may start the next opening, which stores its own.
  std::function<void()> onSuccess = std::exchange(_onSuccess, nullptr);
  // Empty on a second call for the same opening, which then only stops the preload again.
  if (onSuccess) onSuccess();
}

void NetworkViewDataPreloader::StopPreload() {
  if (Spinner) Spinner->Toggle(false, this);
  _inProgress = false;
}

}  // namespace orvik::ui
