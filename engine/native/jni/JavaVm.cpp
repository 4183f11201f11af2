#include "engine/native/jni/JavaVm.h"

#include <atomic>
#include <mutex>

namespace engine::native::jni {

namespace {
// The version asked of a running VM: Android's ART answers up to 1.6.
constexpr jint kEnvVersion = JNI_VERSION_1_6;

std::atomic<JavaVM*> theVm{nullptr};
std::mutex startMutex;

// Detaches a thread that env() attached when that thread ends.
struct AttachedThread {
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread attachedHere;
}  // namespace

std::vector<std::string> JavaVm::defaultOptions() {
  return {
      "-Xrs",                  // leaves SIGINT/SIGTERM/SIGQUIT to the game
      "-XX:-UsePerfData",      // no hsperfdata files in the temp folder
      "-XX:+UseSerialGC",      // one small heap, no collector threads per core
      "-Xms8m", "-Xmx64m",     // the bridge class holds little
      "-XX:ErrorFile=/tmp/puzzle-jvm-error-%p.log",
  };
}

bool JavaVm::startInProcess(const std::string& classPath, std::string* error) {
#ifdef __ANDROID__
  // A phone app cannot make a VM; its VM is adopted.
  if (theVm.load()) return true;
  if (error) *error = "no Java VM was adopted";
  return false;
#else
  std::lock_guard lock(startMutex);
  if (theVm.load()) return true;
  // A VM made by someone else in this process (a host program) is the one.
  JavaVM* existing = nullptr;
  jsize count = 0;
  if (JNI_GetCreatedJavaVMs(&existing, 1, &count) == JNI_OK && count > 0) {
    theVm = existing;
    return true;
  }
  std::vector<std::string> texts = defaultOptions();
  texts.insert(texts.begin(), "-Djava.class.path=" + classPath);
  std::vector<JavaVMOption> options(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_10;
  args.nOptions = jint(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jint r = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
  if (r != JNI_OK) {
    if (error) *error = "JNI_CreateJavaVM failed with code " + std::to_string(r);
    return false;
  }
  theVm = vm;
  return true;
#endif
}

void JavaVm::adopt(JavaVM* vm) { theVm = vm; }

JavaVM* JavaVm::vm() { return theVm.load(); }

JNIEnv* JavaVm::env() {
  JavaVM* vm = theVm.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint r = vm->GetEnv(reinterpret_cast<void**>(&env), kEnvVersion);
  if (r == JNI_OK) return env;
  if (r != JNI_EDETACHED) return nullptr;
  JavaVMAttachArgs args{kEnvVersion, const_cast<char*>("puzzle-native"), nullptr};
  if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
  attachedHere.vm = vm;
  return env;
}

bool JavaVm::attached() {
  JavaVM* vm = theVm.load();
  JNIEnv* env = nullptr;
  return vm && vm->GetEnv(reinterpret_cast<void**>(&env), kEnvVersion) == JNI_OK;
}

}  // namespace engine::native::jni
