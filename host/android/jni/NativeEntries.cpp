// The native functions of the Android host class: the library load, the renderer's calls
// (initialisation, frames, touches, keys, pause and resume) and the three callbacks the host
// makes when the player answered it. The host makes every call on the engine's GL thread.
#include <jni.h>

#include <array>
#include <memory>

#include "AndroidHostBridge.h"
#include "AppDelegate.h"
#include "JniEnvironment.h"
#include "engine/app/Application.h"
#include "engine/backend/Backend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "menus/WeiboShareResult.h"

namespace {

// Android's key codes for the two keys the game hears.
constexpr jint kKeyBack = 4;
constexpr jint kKeyMenu = 82;

std::unique_ptr<engine::Renderer>& renderer() {
    static auto* held = new std::unique_ptr<engine::Renderer>();
    return *held;
}

enum class Phase { Began, Moved, Ended, Cancelled };

void touch(Phase phase, jint id, jfloat x, jfloat y) {
    engine::Director& director = engine::Director::getInstance();
    const std::array<engine::TouchPoint, 1> points{{{id, director.windowToDesign({x, y})}}};
    engine::TouchDispatcher& touches = director.getTouchDispatcher();
    switch (phase) {
        case Phase::Began: touches.touchesBegan(points); break;
        case Phase::Moved: touches.touchesMoved(points); break;
        case Phase::Ended: touches.touchesEnded(points); break;
        case Phase::Cancelled: touches.touchesCancelled(points); break;
    }
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    android::setJavaVM(vm);
    HostBridge::install(std::make_unique<android::AndroidHostBridge>());
    return JNI_VERSION_1_4;
}

// Where the unpacked content lies and where the save goes; the renderer then draws headless
// when asked (tests in a plain JVM) or through the device's GLES2 surface.
JNIEXPORT void JNICALL Java_com_lumivane_lumivane_nativeSetUp(JNIEnv* env, jclass, jstring resources,
                                                             jstring writable, jboolean headless) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({android::fromJavaString(env, resources)});
    files.setWritablePath(android::fromJavaString(env, writable));
    engine::BackendOptions options;
    options.kind = headless ? engine::BackendKind::Null : engine::BackendKind::Window;
    renderer() = engine::createBackend(options);
    engine::Director::getInstance().setRenderer(renderer().get());
}

JNIEXPORT void JNICALL Java_com_lumivane_lumivane_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    nativeInit(width, height);
}

// One frame; false once the game has ended.
JNIEXPORT jboolean JNICALL Java_com_lumivane_lumivane_nativeRender(JNIEnv*, jclass) {
    engine::Application* application = engine::Application::getInstance();
    return application && application->stepFrame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_lumivane_lumivane_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                    jfloat x, jfloat y) {
    touch(Phase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_com_lumivane_lumivane_nativeTouchesMove(JNIEnv*, jclass, jint id,
                                                                   jfloat x, jfloat y) {
    touch(Phase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_com_lumivane_lumivane_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                  jfloat x, jfloat y) {
    touch(Phase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_com_lumivane_lumivane_nativeTouchesCancel(JNIEnv*, jclass, jint id,
                                                                     jfloat x, jfloat y) {
    touch(Phase::Cancelled, id, x, y);
}

// True when the game took the key.
JNIEXPORT jboolean JNICALL Java_com_lumivane_lumivane_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    engine::KeyDispatcher& keys = engine::Director::getInstance().getKeyDispatcher();
    if (keyCode == kKeyBack) {
        keys.backKeyPressed();
        return JNI_TRUE;
    }
    if (keyCode == kKeyMenu) {
        keys.menuKeyPressed();
        return JNI_TRUE;
    }
    return JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_lumivane_lumivane_nativeOnPause(JNIEnv*, jclass) {
    if (engine::Application* application = engine::Application::getInstance()) {
        application->applicationDidEnterBackground();
    }
}

JNIEXPORT void JNICALL Java_com_lumivane_lumivane_nativeOnResume(JNIEnv*, jclass) {
    if (engine::Application* application = engine::Application::getInstance()) {
        application->applicationWillEnterForeground();
    }
}

JNIEXPORT void JNICALL Java_com_lumivane_lumivane_exitApp(JNIEnv*, jobject) { exitApp(); }

JNIEXPORT void JNICALL Java_com_lumivane_lumivane_sendWeiboSucess(JNIEnv*, jobject) { sendSucess(); }

JNIEXPORT void JNICALL Java_com_lumivane_lumivane_sendWeiboFail(JNIEnv*, jobject) { sendFail(); }

}  // extern "C"
