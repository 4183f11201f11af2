#include "game/core/SavedTogether.h"

#include "engine/store/PrefStore.h"

void SavedTogether(const std::function<void()>& writes) {
  engine::PrefStore* store = engine::PrefStore::current();
  if (!store) {
    writes();
    return;
  }
  // A commit the file does not take is held by the store, which tells the
  // player; nothing of it is lost.
  store->transaction([&] {
    writes();
    return true;
  });
}
