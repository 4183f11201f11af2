#pragma once
// Text between the game (UTF-8) and Java (UTF-16). JNI's own "UTF" calls use
// a modified UTF-8 that garbles emoji, so strings go through UTF-16 here.
#include <jni.h>

#include <string>
#include <string_view>

namespace engine::native::jni {

// A new local Java string; null only when Java is out of memory.
jstring toJava(JNIEnv* env, std::string_view utf8);
// The UTF-8 text of a Java string; a null string is the empty text.
std::string fromJava(JNIEnv* env, jstring text);

// When a Java exception is pending: clears it and answers its text (the
// throwable's toString(), e.g. "java.lang.IllegalStateException: ..."), so
// the next JNI call works. Answers "" when none is pending.
std::string takeException(JNIEnv* env);

}  // namespace engine::native::jni
