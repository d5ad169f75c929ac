#include "platform/system/main_thread.h"

#include <atomic>

namespace orvik::platform {
namespace {

// Initialised while the process starts, on the thread that runs main.
std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};

}  // namespace

void MarkMainThread(std::thread::id thread) { gMainThread.store(thread, std::memory_order_release); }

bool IsMainThread() { return gMainThread.load(std::memory_order_acquire) == std::this_thread::get_id(); }

}  // namespace orvik::platform
