#include "local_server/match/descriptor_shares.h"

#include <sys/resource.h>

#include <algorithm>
#include <limits>

namespace orvik::local_server::match {

bool DescriptorShares::RaiseToHard() {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return false;
  if (files.rlim_cur == files.rlim_max) return true;
  files.rlim_cur = files.rlim_max;
  return ::setrlimit(RLIMIT_NOFILE, &files) == 0;
}

std::size_t DescriptorShares::Limit() {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
    return std::numeric_limits<int>::max();
  return static_cast<std::size_t>(files.rlim_cur);
}

std::size_t DescriptorShares::Shared() {
  // Below the reserve and a little more the shares are kept at a few each, so that a door still opens.
  return std::max<std::size_t>(Limit(), kReserved + 64) - kReserved;
}

}  // namespace orvik::local_server::match
