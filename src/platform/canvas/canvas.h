#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/render/draw_list.h"
#include "platform/render/geometry.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

class Graphic;

// Where a canvas is drawn: over the screen in its pixels, or in the world, placed by its node and
// drawn by a world camera from its draw list.
ORVIK_ENUM(CanvasRenderMode, std::uint8_t, Overlay = 0, World = 1)

// What a canvas's walk found for hit testing: a graphic that takes pointers, and the clip of the
// masks above it.
struct CanvasHit {
  generic::Ref<Graphic> graphic;  // a handler may destroy it before the next walk
  bool clipped = false;
  Rect clip;
};

// The root of a tree of rectangles drawn over the screen, or a canvas nested in another. A root
// canvas covers the screen in its scaled units; a nested one with its own sorting is drawn apart,
// in the order of its sort order, and otherwise with its parent.
class Canvas final : public Component {
 public:
  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }
  bool OverrideSorting() const { return _overrideSorting; }
  // The mode of the root canvas: nested canvases are drawn where their root is.
  CanvasRenderMode RenderMode() const;
  void SetRenderMode(CanvasRenderMode mode) { _renderMode = mode; }
  void SetOverrideSorting(bool value) { _overrideSorting = value; }

  // The nearest enabled canvas above, or null for a root canvas.
  Canvas* ParentCanvas() const;
  Canvas* RootCanvas();
  bool IsRoot() const { return ParentCanvas() == nullptr; }
  // Whether the canvas is drawn on its own: a root, or a nested canvas with its own sort order.
  bool DrawsApart() const { return IsRoot() || _overrideSorting; }
  // While this canvas (or one it is nested in) hides the whole screen, as the loader does over the
  // start-up, the window may run several of the game's frames for each it presents: nothing they build
  // shows but this canvas.
  bool RunsFramesAhead() const { return _runsFramesAhead; }
  void SetRunsFramesAhead(bool value) { _runsFramesAhead = value; }
  // Reference units to screen pixels (the root's, for a nested canvas); for a world canvas, the
  // pixels a unit that its text is drawn at.
  float ScaleFactor() const;
  void SetWorldPixelsPerUnit(float pixels) { _worldPixelsPerUnit = pixels > 0 ? pixels : 1; }

  // The least size, in reference units, that a label on the canvas sets its type at (the root's, for a
  // nested canvas): a label set smaller is drawn at it. 0 leaves every label at its own size.
  float LeastTextSize() const;
  void SetLeastTextSize(float units) { _leastTextSize = units > 0 ? units : 0; }
  // The same for running text, a sentence or a text set on more than one line (the root's): 0 holds it to
  // the least text size only.
  float LeastRunningTextSize() const;
  void SetLeastRunningTextSize(float units) { _leastRunningTextSize = units > 0 ? units : 0; }

  // A scale chosen by the game's own scaling rules; above 0 it takes the place of the canvas scaler's.
  float ScaleOverride() const { return _scaleOverride; }
  void SetScaleOverride(float scale) { _scaleOverride = scale; }

  // Makes a root overlay canvas cover a screen of `size` pixels at `scale` pixels a unit.
  void FitScreen(glm::vec2 size, float scale);

  // Every enabled canvas of the process, in the order they were enabled.
  static const std::vector<Canvas*>& AllEnabled();

  // One drawing step of the list: a graphic and the clip it is drawn in (-1 for none).
  struct DrawCommand {
    Graphic* graphic;
    std::int32_t clip;
    std::uint64_t version;
    bool operator==(const DrawCommand&) const = default;
  };
  // What the last build of the canvas produced, kept for the next one to compare with.
  struct BuildState {
    DrawList draws;
    std::vector<CanvasHit> hits;  // in drawing order
    std::vector<DrawCommand> commands;
    std::vector<Rect> clips;
    bool valid = false;                    // false: the next build makes the list anew
    float scale = 0;                       // the scale the graphics were built at
    std::uint64_t resources = UINT64_MAX;  // the generation of the canvas resources they were built with
    std::uint64_t glyphs = 0;              // the glyph cache's generation, likewise
    std::uint64_t version = 0;             // bumped whenever the list is made anew
    // Builds are stamped in one rising count for every canvas of the process: this build's, the last.
    std::uint64_t stamp = 0;
    std::uint64_t previousStamp = 0;
    // For each command, the stamp of the build since which it and every command before it have stayed
    // as they are: what is drawn up to there may be drawn once and kept.
    std::vector<std::uint64_t> settled;
    // The first command that hides the whole screen behind an opaque rectangle, -1 for none.
    std::int32_t cover = -1;
  };
  BuildState& Built() { return _built; }
  const BuildState& Built() const { return _built; }
  const DrawList& Draws() const { return _built.draws; }
  const std::vector<DrawCommand>& Commands() const { return _built.commands; }
  const std::vector<CanvasHit>& Hits() const { return _built.hits; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

  static void Describe(Fields<Canvas>& f);

 private:
  int _sortOrder = 0;
  bool _overrideSorting = false;
  bool _runsFramesAhead = false;
  CanvasRenderMode _renderMode = CanvasRenderMode::Overlay;
  float _worldPixelsPerUnit = 1;
  float _scale = 1;
  float _scaleOverride = 0;
  float _leastTextSize = 0;
  float _leastRunningTextSize = 0;
  BuildState _built;
};

// Chooses a root canvas's scale from the screen: a layout made for the reference size (1280 by 720
// in landscape, turned to 720 by 1280 in portrait) keeps its proportions on any screen.
class CanvasScaler final : public Component {
 public:
  glm::vec2 Reference() const { return _reference; }
  void SetReference(glm::vec2 reference) { _reference = reference; }
  // 0 matches the width, 1 the height, between them a blend; below 0 matches the shorter side.
  float Match() const { return _match; }
  void SetMatch(float match) { _match = match; }

  // The scale for a screen of `size` pixels.
  float ScaleFor(glm::vec2 size) const;

  static void Describe(Fields<CanvasScaler>& f);

 private:
  glm::vec2 _reference{1280, 720};
  float _match = -1;
};

// Fades a subtree and decides whether it takes pointers and whether its widgets react.
class CanvasGroup final : public Component {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value) { _interactable = value; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

  // Whether the groups above `node` (and on it) let its widgets react.
  static bool AllowsInteraction(const Node& node);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(Fields<CanvasGroup>& f);

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

// Clips the drawing of its node's descendants, and the pointers that reach them, to its rectangle.
class RectMask final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(Fields<RectMask>&) {}
};

}  // namespace orvik::platform
