#pragma once
// Deciding what a held value becomes when it is saved: the held value itself
// while the file still holds what it was made from, the owner's merge rule
// when the file moved on since.
#include <string_view>

#include "engine/store/HeldValue.h"
#include "engine/store/PrefStore.h"

namespace engine::store {

// Whether the file moved on from what the held value was made from (and
// the two differ): then the rule decides.
bool fileMovedOn(const HeldBase& base, const Held& file, const Held& held);

// The value to save for key: held, or the rule's answer when the file moved on.
Held mergeHeld(std::string_view key, const HeldBase& base, const Held& file, const Held& held,
               const PrefStore::MergeRule& rule);

}  // namespace engine::store
