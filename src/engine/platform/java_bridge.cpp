/*
 * Calls Java methods by class path, name and signature through JNI, and turns Java strings into
 * UTF-8. A call checks its signature, takes the calling thread's environment from the stored VM,
 * looks the method up and calls it, clearing an exception that Java leaves behind. The caller sees
 * a failure as an empty or false result. The VM has to be stored by attach first, since calls are
 * skipped until then. reportConsent chains the two generic calls, and the recording bridge puts
 * its sink in front of that.
 */
#include "engine/platform/java_bridge.h"

#include <atomic>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/text/utf8.h"

namespace engine {
namespace {

// Atomic because attach may store it on one thread while calls read it on others.
std::atomic<JavaVM*> processVm{nullptr};

// The calling thread's JNI environment. A thread that was not attached is attached for the scope's life
// and detached at its end; an inner scope on an attached thread changes nothing.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        // env_ stays null here, which the callers take as the sign to skip the call.
        if (vm_ == nullptr) return;
        void* env = nullptr;
        jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
        if (got == JNI_EDETACHED) {
            if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) {
                std::cerr << "java bridge: cannot attach this thread to the Java VM, call skipped\n";
                return;
            }
            // Set only when this scope did the attaching, so the destructor never detaches a
            // thread that Java or an outer scope still uses.
            attached_ = true;
        } else if (got != JNI_OK) {
            std::cerr << "java bridge: the Java VM refused JNI 1.6, call skipped\n";
            return;
        }
        env_ = static_cast<JNIEnv*>(env);
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    ~ThreadEnv() {
        if (attached_) vm_->DetachCurrentThread();
    }

    JNIEnv* get() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// Deletes a JNI local reference at the end of its scope. Declare it after the ThreadEnv it depends
// on: locals die in reverse order, so the reference goes while the thread is still attached.
template <class Ref>
class LocalRef {
public:
    LocalRef(JNIEnv* env, Ref ref) : env_(env), ref_(ref) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef() {
        if (ref_ != nullptr) env_->DeleteLocalRef(ref_);
    }

    Ref get() const { return ref_; }

private:
    JNIEnv* env_;
    Ref ref_;
};

// A failed look-up or a throwing method leaves an exception pending, and no other JNI call is allowed
// until it is cleared.
bool clearedException(JNIEnv* env, std::string_view message) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    std::cerr << "java bridge: " << message << '\n';
    return true;
}

// FindClass takes the internal form with slashes; a dotted name is refused here rather than left to the VM.
bool validClassPath(std::string_view path) {
    return !path.empty() && path.find_first_of(".;") == std::string_view::npos && path.front() != '/' &&
           path.back() != '/';
}

bool returnsObjectTakesNothing(std::string_view signature) {
    return signature.size() > 2 && signature.starts_with("()") &&
           ((signature[2] == 'L' && signature.ends_with(';')) || signature[2] == '[');
}

std::string describe(std::string_view classPath, std::string_view name, std::string_view signature) {
    std::string text(classPath);
    text.append(classPath.empty() ? "" : ".").append(name).append(" ").append(signature);
    return text;
}

}  // namespace

// The source is left empty, so its destructor releases nothing and the reference keeps one owner.
GlobalRef::GlobalRef(GlobalRef&& other) noexcept
    : vm_(std::exchange(other.vm_, nullptr)), ref_(std::exchange(other.ref_, nullptr)) {}

GlobalRef& GlobalRef::operator=(GlobalRef&& other) noexcept {
    // Without this test a self-move would release the reference it is meant to keep.
    if (this != &other) {
        release();
        vm_ = std::exchange(other.vm_, nullptr);
        ref_ = std::exchange(other.ref_, nullptr);
    }
    return *this;
}

GlobalRef::~GlobalRef() {
    release();
}

void GlobalRef::release() {
    if (ref_ == nullptr) return;
    ThreadEnv env(vm_);
    if (env.get() != nullptr) env.get()->DeleteGlobalRef(ref_);
    ref_ = nullptr;
}

void JavaBridge::attach(JavaVM* vm) {
    processVm.store(vm);
}

JavaVM* JavaBridge::vm() {
    return processVm.load();
}

