#pragma once
// The titles of the first `count` levels, in level order.
#include <string>
#include <vector>

namespace content {
std::vector<std::string> LevelNames(int count);
}
