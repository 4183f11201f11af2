#pragma once
// The short class name of a type ("NetTime" for game::NetTime), used to name
// the holder objects of scene singletons.
#include <string>
#include <typeinfo>

namespace gamecore {
std::string shortTypeName(const std::type_info& type);
}
