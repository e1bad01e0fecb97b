// The library's ways in from Java: the load entry, and the host class's native method that runs the app.
#include <jni.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/platform/java_bridge.h"
#include "host/host.h"

namespace {

std::vector<std::string> argsFromJava(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> args;
    if (array == nullptr) return args;
    jsize count = env->GetArrayLength(array);
    args.reserve(static_cast<std::size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        args.push_back(engine::stringFromJava(env, text));
        // A long argument list would otherwise outgrow the native frame's local references.
        if (text != nullptr) env->DeleteLocalRef(text);
    }
    return args;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    engine::JavaBridge::attach(vm);
    app::startHook();
    return JNI_VERSION_1_6;
}

// org.stagekitx.cpp.AppActivity.run(String[] args): "--drive" first runs the headless driver with the rest,
// anything else the desktop app with all of them. Gives the exit status.
extern "C" JNIEXPORT jint JNICALL Java_org_stagekitx_cpp_AppActivity_run(JNIEnv* env, jclass /*activityClass*/,
                                                                         jobjectArray javaArgs) {
    // No C++ exception may cross into the Java frames below.
    try {
        std::vector<std::string> args = argsFromJava(env, javaArgs);
        if (!args.empty() && args.front() == "--drive") {
            args.erase(args.begin());
            return host::runDrive(args);
        }
        return host::runDesktop(args);
    } catch (const std::exception& e) {
        std::cerr << "quillpad: stopped by an error: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "quillpad: stopped by an unknown error\n";
    }
    return 1;
}
