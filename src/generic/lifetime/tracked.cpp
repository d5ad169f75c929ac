#include "generic/lifetime/tracked.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace orvik::generic {

const std::atomic<std::uint32_t> LifeId::kForever{0};

std::size_t LifeId::Hash() const noexcept {
  auto address = reinterpret_cast<std::uintptr_t>(_slot);
  return static_cast<std::size_t>(address * 31u + _generation);
}

namespace {

// Slots live in chunks that never move, so that an identity may point straight at its slot and a
// check reads it without a lock. A slot's generation is odd while an object holds it.
constexpr std::size_t kChunkSize = 4096;
constexpr std::size_t kChunkCount = 4096;

struct Chunk {
  std::array<std::atomic<std::uint32_t>, kChunkSize> generations{};
};

class SlotTable {
 public:
  std::atomic<std::uint32_t>* Acquire() {
    std::lock_guard lock(_mutex);
    if (_free.empty()) Grow();
    auto* slot = _free.back();
    _free.pop_back();
    return slot;
  }

  void Release(std::atomic<std::uint32_t>* slot) {
    std::lock_guard lock(_mutex);
    // A slot whose generations are spent is retired rather than reused, so no stale identity can
    // ever match a new object.
    if (slot->load(std::memory_order_relaxed) < UINT32_MAX - 2) _free.push_back(slot);
  }

 private:
  void Grow() {
    if (_chunkCount == kChunkCount) throw std::bad_alloc();
    _chunks[_chunkCount] = std::make_unique<Chunk>();
    auto& generations = _chunks[_chunkCount]->generations;
    ++_chunkCount;
    _free.reserve(_free.size() + kChunkSize);
    for (std::size_t i = kChunkSize; i-- > 0;) {
      generations[i].store(2, std::memory_order_relaxed);
      _free.push_back(&generations[i]);
    }
  }

  std::mutex _mutex;
  std::vector<std::atomic<std::uint32_t>*> _free;
  std::array<std::unique_ptr<Chunk>, kChunkCount> _chunks;
  std::size_t _chunkCount = 0;
};

SlotTable& Table() {
  // Built by the first tracked object, so it outlives every tracked object with static storage.
  static SlotTable table;
  return table;
}

}  // namespace

Tracked::Tracked() {
  auto* slot = Table().Acquire();
  auto generation = slot->load(std::memory_order_relaxed) + 1;
  slot->store(generation, std::memory_order_release);
  _life = LifeId(slot, generation);
}

void Tracked::EndLife() noexcept {
  if (_ended) return;
  _ended = true;
  auto* slot = const_cast<std::atomic<std::uint32_t>*>(_life._slot);
  slot->store(_life._generation + 1, std::memory_order_release);
  Table().Release(slot);
}

}  // namespace orvik::generic
