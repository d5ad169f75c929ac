/*
 * Holds the busy overlay for a set of owners and fades it in late. Direct calls and the two
 * networking events all end in ToggleFor, which takes or releases the shared lock, lets Apply
 * switch input, canvas and mark at once, and on the first take or last release sets up the
 * backdrop and the timer. Update then runs that timer and raises the group's alpha. Input is
 * therefore blocked from the first moment, while the picture may still be clear.
 */
#include "ui/screens/spinner.h"

#include <algorithm>
#include <memory>

#include "generic/text/string_extensions.h"
#include "model/events/request_events.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

namespace {
// The canvas is looked up on the group's own node, so the two components must sit together for
// sorting and switching to work.
platform::Canvas* CanvasOf(platform::CanvasGroup* group) {
  return group ? group->OwnerNode().GetComponent<platform::Canvas>() : nullptr;
}
}  // namespace

// False for a hold taken with fadeOnly, since the mark then stays off although the lock is held.
bool Spinner::IsActive() const {
  const platform::Node* mark = _spinner.Get();
  return mark && mark->ActiveSelf();
}

float Spinner::Alpha() const {
  const platform::CanvasGroup* group = _canvasGroup.Get();
  return group ? group->Alpha() : 0;
}

bool Spinner::TestVisible() const {
  const platform::Node* overlay = _testOverlay.Get();
  return overlay && overlay->ActiveSelf();
}

// Runs on each toggle, so the latest caller's fadeOnly decides about the mark even while other
// owners hold on. Letting go also clears the text line, so that the next hold does not start with
// an old one.
void Spinner::Apply(bool held, bool fadeOnly) {
  if (platform::Node* mark = _spinner.Get()) mark->SetActive(held && !fadeOnly);
  if (platform::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetInteractable(held);
    group->SetBlocksRaycasts(held);
  }
  if (platform::Canvas* canvas = CanvasOf(_canvasGroup.Get())) canvas->SetEnabled(held);
  if (!held) ShowText({});
}

void Spinner::Toggle(bool enable, const generic::Tracked* owner, float initialAlpha, bool fullMode,
                     float customAlpha, bool fadeOnly, bool highOrder) {
  ToggleFor(enable, owner, initialAlpha, fullMode, customAlpha, fadeOnly, highOrder);
}

