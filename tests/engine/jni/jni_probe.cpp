// Stand-ins for the app and the two hosts, so that a real JVM drives the load entry, the native run method
// and the Java bridge without the rest of the app. The desktop run is one scenario named by its first
// argument; any other first argument echoes the arguments. Every line is flushed at once, because Java
// writes to the same standard output in between.
#include <jni.h>

#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_delegate.h"
#include "engine/platform/java_bridge.h"
#include "host/host.h"

using engine::GlobalRef;
using engine::JavaBridge;

namespace app {

void startHook() {
    std::cout << "start hook" << std::endl;
}

}  // namespace app

namespace {

void say(const std::string& text) {
    std::cout << text << std::endl;
}

std::string pending() {
    void* env = nullptr;
    JavaBridge::vm()->GetEnv(&env, JNI_VERSION_1_6);
    return static_cast<JNIEnv*>(env)->ExceptionCheck() ? " pending" : "";
}

int echo(const char* host, const std::vector<std::string>& args, int status) {
    say(host);
    for (const std::string& arg : args) say(arg);
    return status;
}

// consent true|false [times]
int consent(const std::vector<std::string>& args) {
    bool agreed = args.size() > 1 && args[1] == "true";
    int times = args.size() > 2 ? std::stoi(args[2]) : 1;
    JavaBridge bridge;
    for (int i = 0; i < times; ++i) {
        say("reported: " + std::string(bridge.reportConsent(agreed) ? "yes" : "no") + pending());
    }
    return 0;
}

int lookups() {
    const JavaBridge bridge;
    const std::string activity = JavaBridge::hostClass;
    struct Static {
        const char* label;
        std::string classPath, name, signature;
    };
    const Static statics[] = {
        {"found", "java/lang/Runtime", "getRuntime", "()Ljava/lang/Runtime;"},
        {"no class", "org/stagekitx/cpp/NoActivity", "rtnActivity", "()Ljava/lang/Object;"},
        {"dotted class", "org.stagekitx.cpp.AppActivity", "rtnActivity", "()Ljava/lang/Object;"},
        {"no method", activity, "rtnNothing", "()Ljava/lang/Object;"},
        {"other signature", activity, "rtnActivity", "()Ljava/lang/String;"},
        {"instance method", activity, "userAgreed", "()Ljava/lang/Boolean;"},
        {"not giving an object", activity, "run", "([Ljava/lang/String;)I"},
        {"throws", "org/stagekitx/probe/Misbehaving", "fail", "()Ljava/lang/Object;"},
        {"gives null", "org/stagekitx/probe/Misbehaving", "none", "()Ljava/lang/Object;"},
    };
    for (const Static& c : statics) {
        GlobalRef result = bridge.callStaticObjectMethod(c.classPath, c.name, c.signature);
        say(std::string(c.label) + ": " + (result ? "object" : "empty") + pending());
    }

    GlobalRef target =
        bridge.callStaticObjectMethod("org/stagekitx/probe/Misbehaving", "make", "()Lorg/stagekitx/probe/Misbehaving;");
    struct Instance {
        const char* label;
        jobject object;
        const char *name, *signature;
    };
    const Instance instances[] = {
        {"accepts", target.get(), "accept", "(Z)V"},
        {"refuses", target.get(), "refuse", "(Z)V"},
        {"no instance method", target.get(), "agree", "(Z)V"},
        {"static as instance", target.get(), "tell", "(Z)V"},
        {"not a boolean", target.get(), "accept", "(I)V"},
        {"not giving nothing", target.get(), "count", "(Z)I"},
        {"no object", nullptr, "accept", "(Z)V"},
    };
    for (const Instance& c : instances) {
        bool called = bridge.callVoidMethodBool(c.object, c.name, c.signature, true);
        say(std::string(c.label) + ": " + (called ? "called" : "skipped") + pending());
    }
    return 0;
}

// A thread Java has never seen: the bridge attaches it for the call and leaves it as it found it, and a
// reference made on the main thread can be released there.
int fromThread() {
    GlobalRef made = JavaBridge().callStaticObjectMethod("java/lang/Runtime", "getRuntime", "()Ljava/lang/Runtime;");
    std::thread worker([made = std::move(made)]() mutable {
        JavaBridge bridge;
        say("reported: " + std::string(bridge.reportConsent(false) ? "yes" : "no"));
        made = GlobalRef();
        void* env = nullptr;
        bool attached = JavaBridge::vm()->GetEnv(&env, JNI_VERSION_1_6) != JNI_EDETACHED;
        say("attached after: " + std::string(attached ? "yes" : "no"));
    });
    worker.join();
    return 0;
}

}  // namespace

namespace host {

int runDesktop(const std::vector<std::string>& args) {
    std::string scenario = args.empty() ? "" : args.front();
    if (scenario == "consent") return consent(args);
    if (scenario == "lookups") return lookups();
    if (scenario == "thread") return fromThread();
    return echo("desktop", args, 3);
}

int runDrive(const std::vector<std::string>& args) {
    return echo("drive", args, 5);
}

}  // namespace host
