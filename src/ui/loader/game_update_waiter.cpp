/*
 * Runs the screen that blocks start-up while the server is down or the client is too old. Show's
 * routine ends only after Hide sets _shouldHide. For status 521 it starts two more routines that
 * share _leftTime: TimerRoutine counts it down frame by frame, and StateCheckRoutine asks the
 * server and overwrites it with each new estimate. Other statuses start neither and show the
 * update notice instead. Hide stops both routines before it lets Show end.
 */
#include "ui/loader/game_update_waiter.h"

#include <cmath>

#include "engine/split/platform_split.h"
#include "generic/json/json.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "localization/small_localization.h"
#include "net/requests/misc_requests.h"
#include "net/requests/request_controller.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/loader/loader.h"
#include "ui/models/ui_helper.h"

namespace orvik::ui {
namespace {

std::string Small(std::string_view key) { return localization::SmallLocalization::Shared().Get(key); }

std::string Replace(std::string text, std::string_view token, const std::string& value) {
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
  return text;
}

void SetActive(platform::Node* node, bool value) {
  if (node != nullptr) node->SetActive(value);
}

void SetText(platform::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

// Decides who gets the GAME_UPDATE_DONT_REMOVE hint during maintenance; on the other platforms the
// hint key stays empty.
bool Mobile(engine::Platform platform) {
  using P = engine::Platform;
  return platform == P::Apple || platform == P::GPlay || platform == P::Amazon || platform == P::Huawei ||
         platform == P::AndroidStandalone;
}

}  // namespace

void GameUpdateWaiter::Awake() { OwnerNode().SetActive(false); }

// Only an id of exactly 8 characters counts. Any other length comes back empty, and Show then
// hides both the id and its header.
std::string GameUpdateWaiter::GetSupportId() {
  std::string id = SupportId ? SupportId() : std::string();
  return id.size() == 8 ? id : std::string();
}

// The case numbers are the values of engine::Platform, which Localize casts to an integer, so they
// must stay in step with that enum. A platform without a case gets the general texts.
std::pair<std::string, std::string> GameUpdateWaiter::ClientUpdateKeys(std::int32_t platform) {
  switch (platform) {
    case 1:
      return {"GAME_UPDATE_CLIENT_TEXT_IOS", "GAME_UPDATE_CLIENT_IOS"};
    case 2:
      return {"GAME_UPDATE_CLIENT_TEXT_ANDROID", "GAME_UPDATE_CLIENT_ANDROID"};
    case 3:
      return {"GAME_UPDATE_CLIENT_TEXT_WEB", "GAME_UPDATE_CLIENT_WEB"};
    case 5:
      return {"GAME_UPDATE_CLIENT_TEXT_STEAM", "GAME_UPDATE_CLIENT_STEAM"};
    case 9:
      return {"GAME_UPDATE_CLIENT_TEXT_MAILRU", "GAME_UPDATE_CLIENT_MAILRU"};
    case 11:
      return {"GAME_UPDATE_CLIENT_TEXT_HUAWEI", "GAME_UPDATE_CLIENT_HUAWEI"};
    case 12:
      return {"GAME_UPDATE_CLIENT_TEXT_ANDROID_STANDALONE", "GAME_UPDATE_CLIENT_ANDROID_STANDALONE"};
    default:
      return {"GAME_UPDATE_CLIENT_TEXT", "GAME_UPDATE_CLIENT"};
  }
}

// For example 45 s left gives a wait of 30, 30 s gives 30 and 12.7 s gives 12, so the last check
// goes out no later than the expected end.
double GameUpdateWaiter::NextCheckSeconds(double leftTime) {
  if (leftTime <= 0) return OpenEndedCheckSecs;
  if (leftTime > StateRequestFrequencySecs) return StateRequestFrequencySecs;
  return std::floor(leftTime);
}

// Returns 0 for "no known end": when the error data is no object, or finishes_in is missing or not
// a number. The callers then show the waiting dots and check at the open-ended pace. A value of
// 59.9 becomes 59.
double GameUpdateWaiter::FinishesIn(const model::NetworkingException& e) {
  if (!e.ServerErrorData || !e.ServerErrorData->IsObject()) return 0;
  const generic::Json* value = e.ServerErrorData->Find("finishes_in");
  if (value == nullptr || !value->IsNumber()) return 0;
  return std::floor(value->AsDouble());
}

generic::Steps GameUpdateWaiter::Show(model::NetworkingException e) {
  _shouldHide = false;
  // Active first: the countdown and the checks run on the screen's own node.
  OwnerNode().SetActive(true);
  const std::string supportId = GetSupportId();
  SetText(_supportId.Get(), supportId);
  SetActive(_supportId ? &_supportId->OwnerNode() : nullptr, !supportId.empty());
  SetActive(_supportIdHeader ? &_supportIdHeader->OwnerNode() : nullptr, !supportId.empty());
  const bool exit = engine::SplitBase::ExitMenuSupported();
  SetActive(_exitBtn.Get(), exit);
  // Status 521 is the only one that polls. Every other status takes the second branch, which needs
  // the version to install rather than a time.
  if (e.StatusCode == 521) {
    _leftTime = FinishesIn(e);
    // A second Show replaces the running check, so that two of them do not ask the server side by
    // side.
    if (_checkRoutine) StopRoutine(_checkRoutine);
    _checkRoutine = StartRoutine(StateCheckRoutine());
    // With no known end no countdown starts, and one left from an earlier Show ends by itself,
    // because its loop reads the same _leftTime.
    if (_leftTime > 0) {
      if (_timerRoutine) StopRoutine(_timerRoutine);
      _timerRoutine = StartRoutine(TimerRoutine());
    }
    SetTimerState();
    _updateVisible = false;
  } else {
    _version.clear();
    if (e.ServerErrorData && e.ServerErrorData->IsObject())
      if (const generic::Json* label = e.ServerErrorData->Find("latest_version_label");
          label && label->IsString())
        _version = label->AsString();
    // An answer without the version to install still has the one the content list named.
    if (_version.empty() && KnownLatestVersion) _version = KnownLatestVersion();
    SetActive(_waitDots.Get(), false);
    SetActive(_timer ? &_timer->OwnerNode() : nullptr, false);
    _updateVisible = engine::SplitBase::AppLinkSupported();
  }
  // Runs after _version is set, since the 490 text contains it, and before the next line, which
  // reads the hint text written here to decide whether the warning block appears.
  Localize(e.StatusCode);
  SetActive(_dontRemove.Get(), _dontRemoveText && !_dontRemoveText->Text().empty());
  SetActive(_updateBtn.Get(), _updateVisible);
  // The common root goes away only when neither button would be visible.
  SetActive(_buttonsRoot.Get(), exit || _updateVisible);
  OwnerNode().SetActive(true);
  while (!_shouldHide) co_yield generic::NextFrame();
}

void GameUpdateWaiter::Localize(std::int32_t status) {
  std::string titleKey;
  std::string hintKey;
  const auto platform = engine::SplitBase::CurrentPlatform();
  if (status == 490) {
    const auto [bodyKey, hint] = ClientUpdateKeys(static_cast<std::int32_t>(platform));
    // {0} stands for the installed version and {1} for the newest one: "{0} to {1}" with 1.2 and
    // 1.3 would read "1.2 to 1.3". An unset InstalledVersion leaves its place empty.
    std::string body = Replace(Small(bodyKey), "{0}", InstalledVersion ? InstalledVersion() : std::string());
    SetText(_info.Get(), Replace(body, "{1}", _version));
    titleKey = "GAME_UPDATE_CLIENT_TITLE";
    hintKey = hint;
  } else {
    SetText(_info.Get(), Small("GAME_UPDATE_INFO"));
    titleKey = "GAME_UPDATE_HEADER";
    if (Mobile(platform)) hintKey = "GAME_UPDATE_DONT_REMOVE";
  }
  SetText(_header.Get(), Small(titleKey));
  // A platform whose warning the built-in table has no text for shows none, and so no warning block,
  // rather than the warning's key.
  const bool hinted = !hintKey.empty() && localization::SmallLocalization::Shared().Contains(hintKey);
  // The empty string is the signal by which Show hides the whole warning block.
  SetText(_dontRemoveText.Get(), hinted ? Small(hintKey) : std::string());
  SetText(_supportMailHeader.Get(), Small("GAME_UPDATE_SUPPORT_HEADER"));
  SetText(_supportMail.Get(), Small("DIDU_VADEROD_SUPPORT_URL"));
  SetText(_supportIdHeader.Get(), Small("GAME_UPDATE_SUPPORT_ID_HEADER"));
  SetText(_exitText.Get(), Small("EXIT"));
  SetText(_updateText.Get(), Small("UPDATE"));
}

// The timer and the waiting dots exclude each other: time left shows the timer, and zero shows the
// dots. Both the end of the countdown and each 521 answer come through here, so the screen can
// switch either way.
void GameUpdateWaiter::SetTimerState() {
  const bool timed = _leftTime > 0;
  if (timed)
    SetText(_timer.Get(),
            Replace(Small("GAME_UPDATE_TIMER"), "{0}",
                    UIHelper::FormatTimer(_leftTime, 2, [](std::string_view key) { return Small(key); })));
  SetActive(_timer ? &_timer->OwnerNode() : nullptr, timed);
  SetActive(_waitDots.Get(), !timed);
}

generic::Steps GameUpdateWaiter::TimerRoutine() {
  double last = generic::RoutineClock().UnscaledTime();
  while (_leftTime > 0) {
    // StateCheckRoutine may change _leftTime during this pause. The loop reads it afresh
    // afterwards and goes on from the new value.
    co_yield generic::NextFrame();
    const double now = generic::RoutineClock().UnscaledTime();
    const double before = std::floor(_leftTime);
    // Subtracts the real time that has passed instead of a fixed step, so slow frames do not
    // stretch the countdown. It stops at 0, which ends the loop.
    _leftTime = std::max(0.0, _leftTime - (now - last));
    last = now;
    // The label is rewritten only when a whole second is crossed. From 12.01 to 11.99 the floor
    // drops from 12 to 11, and the label shows 12, the rounded-up value. Zero is left to
    // SetTimerState, which brings the dots.
    if (std::floor(_leftTime) != before && _leftTime > 0) {
      const double whole = std::ceil(_leftTime);
      SetText(_timer.Get(),
              Replace(Small("GAME_UPDATE_TIMER"), "{0}",
                      UIHelper::FormatTimer(whole, 2, [](std::string_view key) { return Small(key); })));
    }
  }
  SetTimerState();
}

generic::Steps GameUpdateWaiter::StateCheckRoutine() {
  while (true) {
    // The wait is worked out anew on each turn, so it shortens as the end comes near.
    co_yield generic::Wait::Seconds(NextCheckSeconds(_leftTime));
    // Without a controller nothing can be sent; the routine waits another turn and looks again.
    if (!RequestController) continue;
    auto task = net::misc_requests::GetServerTime();
    // The handler is empty because the outcome is read from task->Exception below.
    task->AddErrorHandler(generic::Handler<const model::NetworkingException&>::Closure([](const auto&) {}));
    net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
    while (!task->IsDone) co_yield generic::NextFrame();
    if (!task->Exception) {
      Hide();  // maintenance is over: start-up tries again
      co_return;
    }
    // Any status but 521 means the wait for maintenance is over in another way, for example a 490
    // for an old client. The screen closes and the failure is passed on to the controller.
    if (task->Exception->StatusCode != 521) {
      const model::NetworkingException failure = *task->Exception;
      Hide();
      RequestController->Abort(failure, true);
      co_return;
    }
    _leftTime = FinishesIn(*task->Exception);
    // A running countdown picks up the new _leftTime by itself. A new one is needed only if none
    // was started or the last one reached zero.
    if (_leftTime > 0 && (!_timerRoutine || _timerRoutine->IsFinished()))
      _timerRoutine = StartRoutine(TimerRoutine());
    SetTimerState();
  }
}

// Dropping the pointers makes a further call harmless, as when OnDestroy follows Hide.
void GameUpdateWaiter::TryStopRoutine() {
  if (_checkRoutine) StopRoutine(_checkRoutine);
  if (_timerRoutine) StopRoutine(_timerRoutine);
  _checkRoutine.reset();
  _timerRoutine.reset();
}

// IsShown turns false at once, while Show's routine ends the next time it looks at _shouldHide.
void GameUpdateWaiter::Hide() {
  TryStopRoutine();
  OwnerNode().SetActive(false);
  _shouldHide = true;
}

void GameUpdateWaiter::OnUpdateClick() {
  if (OpenAppLink) OpenAppLink();
}

void GameUpdateWaiter::OnExitClick() {
  if (Loader::QuitApplication) Loader::QuitApplication();
}

// All these parts are optional, so a template may leave some out; that is why the code above
// checks for null before it touches a label or node.
void GameUpdateWaiter::Describe(platform::Fields<GameUpdateWaiter>& f) {
  f.Optional("_header", &GameUpdateWaiter::_header)
      .Optional("_info", &GameUpdateWaiter::_info)
      .Optional("_timer", &GameUpdateWaiter::_timer)
      .Optional("_waitDots", &GameUpdateWaiter::_waitDots)
      .Optional("_dontRemove", &GameUpdateWaiter::_dontRemove)
      .Optional("_dontRemoveText", &GameUpdateWaiter::_dontRemoveText)
      .Optional("_supportMailHeader", &GameUpdateWaiter::_supportMailHeader)
      .Optional("_supportMail", &GameUpdateWaiter::_supportMail)
      .Optional("_supportIdHeader", &GameUpdateWaiter::_supportIdHeader)
      .Optional("_supportId", &GameUpdateWaiter::_supportId)
      .Optional("_buttonsRoot", &GameUpdateWaiter::_buttonsRoot)
      .Optional("_exitBtn", &GameUpdateWaiter::_exitBtn)
      .Optional("_updateBtn", &GameUpdateWaiter::_updateBtn)
      .Optional("_exitText", &GameUpdateWaiter::_exitText)
      .Optional("_updateText", &GameUpdateWaiter::_updateText)
      .Method("OnUpdateClick", &GameUpdateWaiter::OnUpdateClick)
      .Method("OnExitClick", &GameUpdateWaiter::OnExitClick);
}

}  // namespace orvik::ui
