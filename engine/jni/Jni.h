#pragma once

#include <jni.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// The engine's access to the Java side, for the program's bridges. The JavaVM comes from JNI_OnLoad; each thread gets
// its own environment, attached on first use and detached when the thread ends. Every call checks for a Java
// exception afterwards and clears it, logging it; every local reference it makes is freed before it returns. Texts are
// real UTF-8 both ways, emoji too. With no JVM every call is neutral: it answers empty, false or 0. Any thread.
namespace engine::jni {

// Takes the VM and the class loader of the calling thread, which finds the program's classes from any thread.
// JNI_OnLoad calls it on the thread that loads the library.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();
bool isAvailable();

// The calling thread's environment, or null with no VM.
JNIEnv* env();

// A class by its name, as "com/zavolo/host/Bridge" or with dots, found through the loader taken at load time and kept
// as a global reference; null when there is none.
jclass findClass(std::string_view name);

// Clears a pending Java exception and logs it, saying `where` it came from. Answers whether there was one.
bool clearException(JNIEnv* env, std::string_view where);

// The text of `string` as UTF-8; "" for null.
std::string toUtf8(JNIEnv* env, jstring string);
// A new local reference to a Java string of `utf8`; invalid bytes become U+FFFD.
jstring newString(JNIEnv* env, std::string_view utf8);

// The conversions under the two above. Malformed input becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// An argument of a call: a String (null from a null `const char*`), an int, a boolean, a long or a float.
class Argument {
public:
    enum class Kind { Text, Int, Bool, Long, Float };

    Argument(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    Argument(const std::string& text) : m_kind(Kind::Text), m_text(text) {}
    Argument(const char* text) : m_kind(Kind::Text), m_text(text ? text : ""), m_null(!text) {}
    Argument(int value) : m_kind(Kind::Int), m_number(value) {}
    Argument(bool value) : m_kind(Kind::Bool), m_number(value) {}
    Argument(std::int64_t value) : m_kind(Kind::Long), m_number(value) {}
    Argument(float value) : m_kind(Kind::Float), m_real(value) {}

    Kind kind() const { return m_kind; }
    std::string_view text() const { return m_text; }
    // A text that passes as a null String.
    bool isNull() const { return m_null; }
    std::int64_t number() const { return m_number; }
    float real() const { return m_real; }

private:
    Kind m_kind;
    std::string_view m_text;
    bool m_null = false;
    std::int64_t m_number = 0;
    float m_real = 0;
};

using Arguments = std::initializer_list<Argument>;

// Calls a public static method by class, name and JNI signature, as
//     callStaticVoid("com/zavolo/host/Bridge", "share", "(Ljava/lang/String;I)V", {text, 3});
// The signature must take the arguments given, in order, and return what the call's name says; a mismatch is
// logged and nothing is called.
void callStaticVoid(std::string_view className, std::string_view method, std::string_view signature,
                    Arguments arguments = {});
bool callStaticBool(std::string_view className, std::string_view method, std::string_view signature,
                    Arguments arguments = {});
int callStaticInt(std::string_view className, std::string_view method, std::string_view signature,
                  Arguments arguments = {});
std::int64_t callStaticLong(std::string_view className, std::string_view method, std::string_view signature,
                            Arguments arguments = {});
// "" for a null result.
std::string callStaticString(std::string_view className, std::string_view method, std::string_view signature,
                             Arguments arguments = {});

// A local reference that the scope owns: deleted at its end, on the thread that made it. Move only.
class LocalRef {
public:
    LocalRef() = default;
    explicit LocalRef(jobject object) : m_object(object) {}
    LocalRef(LocalRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept;
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef();

    jobject get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    jobject m_object = nullptr;
};

// A new global reference to `object`, which any thread may use; null for null or with no VM. Global references are
// kept for the life of the process by the bridges that make them.
jobject newGlobalRef(jobject object);

// A static call whose result is an object, as "()Lcom/qz/GamePlugin;"; an empty reference for null or a failure.
LocalRef callStaticObject(std::string_view className, std::string_view method, std::string_view signature,
                          Arguments arguments = {});

// Calls of a public instance method on `target`. The method is looked up by name and signature on `className`, a
// class or interface that the target is an instance of, then invoked on the target. Signatures and arguments are
// checked as for the static calls. A null target, a missing class or method, or an exception is neutral.
void callVoid(jobject target, std::string_view className, std::string_view method, std::string_view signature,
              Arguments arguments = {});
bool callBool(jobject target, std::string_view className, std::string_view method, std::string_view signature,
              Arguments arguments = {});
int callInt(jobject target, std::string_view className, std::string_view method, std::string_view signature,
            Arguments arguments = {});
// "" for a null result.
std::string callString(jobject target, std::string_view className, std::string_view method, std::string_view signature,
                       Arguments arguments = {});
LocalRef callObject(jobject target, std::string_view className, std::string_view method, std::string_view signature,
                    Arguments arguments = {});

// Whether `className` has the instance method; one that is missing is logged.
bool hasMethod(std::string_view className, std::string_view method, std::string_view signature);

// Binds native methods of a class to C functions. False when the class or a method is not there.
bool registerNatives(std::string_view className, std::span<const JNINativeMethod> methods);

}  // namespace engine::jni
