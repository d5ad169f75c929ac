/*
 * Drives the loading screen from start-up through logo, progress and login to the error and ban
 * panels, as routines that animate on real time. Init comes first, because it stores the executor
 * on which the spinner's routine runs. ResetLoader brings the screen to its covered starting
 * state; Show, Hide, Pause and Resume then animate _fade and keep _isShown, which decides whether
 * plain progress updates are taken. The panels wait for _errorClicked, which is set by the action
 * in _onErrorClick that OnErrorClick runs. Scene parts are checked for null, so a missing one is
 * skipped.
 */
#include "ui/loader/loader.h"

#include <algorithm>
#include <cmath>

#include "engine/orientation/orientation.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/sprite_manager.h"
#include "localization/small_localization.h"
#include "net/session/split.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"
#include "ui/client/networking_helper.h"
#include "ui/sound/sound_controller.h"

namespace orvik::ui {
namespace {

void SetActive(platform::Node* node, bool value) {
  if (node != nullptr) node->SetActive(value);
}

// The sprite `name`, when the bundles or the built-in sprites hold it.
bool SpriteExists(std::string_view name) {
  return !name.empty() && gui::SpriteManager::FindSprite(name, false) != nullptr;
}

// Folds only the letters A to Z. All other bytes, such as those of Cyrillic text in UTF-8, have to
// match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The real seconds since the routine's previous step.
class FrameTimer {
 public:
  // The first call measures from the timer's construction. The unscaled clock keeps the animations
  // running at their own pace when game time is slowed or stopped.
  float Next() {
    const double now = generic::RoutineClock().UnscaledTime();
    const auto dt = static_cast<float>(now - _last);
    _last = now;
    return dt;
  }