GlobalRef JavaBridge::callStaticObjectMethod(std::string_view classPath, std::string_view name,
                                             std::string_view signature) const {
    std::string what = describe(classPath, name, signature);
    if (!validClassPath(classPath)) {
        std::cerr << "java bridge: class path \"" << classPath << "\" is not written like java/lang/Object, "
                  << "not called\n";
        return {};
    }
    if (name.empty() || !returnsObjectTakesNothing(signature)) {
        std::cerr << "java bridge: " << what << " is not a static method taking nothing and giving an object, "
                  << "not called\n";
        return {};
    }
    ThreadEnv scope(vm());
    JNIEnv* env = scope.get();
    if (env == nullptr) return {};

    LocalRef<jclass> cls(env, env->FindClass(std::string(classPath).c_str()));
    // The exception is cleared before the null test, because returning with one pending would
    // spoil the next JNI call on this thread.
    if (clearedException(env, "no class " + std::string(classPath) + ", not called") || cls.get() == nullptr) {
        return {};
    }
    // JNI wants null-terminated text, which a string_view does not promise, hence the string
    // copies.
    jmethodID method = env->GetStaticMethodID(cls.get(), std::string(name).c_str(), std::string(signature).c_str());
    if (clearedException(env, "no method " + what + ", not called") || method == nullptr) return {};

    LocalRef<jobject> result(env, env->CallStaticObjectMethod(cls.get(), method));
    if (clearedException(env, what + " threw, its result is dropped") || result.get() == nullptr) return {};
    // The local reference ends with this function, so the caller gets a global one, which other
    // threads may use too. It is made before result is destroyed.
    return {vm(), env->NewGlobalRef(result.get())};
}

bool JavaBridge::callVoidMethodBool(jobject object, std::string_view name, std::string_view signature,
                                    bool value) const {
    std::string what = describe("", name, signature) + " of the object's class";
    // The signature must match exactly, since CallVoidMethod does not check its variable arguments
    // against the method's parameters.
    if (name.empty() || signature != "(Z)V") {
        std::cerr << "java bridge: " << what << " is not a method taking a boolean and giving nothing, "
                  << "not called\n";
        return false;
    }
    if (object == nullptr) return false;
    ThreadEnv scope(vm());
    JNIEnv* env = scope.get();
    if (env == nullptr) return false;

    LocalRef<jclass> cls(env, env->GetObjectClass(object));
    jmethodID method = env->GetMethodID(cls.get(), std::string(name).c_str(), std::string(signature).c_str());
    if (clearedException(env, "no method " + what + ", not called") || method == nullptr) return false;

    env->CallVoidMethod(object, method, static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
    return !clearedException(env, what + " threw");
}

bool JavaBridge::reportConsent(bool agreed) {
    ThreadEnv scope(vm());  // one attachment for both calls when called from a thread Java does not know
    // Declared after scope, so the activity is released before the thread is detached.
    GlobalRef activity = callStaticObjectMethod(hostClass, "rtnActivity", "()Ljava/lang/Object;");
    return activity && callVoidMethodBool(activity.get(), "isUserAgreeYszc", "(Z)V", agreed);
}

bool RecordingJavaBridge::reportConsent(bool agreed) {
    if (sink_) sink_({{"consent", agreed}});
    // Run by a Java host, the driver tells the host too: that host is real, only the screen is not.
    return vm() ? JavaBridge::reportConsent(agreed) : true;
}

std::string utf8FromUtf16(std::u16string_view text) {
    std::u32string codes;
    codes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        bool high = c >= 0xD800 && c <= 0xDBFF;
        bool low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The ++i steps over the low half, which would otherwise come up again as
            // unpaired.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (high || low) {
            c = 0xFFFD;
        }
        codes.push_back(c);
    }
    return utf8::encode(codes);
}

std::string stringFromJava(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    jsize length = env->GetStringLength(text);
    // The characters are valid until ReleaseStringChars, so they are converted before it. Their
    // count comes from GetStringLength, as the buffer need not end in a null.
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (chars == nullptr) {
        clearedException(env, "the Java VM has no memory for a string");
        return {};
    }
    std::string out = utf8FromUtf16({reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length)});
    env->ReleaseStringChars(text, chars);
    return out;
}

}  // namespace engine
