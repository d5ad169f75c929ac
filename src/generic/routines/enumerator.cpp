#include "generic/routines/enumerator.h"

namespace orvik::generic {

const std::any& IRoutine::ExitValue() const {
  static const std::any none;
  return none;
}

const std::string& IRoutine::Debug() const {
  static const std::string empty;
  return empty;
}

}  // namespace orvik::generic