 private:
  double _last = generic::RoutineClock().UnscaledTime();
};

}  // namespace

// The first loader to wake becomes the instance, but Init claims the place for its own loader
// regardless.
void Loader::Awake() {
  if (gInstance == nullptr) gInstance = this;
}

void Loader::OnDestroy() {
  // Only the current instance clears the pointer, so destroying another loader does not lose the
  // one in use.
  if (gInstance == this) gInstance = nullptr;
}

std::string Loader::Small(std::string_view key) const {
  return localization::SmallLocalization::Shared().Get(key);
}

void Loader::Init(platform::Component* routineExecutor) {
  // Later calls do nothing, so the first executor stays for the life of the loader.
  if (_inited) return;
  gInstance = this;
  _inited = true;
  _routineExecutor = routineExecutor;
  // Behind the loader the player sees nothing of the game's frames: the start-up's need not each wait
  // for the display.
  if (auto* canvas = _canvas.Get()) canvas->SetRunsFramesAhead(true);
  std::string language = localization::SmallLocalization::Shared().GetLanguage();
  // Lowercased so that "Russian" and "russian" both pass the comparison below.
  std::transform(language.begin(), language.end(), language.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  const bool russian = language == "russian";
  const bool hint = net::Split::ShowAndroidStoreHint();
  // At most one of the two hints is on, and neither when the hint is not wanted. The titles below
  // always have exactly one language on.
  SetActive(_androidHintRoot.Get(), hint && !russian);
  SetActive(_androidHintRootRus.Get(), hint && russian);
  SetActive(_titleRoot.Get(), !russian);
  SetActive(_loginTitle.Get(), !russian);
  SetActive(_titleRootRus.Get(), russian);
  SetActive(_loginTitleRus.Get(), russian);
  // The orientation is read at this moment, and one of the two layouts is switched on to match it.
  const bool portrait = engine::OR::Portrait();
  SetActive(_portraitRoot.Get(), portrait);
  SetActive(_landscapeRoot.Get(), !portrait);
  SetActive(_error.Get(), false);
  if (auto* exit = _exitButtonText.Get()) exit->SetText(Small("RECONNECT_EXIT"));
  SetActive(_exitButtonRoot.Get(), engine::SplitBase::ExitMenuSupported());
}

float Loader::Progress() const { return _progressBar ? _progressBar->Value() : 0; }

void Loader::SetProgress(float value) {
  if (auto* bar = _progressBar.Get()) bar->SetValue(value, false);
}

void Loader::Toggle(bool value) {
  OwnerNode().SetActive(value);
  _isShown = value;
}

void Loader::ToggleProgressBar(bool value) {
  // Touches the node only when its state really changes, as this runs with every progress update.
  if (auto* bar = _progressBar.Get(); bar != nullptr && bar->OwnerNode().ActiveSelf() != value)
    bar->OwnerNode().SetActive(value);
}

std::string Loader::ComposeLabel() const {
  // Halves go to the even neighbour, as the default rounding mode does.
  const auto percent = static_cast<long>(std::nearbyint(Progress() * 100.0F));
  // With the prefix "Loading", a progress of 0.125 gives "Loading 12%" and 0.375 gives "Loading
  // 38%".
  return _textPrefix + " " + std::to_string(percent) + "%";
}

void Loader::SetLabel(const std::string& text) {
  if (auto* label = _text.Get()) label->SetText(text);
}

std::string_view Loader::LabelText() const { return _text ? _text->Text() : std::string_view{}; }

void Loader::SetFlare(float fill, std::optional<float> scroll) {
  // Without a scroll value the last one stays in force; only the fill changes.
  if (scroll) _flareScroll = *scroll;
  if (auto* flare = _sliderFlare.Get()) flare->SetFillAmount(fill);
}

void Loader::UpdateProgressBar(float progress, std::optional<std::string> text) {
  // Progress that arrives while the loader is hidden or fading out is dropped, not kept for later.
  if (!_isShown) return;
  SetProgress(progress);
  ToggleProgressBar(true);
  // A label that differs from the new text only in case is left as it is.
  if (text && SameIgnoringCase(LabelText(), *text)) return;
  SetLabel(text ? *text : ComposeLabel());
}

// Spreads the change over several frames. Unlike the plain overload it neither looks at _isShown
// nor switches the bar on, except when frames is below 1 and it hands over to that overload.
generic::Steps Loader::UpdateProgressBar(float progress, int frames, std::optional<std::string> text) {
  if (frames < 1) {
    UpdateProgressBar(progress, text);
    co_return;
  }
  // Going from 0.2 to 0.8 in 3 frames gives steps of 0.2. The step is fixed here, but each one is
  // added to the bar's current value, so another writer in between would shift the end point.
  const float step = (progress - Progress()) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    // The first step is made at once, so n steps take n - 1 frame waits.
    if (i > 0) co_yield generic::NextFrame();
    SetProgress(Progress() + step);
    SetFlare(Progress(), std::nullopt);
    SetLabel(text ? *text : ComposeLabel());
    if (Progress() >= 1) _flareScroll = 0;
  }
}

void Loader::ResetLoader() {
  // Must come first: it sets _isShown, without which UpdateProgressBar below would return early.
  Toggle(true);
  ToggleProgressBar(true);
  UpdateProgressBar(0, std::nullopt);
  ToggleSpinner(false);
  SetActive(_scene.Get(), true);
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
  SetProgress(0);
  // Clears the "0%" label that UpdateProgressBar has just written.
  SetLabel("");
  SetFlare(0, _textureUVScrollSpeed);
  if (auto* logo = _logoCanvasGroup.Get()) logo->SetAlpha(0);
  if (auto* fade = _fade.Get()) {
    auto color = fade->GetColor();
    // Leaves the screen fully covered, which is the state that a following Fade(1, 0, ...) starts
    // from.
    color.a = 1;
    fade->SetColor(color);
  }
  ++_resetCount;
}

float Loader::FadeAlpha() const { return _fade ? _fade->GetColor().a : 0; }

// Moves the cover's alpha from one value to the other in 1 / speed seconds: speed 2 takes half a
// second. The speed must be positive, or t does not reach 1 and the routine does not end.
generic::Steps Loader::Fade(float from, float to, float speed) {
  FrameTimer timer;
  float t = 0;
  auto apply = [this](float alpha) {
    if (auto* fade = _fade.Get()) {
      auto color = fade->GetColor();
      color.a = alpha;
      fade->SetColor(color);
    }
  };
  apply(from);
  while (t < 1) {
    co_yield generic::NextFrame();
    t += timer.Next() * speed;
    // The last frame can carry t past 1, say to 1.1; the clamp keeps the alpha within range until
    // the exact end value is set below.
    apply(std::clamp(from + (to - from) * t, 0.0F, 1.0F));
  }
  apply(to);
}

// Fades a group in or out over _transitionTime seconds. Without a group it still takes that time,
// so the callers' timing does not change. The position is kept in the member _lerpParam, so only
// one Lerp may run at a time.
generic::Steps Loader::Lerp(platform::CanvasGroup* group, bool forward) {
  FrameTimer timer;
  _lerpParam = 0;
  while (_lerpParam < 1) {
    co_yield generic::NextFrame();
    _lerpParam += timer.Next() / _transitionTime;
    const float value = std::clamp(_lerpParam, 0.0F, 1.0F);
    if (group != nullptr) group->SetAlpha(forward ? value : 1 - value);
  }
  if (group != nullptr) group->SetAlpha(forward ? 1 : 0);
}

generic::Steps Loader::Show(float speed) {
  SoundController::OnSetSoundSetting(engine::SoundSetting::None);
  co_yield Fade(1, 0, speed);
  // Set after the fade. Until then plain progress updates are dropped, unless Toggle has already
  // marked the loader as shown.
  _isShown = true;
}

generic::Steps Loader::Hide() {
  // Cleared before the fade, so that progress updates cannot change the bar while it disappears.
  _isShown = false;
  // With the login on screen its own group fades out; otherwise the cover closes over the picture.
  if (auto* login = _loginRoot.Get(); login != nullptr && login->ActiveSelf()) {
    co_yield Lerp(_loginCanvasGroup.Get(), false);
  } else {
    co_yield Fade(0, 1, 2);
  }
  // The canvas is switched off only now, as the animation before it would not be visible
  // otherwise.
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
  ToggleSpinner(false);
}

// A lighter Hide for a loader that comes back: the spinner is left as it is, and Resume undoes the
// rest.
generic::Steps Loader::Pause() {
  _isShown = false;
  co_yield Fade(0, 1, 2);
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
}

generic::Steps Loader::Resume() {
  _isShown = true;
  // Enabled before the fade, so that the cover is drawn while it opens.
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
  co_yield Fade(1, 0, 2);
}

generic::Steps Loader::ShowLogo(std::string image) {
  // Leaves the logo transparent and the cover opaque, the start values for the steps below.
  ResetLoader();
  if (auto* logo = _logoCanvasGroup.Get()) {
    co_yield Lerp(logo, true);
    co_yield generic::Wait::Seconds(_logoDelay);
    co_yield Lerp(logo, false);
  } else {
    co_yield generic::Wait::Seconds(_logoDelay);
  }
  // The picture is exchanged while the cover is still opaque, so the change is not seen. An
  // unknown sprite name keeps the present picture.
  if (auto* picture = _loadingImage.Get(); picture != nullptr && SpriteExists(image))
    picture->SetSpriteName(image);
  co_yield Fade(1, 0, 2);
}

generic::Steps Loader::ShowLogin() {
  // The login takes over the loading picture, so the background stays the same when it fades in
  // over it.
  if (auto* loading = _loadingImage.Get(); loading != nullptr && SpriteExists(loading->SpriteName()))
    if (auto* login = _loginImage.Get()) login->SetSpriteName(loading->SpriteName());
  if (auto* pic = _loginButtonPic.Get()) pic->SetSpriteName("clan_arena_attack_button");
  if (auto* pic = _loginButtonBackPic.Get()) pic->SetSpriteName("clan_arena_attack_button_frame");
  auto* group = _loginCanvasGroup.Get();
  // Made transparent before the root is switched on; otherwise the login would show at full
  // strength for a moment.
  if (group != nullptr) group->SetAlpha(0);
  SetActive(_loginRoot.Get(), true);
  FrameTimer timer;
  float alpha = 0;
  while (alpha < 1) {
    co_yield generic::NextFrame();
    // Alpha grows by the real seconds passed, so the fade takes one second whatever the frame
    // rate.
    alpha = std::min(1.0F, alpha + timer.Next());
    if (group != nullptr) group->SetAlpha(alpha);
  }
}

bool Loader::LoginShown() const { return _loginRoot && _loginRoot->ActiveSelf(); }
float Loader::LoginAlpha() const { return _loginCanvasGroup ? _loginCanvasGroup->Alpha() : 0; }
float Loader::LogoAlpha() const { return _logoCanvasGroup ? _logoCanvasGroup->Alpha() : 0; }

// The ban and error panels share the _error root; this turns on the parts of one and turns off
// those of the other.
void Loader::ShowSubRoots(bool ban) {
  for (const auto& root : _banSubRoots) SetActive(root.Get(), ban);
  for (const auto& root : _errorSubRoots) SetActive(root.Get(), !ban);
}

void Loader::SetErrorButton(bool interactable, const std::string& label) {
  if (auto* button = _errorButton.Get()) button->SetInteractable(interactable);
  // ShowBanned comes here each frame, so the text is set only when it differs.
  if (auto* text = _errorButtonText.Get(); text != nullptr && text->Text() != label) text->SetText(label);
}

bool Loader::SpinnerOn() const { return _spinner && _spinner->OwnerNode().ActiveSelf(); }

// Shows or hides the spinner and starts or stops its routine with it. Before Init there is no
// executor, so the spinner appears but does not turn.
void Loader::ToggleSpinner(bool value) {
  auto* spinner = _spinner.Get();
  if (spinner == nullptr) return;
  spinner->OwnerNode().SetActive(value);
  if (!value) {
    if (_spinnerCoroutine && _routineExecutor != nullptr) _routineExecutor->StopRoutine(_spinnerCoroutine);
    _spinnerCoroutine.reset();
    return;
  }
  // A repeated switch-on keeps the routine that is already running instead of adding a second one,
  // which would drive the same image.
  if (_routineExecutor == nullptr || (_spinnerCoroutine && !_spinnerCoroutine->IsFinished())) return;
  _spinnerCoroutine = _routineExecutor->StartRoutine(RotateSpinnerRoutine(_spinner));
}

// Holds its own reference to the image and fetches it anew on each turn, so the loop ends once the
// image is gone.
generic::Steps Loader::RotateSpinnerRoutine(generic::Ref<platform::CanvasImage> spinner) {
  FrameTimer timer;
  float value = 0;
  bool clockwise = true;
  while (auto* image = spinner.Get()) {
    // The fill changes by half per second, so going from empty to full takes two seconds.
    value += (clockwise ? 0.5F : -0.5F) * timer.Next();
    image->SetFillAmount(std::clamp(value, 0.0F, 1.0F));
    if (value >= 1 || value <= 0) clockwise = !clockwise;
    // The angle follows the fill: at 0.5 the image stands at -500 degrees, and a full fill is 1000
    // degrees of turning.
    image->OwnerNode().SetLocalEulerAngles({0, 0, -value * 1000});
    co_yield generic::NextFrame();
  }
}

bool Loader::ErrorShown() const { return _error && _error->ActiveSelf(); }

// Shows the error panel and ends when it is clicked away, so a caller can wait on it. An empty
// text or title leaves that label as it was.
generic::Steps Loader::ShowErrorMessage(std::string text, std::string title, bool showButton,
                                        std::string errBtnTextKey) {
  Toggle(true);
  // Cleared so that a click on an earlier panel does not close this one at once.
  _errorClicked = false;
  SetActive(_error.Get(), true);
  ShowSubRoots(false);
  if (!text.empty())
    if (auto* label = _errorText.Get()) label->SetText(text);
  if (!title.empty())
    if (auto* label = _errorTitleText.Get()) label->SetText(title);
  _onErrorClick = [this] { _errorClicked = true; };
  SetActive(_errorButtonRoot.Get(), showButton);
  std::string button = Small("OK");
  // A key that the built-in table lacks is shown as the button's text itself; an empty one leaves
  // "OK".
  if (!errBtnTextKey.empty())
    button = localization::SmallLocalization::Shared().Contains(errBtnTextKey) ? Small(errBtnTextKey)
                                                                               : errBtnTextKey;
  SetErrorButton(true, button);
  if (auto* label = _exitButtonText.Get()) label->SetText(Small("RECONNECT_EXIT"));
  while (!_errorClicked) co_yield generic::NextFrame();
  SetActive(_error.Get(), false);
}

std::string Loader::GetErrorKey(const std::optional<model::NetworkingException>& e) {
  return e && e->StatusCode == 490 ? "API_VERSION_MISMATCH" : "POPUP_NO_SERVER_CONNECTION";
}

generic::Steps Loader::ShowError(std::optional<model::NetworkingException> exc,
                                 std::optional<std::string> text) {
  // A given text wins; an empty one counts as none, and then the message follows from the
  // exception.
  std::string message = text && !text->empty() ? *text : Small(GetErrorKey(exc));
  co_yield ShowErrorMessage(message, Small("POPUP_TITLE_ERROR"), true, "");
}

// Shows the ban panel and refreshes it each frame until it is clicked away. The ban data and both
// callbacks are taken by value, because the loop goes on using them long after the call.
generic::Steps Loader::ShowBanned(std::string icon, model::BanData ban, BanTexts text, BanButton buttonData) {
  const double shownAt = generic::RoutineClock().UnscaledTime();
  if (auto* image = _errorIcon.Get()) image->SetSpriteName(icon);
  _errorClicked = false;
  SetActive(_error.Get(), true);
  ShowSubRoots(true);
  if (auto* label = _exitButtonText.Get()) label->SetText(Small("RECONNECT_EXIT"));
  SetActive(_errorButtonRoot.Get(), true);
  const auto reason = static_cast<std::int32_t>(ban.Reason);
  // For reasons 103, 106 and 107 the click opens a page and leaves _errorClicked alone, so the
  // panel stays up. For the other reasons the click closes it.
  if (reason == 103) {
    _onErrorClick = [] {
      if (OpenAppLink) OpenAppLink();
    };
  } else if (reason == 106 || reason == 107) {
    _onErrorClick = [] { NetworkingHelper::ContactSupport(); };
  } else {
    _onErrorClick = [this] { _errorClicked = true; };
  }
  // A scene without its own ban title uses the error title instead.
  auto* title = _banTitle ? _banTitle.Get() : _errorTitleText.Get();
  while (!_errorClicked) {
    const double seconds = generic::RoutineClock().UnscaledTime() - shownAt;
    // Advances the server's time by the seconds the panel has been up: 10:00:00 after 45 s gives
    // 10:00:45. The callbacks can build countdowns from it without the device's clock.
    const generic::DateTime now = ban.BackendTime + generic::TimeSpan::FromSeconds(seconds);
    if (buttonData) {
      auto [enabled, label] = buttonData(ban, now);
      SetErrorButton(enabled, label);
    }
    if (text) {
      auto [heading, body] = text(ban, now);
      // Labels are written only when the text has changed, though the callback runs each frame.
      if (title != nullptr && title->Text() != heading) title->SetText(heading);
      if (auto* label = _errorText.Get(); label != nullptr && label->Text() != body) label->SetText(body);
    }
    co_yield generic::NextFrame();
  }
  SetActive(_error.Get(), false);
}

void Loader::OnErrorClick() {
  // Runs the action of the panel shown last; before the first panel there may be none.
  if (_onErrorClick) _onErrorClick();
}

void Loader::OnExitClick() {
  if (QuitApplication) QuitApplication();
}

void Loader::OnLinkClick() {
  if (OpenAppLink) OpenAppLink();
}

void Loader::OnRulesClicked() { NetworkingHelper::ShowTerms(); }

void Loader::OnLoginClick() {
  if (_loginClicked) _loginClicked();
}

void Loader::Describe(platform::Fields<Loader>& f) {
  // The cover, the canvas, the bar and its label are the parts the scene must provide; the rest
  // are optional.
  f.Required("_fade", &Loader::_fade)
      .Required("_canvas", &Loader::_canvas)
      .Optional("_logoCanvasGroup", &Loader::_logoCanvasGroup)
      .Optional("_loaderCanvasGroup", &Loader::_loaderCanvasGroup)
      .Optional("_loadingImage", &Loader::_loadingImage)
      .Optional("_titleRoot", &Loader::_titleRoot)
      .Optional("_titleRootRus", &Loader::_titleRootRus)
      .Optional("_androidHintRoot", &Loader::_androidHintRoot)
      .Optional("_androidHintRootRus", &Loader::_androidHintRootRus)
      .Optional("_portraitRoot", &Loader::_portraitRoot)
      .Optional("_landscapeRoot", &Loader::_landscapeRoot)
      .Optional("_scene", &Loader::_scene)
      .Required("_progressBar", &Loader::_progressBar)
      .Optional("_sliderFlare", &Loader::_sliderFlare)
      .Optional("_spinner", &Loader::_spinner)
      .Required("_text", &Loader::_text)
      .Optional("_logoDelay", &Loader::_logoDelay)
      .Optional("_transitionTime", &Loader::_transitionTime)
      .Optional("_textureUVScrollSpeed", &Loader::_textureUVScrollSpeed)
      .Optional("_loginRoot", &Loader::_loginRoot)
      .Optional("_loginCanvasGroup", &Loader::_loginCanvasGroup)
      .Optional("_loginImage", &Loader::_loginImage)
      .Optional("_loginTitle", &Loader::_loginTitle)
      .Optional("_loginTitleRus", &Loader::_loginTitleRus)
      .Optional("_loginButtonPic", &Loader::_loginButtonPic)
      .Optional("_loginButtonBackPic", &Loader::_loginButtonBackPic)
      .Optional("_error", &Loader::_error)
      .Optional("_errorText", &Loader::_errorText)
      .Optional("_errorTitleText", &Loader::_errorTitleText)
      .Optional("_errorButton", &Loader::_errorButton)
      .Optional("_errorButtonRoot", &Loader::_errorButtonRoot)
      .Optional("_errorButtonText", &Loader::_errorButtonText)
      .Optional("_exitButtonRoot", &Loader::_exitButtonRoot)
      .Optional("_exitButtonText", &Loader::_exitButtonText)
      .Optional("_errorIcon", &Loader::_errorIcon)
      .Optional("_banTitle", &Loader::_banTitle)
      .Optional("_banSubRoots", &Loader::_banSubRoots)
      .Optional("_errorSubRoots", &Loader::_errorSubRoots)
      .Method("OnErrorClick", &Loader::OnErrorClick)
      .Method("OnExitClick", &Loader::OnExitClick)
      .Method("OnLinkClick", &Loader::OnLinkClick)
      .Method("OnLoginClick", &Loader::OnLoginClick)
      .Method("OnRulesClicked", &Loader::OnRulesClicked);
}

}  // namespace orvik::ui
