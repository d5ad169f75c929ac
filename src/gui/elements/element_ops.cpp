#include "gui/elements/element_ops.h"

#include <algorithm>

#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/widgets/button.h"

namespace orvik::gui::elements {

VisualElementRoutine::VisualElementRoutine(Update update, std::optional<int> intervalMs)
    : _upd(std::move(update)) {
  if (intervalMs && *intervalMs > 0) _interval = *intervalMs / 1000.0;
}

std::shared_ptr<VisualElementRoutine> VisualElementRoutine::Start(platform::Node& element, Update update,
                                                                  std::optional<int> intervalMs) {
  auto routine = std::make_shared<VisualElementRoutine>(std::move(update), intervalMs);
  ElementScheduler& scheduler = ElementScheduler::Of(element);
  routine->_scheduler = generic::Ref<ElementScheduler>(&scheduler);
  routine->_t = routine->_due = scheduler.Now();
  scheduler.Add(routine);
  return routine;
}

bool VisualElementRoutine::Scheduled() const { return _scheduler.Get() != nullptr; }
double VisualElementRoutine::Now() const { return _scheduler.Get() ? _scheduler->Now() : _t; }

bool VisualElementRoutine::Play() {
  if (!Scheduled()) return false;
  _t = _due = Now();
  _paused = false;
  return true;
}

bool VisualElementRoutine::Stop() {
  if (!Scheduled()) return false;
  _paused = true;
  return true;
}

void VisualElementRoutine::UpdTime() { _t = Now(); }

void VisualElementRoutine::Tick(double now) {
  // Sums of the interval drift by a rounding step; a tick due within a microsecond is due.
  now += 1e-6;
  if (_paused || now < _due) return;
  // With an interval every tick that fell due since the last frame runs, each at its own time, so that
  // a motion stepped per tick moves alike at any frame rate; a long stall runs a bounded catch-up.
  constexpr int MaxCatchUp = 32;
  int ticks = 0;
  while (!_paused && now >= _due && ticks < MaxCatchUp) {
    double at = _interval ? std::min(_due, now - 1e-6) : now - 1e-6;
    if (_interval)
      _due += *_interval;
    else
      _due = now + 1e-9;
    double dt = at - _t;
    if (dt <= 0) dt = 0.01;
    _t = at;
    ++_counter;
    ++ticks;
    if (_upd) _upd(static_cast<float>(dt));
    if (!_interval) break;
  }
  if (_interval && _due <= now) _due = now + *_interval;
}

ElementScheduler& ElementScheduler::Of(platform::Node& element) {
  if (auto* scheduler = element.GetComponent<ElementScheduler>()) return *scheduler;
  return element.AddComponent<ElementScheduler>();
}

void ElementScheduler::Add(const std::shared_ptr<VisualElementRoutine>& routine) {
  _routines.push_back(routine);
}

void ElementScheduler::Update(const platform::FrameTime& time) {
  _now = time.unscaledTime;
  std::erase_if(_routines, [](const auto& routine) { return routine.expired(); });
  if (!_clocked) {
    // Routines made before the first frame count their time from it.
    _clocked = true;
    for (auto& weak : _routines)
      if (auto routine = weak.lock()) routine->_t = routine->_due = _now;
  }
  // A tick may end routines, its own or others': each is held while it runs and skipped once let go.
  auto due = _routines;
  for (auto& weak : due)
    if (auto routine = weak.lock()) routine->Tick(_now);
}

platform::Node* Get(const platform::Node& root, std::string_view name) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    platform::Node& child = root.Child(i);
    if (child.Name() == name) return &child;
    if (platform::Node* found = Get(child, name)) return found;
  }
  return nullptr;
}

platform::Button* GetButton(const platform::Node& root, std::string_view name,
                            std::function<void()> onClick) {
  auto* button = Get<platform::Button>(root, name);
  if (button && onClick) {
    button->onClick.ClearBindings();
    button->onClick.Listeners.Free();
    button->onClick.Listeners.Subscribe(
        generic::Handler<>::Closure(button, [call = std::move(onClick)] { call(); }));
  }
  return button;
}

platform::Button* GetDocumentButton(const platform::Node& document, std::string_view name,
                                    std::function<void()> onClick) {
  auto* button = Get<platform::Button>(document, name);
  if (button && onClick)
    button->onClick.Listeners.Subscribe(
        generic::Handler<>::Closure(button, [call = std::move(onClick)] { call(); }));
  return button;
}

platform::Label* GetLabel(const platform::Node& root, std::string_view name,
                          std::optional<std::string> text) {
  auto* label = Get<platform::Label>(root, name);
  if (label && text) label->SetText(std::move(*text));
  return label;
}

void SetActive(platform::Node* element, bool value) {
  if (element) element->SetActive(value);
}

bool GetActive(const platform::Node* element) { return element && element->ActiveSelf(); }

namespace {
platform::CanvasGroup& GroupOf(platform::Node& element) {
  if (auto* group = element.GetComponent<platform::CanvasGroup>()) return *group;
  return element.AddComponent<platform::CanvasGroup>();
}
}  // namespace

void SetInteractable(platform::Node* element, bool value) {
  if (element) GroupOf(*element).SetBlocksRaycasts(value);
}

bool GetInteractable(const platform::Node* element) {
  if (!element) return false;
  auto* group = element->GetComponent<platform::CanvasGroup>();
  return !group || group->BlocksRaycasts();
}

float GetOpacity(const platform::Node* element) {
  if (!element) return 0;
  auto* group = element->GetComponent<platform::CanvasGroup>();
  return group ? group->Alpha() : 1.0F;
}

void SetOpacity(platform::Node* element, float value) {
  if (element) GroupOf(*element).SetAlpha(std::clamp(value, 0.0F, 1.0F));
}

void SetPosition(platform::Node& element, float left, float top, float right, float bottom) {
  auto& rect = platform::RectTransform::Of(element);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsets({left, bottom}, {-right, -top});
}

void SetTopLeft(platform::Node& element, float left, float top) {
  auto& rect = platform::RectTransform::Of(element);
  glm::vec2 size = rect.Size();
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition({left, -top});
}

std::shared_ptr<VisualElementRoutine> StartRoutine(platform::Node& element,
                                                   VisualElementRoutine::Update update,
                                                   std::optional<int> intervalMs) {
  return VisualElementRoutine::Start(element, std::move(update), intervalMs);
}

}  // namespace orvik::gui::elements
