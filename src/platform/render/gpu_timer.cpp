/*
 * Times frames on the GPU by cycling through a small ring of query objects. The constructor
 * decides once whether queries can be used, and the frame calls do nothing when they cannot.
 * BeginFrame opens a query in the next slot, EndFrame closes it and moves on, and both call
 * Collect, which fetches finished results without blocking. The newest time goes to the timer
 * itself and to a process-wide atomic that the static getter reads.
 */
#include "platform/render/gpu_timer.h"

#include <epoxy/gl.h>

#include <atomic>

#include "platform/render/texture.h"

namespace orvik::platform {

namespace {

// Relaxed order is enough, because the number stands alone and no other data is published with it.
std::atomic<float> gLatestFrameMs{0};

bool TimerQueriesAvailable(bool desktop) {
  // Timer queries are core from desktop GL 3.3; on ES they come from the extension alone.
  if (desktop) return epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query");
  return epoxy_gl_version() >= 30 && epoxy_has_gl_extension("GL_EXT_disjoint_timer_query");
}

}  // namespace

GpuFrameTimer::GpuFrameTimer() {
  if (!GlAvailable()) return;
  _desktop = epoxy_is_desktop_gl();
  _supported = TimerQueriesAvailable(_desktop);
  if (_supported) glGenQueries(static_cast<GLsizei>(kSlots), _queries.data());
}

GpuFrameTimer::~GpuFrameTimer() {
  if (!_supported || !GlAvailable()) return;
  // An open query has to end before its name is deleted.
  if (_open) glEndQuery(GL_TIME_ELAPSED_EXT);
  glDeleteQueries(static_cast<GLsizei>(kSlots), _queries.data());
}

void GpuFrameTimer::BeginFrame() {
  if (!_supported || _open) return;
  Collect();
  // A slot whose answer has not come back yet is not waited for: this frame goes unmeasured.
  if (_pending[_next]) return;
  // When the slot was still pending, _open stays false and the matching EndFrame does nothing.
  glBeginQuery(GL_TIME_ELAPSED_EXT, _queries[_next]);
  _open = true;
}

void GpuFrameTimer::EndFrame() {
  if (!_supported || !_open) return;
  glEndQuery(GL_TIME_ELAPSED_EXT);
  _open = false;
  _pending[_next] = true;
  // After this step _next points at the oldest slot, which is where Collect starts.
  _next = (_next + 1) % kSlots;
  Collect();
}

void GpuFrameTimer::Collect() {
  // A disjoint GPU (a clock change, a lost context) makes every pending answer meaningless.
  GLint disjoint = 0;
  if (!_desktop) glGetIntegerv(GL_GPU_DISJOINT_EXT, &disjoint);
  for (std::size_t step = 0; step < kSlots; ++step) {
    std::size_t slot = (_next + step) % kSlots;  // oldest first
    if (!_pending[slot]) continue;
    GLuint available = 0;
    glGetQueryObjectuiv(_queries[slot], GL_QUERY_RESULT_AVAILABLE, &available);
    // Later slots hold newer queries, so the search stops at the first unfinished one.
    if (available == 0) break;
    _pending[slot] = false;
    if (disjoint != 0) continue;
    GLuint64 nanoseconds = 0;
    if (_desktop) {
      glGetQueryObjectui64v(_queries[slot], GL_QUERY_RESULT, &nanoseconds);
    } else {
      glGetQueryObjectui64vEXT(_queries[slot], GL_QUERY_RESULT, &nanoseconds);
    }
    // For example, 16,600,000 ns becomes 16.6 ms.
    _latest = static_cast<float>(static_cast<double>(nanoseconds) / 1e6);
    gLatestFrameMs.store(_latest, std::memory_order_relaxed);
  }
}

float GpuFrameTimer::LatestFrameMilliseconds() { return gLatestFrameMs.load(std::memory_order_relaxed); }

}  // namespace orvik::platform
