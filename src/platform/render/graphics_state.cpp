/*
 * Keeps a list of distinct shader variants and links it to drawing through one process-wide
 * tracer. While a collection traces, RecordUse adds the variants that drawing reports to it;
 * WarmUp goes the other way and queues a collection's variants until TakePendingWarmUp removes
 * them. A mutex guards the shared pointer and queue, and two atomic flags let drawing skip the
 * lock when nothing is going on. The file form is a device line followed by one line per variant.
 */
#include "platform/render/graphics_state.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <sstream>
#include <utility>

#include "platform/storage/atomic_file.h"

namespace orvik::platform {

namespace {

// Drawing runs on the main thread, but recordings may be saved or loaded from elsewhere.
struct Shared {
  std::mutex lock;
  // Not owned; the collection's destructor clears it through EndTrace, so it does not outlive its
  // target.
  GraphicsStateCollection* tracing = nullptr;
  std::vector<GraphicsStateCollection::State> pending;
  // Read without the lock on every draw, so that drawing pays nothing while no trace or warm-up waits.
  std::atomic<bool> anyTrace{false};
  std::atomic<bool> anyPending{false};
};

Shared& Tracer() {
  // Built on first use, which C++ makes thread-safe, so no start-up order matters.
  static Shared shared;
  return shared;
}

}  // namespace

const char* GraphicsStateCollection::RunningDeviceType() { return "OpenGLES3"; }

void GraphicsStateCollection::Add(State state) {
  // Duplicates are dropped and the order of first use is kept.
  if (std::find(_states.begin(), _states.end(), state) == _states.end()) _states.push_back(state);
}

bool GraphicsStateCollection::BeginTrace() {
  std::lock_guard guard(Tracer().lock);
  // This also refuses a second start on the collection that already traces.
  if (Tracer().tracing != nullptr) return false;
  Tracer().tracing = this;
  Tracer().anyTrace = true;
  return true;
}

void GraphicsStateCollection::EndTrace() {
  std::lock_guard guard(Tracer().lock);
  // Each collection's destructor comes here, so copies and temporaries must not stop a trace that
  // belongs to another.
  if (Tracer().tracing == this) {
    Tracer().tracing = nullptr;
    Tracer().anyTrace = false;
  }
}

bool GraphicsStateCollection::IsTracing() const {
  std::lock_guard guard(Tracer().lock);
  return Tracer().tracing == this;
}

void GraphicsStateCollection::RecordUse(State state) {
  if (!Tracer().anyTrace.load(std::memory_order_relaxed)) return;
  std::lock_guard guard(Tracer().lock);
  // The trace may have ended between the flag check and the lock, so the pointer is tested again.
  if (Tracer().tracing != nullptr) Tracer().tracing->Add(state);
}

// Four textures with blur are written as the line "4 1".
Status GraphicsStateCollection::SaveToFile(const std::filesystem::path& path) const {
  std::string text = _device + "\n";
  for (const State& state : _states)
    text += std::to_string(state.slots) + " " + (state.blur ? "1" : "0") + "\n";
  return WriteFileAtomically(path, text);
}

Outcome<GraphicsStateCollection> GraphicsStateCollection::LoadFromFile(const std::filesystem::path& path) {
  auto text = ReadTextFile(path, 1 << 20);
  if (!text) return Error{text.ErrorText()};
  std::istringstream in(*text);
  GraphicsStateCollection collection;
  if (!std::getline(in, collection._device) || collection._device.empty())
    return Error{path.string() + ": not a graphics-state recording"};
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    int slots = 0;
    int blur = -1;
    // One bad line rejects the whole file: it needs a slot count from 1 to 64 and then a 0 or 1.
    if (!(fields >> slots >> blur) || slots < 1 || slots > 64 || (blur != 0 && blur != 1))
      return Error{path.string() + ": damaged graphics state \"" + line + "\""};
    collection.Add({slots, blur == 1});
  }
  return collection;
}

void GraphicsStateCollection::WarmUp() const {
  std::lock_guard guard(Tracer().lock);
  for (const auto& state : _states)
    if (std::find(Tracer().pending.begin(), Tracer().pending.end(), state) == Tracer().pending.end())
      Tracer().pending.push_back(state);
  Tracer().anyPending = !Tracer().pending.empty();
}

bool GraphicsStateCollection::WarmUpPending() { return Tracer().anyPending.load(std::memory_order_relaxed); }

std::vector<GraphicsStateCollection::State> GraphicsStateCollection::TakePendingWarmUp() {
  std::lock_guard guard(Tracer().lock);
  // The flag and the queue change under the same lock, so variants queued later raise the flag
  // again.
  Tracer().anyPending = false;
  return std::exchange(Tracer().pending, {});
}

}  // namespace orvik::platform
