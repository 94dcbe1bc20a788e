/*
 * Calls static methods of the Java host class and tells whether one exists. Both paths go through
 * `lookUp`, which turns a missing class or method into a null, so a call to a method the host
 * lacks does nothing.
 */
#include "AndroidHostBridge.h"

#include "JniEnvironment.h"

namespace android {
namespace {

// The host class and the method, or nulls; a failed lookup leaves no Java exception behind.
struct Lookup {
    jclass hostClass = nullptr;
    jmethodID method = nullptr;
};

Lookup lookUp(JNIEnv* env, const std::string& method, const std::string& signature) {
    Lookup found;
    if (!env) return found;
    found.hostClass = env->FindClass(AndroidHostBridge::kHostClass);
    if (!found.hostClass) {
        // A failed lookup leaves an exception pending, and most JNI calls are not allowed until it
        // is cleared.
        env->ExceptionClear();
        return found;
    }
    found.method = env->GetStaticMethodID(found.hostClass, method.c_str(), signature.c_str());
    if (!found.method) env->ExceptionClear();
    return found;
}

}  // namespace

bool AndroidHostBridge::hasMethod(const std::string& method, const std::string& signature) {
    JNIEnv* env = currentEnv();
    Lookup found = lookUp(env, method, signature);
    if (found.hostClass) env->DeleteLocalRef(found.hostClass);
    // A method ID is not a reference, so it can still be compared after the class reference is
    // deleted.
    return found.method != nullptr;
}

void AndroidHostBridge::invoke(const HostCall& call) {
    JNIEnv* env = currentEnv();
    Lookup found = lookUp(env, call.method, call.signature);
    if (!found.method) return;
    // Room for two arguments, texts and numbers together. Texts fill the first slots, so the
    // signature has to list strings before ints.
    jvalue arguments[2] = {};
    jsize count = 0;
    for (const std::string& text : call.texts) arguments[count++].l = newJavaString(env, text);
    for (int number : call.numbers) arguments[count++].i = number;
    env->CallStaticVoidMethodA(found.hostClass, found.method, arguments);
    // An exception thrown by the host method is dropped here, so it cannot disturb later JNI
    // calls.
    if (env->ExceptionCheck()) env->ExceptionClear();
    // Only the leading slots hold string references; the ints after them need no release.
    for (jsize i = 0; i < static_cast<jsize>(call.texts.size()); ++i) env->DeleteLocalRef(arguments[i].l);
    env->DeleteLocalRef(found.hostClass);
}

}  // namespace android
