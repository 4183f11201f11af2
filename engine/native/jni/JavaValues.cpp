/*
 * Converts between the bridge's typed values and Java objects: arguments into jvalues for a call,
 * Java objects back into arguments, and results into objects. The classes and method ids come from
 * one table, built on first use under a mutex and then shared by all threads. Failure is answered
 * with null, nullopt or false, and a Java exception may still be pending then, so callers have to
 * check for one before their next JNI call.
 */
#include "engine/native/jni/JavaValues.h"

#include <mutex>

#include "engine/native/jni/JavaRefs.h"
#include "engine/native/jni/JavaText.h"

namespace engine::native::jni {

namespace {
// Classes and method ids of java.lang and java.util, looked up once per
// process (the VM lives as long as the process).
struct Types {
  // Global references, because a local one ends with the native call that made it while this table
  // lives on. They also keep the classes loaded, which the method ids below depend on.
  jclass string, hashMap, map, set, iterator, entry, integer, floatBox, longBox, doubleBox, boolean;
  jmethodID hashMapNew, put, entrySet, setIterator, hasNext, next, getKey, getValue;
  jmethodID intValue, floatValue, longValue, doubleValue, booleanValue, integerOf, booleanOf;
};

// Sets ok to false on a miss and leaves it alone on success, so one flag sums up a run of lookups.
// The exception is cleared on a miss so that the next FindClass may be called.
jclass globalClass(JNIEnv* env, const char* name, bool& ok) {
  Local<jclass> local(env, env->FindClass(name));
  if (!local) {
    ok = false;
    env->ExceptionClear();
    return nullptr;
  }
  return static_cast<jclass>(env->NewGlobalRef(local.get()));
}

const Types* types(JNIEnv* env) {
  static std::mutex mutex;
  // Set only after every lookup has succeeded: no caller sees a half-filled table, and a failed
  // attempt is tried again on the next call.
  static Types* made = nullptr;
  std::lock_guard lock(mutex);
  if (made) return made;
  bool ok = true;
  Types t{};
  t.string = globalClass(env, "java/lang/String", ok);
  t.hashMap = globalClass(env, "java/util/HashMap", ok);
  t.map = globalClass(env, "java/util/Map", ok);
  t.set = globalClass(env, "java/util/Set", ok);
  t.iterator = globalClass(env, "java/util/Iterator", ok);
  t.entry = globalClass(env, "java/util/Map$Entry", ok);
  t.integer = globalClass(env, "java/lang/Integer", ok);
  t.floatBox = globalClass(env, "java/lang/Float", ok);
  t.longBox = globalClass(env, "java/lang/Long", ok);
  t.doubleBox = globalClass(env, "java/lang/Double", ok);
  t.boolean = globalClass(env, "java/lang/Boolean", ok);
  // GetMethodID must not be given a null class, so all classes have to be there before the ids are
  // looked up.
  if (!ok) return nullptr;
  auto id = [&](jclass c, const char* name, const char* sig) {
    jmethodID m = env->GetMethodID(c, name, sig);
    if (!m) ok = false;
    return m;
  };
  t.hashMapNew = id(t.hashMap, "<init>", "(I)V");
  t.put = id(t.hashMap, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
  // Looked up on the interfaces rather than on HashMap, so reading works with any java.util.Map.
  t.entrySet = id(t.map, "entrySet", "()Ljava/util/Set;");
  t.setIterator = id(t.set, "iterator", "()Ljava/util/Iterator;");
  t.hasNext = id(t.iterator, "hasNext", "()Z");
  t.next = id(t.iterator, "next", "()Ljava/lang/Object;");
  t.getKey = id(t.entry, "getKey", "()Ljava/lang/Object;");
  t.getValue = id(t.entry, "getValue", "()Ljava/lang/Object;");
  t.intValue = id(t.integer, "intValue", "()I");
  t.floatValue = id(t.floatBox, "floatValue", "()F");
  t.longValue = id(t.longBox, "longValue", "()J");
  t.doubleValue = id(t.doubleBox, "doubleValue", "()D");
  t.booleanValue = id(t.boolean, "booleanValue", "()Z");
  t.integerOf = env->GetStaticMethodID(t.integer, "valueOf", "(I)Ljava/lang/Integer;");
  t.booleanOf = env->GetStaticMethodID(t.boolean, "valueOf", "(Z)Ljava/lang/Boolean;");
  if (!ok || !t.integerOf || !t.booleanOf) {
    env->ExceptionClear();
    return nullptr;
  }
  made = new Types(t);  // kept for the life of the process, as the VM is
  return made;
}

// A map entry's key or value as text; anything but a string is refused.
std::optional<std::string> entryText(JNIEnv* env, const Types& t, jobject entry, jmethodID part) {
  Local<jobject> v(env, env->CallObjectMethod(entry, part));
  if (env->ExceptionCheck()) return std::nullopt;
  // A null key or value reads as empty text, so it can no longer be told from an empty string.
  if (!v) return std::string();
  if (!env->IsInstanceOf(v.get(), t.string)) return std::nullopt;
  return fromJava(env, static_cast<jstring>(v.get()));
}

// Walks entrySet().iterator() and keeps the order in which Java yields the entries. One entry that
// cannot be read fails the whole map.
std::optional<StringMap> mapFromJava(JNIEnv* env, const Types& t, jobject map) {
  StringMap out;
  Local<jobject> set(env, env->CallObjectMethod(map, t.entrySet));
  if (!set || env->ExceptionCheck()) return std::nullopt;
  Local<jobject> it(env, env->CallObjectMethod(set.get(), t.setIterator));
  if (!it || env->ExceptionCheck()) return std::nullopt;
  while (env->CallBooleanMethod(it.get(), t.hasNext) && !env->ExceptionCheck()) {
    Local<jobject> entry(env, env->CallObjectMethod(it.get(), t.next));
    if (!entry || env->ExceptionCheck()) return std::nullopt;
    auto k = entryText(env, t, entry.get(), t.getKey);
    // The value is read only after the key succeeded, since a failed getKey may have left an
    // exception pending.
    auto v = k ? entryText(env, t, entry.get(), t.getValue) : std::nullopt;
    if (!v) return std::nullopt;
    out.emplace_back(std::move(*k), std::move(*v));
  }
  // The loop also ends when hasNext throws; without this check a partly read map would pass for a
  // complete one.
  if (env->ExceptionCheck()) return std::nullopt;
  return out;
}
}  // namespace

jobject newHashMap(JNIEnv* env, const StringMap& map) {
  const Types* t = types(env);
  if (!t) return nullptr;
  // Sized for HashMap's default load factor of 0.75, so that filling it does not make it grow: 12
  // entries give 12 * 4 / 3 + 1 = 17, and 17 * 0.75 still holds 12.
  jobject m = env->NewObject(t->hashMap, t->hashMapNew, jint(map.size() * 4 / 3 + 1));
  if (!m) return nullptr;
  for (const auto& [k, v] : map) {
    Local<jstring> key(env, toJava(env, k));
    Local<jstring> value(env, toJava(env, v));
    if (!key || !value) break;
    // put answers the value it replaced, a local reference that has to be released too. With a
    // duplicate key the later entry wins.
    Local<jobject> previous(env, env->CallObjectMethod(m, t->put, key.get(), value.get()));
    if (env->ExceptionCheck()) break;
  }
  // The early exits above arrive here with an exception pending. The caller gets a full map or
  // null, and the exception stays pending for it to handle.
  if (env->ExceptionCheck()) {
    env->DeleteLocalRef(m);
    return nullptr;
  }
  return m;
}

// Fills the jvalue member that matches the argument's type; false means that no Java object could
// be made. For a string or a map, out.l is a new local reference that the caller has to release.
bool toJavaValue(JNIEnv* env, const Arg& a, jvalue& out) {
  switch (a.type()) {
    case ArgType::String:
      out.l = toJava(env, a.asString());
      return out.l != nullptr;
    case ArgType::Int: out.i = a.asInt(); return true;
    case ArgType::Float: out.f = a.asFloat(); return true;
    case ArgType::Long: out.j = a.asLong(); return true;
    case ArgType::Double: out.d = a.asDouble(); return true;
    case ArgType::Bool: out.z = a.asBool() ? JNI_TRUE : JNI_FALSE; return true;
    case ArgType::Map:
      if (!a.asMap()) {
        out.l = nullptr;  // a null map is Java null
        return true;
      }
      out.l = newHashMap(env, *a.asMap());
      return out.l != nullptr;
  }
  return false;
}

// Accepts only the box class that the type names, without widening: an Integer offered for a Long
// gives nullopt. Null is accepted for a string, as empty text, and for a map, as a missing map.
std::optional<Arg> fromJavaObject(JNIEnv* env, jobject v, ArgType type) {
  const Types* t = types(env);
  if (!t) return std::nullopt;
  // A boxed number or boolean of class c, read by `read`.
  auto unboxed = [&](jclass c, auto read) -> std::optional<Arg> {
    // The null test is needed because IsInstanceOf answers true for a null object, and the read
    // would then call a method on null.
    if (!v || !env->IsInstanceOf(v, c)) return std::nullopt;
    return Arg(read());
  };
  switch (type) {
    case ArgType::String:
      if (!v) return Arg(std::string());
      if (!env->IsInstanceOf(v, t->string)) return std::nullopt;
      return Arg(fromJava(env, static_cast<jstring>(v)));
    case ArgType::Int:
      return unboxed(t->integer, [&] { return std::int32_t(env->CallIntMethod(v, t->intValue)); });
    case ArgType::Float:
      return unboxed(t->floatBox, [&] { return float(env->CallFloatMethod(v, t->floatValue)); });
    case ArgType::Long:
      return unboxed(t->longBox, [&] { return std::int64_t(env->CallLongMethod(v, t->longValue)); });
    case ArgType::Double:
      return unboxed(t->doubleBox, [&] { return double(env->CallDoubleMethod(v, t->doubleValue)); });
    case ArgType::Bool:
      return unboxed(t->boolean, [&] { return env->CallBooleanMethod(v, t->booleanValue) == JNI_TRUE; });
    case ArgType::Map: {
      if (!v) return Arg(std::optional<StringMap>());
      if (!env->IsInstanceOf(v, t->map)) return std::nullopt;
      auto m = mapFromJava(env, *t, v);
      if (!m) return std::nullopt;
      return Arg(std::move(*m));
    }
  }
  return std::nullopt;
}

// The expected kind decides which object is made, not what the result holds. A result of another
// type gives false, 0 or empty text: an int 5 read as Bool becomes Boolean.FALSE. Null is the
// normal answer for Void; for the other kinds it means failure.
jobject toJavaObject(JNIEnv* env, const Result& r, ResultKind kind) {
  const Types* t = types(env);
  if (!t) return nullptr;
  switch (kind) {
    case ResultKind::Void: return nullptr;
    case ResultKind::Bool: {
      const bool* b = r.ifBool();
      return env->CallStaticObjectMethod(t->boolean, t->booleanOf, jboolean(b && *b));
    }
    case ResultKind::Int: {
      const std::int32_t* i = r.ifInt();
      return env->CallStaticObjectMethod(t->integer, t->integerOf, jint(i ? *i : 0));
    }
    case ResultKind::String: {
      const std::string* s = r.ifString();
      return toJava(env, s ? *s : std::string());
    }
  }
  return nullptr;
}

// Gives the same neutral values that toJavaObject falls back to, so both agree on what a missing
// answer looks like.
Result defaultResult(ResultKind kind) {
  switch (kind) {
    case ResultKind::Void: return {};
    case ResultKind::Bool: return Result(false);
    case ResultKind::Int: return Result(std::int32_t(0));
    case ResultKind::String: return Result(std::string());
  }
  return {};
}

}  // namespace engine::native::jni
