#pragma once
// Preference writes that belong together (a level's settlement, a watched
// video's counts) made as one commit of the store: on disk together or, when
// the file cannot take them, held together; one sync to disk instead of one
// per value. Reads inside see the writes already. Without a store the writes
// simply run.
#include <functional>

void SavedTogether(const std::function<void()>& writes);
