#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>

#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"

namespace orvik::platform {
template <class T>
class Fields;
class Graphic;
}  // namespace orvik::platform

namespace orvik::ui {

// The arguments a popup is shown with; `OnCloseCallback` runs when it closes normally.
class PopupArgs {
 public:
  virtual ~PopupArgs() = default;
  std::function<void()> OnCloseCallback;
};

// Arguments that carry nothing.
class MockPopupArgs : public PopupArgs {};

// The base of every popup: one instance a class, shown and hidden by the popup manager through its
// content (the popup's own node stays active).
class Popup : public platform::Component {
 public:
  ORVIK_MEMBER_ENUM(State, std::int32_t, Opened = 0, Closed = 1, Suspended = 2)

  // Told when a popup opens or closes as a full-screen blocker (the sounds behind it are lowered).
  using BlockerSink = std::function<void(bool opened, const generic::Tracked* popup)>;
  static void SetBlockerSink(BlockerSink sink);

  // The close callback: the manager sets it when it shows the popup and clears it when it suspends
  // or forgets it.
  std::function<void()> Closed;

  State CurrentState() const { return _state; }
  platform::Node* Content() const { return _content.Get(); }

  void Awake() override;
  virtual bool TryClose();
  virtual void Init() {}
  virtual void Show(std::shared_ptr<PopupArgs> args);
  virtual void SetData(std::shared_ptr<PopupArgs> /*args*/) {}
  virtual void Close();
  void Suspend(Popup* peek);
  void Restore();

  static void Describe(platform::Fields<Popup>& f);

 protected:
  virtual void OnSuspend(Popup* /*peek*/) {}
  virtual void OnClose() {}
  void ShowContent(bool shown);

  generic::Ref<platform::Node> _content;

 private:
  State _state = State::Closed;
};

// The base of the concrete popups: OnShow fills the popup when it is shown afresh, SetData refreshes
// it, also when it comes back from a suspension.
template <class TArgs>
class PopupOf : public Popup {
 public:
  void Show(std::shared_ptr<PopupArgs> args) override {
    State was = CurrentState();
    Popup::Show(args);
    std::shared_ptr<TArgs> typed = Cast(args);
    if (was != State::Suspended) OnShow(typed);
    SetData(typed);
  }
  void SetData(std::shared_ptr<PopupArgs> args) override { SetData(Cast(args)); }

 protected:
  virtual void SetData(std::shared_ptr<TArgs> /*args*/) {}
  virtual void OnShow(std::shared_ptr<TArgs> args) = 0;

 private:
  // Null stays null; arguments of another class throw std::bad_cast.
  static std::shared_ptr<TArgs> Cast(const std::shared_ptr<PopupArgs>& args) {
    if (!args) return nullptr;
    auto typed = std::dynamic_pointer_cast<TArgs>(args);
    if (!typed) throw std::bad_cast();
    return typed;
  }
};

// Holds the front of the queue while a screen shows its own waiting panel, so that no queued popup
// is shown over it.
class PopupBlocker : public PopupOf<MockPopupArgs> {
 public:
  generic::Enevt<> OnTryCloseBlocked;
  bool TryClose() override;
  void OnDisable() override;
  static void Describe(platform::Fields<PopupBlocker>& f);

 protected:
  void OnShow(std::shared_ptr<MockPopupArgs>) override {}

  bool _autoClose = true;
  bool _tryCloseBlocked = false;
};

}  // namespace orvik::ui
