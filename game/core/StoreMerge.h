#pragma once
// How progress the store held while its file could not take it (or kept
// beside the file by an earlier run) meets a file that moved on meanwhile:
// nothing the player earned or claimed goes back.
//   - the balance keeps both sides' changes: the file's balance plus what
//     the held one gained or spent since it was made (the larger of the two
//     when it was made without the file's);
//   - the level, the all-time counters and the one-time marks and claims
//     only go up: the larger value stays;
//   - any other key: the held value, the run's own latest; but a value made
//     without the file's never replaces one the file has.
#include "engine/store/PrefStore.h"

namespace StoreMerge {

engine::PrefStore::MergeRule Rule();

}  // namespace StoreMerge
