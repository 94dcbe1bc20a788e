/*
 * Gives native code its JNI environment and converts text between UTF-8 and Java's UTF-16.
 * `setJavaVM` has to run first, since `currentEnv` asks the stored machine. The two conversions go
 * through whole code points, joining or splitting surrogate pairs on the way.
 */
#include "JniEnvironment.h"

#include <cstdint>
#include <vector>

namespace android {
namespace {

JavaVM* javaVM = nullptr;

// Writes one code point in one to four bytes: 0xE9 becomes 0xC0 | 3 and 0x80 | 0x29, which is C3
// A9.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

void setJavaVM(JavaVM* vm) { javaVM = vm; }

JNIEnv* currentEnv() {
    if (!javaVM) return nullptr;
    void* env = nullptr;
    // Fails on a thread not attached to the machine; such a thread gets null and is not attached
    // here.
    if (javaVM->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

jstring newJavaString(JNIEnv* env, const std::string& text) {
    std::vector<jchar> units;
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > text.size()) break;  // a sequence cut off at the end is dropped
        // The mask strips the length marker from the first byte: for three bytes, 0xFF >> 4 keeps
        // the low four bits. A single byte is used whole.
        uint32_t code = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (size_t k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        i += length;
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            code -= 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (code >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(code));
        }
    }
    // The result is a local reference, which the caller has to release.
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string fromJavaString(JNIEnv* env, jstring text) {
    std::string result;
    if (!text) return result;
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) return result;
    for (jsize i = 0; i < length; ++i) {
        uint32_t code = units[i];
        // A high surrogate joins only with a low one right after it; `++i` below then skips that
        // second unit.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < length && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        appendUtf8(result, code);
    }
    env->ReleaseStringChars(text, units);
    return result;
}

}  // namespace android