// A template because the interface passes a Tracked owner and the events a plain pointer; the lock
// gets the pointer in its own type.
template <class T>
void Spinner::ToggleFor(bool enable, const T* owner, float initialAlpha, bool fullMode, float customAlpha,
                        bool fadeOnly, bool highOrder) {
  bool was = _lock.IsLocked();
  enable ? _lock.Lock(owner) : _lock.Unlock(owner);
  bool held = _lock.IsLocked();
  Apply(held, fadeOnly);
  // Later owners and early leavers stop here: delay, backdrop and order stay as the first owner
  // set them. If a second owner joins at 0.8 s, the fade still starts at 1 s.
  if (was && held) return;

  _delay = SpinnerDelay;
  if (platform::CanvasImage* backdrop = _fade.Get()) {
    platform::Color color = backdrop->GetColor();
    // fullMode wins over customAlpha, and a customAlpha of 0 means the default: 0.5 gives 127, and
    // 0 gives _fadeDefault, 120 unless set otherwise.
    int alpha = fullMode ? 255 : customAlpha > 0 ? static_cast<int>(customAlpha * 255) : _fadeDefault;
    color.a = static_cast<float>(std::clamp(alpha, 0, 255)) / 255.0F;
    backdrop->SetColor(color);
    // A negative delay puts the timer past the whole fade: (0 + 1.5) / 0.5 is 3, clamped to 1, so
    // the next Update shows the overlay fully.
    if (fullMode) _delay = -1.5F;
  }
  _showing = false;
  if (enable) {
    if (platform::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(initialAlpha);
    if (platform::Canvas* canvas = CanvasOf(_canvasGroup.Get()))
      canvas->SetSortOrder(highOrder ? _orderHigh : _orderDefault);
    // An overlay that starts fully opaque needs no timer.
    _showing = initialAlpha < 1;
    _elapsed = 0;
  } else {
    _onClose.Dispatch();
  }
}

void Spinner::Update(const platform::FrameTime& time) {
  // The mark turns by unscaled time, a full turn in 1.5 s, also while the group is still clear.
  if (platform::Node* mark = _spinner.Get(); mark && mark->ActiveSelf()) {
    glm::vec3 angles = mark->LocalEulerAngles();
    mark->SetLocalEulerAngles(
        {angles.x, angles.y, angles.z - 240.0F * static_cast<float>(time.unscaledDelta)});
  }
  if (!_showing) return;
  _elapsed += static_cast<float>(time.unscaledDelta);
  if (_elapsed <= _delay) return;
  // With the usual delay of 1 s, 1.25 s gives an alpha of 0.5 and 1.5 s gives 1, which ends the
  // timer.
  float alpha = std::clamp((_elapsed - _delay) / FadeDelay, 0.0F, 1.0F);
  if (platform::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
  if (alpha >= 1) _showing = false;
}

void Spinner::Reset() {
  _showing = false;
  // Rebuilding the lock in place forgets all owners without knowing them. The two calls belong
  // together, as the member must be a live object again before Apply or a destructor meets it. The
  // close event is not raised here.
  std::destroy_at(&_lock);
  std::construct_at(&_lock, "SPINNER");
  Apply(false, false);
  if (platform::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0);
}

// A blank text only hides the root; the label keeps its former words unseen.
void Spinner::ShowText(const std::string& text) {
  bool shown = !generic::IsBlank(text);
  if (platform::Node* root = _textRoot.Get()) root->SetActive(shown);
  if (platform::Label* label = _text.Get(); label && shown) label->SetText(text);
}

void Spinner::Awake() {
  Apply(false, false);
  if (platform::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0);
}

void Spinner::OnInjected() {
  if (!NetworkingNotifier) return;
  NetworkingNotifier->Please<model::RequestEvents::SpinnerToggled>(true, this, &Spinner::OnSpinnerToggled);
  NetworkingNotifier->Please<model::RequestEvents::SpinnerToggledFast>(true, this,
                                                                       &Spinner::OnSpinnerToggledFast);
}

void Spinner::OnDispose() {
  if (!NetworkingNotifier) return;
  NetworkingNotifier->Please<model::RequestEvents::SpinnerToggled>(false, this, &Spinner::OnSpinnerToggled);
  NetworkingNotifier->Please<model::RequestEvents::SpinnerToggledFast>(false, this,
                                                                       &Spinner::OnSpinnerToggledFast);
}

void Spinner::OnSpinnerToggled(bool enable, const void* owner) {
  ToggleFor(enable, owner, 0, false, 0, false, false);
}

// Starting at alpha 1 skips the delay and the fade. On release the alpha is not read.
void Spinner::OnSpinnerToggledFast(bool enable, const void* owner) {
  ToggleFor(enable, owner, enable ? 1.0F : 0.0F, false, 0, false, false);
}

void Spinner::Describe(platform::Fields<Spinner>& f) {
  f.Optional("_fade", &Spinner::_fade)
      .Optional("fadeDefault", &Spinner::_fadeDefault)
      .Optional("orderDefault", &Spinner::_orderDefault)
      .Optional("orderHigh", &Spinner::_orderHigh)
      .Required("_spinner", &Spinner::_spinner)
      .Required("_canvasGroup", &Spinner::_canvasGroup)
      .Optional("_textRoot", &Spinner::_textRoot)
      .Optional("_text", &Spinner::_text)
      .Optional("_testOverlay", &Spinner::_testOverlay);
}

}  // namespace orvik::ui
