// The replies whose size grows with what players have written (a full mailbox, a chat's page of the
// widest lines), made anew for each reader: how many are made at once, in all and by each client
// address and each reader, so that many connections asking them together hold a few makings' memory
// and cores instead of one making each, and a reader who asks seldom goes before one who asks on many
// connections at once. Every loopback client is one address (`ClientAddressOf`), so on this machine the
// address's bound is the whole server's, and the order of its readers is what keeps a stranger's crowd
// from an honest player's turn.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace orvik::local_server {

class CostlyReplies {
 public:
  // The most made at once across every client; of one client address; of one reader (his token).
  static constexpr std::size_t kMostInAll = 6;
  static constexpr std::size_t kMostOfAnAddress = 2;
  static constexpr std::size_t kMostOfAReader = 1;
  // How long a reply waits for its turn before it is refused 503: far past what an honest reader waits
  // even behind a crowd, each making taking a tenth of a second at its largest.
  static constexpr std::chrono::seconds kLongestWait{30};

  // A turn to make one reply, given back when it ends.
  class Turn {
   public:
    Turn() = default;
    Turn(Turn&& other) noexcept
        : _of(other._of), _address(std::move(other._address)), _reader(other._reader) {
      other._of = nullptr;
    }
    Turn& operator=(Turn&&) = delete;
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn() {
      if (_of != nullptr) _of->Give(_address, _reader);
    }

   private:
    friend class CostlyReplies;
    Turn(CostlyReplies* of, std::string address, std::size_t reader)
        : _of(of), _address(std::move(address)), _reader(reader) {}
    CostlyReplies* _of = nullptr;
    std::string _address;
    std::size_t _reader = 0;
  };

  // Waits for a turn of the client `address` and the reader named by `reader` (his token; kept only
  // as a hash); none once `kLongestWait` has passed without one. Among those waiting, the turn that
  // frees goes to the address, then the reader, that has been given the fewest since it last had
  // nothing made or waiting, the first come among equals.
  std::optional<Turn> Take(const std::string& address, const std::string& reader);

  // How many are being made now, how many wait for a turn, and the most that ever were made at once.
  std::size_t Making();
  std::size_t Waiting();
  std::size_t MostAtOnce();

 private:
  struct Waiter {
    std::string address;
    std::size_t reader = 0;
    bool given = false;
  };
  struct Busy {
    std::size_t making = 0;
    std::size_t waiting = 0;
    std::uint64_t given = 0;
  };
  void Give(const std::string& address, std::size_t reader);
  // Gives the free turns to the waiters that may take them, with the lock held.
  void GiveFree();
  void Grant(Waiter& waiter);
  template <typename Map, typename Key>
  static void Forget(Map& map, const Key& key);

  std::mutex _mutex;
  std::condition_variable _given;
  std::list<Waiter> _waiting;  // in the order they came
  std::unordered_map<std::string, Busy> _addresses;
  std::unordered_map<std::size_t, Busy> _readers;
  std::size_t _making = 0;
  std::size_t _mostAtOnce = 0;
};

}  // namespace orvik::local_server
