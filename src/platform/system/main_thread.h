#pragma once

#include <thread>

namespace orvik::platform {

// Which thread is the game's main thread: the one that runs frames and may touch scenes and models.
// It is the thread that started the process unless the frame loop claims another one.
void MarkMainThread(std::thread::id thread = std::this_thread::get_id());
bool IsMainThread();

}  // namespace orvik::platform
