// A panel whose top and bottom edges are pulled inside the screen's safe area, again after every
// canvas rescale.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/render/geometry.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

class SafeScreen final : public platform::Component {
 public:
  static constexpr float Delta = 0.000001f;

  bool onAwake = false;
  bool onStart = false;
  bool onEnable = false;
  // The panel fits the current screen.
  bool Updated = false;

  // Asks for the panel to be fitted again, from the next frame on.
  void UpdRect();
  // One attempt; true when the panel is done.
  bool Upd(std::uint64_t frame);

  static platform::Rect GetArea();
  static glm::vec2 GetScreenSize();
  static bool Compare(float a, float b) { return std::abs(a - b) < Delta; }
  static bool Compare(glm::vec2 a, glm::vec2 b) { return Compare(a.x, b.x) && Compare(a.y, b.y); }
  static bool Compare(const platform::Rect& a, const platform::Rect& b) {
    return Compare(a.x, b.x) && Compare(a.y, b.y) && Compare(a.width, b.width) && Compare(a.height, b.height);
  }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;
  static void Describe(platform::Fields<SafeScreen>& f);

 private:
  platform::RectTransform* _transform = nullptr;
  bool _pending = false;  // the fitting runs each frame until done
  std::uint64_t _updFrame = UINT64_MAX;
  float _prevScale = 0;
  float _lossyScale = 0;
  glm::vec2 _size{0};
  platform::Rect _area;
};

}  // namespace orvik::engine
