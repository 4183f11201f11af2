#pragma once
// JNI method signatures of bridge calls: the argument types and the expected
// result give "(Ljava/lang/String;I)Z" and back. Only the bridge's types
// exist: String, int, float, long, double, boolean, HashMap and void.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/native/NativeValue.h"

namespace engine::native {

std::string javaSignature(const Args& args, ResultKind result);

struct JavaSignature {
  std::vector<ArgType> args;
  ResultKind result = ResultKind::Void;
};
// Null for a signature with any other type in it.
std::optional<JavaSignature> parseJavaSignature(std::string_view signature);

}  // namespace engine::native
