#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "framework/core/application.h"
#include "generic/handlers/handler.h"
#include "generic/handlers/notification_list.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/routines_set.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class FrameLoop;
}

namespace orvik::app {

// The one long-lived component of the main scene: steps the routines started through it once a frame,
// turns the frame loop's frame, pause, focus and quit notices into the application's events, and holds
// the stop lock that freezes game time.
class BaseApplication : public platform::Component, public framework::IApplication {
 public:
  ~BaseApplication() override;

  // The running application, set when it awakes.
  static BaseApplication* Instance();
  static inline generic::NotificationList<int, int> ScreenResolutionUpdated;
  static inline generic::NotificationList<BaseApplication*> InstanceSet;
  static inline int OverridePaymentType = -1;
  static inline int OverrideDisplayType = 0;
  static inline std::string TestText;
  // Named marks of the start-up's steps; nothing records them in this build.
  static void LogLoadTime(std::string_view mark) { (void)mark; }
  static void SetTestText(std::string text) { TestText = std::move(text); }

  // IApplication
  generic::NotificationList<>& DrawGizmos() override { return _drawGizmos; }
  generic::NotificationList<bool>& Focus() override { return _focus; }
  generic::NotificationList<bool>& Pause() override { return _pause; }
  generic::NotificationList<>& Quit() override { return _quit; }
  generic::NotificationList<bool>& DelayedQuit() override { return _delayedQuit; }
  bool AllowQuit() const override { return _allowQuit; }
  void SetAllowQuit(bool allow) override { _allowQuit = allow; }
  generic::NotificationList<float>& Updated() override { return _updated; }
  void Stop(const void* locker) override;
  void Resume(const void* locker) override;
  bool TouchKeyboardIsShown() const override { return _touchKeyboards > 0; }
  void StartRoutine(generic::Steps routine) override { _executor.StartRoutine(std::move(routine)); }

  // The routines started through the application, as the services' routine executor.
  generic::IRoutineExecutor& Executor() { return _executor; }
  void StopRoutine(const std::shared_ptr<generic::IRoutine>& routine) { _executor.StopRoutine(routine); }
  // Breaks every routine, so that what their bodies hold lets go even where someone keeps the routine
  // itself: a command that keeps its own switch would otherwise outlive the game with it.
  void StopAllRoutines() { _routines.Break(); }

  float SecondsPlayed() const { return _secondsPlayed; }
  bool IsStopped() const { return !_stoppers.empty(); }

  virtual void Init() = 0;
  virtual generic::Steps StartGame() = 0;
  virtual void OnQuit() = 0;

  // The frame loop's quit question: true lets the application quit now.
  bool OnApplicationWantQuit();
  // The frame loop is quitting.
  void OnApplicationQuitting();

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;

 protected:
  virtual void OnAwake() = 0;
  platform::FrameLoop* Loop() const { return _loop; }

 private:
  void OnPaused(bool paused);
  void OnFocusChanged(bool focused) { _focus.Raise(focused); }

  // Steps nothing itself: the application steps its set once a frame.
  class Routines final : public generic::IRoutineExecutor {
   public:
    explicit Routines(BaseApplication& owner) : _owner(owner) {}
    std::shared_ptr<generic::IRoutine> StartRoutine(generic::Steps body) override;
    std::shared_ptr<generic::IRoutine> StartRoutine(std::shared_ptr<generic::IRoutine> routine) override;
    void StopRoutine(const std::shared_ptr<generic::IRoutine>& routine) override;
    float ExecuteRoutineStep() const override { return _owner._frameTime; }

   private:
    BaseApplication& _owner;
  };

  generic::NotificationList<> _drawGizmos;
  generic::NotificationList<bool> _focus;
  generic::NotificationList<bool> _pause;
  generic::NotificationList<> _quit;
  generic::NotificationList<bool> _delayedQuit;
  generic::NotificationList<float> _updated;
  bool _allowQuit = true;
  bool _quitRaised = false;
  int _touchKeyboards = 0;
  float _secondsPlayed = 0;
  float _frameTime = 0;
  generic::RoutinesSet _routines;
  Routines _executor{*this};
  std::set<const void*> _stoppers;
  int _screenWidth = 0;
  int _screenHeight = 0;
  platform::FrameLoop* _loop = nullptr;
  generic::Callback<bool()> _quitQuestion;
};

}  // namespace orvik::app
