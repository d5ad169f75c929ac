/*
 * Turns the shared DebugDraw segments into world-space quads and keeps finished segments from
 * piling up. Update moves the shared clock forward, Append emits the geometry for one draw list,
 * and the end-of-frame callback erases what has expired. Erasing waits for that callback so that
 * Append calls made while the frame is drawn still find their segments.
 */
#include "engine/debug/debug_draw_lines.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/debug/debug_draw.h"
#include "platform/frame/frame_time.h"
#include "platform/render/material.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/world_view.h"

namespace orvik::engine {

void DebugDrawLines::Describe(platform::Fields<DebugDrawLines>& f) {
  f.Optional("width", &DebugDrawLines::width);
}

void DebugDrawLines::Awake() {
  WorldRenderable::Awake();
  DebugDraw::Instance().InitRenderers(OwnerNode().OwnerWorld());
}

void DebugDrawLines::OnEnable() {
  WorldRenderable::OnEnable();
  platform::WorldView::EndFrameRendering().Please(true, this, &DebugDrawLines::OnFrameDrawn);
}

void DebugDrawLines::OnDisable() {
  platform::WorldView::EndFrameRendering().Please(false, this, &DebugDrawLines::OnFrameDrawn);
  WorldRenderable::OnDisable();
}

void DebugDrawLines::Update(const platform::FrameTime& time) {
  DebugDraw& draw = DebugDraw::Instance();
  // The clock is not moved back here, so a smaller frame time cannot prolong a segment's life.
  if (time.time > draw.Time()) draw.SetTime(time.time);
}

void DebugDrawLines::OnFrameDrawn() { DropFinished(); }

void DebugDrawLines::DropFinished() {
  DebugDraw& draw = DebugDraw::Instance();
  // Expiry is inclusive: a segment whose expires equals the current time goes now. Screen segments
  // go too, although Append skips them.
  std::erase_if(draw.Segments(),
                [now = draw.Time()](const DebugDraw::Segment& s) { return s.expires <= now; });
}

void DebugDrawLines::Append(platform::DrawList& list, double) {
  const float half = width * 0.5F;
  for (const DebugDraw::Segment& segment : DebugDraw::Instance().Segments()) {
    if (segment.screen) continue;
    glm::vec3 along = segment.to - segment.from;
    // A zero-length segment has no direction, and normalizing it would give NaN positions.
    if (glm::length(along) <= 0) continue;
    along = glm::normalize(along);
    // Two strips across each other, so that a line shows from any side.
    glm::vec3 side = glm::cross(along, glm::vec3(0, 1, 0));
    // A line along Y has a zero cross product with Y, so X takes over before the normalize below
    // divides by the length.
    if (glm::length(side) < 1e-4F) side = glm::cross(along, glm::vec3(1, 0, 0));
    side = glm::normalize(side);
    glm::vec3 across = glm::normalize(glm::cross(along, side));
    platform::BlendMode blend = segment.material ? segment.material->Blend() : GetMaterial().Blend();
    platform::Vertex v;
    v.color = platform::Rgba8::From(segment.color);
    for (glm::vec3 offset : {side * half, across * half}) {
      platform::Vertex bl = v, br = v, tr = v, tl = v;
      bl.position = segment.from - offset;
      br.position = segment.to - offset;
      tr.position = segment.to + offset;
      tl.position = segment.from + offset;
      list.AddQuad(nullptr, blend, bl, br, tr, tl);
    }
  }
}

}  // namespace orvik::engine
