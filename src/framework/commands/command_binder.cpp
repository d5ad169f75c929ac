/*
 * Stores which command types answer an event and runs them. Events are found by their index; each
 * has one set of plain commands and a map of sets keyed by the first payload's value. A
 * notification runs the plain set first, then the set whose id matches. Sets reuse freed places
 * and carry a version number, by which a walk notices that a command has changed the set it is
 * running in.
 */
#include "framework/commands/command_binder.h"

#include <unordered_map>

#include "generic/debug/errors.h"

namespace orvik::framework {

namespace {

// An id that the map owns, with its type erased. The hash is kept because it cannot be recomputed
// without the type.
struct StoredId {
  TypeId type;
  std::size_t hash;
  std::shared_ptr<const void> value;
  bool (*equals)(const void*, const void*);
};

// Transparent hashing and equality let a notification look up its payload through an IdView
// without copying it.
struct IdHash {
  using is_transparent = void;
  std::size_t operator()(const StoredId& id) const { return id.hash; }
  std::size_t operator()(const detail::IdView& id) const { return id.hash; }
};

struct IdEqual {
  using is_transparent = void;
  static bool Same(TypeId ta, const void* a, TypeId tb, const void* b,
                   bool (*equals)(const void*, const void*)) {
    // The type test must come first: equals casts both pointers to one type, so ids of different
    // types must never reach it.
    return ta == tb && equals(a, b);
  }
  bool operator()(const StoredId& a, const StoredId& b) const {
    return Same(a.type, a.value.get(), b.type, b.value.get(), a.equals);
  }
  bool operator()(const detail::IdView& a, const StoredId& b) const {
    return Same(a.type, a.value, b.type, b.value.get(), a.equals);
  }
  bool operator()(const StoredId& a, const detail::IdView& b) const {
    return Same(a.type, a.value.get(), b.type, b.value, a.equals);
  }
};

}  // namespace

// Held by pointer in _events, so a command that binds a new event type may grow that vector while
// these bindings are being run.
struct CommandBinder::EventBindings {
  CommandSet plain;
  std::unordered_map<StoredId, CommandSet, IdHash, IdEqual> byId;
};

CommandBinder::CommandBinder(IFactoryContainer* container) : _container(container) {}

CommandBinder::~CommandBinder() = default;

// Adding a type already present changes nothing, not even the version. With A, B, C in place,
// removing A and adding D gives D, B, C, so D runs first.
void CommandSet::Add(const Entry& entry) {
  for (const auto& slot : _slots) {
    if (slot && slot->command == entry.command) return;
  }
  if (!_free.empty()) {
    _slots[_free.back()] = entry;
    _free.pop_back();
  } else {
    _slots.emplace_back(entry);
  }
  ++_count;
  ++_version;
}

void CommandSet::Remove(TypeId command) {
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    if (_slots[i] && _slots[i]->command == command) {
      // The place is emptied, not erased, so the others keep their order and the indexes in _free
      // stay right.
      _slots[i].reset();
      ++_version;
      if (--_count == 0) {
        _slots.clear();
        _free.clear();
      } else {
        _free.push_back(i);
      }
      return;
    }
  }
}

void CommandSet::RunAll(IFactoryContainer& container, const void* payloads) const {
  const std::uint64_t version = _version;
  const auto check = [&] {
    if (_version != version) {
      throw generic::InvalidOperationError("Collection was modified; enumeration operation may not execute.");
    }
  };
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    check();
    if (!_slots[i]) continue;
    // Copied because the command may add or remove bindings, which can move or destroy the slot
    // while it runs.
    const Entry entry = *_slots[i];
    entry.run(container, payloads);
  }
  // Catches a change made by the last command, after which the loop makes no further check.
  check();
}

CommandBinder::EventBindings* CommandBinder::Bindings(const EventType& type, bool create) {
  if (type.index >= _events.size()) {
    if (!create) return nullptr;
    _events.resize(type.index + 1);
  }
  auto& slot = _events[type.index];
  if (!slot && create) slot = std::make_unique<EventBindings>();
  return slot.get();
}

CommandSet* CommandBinder::Plain(const EventType& type, bool create) {
  EventBindings* bindings = Bindings(type, create);
  return bindings ? &bindings->plain : nullptr;
}

// With create false, copy is never called, which is why Unbind can pass null for it.
CommandSet* CommandBinder::ById(const EventType& type, const detail::IdView& id, CopyId copy, bool create) {
  EventBindings* bindings = Bindings(type, create);
  if (!bindings) return nullptr;
  if (auto found = bindings->byId.find(id); found != bindings->byId.end()) return &found->second;
  if (!create) return nullptr;
  // The caller's id may be a temporary, so the stored key gets its own copy.
  return &bindings->byId.emplace(StoredId{id.type, id.hash, copy(id.value), id.equals}, CommandSet())
              .first->second;
}

void CommandBinder::RunBindings(const EventType& type, std::optional<detail::IdView> id,
                                const void* payloads) {
  EventBindings* bindings = Bindings(type, false);
  if (!bindings) return;
  if (!bindings->plain.Empty() || !bindings->byId.empty()) {
    if (!_container) throw generic::InvalidOperationError("commands are run only by an injected notifier");
  }
  // Each key is looked up when the walk reaches it, so a binding made by a plain command is seen.
  if (!bindings->plain.Empty()) bindings->plain.RunAll(*_container, payloads);
  if (id && !bindings->byId.empty()) {
    if (auto found = bindings->byId.find(*id); found != bindings->byId.end()) {
      found->second.RunAll(*_container, payloads);
    }
  }
}

}  // namespace orvik::framework
