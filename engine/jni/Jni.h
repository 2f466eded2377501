#pragma once

#include <jni.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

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

// An argument of a static call: a String, an int, a boolean or a long.
class Argument {
public:
    enum class Kind { Text, Int, Bool, Long };

    Argument(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    Argument(const std::string& text) : m_kind(Kind::Text), m_text(text) {}
    Argument(const char* text) : m_kind(Kind::Text), m_text(text) {}
    Argument(int value) : m_kind(Kind::Int), m_number(value) {}
    Argument(bool value) : m_kind(Kind::Bool), m_number(value) {}
    Argument(std::int64_t value) : m_kind(Kind::Long), m_number(value) {}

    Kind kind() const { return m_kind; }
    std::string_view text() const { return m_text; }
    std::int64_t number() const { return m_number; }

private:
    Kind m_kind;
    std::string_view m_text;
    std::int64_t m_number = 0;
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

// Binds native methods of a class to C functions. False when the class or a method is not there.
bool registerNatives(std::string_view className, std::span<const JNINativeMethod> methods);

}  // namespace engine::jni
