import com.lumivane.lumivane;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Loads the game's native library into this JVM next to a stand-in of the host class, runs the
 * game headless up to the start screen and checks the calls in both directions.
 * Arguments: library path, resource folder, writable folder, "full" or "partial" host, or "broken"
 * (a full host on content without its string table).
 */
public class BridgeTest {
    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok: " : "FAIL: ") + what);
        if (!ok) System.exit(1);
    }

    /** Steps frames for at least `frames` frames and `millis` of real time (the loader runs in real time). */
    private static void play(int frames, long millis) throws InterruptedException {
        long end = System.currentTimeMillis() + millis;
        for (int i = 0; i < frames || System.currentTimeMillis() < end; i++) {
            if (!lumivane.nativeRender()) check(false, "frame " + i + " runs");
            Thread.sleep(1);
        }
    }

    private static String exitText(String resources) throws Exception {
        String table = new String(Files.readAllBytes(Paths.get(resources, "Zh_CN.xml")), StandardCharsets.UTF_8);
        Matcher m = Pattern.compile("<key>exitgame</key>\\s*<string>(.*?)</string>", Pattern.DOTALL).matcher(table);
        check(m.find(), "the string table has the exit text");
        return m.group(1);
    }

    /**
     * On content it cannot go on with, the game ends its frame loop by itself, calling nothing.
     * The start screen that finds the string table broken waits for the loader, which runs in
     * real time: up to 30 s are given on a busy machine.
     */
    private static void brokenContentEndsTheGame() throws InterruptedException {
        boolean ended = false;
        long end = System.currentTimeMillis() + 30000;
        while (!ended && System.currentTimeMillis() < end) {
            ended = !lumivane.nativeRender();
            Thread.sleep(1);
        }
        check(ended, "broken content ends the frame loop");
        check(lumivane.calls.isEmpty(), "no host call: " + lumivane.calls);
        System.out.println("bridge test passed (broken content)");
    }

    public static void main(String[] args) throws Exception {
        String library = args[0], resources = args[1], writable = args[2];
        boolean fullHost = !args[3].equals("partial");
        System.load(library);
        lumivane.nativeSetUp(resources, writable, true);
        lumivane.nativeInit(1280, 720);
        if (args[3].equals("broken")) {
            brokenContentEndsTheGame();
            return;
        }
        play(300, 3000);  // the logo, its 1.4 s wait and the 1.0 s fade to the start screen

        check(lumivane.nativeKeyDown(4), "the game takes the back key");
        if (fullHost) {
            check(lumivane.calls.size() == 1, "one host call: " + lumivane.calls);
            check(lumivane.calls.get(0).equals("showTipDialog|" + exitText(resources) + "|"),
                  "the back key asks for the exit dialog with the exit text and an empty text");
            play(10, 0);
            lumivane.confirmExit();
            check(!lumivane.nativeRender(), "confirming the dialog ends the frame loop");
        } else {
            check(lumivane.calls.isEmpty(), "nothing is called on a host that lacks the method");
            play(10, 0);
        }
        System.out.println("bridge test passed (" + args[3] + " host)");
    }
}
