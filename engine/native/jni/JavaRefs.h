#pragma once
// Local references, released when they go out of scope: a loop that makes
// Java objects would otherwise fill the thread's local reference table.
#include <jni.h>

#include <utility>

namespace engine::native::jni {

template <class T = jobject>
class Local {
 public:
  Local(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  Local(const Local&) = delete;
  Local& operator=(const Local&) = delete;
  Local(Local&& o) noexcept : env_(o.env_), ref_(std::exchange(o.ref_, nullptr)) {}
  ~Local() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  T get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }
  T release() { return std::exchange(ref_, nullptr); }

 private:
  JNIEnv* env_;
  T ref_;
};

// Every local reference made while it lives is released with it.
class LocalFrame {
 public:
  LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {
    if (!pushed_) env_->ExceptionClear();  // out of memory: refs then live until the call returns
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  ~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
  }

 private:
  JNIEnv* env_;
  bool pushed_;
};

// A new object of a class with a public no-argument constructor (e.g.
// "com/tessera/game/DesktopActivity"), as a local reference; null, with no
// exception left pending, when the class or constructor is missing.
inline jobject newInstance(JNIEnv* env, const char* slashedClassName) {
  Local<jclass> cls(env, env->FindClass(slashedClassName));
  jmethodID init = cls ? env->GetMethodID(cls.get(), "<init>", "()V") : nullptr;
  jobject o = init ? env->NewObject(cls.get(), init) : nullptr;
  if (!o) env->ExceptionClear();
  return o;
}

}  // namespace engine::native::jni
