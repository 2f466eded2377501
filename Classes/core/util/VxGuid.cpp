/*
 * Fills a GUID once, at construction, by calling a static Java method through JNI and copying the
 * returned bytes into the fields. Each failure on the way returns the zeroed array, so the
 * constructor needs no error path.
 */
#include "core/util/VxGuid.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/jni/Jni.h"

namespace zavolo {
namespace {

constexpr const char* kGuidClass = "com/vx/lib/guid/VxGuid";
constexpr const char* kRandGuid = "randGuid";
constexpr const char* kRandGuidSignature = "()[B";

// The first 16 bytes of com/vx/lib/guid/VxGuid.randGuid(); those it does not give stay 0, all of them with no JVM.
std::array<std::uint8_t, 16> randGuidFromJava() {
    std::array<std::uint8_t, 16> bytes{};
    JNIEnv* env = jni::env();
    const jclass type = env ? jni::findClass(kGuidClass) : nullptr;
    if (!type)
        return bytes;
    const jmethodID method = env->GetStaticMethodID(type, kRandGuid, kRandGuidSignature);
    // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed until it
    // is cleared.
    if (jni::clearException(env, "VxGuid: finding randGuid") || !method)
        return bytes;
    const auto array = static_cast<jbyteArray>(env->CallStaticObjectMethod(type, method));
    if (jni::clearException(env, "VxGuid: calling randGuid") || !array)
        return bytes;
    const jsize length = std::min<jsize>(env->GetArrayLength(array), static_cast<jsize>(bytes.size()));
    if (jbyte* elements = env->GetByteArrayElements(array, nullptr)) {
        std::memcpy(bytes.data(), elements, static_cast<std::size_t>(length));
        // The elements were only read, so JNI_ABORT frees them without copying back.
        env->ReleaseByteArrayElements(array, elements, JNI_ABORT);
    }
    env->DeleteLocalRef(array);
    return bytes;
}

}  // namespace

VxGuid::VxGuid() {
    const std::array<std::uint8_t, 16> bytes = randGuidFromJava();
    // The bytes are copied in memory order, so the numeric value of the integer fields follows the
    // machine's byte order.
    std::memcpy(&m_data1, bytes.data(), 4);
    std::memcpy(&m_data2, bytes.data() + 4, 2);
    std::memcpy(&m_data3, bytes.data() + 6, 2);
    std::memcpy(m_data4, bytes.data() + 8, 8);
}

}  // namespace zavolo
