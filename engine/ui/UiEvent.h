#pragma once
// The listener lists widgets expose (button clicks, value changes).
#include "engine/core/Event.h"

namespace engine::ui {

template <class... Args>
using UiEvent = Event<Args...>;

}  // namespace engine::ui
