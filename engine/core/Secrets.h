#pragma once
// Values that are never shown in the clear: whatever lists stored values or
// recorded calls shows an access token (any name holding "token", in any
// case) as kMasked. Asking for such a value by its name still answers it.
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kMasked = "***";

bool isSecretName(std::string_view name);

// The value as a listing shows it: masked under a secret name, unless empty
// (an empty value tells only that there is none).
std::string shownValue(std::string_view name, std::string value);

}  // namespace engine
