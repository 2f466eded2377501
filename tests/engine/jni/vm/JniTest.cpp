/*
 * Runs the JNI helpers against a real JVM, which the first test starts and the later ones share.
 * Calls go by class name, method name and signature to a Java probe class, and the answers show
 * how arguments, results, exceptions, threads and references are handled. Several tests work on a
 * thread of their own, because attachment and local references belong to a thread. Tests that
 * provoke errors clear the log when they are done.
 */
#include <thread>

#include "JniTestClasses.h"
#include "engine/Application.h"
#include "engine/jni/Jni.h"
#include "tests/support/EngineTest.h"

namespace {
// Counts the calls of the hook below; one start of the JVM should add exactly one.
int timesLoaded = 0;
}

void engine::libraryLoaded() {
    ++timesLoaded;
}

namespace zavolo {
namespace {

namespace jni = engine::jni;

constexpr const char* kProbe = "zavolo/tests/JniProbe";

// One JVM for the process, as the launcher would have it: the probe's classes come through a loader of the launcher's
// own, and the library is loaded from that thread.
void startJvm() {
    // A static local, so the JVM is started once and its outcome is remembered. If the start
    // failed, every later test fails at the assertion instead of trying again.
    static const bool started = [] {
        // The option keeps a pointer into this string, so it must stay alive and unchanged until
        // the JVM is created.
        std::string classPath = std::string("-Djava.class.path=") + kHostClasses;
        // With -Xcheck:jni the JVM checks the JNI calls made to it and reports misuse.
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs arguments{JNI_VERSION_10, std::size(options), options, JNI_FALSE};
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK)
            return false;
        // Host is on the class path given above; the probe's classes are reached through the
        // loader that it sets up for kProbeClasses.
        const jclass host = env->FindClass("zavolo/tests/Host");
        env->CallStaticVoidMethod(host, env->GetStaticMethodID(host, "useLoaderFor", "(Ljava/lang/String;)V"),
                                  env->NewStringUTF(kProbeClasses));
        if (env->ExceptionCheck())
            return false;
        // Called by hand, since the JVM does so only for a library that Java loads. It comes after
        // the loader is in place on this thread.
        JNI_OnLoad(vm, nullptr);
        return true;
    }();
    ASSERT_TRUE(started);
}

class Jni : public EngineTest {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a JVM.
    void SetUp() override { startJvm(); }
};

TEST_F(Jni, TheLibraryHookRunsAndTheProgramsClassesAreFoundFromEveryThread) {
    EXPECT_EQ(timesLoaded, 1);
    const jclass here = jni::findClass(kProbe);
    ASSERT_NE(here, nullptr);
    // Dots and slashes name the same class and give the same handle. The other thread below gets
    // that handle as well, which a local reference could not offer, being valid only on its own
    // thread.
    EXPECT_EQ(jni::findClass("zavolo.tests.JniProbe"), here);

    jclass elsewhere = nullptr;
    // Starts as true, so the check below passes only if the plain look-up really ran and failed.
    bool plainLookupFound = true;
    std::thread([&] {
        elsewhere = jni::findClass(kProbe);
        JNIEnv* env = jni::env();
        plainLookupFound = env->FindClass(kProbe) != nullptr;
        // The failed FindClass leaves an exception pending, which has to go before this thread
        // makes other JNI calls.
        jni::clearException(env, "a plain look-up");
    }).join();
    EXPECT_EQ(elsewhere, here);
    EXPECT_FALSE(plainLookupFound) << "the test would not show that the loader is needed";
    clearLog();
}

TEST_F(Jni, StaticCallsPassAndReturnEveryKind) {
    jni::callStaticVoid(kProbe, "remember", "(Ljava/lang/String;IZJ)V", {"seat", 3, true, std::int64_t{5'000'000'000}});
    EXPECT_EQ(jni::callStaticString(kProbe, "lastText", "()Ljava/lang/String;"), "seat");
    // The expected sum is 5,000,000,000 + 3 + 1 for true. It does not fit in 32 bits, so a
    // shortened long would show.
    EXPECT_EQ(jni::callStaticLong(kProbe, "lastSum", "()J"), 5'000'000'004);
    EXPECT_TRUE(jni::callStaticBool(kProbe, "isSpade", "(Ljava/lang/String;)Z", {"♠"}));
    EXPECT_FALSE(jni::callStaticBool(kProbe, "isSpade", "(Ljava/lang/String;)Z", {"♣"}));
    EXPECT_EQ(jni::callStaticString(kProbe, "nothing", "()Ljava/lang/String;"), "");
}

TEST_F(Jni, TextsAreRealUtf8BothWaysEmojiToo) {
    const std::string text = "A 😀 中文 é";
    EXPECT_EQ(jni::callStaticString(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {text}), text);
    // Eight characters counting the three spaces, though the emoji takes two UTF-16 units;
    // counting units would give 9.
    EXPECT_EQ(jni::callStaticInt(kProbe, "codePoints", "(Ljava/lang/String;)I", {text}), 8);
    EXPECT_EQ(jni::callStaticString(kProbe, "cards", "()Ljava/lang/String;"), "🂡 A♠ 中");
    // The literal is split because "\xFFb" would be read as one longer hex escape. The bad byte
    // comes back as U+FFFD.
    EXPECT_EQ(jni::callStaticString(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;",
                                    {"a\xFF"
                                     "b"}),
              "a\uFFFDb");
}

TEST_F(Jni, AnExceptionIsLoggedAndClearedAndWrongCallsAreRefused) {
    EXPECT_EQ(jni::callStaticInt(kProbe, "fail", "(Ljava/lang/String;)I", {"no such seat"}), 0);
    EXPECT_TRUE(logged("java.lang.IllegalStateException: no such seat"));
    EXPECT_FALSE(jni::env()->ExceptionCheck());
    // Works only if the exception from the failed call was cleared.
    EXPECT_EQ(jni::callStaticInt(kProbe, "codePoints", "(Ljava/lang/String;)I", {"ok"}), 2);

    EXPECT_EQ(jni::callStaticInt("zavolo/tests/Nowhere", "count", "()I"), 0);
    EXPECT_EQ(jni::callStaticInt(kProbe, "noSuchMethod", "()I"), 0);
    EXPECT_TRUE(logged("NoSuchMethodError"));
    // Emptied here so that the line count below covers only the next two calls.
    clearLog();
    // An int is passed where the signature asks for a String, and the next call asks for an int
    // from a signature that returns a long. Each is refused with one log line, which makes two,
    // and neither leaves an exception.
    EXPECT_EQ(jni::callStaticInt(kProbe, "codePoints", "(Ljava/lang/String;)I", {7}), 0);
    EXPECT_EQ(jni::callStaticInt(kProbe, "codePoints", "(Ljava/lang/String;)J", {"x"}), 0);
    EXPECT_EQ(logLines().size(), 2U);
    EXPECT_FALSE(jni::env()->ExceptionCheck());
    clearLog();
}

TEST_F(Jni, EachThreadIsAttachedOnFirstUseAndDetachedAtItsEnd) {
    const int before = jni::callStaticInt(kProbe, "threads", "()I");
    int during = 0;
    JNIEnv* threadEnv = nullptr;
    std::thread([&] {
        during = jni::callStaticInt(kProbe, "threads", "()I");
        threadEnv = jni::env();
    }).join();
    // The new thread counts as one more while it runs. After the join the number is back to where
    // it began, so the thread detached itself on ending.
    EXPECT_EQ(during, before + 1);
    // A JNIEnv belongs to one thread, so the two must differ.
    EXPECT_NE(threadEnv, jni::env());
    EXPECT_EQ(jni::callStaticInt(kProbe, "threads", "()I"), before);
}

TEST_F(Jni, InstanceCallsReachTheObjectAndPassNullsAndFloats) {
    constexpr const char* kSeat = "zavolo/tests/JniProbe$Seat";
    const jni::LocalRef seat = jni::callStaticObject(kProbe, "seat", "()Lzavolo/tests/JniProbe$Seat;");
    ASSERT_TRUE(seat);
    EXPECT_TRUE(jni::callBool(seat.get(), kSeat, "isEmpty", "()Z"));
    jni::callVoid(seat.get(), kSeat, "take", "(Ljava/lang/String;F)V", {"Ana 😀", 12.5F});
    EXPECT_EQ(jni::callString(seat.get(), kSeat, "player", "()Ljava/lang/String;"), "Ana 😀");
    // The float 12.5 arrives whole: 12.5 times 100 is 1250 cents.
    EXPECT_EQ(jni::callInt(seat.get(), kSeat, "cents", "()I"), 1250);
    const jni::LocalRef next = jni::callObject(seat.get(), kSeat, "next", "()Lzavolo/tests/JniProbe$Seat;");
    EXPECT_EQ(jni::callString(next.get(), kSeat, "player", "()Ljava/lang/String;"), "Ana 😀'");

    // A null char pointer must reach Java as null and not as an empty text or a crash; the seat
    // then counts as empty again.
    jni::callVoid(seat.get(), kSeat, "take", "(Ljava/lang/String;F)V", {static_cast<const char*>(nullptr), 0.0F});
    EXPECT_TRUE(jni::callBool(seat.get(), kSeat, "isEmpty", "()Z"));
    // A null object from Java gives a LocalRef that tests false.
    EXPECT_FALSE(jni::callStaticObject(kProbe, "noSeat", "()Lzavolo/tests/JniProbe$Seat;"));

    EXPECT_TRUE(jni::hasMethod(kSeat, "cents", "()I"));
    // The signature is part of the match, so the right name with another return type is not found.
    // Failed look-ups must leave no exception pending, as is checked below.
    EXPECT_FALSE(jni::hasMethod(kSeat, "cents", "()J"));
    EXPECT_FALSE(jni::hasMethod("zavolo/tests/Nowhere", "cents", "()I"));
    jni::callVoid(seat.get(), kSeat, "fail", "()V");
    EXPECT_TRUE(logged("java.lang.IllegalArgumentException: no seat"));
    // With no object to call on, the result is the neutral 0.
    EXPECT_EQ(jni::callInt(nullptr, kSeat, "cents", "()I"), 0);
    EXPECT_FALSE(jni::env()->ExceptionCheck());
    clearLog();
}

TEST_F(Jni, ObjectsMadeOnAnAttachedThreadAreFreedWithTheirReferences) {
    // Starts at -1, so a thread that never got its answer cannot pass for one that found nothing
    // reachable.
    int reachable = -1;
    std::thread([&] {
        for (int i = 0; i < 50; ++i) {
            // Goes out of scope in each round and must release its reference there, or 50 seats
            // would still be held when the count is taken.
            const jni::LocalRef seat = jni::callStaticObject(kProbe, "seat", "()Lzavolo/tests/JniProbe$Seat;");
            EXPECT_EQ(jni::callString(seat.get(), "zavolo/tests/JniProbe$Seat", "player", "()Ljava/lang/String;"), "");
        }
        // Asked before the thread ends, because detaching frees all its local references and would
        // hide any that were kept too long.
        reachable = jni::callStaticInt(kProbe, "stillReachable", "()I");
    }).join();
    EXPECT_EQ(reachable, 0);
}

// The native side of a static Java method: the environment and the class come first, then the
// arguments.
jint nativeAdd(JNIEnv*, jclass, jint a, jint b) {
    return a + b;
}

TEST_F(Jni, NativesAreRegistered) {
    // "(II)I" has to agree with nativeAdd, since the cast to void* hides the function's type from
    // the compiler.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("nativeAdd"), const_cast<char*>("(II)I"), reinterpret_cast<void*>(nativeAdd)}};
    EXPECT_TRUE(jni::registerNatives(kProbe, natives));
    // Goes from C++ to Java's "add", which must come back through the registered function to give
    // 20 + 22.
    EXPECT_EQ(jni::callStaticInt(kProbe, "add", "(II)I", {20, 22}), 42);
    EXPECT_FALSE(jni::registerNatives("zavolo/tests/Nowhere", natives));
    clearLog();
}

TEST_F(Jni, LocalReferencesAreFreedAfterEveryCall) {
    // On a thread that native code attached, nothing frees a local reference but the code that made it.
    int reachable = -1;
    std::thread([&] {
        for (int i = 0; i < 50; ++i)
            jni::callStaticString(kProbe, "make", "(I)Ljava/lang/String;", {i});
        // Still on the same thread, for the strings must be gone through the calls' own clean-up
        // and not through its detaching.
        reachable = jni::callStaticInt(kProbe, "stillReachable", "()I");
    }).join();
    EXPECT_EQ(reachable, 0);
}

}  // namespace
}  // namespace zavolo
