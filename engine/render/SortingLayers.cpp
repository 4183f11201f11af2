/*
 * Keeps the shared list of sorting layers, where a layer's position is its draw order; set
 * replaces the list, and index and name translate between names and positions.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine::SortingLayers {

namespace {
std::vector<std::string>& list() {
  static std::vector<std::string> l{"Default"};
  return l;
}
}  // namespace

void set(std::vector<std::string> namesInDrawOrder) {
  // The list never becomes empty, so index and name can fall back to its first entry.
  if (namesInDrawOrder.empty()) namesInDrawOrder.push_back("Default");
  list() = std::move(namesInDrawOrder);
}

const std::vector<std::string>& names() { return list(); }

int index(std::string_view name) {
  auto& l = list();
  if (name.empty()) return 0;
  auto it = std::find(l.begin(), l.end(), name);
  if (it != l.end()) return int(it - l.begin());
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(std::string(name)).second)
    log::warning("sorting layer \"" + std::string(name) + "\" is not defined; drawing it in \"" + l[0] + "\"");
  return 0;
}

const std::string& name(int index) {
  auto& l = list();
  // Out of range, negative included, answers the first layer.
  return index >= 0 && index < int(l.size()) ? l[index] : l[0];
}

}  // namespace engine::SortingLayers
