/*
 * Turns argument types, result kinds and values into short text. The describe overloads build on
 * each other: an argument list joins the texts of its elements, and PrintTo writes the same text
 * to a stream.
 */
#include "engine/native/NativeValue.h"

#include <cstdio>
#include <ostream>

namespace engine::native {

const char* argTypeName(ArgType t) {
  switch (t) {
    case ArgType::String: return "string";
    case ArgType::Int: return "int";
    case ArgType::Float: return "float";
    case ArgType::Long: return "long";
    case ArgType::Double: return "double";
    case ArgType::Bool: return "bool";
    case ArgType::Map: return "map";
  }
  return "?";
}

const char* resultKindName(ResultKind k) {
  switch (k) {
    case ResultKind::Void: return "void";
    case ResultKind::Bool: return "bool";
    case ResultKind::Int: return "int";
    case ResultKind::String: return "string";
  }
  return "?";
}

namespace {
std::string number(double v) {
  char buf[64];
  // Nine significant digits tell any two floats apart, but a double can lose digits: 0.1234567891
  // prints as 0.123456789.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}
}  // namespace

std::string describe(const Arg& a) {
  switch (a.type()) {
    case ArgType::String: return "\"" + a.asString() + "\"";
    case ArgType::Int: return std::to_string(a.asInt());
    // The suffix keeps types apart in a log: 1.5 prints as 1.5f for a float and 1.5 for a double,
    // as 7L is a long and 7 an int.
    case ArgType::Float: return number(a.asFloat()) + "f";
    case ArgType::Long: return std::to_string(a.asLong()) + "L";
    case ArgType::Double: return number(a.asDouble());
    case ArgType::Bool: return a.asBool() ? "true" : "false";
    case ArgType::Map: {
      // A missing map prints as null, an empty one as {}.
      if (!a.asMap()) return "null";
      std::string s = "{";
      bool first = true;
      for (const auto& [k, v] : *a.asMap()) {
        if (!first) s += ", ";
        first = false;
        s += k + ": " + v;
      }
      return s + "}";
    }
  }
  return "?";
}

std::string describe(const Args& args) {
  std::string s = "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) s += ", ";
    s += describe(args[i]);
  }
  return s + ")";
}

std::string describe(const Result& r) {
  // Each accessor gives null unless the result holds its type. Testing the pointer rather than the
  // value lets false and 0 print as themselves instead of falling through to "void".
  if (auto b = r.ifBool()) return *b ? "true" : "false";
  if (auto i = r.ifInt()) return std::to_string(*i);
  if (auto s = r.ifString()) return "\"" + *s + "\"";
  return "void";
}

void PrintTo(const Arg& a, std::ostream* os) { *os << describe(a); }
void PrintTo(const Result& r, std::ostream* os) { *os << describe(r); }

}  // namespace engine::native
