#pragma once

#include <jni.h>

#include <string>

namespace android {

// The Java virtual machine the library was loaded into, kept from JNI_OnLoad.
void setJavaVM(JavaVM* vm);
// The environment of the calling thread (the engine's GL thread), or null before the load.
JNIEnv* currentEnv();
// A new Java string holding the UTF-8 `text` exactly (through UTF-16, not modified UTF-8).
jstring newJavaString(JNIEnv* env, const std::string& text);
// The UTF-8 form of a Java string.
std::string fromJavaString(JNIEnv* env, jstring text);

}  // namespace android
