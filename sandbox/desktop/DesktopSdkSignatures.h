#pragma once
// The letters the desktop SDK's method tables are written in: the argument
// types of a Java signature, and the void result.
#include "engine/native/NativeValue.h"

namespace sandbox::sdk_signature {

using engine::native::ArgType;
constexpr ArgType S = ArgType::String, I = ArgType::Int, F = ArgType::Float, B = ArgType::Bool, M = ArgType::Map,
                  D = ArgType::Double;
constexpr engine::native::ResultKind V = engine::native::ResultKind::Void;

}  // namespace sandbox::sdk_signature
