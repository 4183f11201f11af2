/*
 * Runs the game's calls into Java and brings Java's messages back. findBridgeClass() has to
 * succeed before callStatic() reaches Java, while callActivity() needs only the activity given to
 * the constructor. Both go through call(), which derives the JNI signature from the C++ arguments,
 * gets the method's id from a cache or the VM, converts the arguments, makes the call and converts
 * the result. Messages take a separate path: sendMessage() is registered on the bridge class and
 * hands each message to the sink in a process-wide slot, owned by the side that last called
 * setMessageSink().
 */
#include "engine/native/jni/JniNativeSide.h"

#include "engine/native/jni/JavaPeer.h"

#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/native/JavaSignature.h"
#include "engine/native/jni/JavaRefs.h"
#include "engine/native/jni/JavaText.h"
#include "engine/native/jni/JavaValues.h"
#include "engine/native/jni/JavaVm.h"

namespace engine::native::jni {

namespace {
// Where Java's messages go: one listening side per process, as there is one
// bridge class. Made once and never freed, so that a Java thread answering
// while the process ends finds it still there.
struct MessageSlot {
  // Guards owner and sink, and stays locked while the sink runs. It is not recursive, so a sink
  // must not call setMessageSink() or destroy the owning side.
  std::mutex mutex;
  const JniNativeSide* owner = nullptr;
  MessageSink sink;
};
MessageSlot& slot() {
  static auto* s = new MessageSlot;
  return *s;
}

// The registered native method. It runs on Java threads, so it only posts:
// the sink is thread-safe and the log is not (it would go to stderr alone).
void JNICALL sendMessage(JNIEnv* env, jclass, jstring receiver, jstring method, jstring message) {
  try {
    // The texts are copied into C++ strings before the lock is taken, so the mutex is not held
    // during these conversions.
    NativeMessage m{fromJava(env, receiver), fromJava(env, method), fromJava(env, message)};
    std::lock_guard lock(slot().mutex);
    if (slot().sink) {
      slot().sink(std::move(m));
      JavaPeer::noteMessageArrived();
    } else {
      std::fprintf(stderr, "[warning] JNI: message %s.%s arrived with nobody listening; dropped\n",
                   m.receiver.c_str(), m.method.c_str());
    }
  } catch (...) {
    // Nothing may unwind into the VM.
  }
}

// ClassLoader.loadClass wants dots where JNI's own lookups want slashes: com/game/Bridge becomes
// com.game.Bridge, and a name that is already dotted stays as it is.
std::string dotted(std::string_view name) {
  std::string s(name);
  for (char& c : s)
    if (c == '/') c = '.';
  return s;
}

// Returns a raw local reference, which the caller's LocalFrame releases. Null when a lookup
// failed; the Java exception is then still pending for the caller to take.
jobject systemClassLoader(JNIEnv* env) {
  Local<jclass> cls(env, env->FindClass("java/lang/ClassLoader"));
  if (!cls) return nullptr;
  jmethodID get = env->GetStaticMethodID(cls.get(), "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
  return get ? env->CallStaticObjectMethod(cls.get(), get) : nullptr;
}

// getClassLoader is an instance method of java.lang.Class, so its id is looked up there while the
// call's target is the activity's class object itself.
jobject classLoaderOf(JNIEnv* env, jclass activityClass) {
  Local<jclass> classClass(env, env->FindClass("java/lang/Class"));
  if (!classClass) return nullptr;
  jmethodID get = env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
  return get ? env->CallObjectMethod(activityClass, get) : nullptr;
}
}  // namespace

JniNativeSide::JniNativeSide(jobject activity) {
  JNIEnv* env = JavaVm::env();
  if (!env) {
    log::error("JNI: no Java VM; every bridge call answers its default");
    return;
  }
  if (activity) {
    // A local reference is valid only on its own thread and until its frame ends, so global ones
    // are kept. The class is kept as well, for its loader and for looking up the activity's
    // methods.
    activity_ = env->NewGlobalRef(activity);
    Local<jclass> cls(env, env->GetObjectClass(activity));
    activityClass_ = static_cast<jclass>(env->NewGlobalRef(cls.get()));
  }
}

JniNativeSide::~JniNativeSide() {
  {
    std::lock_guard lock(slot().mutex);
    // If another side has called setMessageSink() since, its sink stays in place. Taking the lock
    // also waits for a message being handed over, so this side's sink is no longer running after
    // this block.
    if (slot().owner == this) {
      slot().owner = nullptr;
      slot().sink = nullptr;
    }
  }
  JNIEnv* env = JavaVm::env();
  if (!env) return;
  if (bridge_) env->DeleteGlobalRef(bridge_);
  if (activityClass_) env->DeleteGlobalRef(activityClass_);
  if (activity_) env->DeleteGlobalRef(activity_);
}

bool JniNativeSide::findBridgeClass(std::string_view javaClassName) {
  JNIEnv* env = JavaVm::env();
  if (!env) return false;
  // Frees the raw local references made below (loader, jname, cls) on every return. A natively
  // attached thread has no return to Java that would free them.
  LocalFrame frame(env, 8);
  std::string name = dotted(javaClassName);
  // Native threads see only the system classes through FindClass; the
  // app's own classes come from the activity's loader.
  jobject loader = activityClass_ ? classLoaderOf(env, activityClass_) : systemClassLoader(env);
  if (!loader || env->ExceptionCheck()) {
    log::error("JNI: no class loader for " + name + " (" + takeException(env) + ")");
    return false;
  }
  Local<jclass> loaderClass(env, env->GetObjectClass(loader));
  jmethodID loadClass = env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  jstring jname = toJava(env, name);
  jobject cls = loadClass && jname ? env->CallObjectMethod(loader, loadClass, jname) : nullptr;
  // loadClass reports an unknown class by throwing, so the exception has to be taken here before
  // other JNI calls are made.
  if (!cls || env->ExceptionCheck()) {
    std::string why = takeException(env);
    log::warning("JNI: class " + name + " not found" + (why.empty() ? "" : ": " + why));
    return false;
  }
  // The former class is given up only now that the new one has loaded, so a failed search leaves
  // the old bridge in use.
  if (bridge_) env->DeleteGlobalRef(bridge_);
  bridge_ = static_cast<jclass>(env->NewGlobalRef(cls));
  bridgeName_ = name;
  {
    std::lock_guard lock(idsMutex_);
    // The keys do not name the class, so ids of the former bridge would be used on the new one.
    // Names once missing may exist now, too. The activity's ids go as well and are looked up again
    // at their next use.
    ids_.clear();
    missing_.clear();
  }
  JNINativeMethod natives[] = {{const_cast<char*>(MessageMethod), const_cast<char*>(MessageSignature),
                                reinterpret_cast<void*>(&sendMessage)}};
  // A failure is only logged: calls into Java still work without the way back, so the class counts
  // as found.
  if (env->RegisterNatives(bridge_, natives, 1) != JNI_OK) {
    log::warning("JNI: " + name + " declares no native " + MessageMethod + MessageSignature +
                 "; its answers cannot reach the game (" + takeException(env) + ")");
  }
  return true;
}

void JniNativeSide::setMessageSink(MessageSink sink) {
  std::lock_guard lock(slot().mutex);
  slot().owner = this;
  slot().sink = std::move(sink);
}

Result JniNativeSide::callStatic(std::string_view method, const Args& args, ResultKind expect) {
  JNIEnv* env = JavaVm::env();
  if (!env || !bridge_) {
    log::error("JNI: no bridge class for " + std::string(method));
    return defaultResult(expect);
  }
  // The null target is what makes call() and methodId() use the static forms.
  return call(env, bridge_, nullptr, bridgeName_, method, args, expect);
}

Result JniNativeSide::callActivity(std::string_view method, const Args& args, ResultKind expect) {
  JNIEnv* env = JavaVm::env();
  if (!env || !activity_) {
    log::error("JNI: no activity for " + std::string(method));
    return defaultResult(expect);
  }
  return call(env, activityClass_, activity_, "the activity", method, args, expect);
}

// Looks a method up once and remembers the outcome, found or not. A static track taking one string
// and returning nothing has the key S|track|(Ljava/lang/String;)V; the signature belongs in it
// because Java overloads by argument types, and the prefix keeps bridge and activity methods
// apart.
jmethodID JniNativeSide::methodId(JNIEnv* env, jclass cls, bool isStatic, const std::string& owner,
                                  const std::string& name, const std::string& signature) {
  std::string key = std::string(isStatic ? "S|" : "A|") + name + "|" + signature;
  std::lock_guard lock(idsMutex_);
  if (auto it = ids_.find(key); it != ids_.end()) return it->second;
  if (missing_.count(key)) return nullptr;
  jmethodID id = isStatic ? env->GetStaticMethodID(cls, name.c_str(), signature.c_str())
                          : env->GetMethodID(cls, name.c_str(), signature.c_str());
  if (!id) {
    env->ExceptionClear();  // NoSuchMethodError
    missing_.insert(key);
    log::error("JNI: no such method " + owner + "." + name + signature + "; its calls answer the default");
    return nullptr;
  }
  ids_[key] = id;
  return id;
}

Result JniNativeSide::call(JNIEnv* env, jclass cls, jobject target, const std::string& owner, std::string_view m,
                           const Args& args, ResultKind expect) {
  std::string name(m);
  // JNI matches signatures exactly and converts nothing, so the C++ argument types and the
  // expected kind must be those the Java method declares.
  std::string signature = javaSignature(args, expect);
  jmethodID id = methodId(env, cls, target == nullptr, owner, name, signature);
  if (!id) return defaultResult(expect);

  // Strings and maps made for the arguments (and each map's entries) are
  // released with this frame.
  LocalFrame frame(env, jint(args.size() + 4));
  std::vector<jvalue> values(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    if (!toJavaValue(env, args[i], values[i])) {
      std::string why = takeException(env);
      log::error("JNI: argument " + std::to_string(i + 1) + " of " + name + " could not be made (" + why + ")");
      return defaultResult(expect);
    }
  }
  const jvalue* v = values.data();
  Result r;
  // The form of the call must agree with how the id was looked up: a target means an instance
  // method, none a static one.
  switch (expect) {
    case ResultKind::Void:
      target ? env->CallVoidMethodA(target, id, v) : env->CallStaticVoidMethodA(cls, id, v);
      break;
    case ResultKind::Bool:
      r = (target ? env->CallBooleanMethodA(target, id, v) : env->CallStaticBooleanMethodA(cls, id, v)) == JNI_TRUE;
      break;
    case ResultKind::Int:
      r = std::int32_t(target ? env->CallIntMethodA(target, id, v) : env->CallStaticIntMethodA(cls, id, v));
      break;
    case ResultKind::String: {
      jobject s = target ? env->CallObjectMethodA(target, id, v) : env->CallStaticObjectMethodA(cls, id, v);
      // With an exception pending the returned reference means nothing, so it is not read; the
      // check below deals with the exception.
      r = env->ExceptionCheck() ? std::string() : fromJava(env, static_cast<jstring>(s));
      break;
    }
  }
  // A Java exception does not unwind C++ code; it stays pending until taken. It is turned into
  // text and cleared first, then passed on as a C++ exception, and the frame releases the
  // arguments on the way out.
  if (env->ExceptionCheck()) {
    std::string what = takeException(env);
    log::error("JNI: " + owner + "." + name + signature + " threw " + what);
    throw NativeCallError(what);
  }
  return r;
}

}  // namespace engine::native::jni
