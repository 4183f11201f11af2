#pragma once
// The short class name of a type ("Button" for engine::ui::Button): names the
// component types of templates and the holder objects of scene singletons.
#include <string>
#include <typeinfo>

namespace engine {
std::string shortTypeName(const std::type_info& type);
}
