#pragma once
// The game's names for the native call model (see engine/native): the bridge
// speaks to a NativeSide with typed positional arguments and typed results.
#include "engine/native/NativeSide.h"
#include "engine/native/NativeValue.h"

namespace Zt {
using NativeSide = engine::native::NativeSide;
using NativeMessage = engine::native::NativeMessage;
using BridgeArg = engine::native::Arg;
using BridgeArgs = engine::native::Args;
using BridgeResult = engine::native::Result;
using ResultKind = engine::native::ResultKind;
using StringMap = engine::native::StringMap;
}  // namespace Zt
