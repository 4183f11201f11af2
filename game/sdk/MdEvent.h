#pragma once
// One analytics event as it is handed to the analytics SDK: bare, with a
// label, or with a map of attributes (kept in the order they were given).
#include <string>

#include "engine/native/NativeValue.h"

struct MdEvent {
  enum class Kind { Bare, Label, Attributes };
  std::string eventId;
  Kind kind = Kind::Bare;
  std::string label;
  engine::native::StringMap attributes;

  bool operator==(const MdEvent&) const = default;
};
