#pragma once
// The seam to the Java host. The generic part finds a class and a method by path, name and signature and
// calls it; the app's own host calls sit on top as virtual functions, so that the headless driver can record
// them instead. Without a Java VM in the process every call is skipped.
#include <jni.h>

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Owns one JNI global reference. It may die on any thread (the release attaches that thread if needed), but
// not after the VM: keep none in a static.
class GlobalRef {
public:
    GlobalRef() = default;
    GlobalRef(JavaVM* vm, jobject globalRef) : vm_(vm), ref_(globalRef) {}
    GlobalRef(GlobalRef&& other) noexcept;
    GlobalRef& operator=(GlobalRef&& other) noexcept;
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;
    ~GlobalRef();

    jobject get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    void release();

    JavaVM* vm_ = nullptr;
    jobject ref_ = nullptr;
};

class JavaBridge {
public:
    static constexpr const char* hostClass = "org/stagekitx/cpp/AppActivity";

    virtual ~JavaBridge() = default;

    // The VM of this process, given once by the library's load entry. There is at most one per process, so
    // every bridge uses it; null when the library was not loaded by Java.
    static void attach(JavaVM* vm);
    static JavaVM* vm();

    // Calls a static method that takes nothing and returns an object ("()L...;" or "()[..."). Empty when there
    // is no VM, the class or method is not found, the method throws or returns null.
    GlobalRef callStaticObjectMethod(std::string_view classPath, std::string_view name,
                                     std::string_view signature) const;
    // Calls an instance method of the object's class that takes one boolean and returns nothing ("(Z)V").
    // False when the call was skipped or the method threw.
    bool callVoidMethodBool(jobject object, std::string_view name, std::string_view signature, bool value) const;

    // The host activity's calls the app makes; each is true when the host was told.
    // The user's privacy-consent decision: the activity from "rtnActivity", then its "isUserAgreeYszc".
    virtual bool reportConsent(bool agreed);
};

// The driver's bridge: host calls become events such as {"consent": true}; they reach Java as well only when
// a Java host loaded the library.
class RecordingJavaBridge : public JavaBridge {
public:
    using Sink = std::function<void(const nlohmann::json& event)>;

    explicit RecordingJavaBridge(Sink sink) : sink_(std::move(sink)) {}

    bool reportConsent(bool agreed) override;

private:
    Sink sink_;
};

// Java strings are UTF-16; an unpaired surrogate becomes U+FFFD. A null string gives "".
std::string utf8FromUtf16(std::u16string_view text);
std::string stringFromJava(JNIEnv* env, jstring text);

}  // namespace engine
