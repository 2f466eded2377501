/*
 * Calls Java methods from native code by class name, method name and JNI signature, and converts
 * texts between UTF-8 and Java's UTF-16. Each public call wrapper goes through one routine, which
 * gets the thread's environment, checks the signature against the arguments, finds the class and
 * the method id, invokes inside a local frame and turns an exception into a neutral result. The
 * VM, the class loader and the caches of classes and method ids sit in one registry shared by the
 * threads, while the record of an attachment is kept for each thread. setJavaVM has to come first:
 * until then env() answers null and the calls do nothing.
 */
#include "engine/jni/Jni.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/base/Log.h"

namespace engine::jni {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';
// takeType tests for this before the general 'L' case, so a String gets a letter of its own and
// can be passed as a text.
constexpr std::string_view kStringType = "Ljava/lang/String;";

// What outlives the engine's restarts: the VM is the process's, from JNI_OnLoad on.
struct Registry {
    // Atomic, so that javaVM() and env() read it without taking the mutex.
    std::atomic<JavaVM*> vm = nullptr;
    // Guards the loader, its method and both maps. The lookups let go of it before they call into
    // the VM, because Java code run there may call native code that needs it again, and a
    // std::mutex cannot be locked twice by one thread.
    std::mutex mutex;
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    // Keyed by the slashed name. The values are global references, so a class found on one thread
    // serves the others too.
    std::map<std::string, jclass, std::less<>> classes;
    // A method id holds only while its class stays loaded, which the global reference in `classes`
    // ensures.
    std::map<std::string, jmethodID, std::less<>> methods;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// Detaches the thread at its end when it was attached here.
struct Attachment {
    // Set only by env() after a successful attach. A thread that Java started, or that other code
    // attached, is left attached.
    bool attachedHere = false;
    ~Attachment() {
        if (JavaVM* vm = javaVM(); vm && attachedHere)
            vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

// Frees every local reference made while it lives.
class LocalFrame {
public:
    // A failed push leaves an exception pending, which is cleared here. m_pushed remembers the
    // outcome, so that the destructor never pops a frame that belongs to someone else.
    LocalFrame(JNIEnv* env, int capacity) : m_env(env), m_pushed(env->PushLocalFrame(capacity) == 0) {
        if (!m_pushed)
            clearException(env, "making room for local references");
    }
    ~LocalFrame() {
        if (m_pushed)
            m_env->PopLocalFrame(nullptr);
    }
    // A copy would pop the same frame twice.
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return m_pushed; }

private:
    JNIEnv* m_env;
    bool m_pushed;
};

// Lets "com.zavolo.host.Bridge" and "com/zavolo/host/Bridge" share one cache entry.
std::string slashed(std::string_view name) {
    std::string result(name);
    std::ranges::replace(result, '.', '/');
    return result;
}

// What a signature passes and returns, in the terms of the calls here: 'V', 'Z', 'I', 'J', 'F', 'S' for a String or
// 'O' for another object.
struct Shape {
    std::vector<Argument::Kind> parameters;
    char result = 0;
};

// Reads one type off the front of `signature`, as the letter of Shape.
std::optional<char> takeType(std::string_view& signature) {
    if (signature.starts_with(kStringType)) {
        signature.remove_prefix(kStringType.size());
        return 'S';
    }
    if (signature.starts_with('L')) {
        const std::size_t end = signature.find(';');
        // Refuses a class name with no ';' and the empty name "L;".
        if (end == std::string_view::npos || end == 1)
            return std::nullopt;
        signature.remove_prefix(end + 1);
        return 'O';
    }
    // Arrays, bytes, chars, shorts and doubles are not supported and end the parse. JNI's own 'S'
    // for a short is among them, so it can't be confused with the 'S' returned above for a String.
    if (signature.empty() || std::string_view("VZIJF").find(signature.front()) == std::string_view::npos)
        return std::nullopt;
    const char type = signature.front();
    signature.remove_prefix(1);
    return type;
}

std::optional<Argument::Kind> parameterKind(char type) {
    switch (type) {
        case 'S':
            return Argument::Kind::Text;
        case 'Z':
            return Argument::Kind::Bool;
        case 'I':
            return Argument::Kind::Int;
        case 'J':
            return Argument::Kind::Long;
        case 'F':
            return Argument::Kind::Float;
        // 'V' and 'O' end here: a parameter can be neither void nor an object other than a String.
        default:
            return std::nullopt;
    }
}

// Splits a signature into its parameters and result: "(Ljava/lang/String;I)V" gives the kinds Text
// and Int and the result 'V'. Anything unsupported or malformed gives nullopt.
std::optional<Shape> parseSignature(std::string_view signature) {
    if (!signature.starts_with('('))
        return std::nullopt;
    signature.remove_prefix(1);
    Shape shape;
    // Ends even when the ')' is missing, since takeType refuses the empty rest.
    while (!signature.starts_with(')')) {
        const std::optional<char> type = takeType(signature);
        const std::optional<Argument::Kind> kind = type ? parameterKind(*type) : std::nullopt;
        if (!kind)
            return std::nullopt;
        shape.parameters.push_back(*kind);
    }
    signature.remove_prefix(1);
    const std::optional<char> result = takeType(signature);
    // Text left over after the result type, as in "()VI", makes the whole signature invalid.
    if (!result || !signature.empty())
        return std::nullopt;
    shape.result = *result;
    return shape;
}

// Number, order and kind must all agree. Nothing is widened: an int argument does not fit a 'J'
// parameter, which needs a std::int64_t.
bool takes(const Shape& shape, Arguments arguments) {
    return std::ranges::equal(shape.parameters, arguments, {}, {}, &Argument::kind);
}

// A method id, static or not, looked up once for each class, name and signature.
jmethodID methodId(JNIEnv* env, jclass type, bool isStatic, std::string_view className, std::string_view method,
                   std::string_view signature) {
    // The prefix keeps a static method apart from an instance lookup of the same name and
    // signature. The same text names the method in the log when the lookup fails.
    std::string key = fmt::format("{}{}.{}{}", isStatic ? "static " : "", slashed(className), method, signature);
    Registry& state = registry();
    {
        const std::lock_guard lock(state.mutex);
        if (const auto found = state.methods.find(key); found != state.methods.end())
            return found->second;
    }
    // JNI wants zero-terminated names, which a string_view does not promise.
    const std::string name(method);
    const std::string types(signature);
    // Done without the lock, as looking up a method id can run the class's static initializer.
    const jmethodID id = isStatic ? env->GetStaticMethodID(type, name.c_str(), types.c_str())
                                  : env->GetMethodID(type, name.c_str(), types.c_str());
    // A failure is not remembered, so a missing method is looked up and logged again at each call.
    if (clearException(env, key) || !id)
        return nullptr;
    const std::lock_guard lock(state.mutex);
    // When two threads looked up the same method at once, the first entry stays; both hold the
    // same id.
    state.methods.emplace(std::move(key), id);
    return id;
}

// The result of a call, as the signature's result letter says. An object result is a local reference of the
// caller's frame.
struct Outcome {
    // Set through the widest member, so that a failed call reads 0 whichever member it is read through.
    jvalue value{.j = 0};
    // A copy of a String result, made before the frame that holds the Java string is popped.
    std::string text;
};

// One call, static when `target` is null and `isStatic` is set, an instance call on `target` otherwise.
Outcome call(bool isStatic, jobject target, char returns, std::string_view className, std::string_view method,
             std::string_view signature, Arguments arguments) {
    // The qualified name is needed, because the variable declared here hides the function env().
    JNIEnv* env = jni::env();
    if (!env || (!isStatic && !target))
        return {};
    const std::string where = fmt::format("{}.{}", className, method);
    const std::optional<Shape> shape = parseSignature(signature);
    // The variadic-free "A" calls below read each jvalue by the type in the signature and trust
    // its count, so a mismatch must be stopped before it reaches the VM.
    if (!shape || shape->result != returns || !takes(*shape, arguments)) {
        logError("jni: {}{} is not called with these arguments", where, signature);
        return {};
    }
    // The class is a cached global reference, so it needs no freeing and is unaffected by the
    // frame pushed next.
    const jclass type = findClass(className);
    const jmethodID id = type ? methodId(env, type, isStatic, className, method, signature) : nullptr;
    // Room for one string per argument, plus two more: two arguments ask for 4. The frame is
    // pushed last, so the early returns before it have nothing to pop, and a failed push leaves an
    // exception that is cleared here.
    if (!id || env->PushLocalFrame(static_cast<jint>(arguments.size()) + 2) != 0) {
        clearException(env, where);
        return {};
    }

    std::vector<jvalue> values;
    for (const Argument& argument : arguments) {
        jvalue& value = values.emplace_back();
        switch (argument.kind()) {
            case Argument::Kind::Text:
                // newString clears its own exception and answers null on failure, so no exception
                // is pending when the method is invoked.
                value.l = argument.isNull() ? nullptr : newString(env, argument.text());
                break;
            case Argument::Kind::Int:
                value.i = static_cast<jint>(argument.number());
                break;
            case Argument::Kind::Bool:
                value.z = argument.number() ? JNI_TRUE : JNI_FALSE;
                break;
            case Argument::Kind::Long:
                value.j = static_cast<jlong>(argument.number());
                break;
            case Argument::Kind::Float:
                value.f = argument.real();
                break;
        }
    }
    Outcome outcome;
    jobject kept = nullptr;
    const jvalue* passed = values.data();
    // JNI has a function for each result type. `returns` was checked against the signature above,
    // so the one chosen here fits the method.
    switch (returns) {
        case 'V':
            isStatic ? env->CallStaticVoidMethodA(type, id, passed) : env->CallVoidMethodA(target, id, passed);
            break;
        case 'Z':
            outcome.value.z = isStatic ? env->CallStaticBooleanMethodA(type, id, passed)
                                       : env->CallBooleanMethodA(target, id, passed);
            break;
        case 'I':
            outcome.value.i =
                isStatic ? env->CallStaticIntMethodA(type, id, passed) : env->CallIntMethodA(target, id, passed);
            break;
        case 'J':
            outcome.value.j =
                isStatic ? env->CallStaticLongMethodA(type, id, passed) : env->CallLongMethodA(target, id, passed);
            break;
        case 'F':
            outcome.value.f =
                isStatic ? env->CallStaticFloatMethodA(type, id, passed) : env->CallFloatMethodA(target, id, passed);
            break;
        case 'S':
        case 'O':
            kept =
                isStatic ? env->CallStaticObjectMethodA(type, id, passed) : env->CallObjectMethodA(target, id, passed);
            break;
    }
    // Must come before any other use of the result, which means nothing after an exception. The
    // references clearException makes are inside the frame as well.
    if (clearException(env, where)) {
        env->PopLocalFrame(nullptr);
        return {};
    }
    // Has to happen before the pop, which frees the Java string.
    if (returns == 'S')
        outcome.text = toUtf8(env, static_cast<jstring>(kept));
    // Popping with an object gives a new reference to it in the caller's frame; the old one dies
    // with this frame. The other results pass null and keep nothing.
    const jobject popped = env->PopLocalFrame(returns == 'O' ? kept : nullptr);
    if (returns == 'O')
        outcome.value.l = popped;
    return outcome;
}

// The loader of the program's classes: that of the loading thread, which attached threads lack. Each step checks
// for an exception before the next one.
void takeClassLoader(JNIEnv* env) {
    const LocalFrame frame(env, 4);
    constexpr std::string_view where = "taking the class loader";
    const jclass threadType = env->FindClass("java/lang/Thread");
    const jclass loaderType = clearException(env, where) ? nullptr : env->FindClass("java/lang/ClassLoader");
    if (clearException(env, where) || !threadType || !loaderType)
        return;
    // Calls a method without arguments, static when `target` is null, and answers null if the
    // lookup or the call fails.
    const auto call = [&](jobject target, jclass type, const char* name, const char* signature) -> jobject {
        const jmethodID id =
            target ? env->GetMethodID(type, name, signature) : env->GetStaticMethodID(type, name, signature);
        if (clearException(env, where) || !id)
            return nullptr;
        const jobject result = target ? env->CallObjectMethod(target, id) : env->CallStaticObjectMethod(type, id);
        return clearException(env, where) ? nullptr : result;
    };
    const jobject thread = call(nullptr, threadType, "currentThread", "()Ljava/lang/Thread;");
    jobject loader = thread ? call(thread, threadType, "getContextClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    // Reached when the thread has no context loader or asking for it failed.
    if (!loader)
        loader = call(nullptr, loaderType, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    // Looked up on ClassLoader itself; the call still runs the override of the actual loader.
    const jmethodID loadClass = env->GetMethodID(loaderType, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    // On failure the registry is left as it was. With no loader in it, findClass falls back to
    // FindClass.
    if (clearException(env, where) || !loader || !loadClass)
        return;
    Registry& state = registry();
    const std::lock_guard lock(state.mutex);
    // The VM taken again keeps one reference to the loader.
    if (state.loader)
        env->DeleteGlobalRef(state.loader);
    // The local reference ends with the frame, so the registry needs a global one.
    state.loader = env->NewGlobalRef(loader);
    state.loadClass = loadClass;
}

// Appends one code point in 1 to 4 bytes. U+20AC is below 0x10000 and becomes E2 82 AC. The caller
// has to replace lone surrogates first, as they are not checked here.
void appendUtf8(std::string& utf8, char32_t code) {
    if (code < 0x80) {
        utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
        utf8 += static_cast<char>(0xC0 | (code >> 6));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (code >> 12));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (code >> 18));
        utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes the code point at the front of `utf8` and removes its bytes; a malformed one gives U+FFFD for its first byte.
char32_t takeCodePoint(std::string_view& utf8) {
    // The view must not be empty, since the lead byte is read at once.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(0);
    // The lead byte's high bits give the length; 0 marks a byte that cannot start a sequence, such
    // as a continuation byte.
    const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 0;
    // The smallest code that needs each length, indexed by that length. It rejects overlong forms:
    // C0 80 decodes to 0, below the 0x80 that two bytes require.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9 that leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    // Checked before the loop, so that a sequence cut off at the end is not read past the view.
    bool valid = length > 0 && utf8.size() >= static_cast<std::size_t>(length);
    for (int i = 1; valid && i < length; ++i) {
        valid = (byte(i) & 0xC0) == 0x80;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    valid = valid && code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    // A bad sequence loses only its first byte, so decoding resumes at the next one: C3 41 gives
    // U+FFFD and then "A". At least one byte goes each time, which lets the caller's loop end.
    utf8.remove_prefix(valid ? length : 1);
    return valid ? code : kReplacement;
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    // Stored first, because env() on the next line reads it.
    registry().vm = vm;
    if (JNIEnv* env = jni::env())
        takeClassLoader(env);
}

JavaVM* javaVM() {
    return registry().vm;
}

bool isAvailable() {
    return javaVM() != nullptr;
}

JNIEnv* env() {
    JavaVM* vm = javaVM();
    if (!vm)
        return nullptr;
    JNIEnv* env = nullptr;
    // Answers the environment of a thread that is already attached, without attaching it again.
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK)
        return env;
    // Attaching helps only a detached thread; another failure, such as an unsupported version,
    // gives null.
    if (state != JNI_EDETACHED)
        return nullptr;
    JavaVMAttachArgs arguments{JNI_VERSION_1_6, const_cast<char*>("zavolo-native"), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &arguments) != JNI_OK)
        return nullptr;
    // This first use of the thread's Attachment also arranges for its destructor to run when the
    // thread ends.
    attachment.attachedHere = true;
    return env;
}

jclass findClass(std::string_view name) {
    JNIEnv* env = jni::env();
    if (!env)
        return nullptr;
    std::string key = slashed(name);
    Registry& state = registry();
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        const std::lock_guard lock(state.mutex);
        if (const auto found = state.classes.find(key); found != state.classes.end())
            return found->second;
        // Copied under the lock and used after it is released, since loading a class runs Java
        // code.
        loader = state.loader;
        loadClass = state.loadClass;
    }
    // Room for the name string and the class. Both are freed on return; only the global reference
    // leaves.
    const LocalFrame frame(env, 2);
    if (!frame.ok())
        return nullptr;
    jobject found = nullptr;
    if (loader) {
        // loadClass wants dots where FindClass wants slashes.
        std::string dotted = key;
        std::ranges::replace(dotted, '/', '.');
        found = env->CallObjectMethod(loader, loadClass, newString(env, dotted));
    } else {
        // On a thread attached from native code, FindClass searches only the system loader, so
        // this is the fallback.
        found = env->FindClass(key.c_str());
    }
    // A miss is not cached, so a class that becomes available later can still be found.
    if (clearException(env, "finding class " + key) || !found)
        return nullptr;
    const auto global = static_cast<jclass>(env->NewGlobalRef(found));
    const std::lock_guard lock(state.mutex);
    // Another thread may have added the class since the first look. Its entry then stays, the
    // spare reference is deleted, and both threads get the same one.
    const auto [entry, added] = state.classes.emplace(std::move(key), global);
    if (!added)
        env->DeleteGlobalRef(global);
    return entry->second;
}

bool clearException(JNIEnv* env, std::string_view where) {
    if (!env || !env->ExceptionCheck())
        return false;
    // Taken before the clear, which would lose it. The clear in turn must precede the lookups
    // below, as JNI forbids most calls while an exception is pending.
    const jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string description = "an exception";
    // Uses the VM directly, because findClass reports its own failures through clearException and
    // could recurse.
    const jclass objectType = env->FindClass("java/lang/Object");
    const jmethodID toString = objectType ? env->GetMethodID(objectType, "toString", "()Ljava/lang/String;") : nullptr;
    const auto text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    // Covers a failure in the lookups or in toString itself; the log then says just "an
    // exception".
    if (env->ExceptionCheck())
        env->ExceptionClear();
    else if (text)
        description = toUtf8(env, text);
    logError("jni: {} threw {}", where, description);
    // Freed by hand, because a caller may have no local frame of its own, and on an attached
    // native thread the references would pile up until it detaches.
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(objectType);
    env->DeleteLocalRef(thrown);
    return true;
}

std::string toUtf8(JNIEnv* env, jstring string) {
    if (!env || !string)
        return "";
    const jsize length = env->GetStringLength(string);
    // Reads UTF-16 because JNI's UTF functions use a modified UTF-8, which writes an emoji as two
    // encoded surrogates. The characters are not zero-terminated, hence the separate length.
    const jchar* chars = env->GetStringChars(string, nullptr);
    if (!chars) {
        clearException(env, "reading a string");
        return "";
    }
    std::string utf8 = utf16ToUtf8({reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length)});
    env->ReleaseStringChars(string, chars);
    return utf8;
}

jstring newString(JNIEnv* env, std::string_view utf8) {
    if (!env)
        return nullptr;
    // Goes through UTF-16 for the same reason as toUtf8: NewStringUTF expects the modified form.
    const std::u16string utf16 = utf8ToUtf16(utf8);
    const jstring string =
        env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    // With the exception cleared, a failure shows only as a null result.
    clearException(env, "making a string");
    return string;
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string utf16;
    // Enough for the whole result: no sequence yields more units than it has bytes, four bytes
    // giving two.
    utf16.reserve(utf8.size());
    while (!utf8.empty()) {
        const char32_t code = takeCodePoint(utf8);
        if (code < 0x10000) {
            utf16 += static_cast<char16_t>(code);
        } else {
            // Above U+FFFF a code point takes a surrogate pair: U+1F600 leaves 0xF600, whose upper
            // ten bits give D83D and lower ten DE00.
            utf16 += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            utf16 += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return utf16;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string utf8;
    // Exact for ASCII only; other text makes the string grow.
    utf8.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        // The bound is tested before the next unit is read, so a high surrogate at the end counts
        // as unpaired.
        const bool pairs = high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
        if (pairs) {
            // The ++i consumes the low surrogate, so that the loop does not meet it again. D83D
            // DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            appendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00));
        } else {
            appendUtf8(utf8, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
        }
    }
    return utf8;
}

void callStaticVoid(std::string_view className, std::string_view method, std::string_view signature,
                    Arguments arguments) {
    call(true, nullptr, 'V', className, method, signature, arguments);
}

bool callStaticBool(std::string_view className, std::string_view method, std::string_view signature,
                    Arguments arguments) {
    // A failed call reads 0 here, so it can't be told from a Java false.
    return call(true, nullptr, 'Z', className, method, signature, arguments).value.z == JNI_TRUE;
}

int callStaticInt(std::string_view className, std::string_view method, std::string_view signature,
                  Arguments arguments) {
    return call(true, nullptr, 'I', className, method, signature, arguments).value.i;
}

std::int64_t callStaticLong(std::string_view className, std::string_view method, std::string_view signature,
                            Arguments arguments) {
    return call(true, nullptr, 'J', className, method, signature, arguments).value.j;
}

std::string callStaticString(std::string_view className, std::string_view method, std::string_view signature,
                             Arguments arguments) {
    return call(true, nullptr, 'S', className, method, signature, arguments).text;
}

LocalRef callStaticObject(std::string_view className, std::string_view method, std::string_view signature,
                          Arguments arguments) {
    // The reference survived the pop of the call's frame, and the LocalRef takes over deleting it.
    return LocalRef(call(true, nullptr, 'O', className, method, signature, arguments).value.l);
}

void callVoid(jobject target, std::string_view className, std::string_view method, std::string_view signature,
              Arguments arguments) {
    // A null target returns before the class is looked up, so nothing is logged.
    call(false, target, 'V', className, method, signature, arguments);
}

bool callBool(jobject target, std::string_view className, std::string_view method, std::string_view signature,
              Arguments arguments) {
    return call(false, target, 'Z', className, method, signature, arguments).value.z == JNI_TRUE;
}

int callInt(jobject target, std::string_view className, std::string_view method, std::string_view signature,
            Arguments arguments) {
    return call(false, target, 'I', className, method, signature, arguments).value.i;
}

std::string callString(jobject target, std::string_view className, std::string_view method, std::string_view signature,
                       Arguments arguments) {
    return call(false, target, 'S', className, method, signature, arguments).text;
}

LocalRef callObject(jobject target, std::string_view className, std::string_view method, std::string_view signature,
                    Arguments arguments) {
    return LocalRef(call(false, target, 'O', className, method, signature, arguments).value.l);
}

bool hasMethod(std::string_view className, std::string_view method, std::string_view signature) {
    JNIEnv* env = jni::env();
    const jclass type = env ? findClass(className) : nullptr;
    // Finding the method also caches its id for a later call. The signature is not parsed here, so
    // a method with an array parameter answers true although the call wrappers refuse it.
    return type && methodId(env, type, false, className, method, signature);
}

LocalRef& LocalRef::operator=(LocalRef&& other) noexcept {
    if (this != &other) {
        // The inner exchange empties `other`, the outer one stores its object here and hands out
        // the old one, and `gone` deletes that at the end of the block.
        LocalRef gone(std::exchange(m_object, std::exchange(other.m_object, nullptr)));
    }
    return *this;
}

LocalRef::~LocalRef() {
    if (m_object)
        if (JNIEnv* env = jni::env())
            env->DeleteLocalRef(m_object);
}

jobject newGlobalRef(jobject object) {
    JNIEnv* env = jni::env();
    // The caller's own reference stays the caller's to free.
    return env && object ? env->NewGlobalRef(object) : nullptr;
}

bool registerNatives(std::string_view className, std::span<const JNINativeMethod> methods) {
    JNIEnv* env = jni::env();
    const jclass type = env ? findClass(className) : nullptr;
    if (!type)
        return false;
    const bool registered = env->RegisterNatives(type, methods.data(), static_cast<jint>(methods.size())) == 0;
    // clearException stands first so that it runs even when the registration failed, leaving no
    // exception pending for the caller.
    return !clearException(env, fmt::format("registering the natives of {}", className)) && registered;
}

}  // namespace engine::jni
