/*
 * Carries text across JNI as UTF-16 and turns a pending Java exception into a string. Both
 * directions copy through a std::u16string and pass its length explicitly instead of relying on a
 * terminating zero.
 */
#include "engine/native/jni/JavaText.h"

#include "engine/codec/Utf.h"
#include "engine/native/jni/JavaRefs.h"

namespace engine::native::jni {

jstring toJava(JNIEnv* env, std::string_view utf8) {
  std::u16string wide = utf::utf8ToUtf16(utf8);
  static_assert(sizeof(jchar) == sizeof(char16_t));
  return env->NewString(reinterpret_cast<const jchar*>(wide.data()), jsize(wide.size()));
}

std::string fromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  jsize n = env->GetStringLength(text);
  std::u16string wide(size_t(n), u'\0');
  env->GetStringRegion(text, 0, n, reinterpret_cast<jchar*>(wide.data()));
  return utf::utf16ToUtf8(wide);
}

std::string takeException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return {};
  Local<jthrowable> thrown(env, env->ExceptionOccurred());
  // The throwable is fetched first, because clearing drops the VM's hold on it. Clearing then
  // comes before FindClass, which must not be called with an exception pending.
  env->ExceptionClear();
  std::string text = "a Java exception";
  Local<jclass> cls(env, env->FindClass("java/lang/Object"));
  jmethodID toString = cls ? env->GetMethodID(cls.get(), "toString", "()Ljava/lang/String;") : nullptr;
  if (toString && thrown) {
    Local<jstring> s(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
    // If toString fails or answers null, the general text stays.
    if (!env->ExceptionCheck() && s) text = fromJava(env, s.get());
  }
  env->ExceptionClear();  // toString itself may have thrown
  return text;
}

}  // namespace engine::native::jni
