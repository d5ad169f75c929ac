#include "ui/popups/popup_manager.h"

#include <utility>

#include "ui/screens/crash_keys.h"

namespace orvik::ui {

Popup* PopupManager::OpenedPopup() const {
  for (const Entry& entry : _queue) {
    if (entry.id == _opened) return entry.popup.Get();
  }
  return nullptr;
}

PopupManager::Queue::iterator PopupManager::FindEntry(std::uint64_t id) {
  for (auto it = _queue.begin(); it != _queue.end(); ++it) {
    if (it->id == id) return it;
  }
  return _queue.end();
}

PopupManager::Queue::iterator PopupManager::FindEntry(const Popup& popup) {
  // The entry on screen first: it is the one a close of this popup means.
  if (auto opened = FindEntry(_opened); opened != _queue.end() && opened->popup.Get() == &popup)
    return opened;
  for (auto it = _queue.begin(); it != _queue.end(); ++it) {
    if (it->popup.Get() == &popup) return it;
  }
  return _queue.end();
}

void PopupManager::Enqueue(std::type_index popupClass, std::shared_ptr<PopupArgs> args,
                           std::function<void()> onEmptyQueue, bool force) {
  if (onEmptyQueue) _actionsOnEmptyQueue.push_back(std::move(onEmptyQueue));
  Popup* popup = PopupStorage ? PopupStorage->GetPopup(popupClass) : nullptr;
  if (!popup) return;
  Push(*popup, std::move(args), force);
}

void PopupManager::EnqueueBlocker(PopupBlocker& blocker) {
  // A blocker stands for one panel of a screen and is queued once: a second entry, left behind when
  // the first closed, came back on screen under a panel that had gone, where nothing could close it
  // and the back key stopped at it.
  if (auto queued = FindEntry(blocker); queued != _queue.end()) {
    if (queued->id == _opened) return;
    _queue.erase(queued);
  }
  Push(blocker, std::make_shared<MockPopupArgs>(), true);
}

void PopupManager::Push(Popup& popup, std::shared_ptr<PopupArgs> args, bool front) {
  Entry entry{generic::Ref<Popup>(&popup), std::move(args), _nextId++};
  if (front) {
    _queue.push_front(std::move(entry));
  } else {
    _queue.push_back(std::move(entry));
  }
  ShowPopupFromQueue();
}

void PopupManager::ShowPopupFromQueue() {
  if (!_queue.empty()) {
    Entry& first = _queue.front();
    if (_opened == first.id) return;
    if (auto opened = FindEntry(_opened); opened != _queue.end()) {
      if (Popup* shown = opened->popup.Get()) {
        shown->Closed = nullptr;
        // Forced over itself, a popup shows the new content afresh rather than coming back from a
        // suspension with the old.
        if (shown != first.popup.Get()) {
          shown->Suspend(first.popup.Get());
          // A popup that closes while suspended leaves the queue for good: a dialog whose button runs
          // its action, which opens another over it, and then closes itself, or a blocker whose panel
          // goes. Kept, it came back once the popup over it closed, as if never answered, and a
          // blocker held the back key unseen.
          generic::Ref<generic::Tracked> self(this);
          shown->Closed = [self, this, id = opened->id] {
            if (self) DropWaiting(id);
          };
        }
      }
    }
    _opened = first.id;
    ShowEntry(first);
    return;
  }
  _opened = 0;
  if (_actionsOnEmptyQueue.empty()) return;
  // Taken out before they run, so that an action added meanwhile waits for the next empty queue.
  std::vector<std::function<void()>> actions = std::exchange(_actionsOnEmptyQueue, {});
  for (const auto& action : actions) action();
}

void PopupManager::ShowEntry(const Entry& entry) {
  Popup* popup = entry.popup.Get();
  if (!popup) return;
  std::function<void()> onClose = entry.args ? entry.args->OnCloseCallback : nullptr;
  std::uint64_t id = entry.id;
  generic::Ref<generic::Tracked> self(this);
  popup->Closed = [onClose, id, self, this] {
    if (onClose) onClose();
    if (self) OnPopupClosed(id);
  };
  std::shared_ptr<PopupArgs> args = entry.args;
  popup->Show(std::move(args));
  crash_keys::Set("current_popup", popup->OwnerNode().Name());
}

void PopupManager::DropWaiting(std::uint64_t id) {
  if (id == _opened) return;
  auto entry = FindEntry(id);
  if (entry == _queue.end()) return;
  // Its close callback runs as for a close on screen, once it has left: it may show another popup.
  std::function<void()> onClose = entry->args ? entry->args->OnCloseCallback : nullptr;
  if (Popup* popup = entry->popup.Get()) popup->Closed = nullptr;
  _queue.erase(entry);
  if (onClose) onClose();
}

void PopupManager::OnPopupClosed(std::uint64_t id) {
  if (auto closed = FindEntry(id); closed != _queue.end()) {
    if (Popup* popup = closed->popup.Get()) popup->Closed = nullptr;
    _queue.erase(closed);
  }
  _opened = 0;
  if (UINotifier) UINotifier->Notify<model::UIEvents::PopupClosed>();
  crash_keys::Set("current_popup", "empty");
  ShowPopupFromQueue();
}

void PopupManager::ClosePopup(std::type_index popupClass, bool dispatchCloseEvent, bool checkQueue) {
  Popup* popup = PopupStorage ? PopupStorage->GetPopup(popupClass) : nullptr;
  if (popup) ClosePopup(*popup, dispatchCloseEvent, checkQueue);
}

void PopupManager::ClosePopup(Popup& popup, bool dispatchCloseEvent, bool checkQueue) {
  auto entry = FindEntry(popup);
  if (checkQueue && entry == _queue.end()) return;
  if (dispatchCloseEvent) {
    // The close callback, when the popup has one, does the rest; a queued popup that was never
    // shown has none and stays queued.
    popup.Close();
    return;
  }
  popup.Closed = nullptr;
  popup.Close();
  if (entry == _queue.end()) return;
  if (entry->id == _opened) {
    OnPopupClosed(entry->id);
  } else {
    // A popup waiting behind the one on screen leaves the queue; the one on screen stays.
    _queue.erase(entry);
  }
}

void PopupManager::CloseAllPopups() {
  while (!_queue.empty()) {
    Entry first = _queue.front();
    _queue.pop_front();
    if (Popup* popup = first.popup.Get()) {
      popup->Closed = nullptr;
      popup->Close();
    }
  }
  _opened = 0;
  _actionsOnEmptyQueue.clear();
}

void PopupManager::Update(std::type_index popupClass, std::shared_ptr<PopupArgs> args) {
  Popup* popup = PopupStorage ? PopupStorage->GetPopup(popupClass) : nullptr;
  if (!popup) return;
  auto entry = FindEntry(*popup);
  if (entry != _queue.end() && entry->id == _opened) {
    entry->args = args;
    // The close callback follows the new arguments.
    ShowEntry(*entry);
    return;
  }
  if (popup->CurrentState() == Popup::State::Suspended && entry != _queue.end())
    entry->args = std::move(args);
}

}  // namespace orvik::ui
