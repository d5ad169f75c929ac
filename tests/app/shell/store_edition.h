// The store edition for one test, its pretend store's checkout ending as the test says; the next test
// starts in the default edition again.
#pragma once

#include <cstdlib>

#include "net/session/split.h"

namespace orvik::app::testing {

struct StoreEdition {
  explicit StoreEdition(const char* outcome) { Checkout(outcome); }
  ~StoreEdition() {
    ::unsetenv("GLOOMDELVER_STORE_EDITION");
    ::unsetenv("GLOOMDELVER_STORE_OUTCOME");
    net::Split::SetStoreEdition(false);
  }
  StoreEdition(const StoreEdition&) = delete;
  StoreEdition& operator=(const StoreEdition&) = delete;
  // The outcome of the checkouts of the next start's server: "pay", "cancel" or "later".
  static void Checkout(const char* outcome) {
    ::setenv("GLOOMDELVER_STORE_EDITION", "1", 1);
    ::setenv("GLOOMDELVER_STORE_OUTCOME", outcome, 1);
  }
};

// The store edition whose bank sells bottle packs at the pretend store's checkout, each checkout
// cancelled.
struct CancellingStoreEdition : StoreEdition {
  CancellingStoreEdition() : StoreEdition("cancel") {}
};

}  // namespace orvik::app::testing
