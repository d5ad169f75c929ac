// The retained-mode elements' shared operations over canvas nodes: finding parts by name, showing,
// picking, fading and placing them, and routines that an element's own scheduler drives.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"

namespace orvik::platform {
class Button;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui::elements {

class ElementScheduler;

// A repeating update run by an element's scheduler: at once when made and then every interval, each
// tick told the unscaled seconds since the last one.
class VisualElementRoutine : public std::enable_shared_from_this<VisualElementRoutine> {
 public:
  using Update = std::function<void(float dt)>;

  // Schedules the first tick at once; with no interval it runs every frame. The scheduler keeps the
  // routine only while its owner does.
  static std::shared_ptr<VisualElementRoutine> Start(platform::Node& element, Update update,
                                                     std::optional<int> intervalMs);
  VisualElementRoutine(Update update, std::optional<int> intervalMs);
  VisualElementRoutine(const VisualElementRoutine&) = delete;
  VisualElementRoutine& operator=(const VisualElementRoutine&) = delete;

  // Resumes from now, so the next tick counts only the time since; false once the element is gone.
  bool Play();
  // Pauses; false once the element is gone.
  bool Stop();
  // Counts the next tick's time from now.
  void UpdTime();
  bool Paused() const { return _paused; }
  int Counter() const { return _counter; }

 private:
  friend class ElementScheduler;
  bool Scheduled() const;
  double Now() const;
  // Runs the tick when it is due at `now`.
  void Tick(double now);

  generic::Ref<ElementScheduler> _scheduler;
  Update _upd;
  std::optional<double> _interval;
  double _t = 0;
  double _due = 0;
  int _counter = 0;
  bool _paused = false;
};

// The scheduler of one element: the routines started on it tick in its update, on unscaled time,
// while the element is shown.
class ElementScheduler final : public platform::Component {
 public:
  static ElementScheduler& Of(platform::Node& element);

  double Now() const { return _now; }
  void Update(const platform::FrameTime& time) override;

 private:
  friend class VisualElementRoutine;
  void Add(const std::shared_ptr<VisualElementRoutine>& routine);

  std::vector<std::weak_ptr<VisualElementRoutine>> _routines;
  double _now = 0;
  bool _clocked = false;
};

// The first descendant of `root` (not `root` itself) named `name`, in depth-first order; with a type,
// the first such one that carries that component.
platform::Node* Get(const platform::Node& root, std::string_view name);
template <class T>
T* Get(const platform::Node& root, std::string_view name) {
  T* found = nullptr;
  for (std::size_t i = 0; i < root.ChildCount() && !found; ++i) {
    platform::Node& child = root.Child(i);
    if (child.Name() == name) found = child.GetComponent<T>();
    if (!found) found = Get<T>(child, name);
  }
  return found;
}
// The first descendant that carries T, whatever its name.
template <class T>
T* First(const platform::Node& root) {
  return root.GetComponentInChildren<T>(platform::Search::IncludeInactive);
}

// The named button; when both it and `onClick` exist, its code handlers are replaced by `onClick`.
platform::Button* GetButton(const platform::Node& root, std::string_view name,
                            std::function<void()> onClick = {});
// The named button of a whole document; `onClick`, when given, is added beside the earlier handlers.
platform::Button* GetDocumentButton(const platform::Node& document, std::string_view name,
                                    std::function<void()> onClick = {});
// The named label, its text set when one is given.
platform::Label* GetLabel(const platform::Node& root, std::string_view name,
                          std::optional<std::string> text = std::nullopt);

void SetActive(platform::Node* element, bool value);
bool GetActive(const platform::Node* element);
// Whether pointers pick the element and what lies in it.
void SetInteractable(platform::Node* element, bool value);
bool GetInteractable(const platform::Node* element);
float GetOpacity(const platform::Node* element);
void SetOpacity(platform::Node* element, float value);
// Places the element absolutely in its parent, by its distances from the parent's four edges.
void SetPosition(platform::Node& element, float left, float top, float right, float bottom);
// Places the element's top left corner at (left, top) of its parent's top left, y growing downwards.
void SetTopLeft(platform::Node& element, float left, float top);
std::shared_ptr<VisualElementRoutine> StartRoutine(platform::Node& element,
                                                   VisualElementRoutine::Update update,
                                                   std::optional<int> intervalMs = std::nullopt);

}  // namespace orvik::gui::elements
