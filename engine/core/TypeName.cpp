/*
 * Demangles a type's name and trims it to its last part.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string shortTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so std::free must release it.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  // Drop template arguments, then every enclosing namespace or class.
  if (auto lt = full.find('<'); lt != std::string::npos) full.erase(lt);
  // Were this done first, a::Box<b::Item> would end as "Item>".
  if (auto sep = full.rfind("::"); sep != std::string::npos) full.erase(0, sep + 2);
  return full;
}

}  // namespace engine
