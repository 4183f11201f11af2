/*
 * Builds a JNI method signature from typed arguments and a result kind, and reads one back. Both
 * directions share the same two code tables, so a type added to a table must also join the list
 * the parser tries. Parsing consumes the text from the front: the opening parenthesis, one code
 * per argument, the closing parenthesis, then the result code.
 */
#include "engine/native/JavaSignature.h"

namespace engine::native {

namespace {
constexpr std::string_view kString = "Ljava/lang/String;";
constexpr std::string_view kMap = "Ljava/util/HashMap;";

std::string_view argCode(ArgType t) {
  switch (t) {
    case ArgType::String: return kString;
    case ArgType::Int: return "I";
    case ArgType::Float: return "F";
    case ArgType::Long: return "J";
    case ArgType::Double: return "D";
    case ArgType::Bool: return "Z";
    case ArgType::Map: return kMap;
  }
  return "?";
}

std::string_view resultCode(ResultKind k) {
  switch (k) {
    case ResultKind::Void: return "V";
    case ResultKind::Bool: return "Z";
    case ResultKind::Int: return "I";
    case ResultKind::String: return kString;
  }
  return "?";
}

// Reads one type code at the front of s and drops it.
std::optional<ArgType> takeArg(std::string_view& s) {
  for (ArgType t : {ArgType::String, ArgType::Int, ArgType::Float, ArgType::Long, ArgType::Double, ArgType::Bool,
                    ArgType::Map}) {
    // No code is a prefix of another (the two class names part after "Ljava/"), so the order of
    // trial does not change the outcome.
    if (s.starts_with(argCode(t))) {
      s.remove_prefix(argCode(t).size());
      return t;
    }
  }
  return std::nullopt;
}
}  // namespace

std::string javaSignature(const Args& args, ResultKind result) {
  std::string s = "(";
  for (const Arg& a : args) s += argCode(a.type());
  s += ")";
  s += resultCode(result);
  return s;
}

std::optional<JavaSignature> parseJavaSignature(std::string_view s) {
  if (!s.starts_with("(")) return std::nullopt;
  s.remove_prefix(1);
  JavaSignature out;
  while (!s.empty() && s.front() != ')') {
    auto t = takeArg(s);
    if (!t) return std::nullopt;
    out.args.push_back(*t);
  }
  // The text ran out before a closing parenthesis, as in "(I".
  if (s.empty()) return std::nullopt;
  s.remove_prefix(1);
  for (ResultKind k : {ResultKind::Void, ResultKind::Bool, ResultKind::Int, ResultKind::String}) {
    // Compares all that is left, so trailing text is refused: "(I)ZZ" leaves "ZZ", which equals no
    // code.
    if (s == resultCode(k)) {
      out.result = k;
      return out;
    }
  }
  return std::nullopt;
}

}  // namespace engine::native
