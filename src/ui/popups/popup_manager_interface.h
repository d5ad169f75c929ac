#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "ui/popups/popup.h"

namespace orvik::ui {

class PopupRef;
class PopupBlocker;

// The registry of the popups by class: one instance each, made from its placeholder on first use.
class IPopupStorage {
 public:
  virtual ~IPopupStorage() = default;
  // The popup registered for a class, instantiated on first use; null when none is registered.
  virtual Popup* GetPopup(std::type_index type) = 0;
  template <class T>
  T* GetPopup() {
    Popup* popup = GetPopup(std::type_index(typeid(T)));
    return popup ? &dynamic_cast<T&>(*popup) : nullptr;
  }
  virtual const std::unordered_map<std::type_index, generic::Ref<PopupRef>>& Popups() const = 0;
};

// Shows popups one at a time through one queue. A forced request goes to the front and suspends the
// popup on screen; closing the popup on screen shows the next. The short forms of particular popups
// are free functions beside those popups.
class IPopupManager {
 public:
  virtual ~IPopupManager() = default;

  // The queue is not empty: a queued popup counts even before it is shown.
  virtual bool AnyPopupVisible() const = 0;
  // The popup on screen, or null.
  virtual Popup* OpenedPopup() const = 0;

  template <class TPopup>
  void ClosePopup(bool dispatchCloseEvent = true, bool checkQueue = true) {
    ClosePopup(std::type_index(typeid(TPopup)), dispatchCloseEvent, checkQueue);
  }
  virtual void ClosePopup(std::type_index popupClass, bool dispatchCloseEvent, bool checkQueue) = 0;
  // Closes every queued popup without their close callbacks and drops the empty-queue actions.
  virtual void CloseAllPopups() = 0;

  // Queues a popup of a class with its arguments; `onEmptyQueue` runs once the queue next runs empty.
  template <class TPopup, class TArgs>
  void ShowPopup(std::shared_ptr<TArgs> args, std::function<void()> onEmptyQueue = {}, bool force = false) {
    Enqueue(std::type_index(typeid(TPopup)), std::move(args), std::move(onEmptyQueue), force);
  }
  // Shows new arguments on the popup of a class: at once when it is on screen, on its return when it
  // is suspended.
  template <class TPopup, class TArgs>
  void UpdatePopup(std::shared_ptr<TArgs> args) {
    Update(std::type_index(typeid(TPopup)), std::move(args));
  }
  // Puts a blocker at the front of the queue, suspending the popup on screen.
  virtual void EnqueueBlocker(PopupBlocker& blocker) = 0;

  virtual void Enqueue(std::type_index popupClass, std::shared_ptr<PopupArgs> args,
                       std::function<void()> onEmptyQueue, bool force) = 0;
  virtual void Update(std::type_index popupClass, std::shared_ptr<PopupArgs> args) = 0;
};

}  // namespace orvik::ui
