/*
 * Connects a Java bridge class to a NativeSide in this process, in both directions. Installing
 * registers peerCall as the class's native method and gives the peer a sink. Java's calls then
 * reach peerCall, which rebuilds typed arguments from the signature text and returns the result as
 * an object, while the peer's messages go through sendIntoJava to postAnswer. One process-wide
 * record holds the class and the peer, and an atomic counter tracks answers posted but not yet
 * seen coming back.
 */
#include "engine/native/jni/JavaPeer.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/native/JavaSignature.h"
#include "engine/native/jni/JavaRefs.h"
#include "engine/native/jni/JavaText.h"
#include "engine/native/jni/JavaValues.h"
#include "engine/native/jni/JavaVm.h"

namespace engine::native::jni {

namespace {
// The method ids belong to the class in bridge and stay valid while that reference keeps it
// loaded, so the fields are set and reset together.
struct Installed {
  std::shared_ptr<NativeSide> peer;
  jclass bridge = nullptr;  // global reference
  jmethodID usePeer = nullptr;
  jmethodID postAnswer = nullptr;
};
Installed& installed() {
  static Installed i;
  return i;
}

// Only marks the exception as pending: Java sees it once the native method returns, so callers
// make no further Java calls after this.
void throwToJava(JNIEnv* env, const std::string& what) {
  Local<jclass> cls(env, env->FindClass("java/lang/RuntimeException"));
  if (cls) env->ThrowNew(cls.get(), what.c_str());
}

jobject JNICALL peerCall(JNIEnv* env, jclass, jstring jmethod, jstring jsignature, jobjectArray jargs) {
  // A C++ exception must not unwind through the VM's frames, so everything that can throw runs
  // inside this block.
  try {
    auto& in = installed();
    std::string method = fromJava(env, jmethod);
    std::string signature = fromJava(env, jsignature);
    auto sig = parseJavaSignature(signature);
    jsize n = jargs ? env->GetArrayLength(jargs) : 0;
    if (!in.peer || !sig || size_t(n) != sig->args.size()) {
      throwToJava(env, "peerCall: no peer, or arguments unlike " + method + signature);
      return nullptr;
    }
    Args args;
    for (jsize i = 0; i < n; ++i) {
      Local<jobject> element(env, env->GetObjectArrayElement(jargs, i));
      auto arg = fromJavaObject(env, element.get(), sig->args[size_t(i)]);
      if (!arg) {
        // The conversion may have left its own exception pending; that one is kept, since JNI does
        // not allow ThrowNew on top of it.
        if (!env->ExceptionCheck()) throwToJava(env, "peerCall: argument " + std::to_string(i + 1) + " of " + method);
        return nullptr;
      }
      args.push_back(std::move(*arg));
    }
    Result r = in.peer->callStatic(method, args, sig->result);
    return toJavaObject(env, r, sig->result);
  } catch (const std::exception& e) {
    throwToJava(env, e.what());  // a failure of the peer is a Java exception to the caller
  } catch (...) {
    throwToJava(env, "peerCall failed");
  }
  return nullptr;
}

std::atomic<int>& inFlight() {
  static std::atomic<int> n{0};
  return n;
}

void sendIntoJava(NativeMessage m) {
  auto& in = installed();
  JNIEnv* env = JavaVm::env();
  // With no environment or no installed class the message is dropped, uncounted.
  if (!env || !in.bridge) return;
  LocalFrame frame(env, 4);
  jstring receiver = toJava(env, m.receiver), method = toJava(env, m.method), message = toJava(env, m.message);
  const bool posting = receiver && method && message;
  if (posting) {
    // Counted before the call, because Java's thread may send the answer back before postAnswer
    // returns. Counting afterwards would let noteMessageArrived find zero and leave the count one
    // too high.
    ++inFlight();
    env->CallStaticVoidMethod(in.bridge, in.postAnswer, receiver, method, message);
  }
  if (posting && env->ExceptionCheck()) --inFlight();  // never posted
  if (env->ExceptionCheck()) log::error("JNI: postAnswer of " + m.receiver + "." + m.method + " threw " + takeException(env));
}
}  // namespace

bool JavaPeer::install(jclass bridgeClass, std::shared_ptr<NativeSide> peer) {
  JNIEnv* env = JavaVm::env();
  if (!env || !bridgeClass || !peer) return false;
  auto& in = installed();
  jmethodID usePeer = env->GetStaticMethodID(bridgeClass, "usePeer", "(Z)V");
  jmethodID postAnswer =
      usePeer ? env->GetStaticMethodID(bridgeClass, "postAnswer", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
              : nullptr;
  JNINativeMethod natives[] = {{const_cast<char*>("peerCall"),
                                const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
                                reinterpret_cast<void*>(&peerCall)}};
  if (!postAnswer || env->RegisterNatives(bridgeClass, natives, 1) != JNI_OK) {
    log::error("JNI: the bridge class cannot hand calls on (" + takeException(env) + ")");
    return false;
  }
  // Comes after the lookups, so a failed install keeps the earlier record. It resets the object
  // that `in` refers to, so the new fields must be filled in after it.
  uninstall();
  in.bridge = static_cast<jclass>(env->NewGlobalRef(bridgeClass));
  in.usePeer = usePeer;
  in.postAnswer = postAnswer;
  in.peer = std::move(peer);
  in.peer->setMessageSink(sendIntoJava);
  // Switched on last, once the record is complete, because peerCall refuses calls while no peer is
  // recorded.
  env->CallStaticVoidMethod(in.bridge, in.usePeer, JNI_TRUE);
  if (env->ExceptionCheck()) log::error("JNI: usePeer threw " + takeException(env));
  return true;
}

int JavaPeer::answersInFlight() { return inFlight().load(); }

void JavaPeer::noteMessageArrived() {
  // Messages Java sends by itself were never counted.
  int n = inFlight().load();
  // A failed exchange reloads n, so the loop retries with the current count and stops at zero: two
  // arrivals racing for a count of 1 leave 0, not -1.
  while (n > 0 && !inFlight().compare_exchange_weak(n, n - 1)) {
  }
}

void JavaPeer::uninstall() {
  auto& in = installed();
  JNIEnv* env = JavaVm::env();
  if (env && in.bridge) {
    // Needs the class, so it runs before the global reference is deleted.
    env->CallStaticVoidMethod(in.bridge, in.usePeer, JNI_FALSE);
    takeException(env);
    env->DeleteGlobalRef(in.bridge);
  }
  // Others may still share the peer, so its way into Java is cut before the record is reset.
  if (in.peer) in.peer->setMessageSink(nullptr);
  in = Installed{};
}

}  // namespace engine::native::jni
