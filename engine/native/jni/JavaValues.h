#pragma once
// The bridge's typed values as Java values: arguments going out as jvalues
// (a string map as a new java.util.HashMap, one put per entry), results
// coming back, and the boxed objects of an Object[] going the other way.
#include <jni.h>

#include <optional>

#include "engine/native/NativeValue.h"

namespace engine::native::jni {

// Fills `out` for one argument. Strings and maps become new local
// references. False when Java could not make the object (an exception is
// then pending).
bool toJavaValue(JNIEnv* env, const Arg& arg, jvalue& out);
// A new local java.util.HashMap with the entries in their order; null for
// a null map.
jobject newHashMap(JNIEnv* env, const StringMap& map);

// One element of an Object[] read as the type its method declares: String,
// Integer, Float, Long, Double, Boolean or a HashMap of strings (null is a
// null map or the empty text). Null when the object is of another class.
std::optional<Arg> fromJavaObject(JNIEnv* env, jobject value, ArgType type);
// A result as the object a Java caller unboxes: Boolean, Integer, String,
// or null for void.
jobject toJavaObject(JNIEnv* env, const Result& result, ResultKind kind);

// The expected kind's harmless default: false, 0, "" or nothing.
Result defaultResult(ResultKind kind);

}  // namespace engine::native::jni
