package com.lumivane;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in of the Android host class for tests in a plain JVM: it offers the host methods the
 * game calls, records every call, and answers the way the real activity would, later, through
 * the game's native callbacks.
 */
public class lumivane {
    /** Every call the game made, as "method|argument|argument". */
    public static final List<String> calls = new ArrayList<>();

    public static void showTipDialog(String text, String detail) {
        calls.add("showTipDialog|" + text + "|" + detail);
    }

    public static void SumbitRankScore(int score) {
        calls.add("SumbitRankScore|" + score);
    }

    public static void MMEntrance() {
        calls.add("MMEntrance");
    }

    public static void callSinaWeibo(String text) {
        calls.add("callSinaWeibo|" + text);
    }

    public static void callQQWeibo(String text) {
        calls.add("callQQWeibo|" + text);
    }

    /** The player confirmed the exit dialog. */
    public static void confirmExit() {
        exitApp();
    }

    public static native void nativeSetUp(String resources, String writable, boolean headless);
    public static native void nativeInit(int width, int height);
    public static native boolean nativeRender();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int id, float x, float y);
    public static native boolean nativeKeyDown(int keyCode);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native void exitApp();
    public static native void sendWeiboSucess();
    public static native void sendWeiboFail();
}
