#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/ui_events.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::ui {

// The queue of popups: its first entry is the popup on screen; a forced entry goes to the front.
class PopupManager final : public IPopupManager, public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(IPopupStorage, PopupStorage);

  bool AnyPopupVisible() const override { return !_queue.empty(); }
  Popup* OpenedPopup() const override;
  using IPopupManager::ClosePopup;
  void ClosePopup(std::type_index popupClass, bool dispatchCloseEvent, bool checkQueue) override;
  void ClosePopup(Popup& popup, bool dispatchCloseEvent, bool checkQueue);
  void CloseAllPopups() override;
  void EnqueueBlocker(PopupBlocker& blocker) override;
  void Enqueue(std::type_index popupClass, std::shared_ptr<PopupArgs> args,
               std::function<void()> onEmptyQueue, bool force) override;
  void Update(std::type_index popupClass, std::shared_ptr<PopupArgs> args) override;

  // The queued entries, the one on screen first.
  std::size_t QueuedCount() const { return _queue.size(); }

 private:
  struct Entry {
    generic::Ref<Popup> popup;
    std::shared_ptr<PopupArgs> args;
    std::uint64_t id = 0;
  };
  using Queue = std::list<Entry>;

  void Push(Popup& popup, std::shared_ptr<PopupArgs> args, bool front);
  void ShowPopupFromQueue();
  void ShowEntry(const Entry& entry);
  void OnPopupClosed(std::uint64_t id);
  // Takes an entry that waits behind the one on screen out of the queue, its close callback run.
  void DropWaiting(std::uint64_t id);
  Queue::iterator FindEntry(std::uint64_t id);
  Queue::iterator FindEntry(const Popup& popup);

  Queue _queue;
  std::uint64_t _opened = 0;  // the id of the entry on screen; 0 for none
  std::uint64_t _nextId = 1;
  std::vector<std::function<void()>> _actionsOnEmptyQueue;
};

}  // namespace orvik::ui
