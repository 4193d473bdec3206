import com.sun.net.httpserver.HttpServer;

import java.util.List;
import java.util.concurrent.CopyOnWriteArrayList;

import marlune.vistan.GLTab;
import marlune.vistan.NativeWindow;
import marlune.vistan.Vistan;

/**
 * A click and typed text reach a page through a GLFW window's own input (glfw_harness runs the
 * window's GL loop and calls in here). The user is played from a thread of this class while the
 * harness's loop takes the tab's frames.
 */
public final class GlfwInputJavaTest {
    private static final List<String> reports = new CopyOnWriteArrayList<>();
    private static volatile GLTab tab;
    private static volatile boolean done;
    private static HttpServer server;

    /** On the GL thread, once: opens the tab on the GLFW window and starts playing the user. */
    public static void start(long glfwWindow, String helper) throws Exception {
        server = TestSupport.reportServer(TestSupport.BUTTON_AND_FIELD_PAGE, reports::add);
        Vistan.initializeCef();
        long id = NativeWindow.of(glfwWindow);
        TestSupport.check(id != 0, "NativeWindow.of gives the GLFW window's X11 window " + id);
        tab = Vistan.openGLTab(id, TestSupport.base(server) + "/");
        tab.resize(0, 0, 640, 480);
        Thread user = new Thread(() -> {
            try {
                play(helper, Long.toString(id));
            } catch (Exception e) {
                TestSupport.failed(e);
            }
            done = true;
        }, "user");
        user.setDaemon(true);
        user.start();
    }

    /** On the GL thread, every frame: false once the user is done. */
    public static boolean frame(int texture) {
        GLTab current = tab;
        if (current != null) current.updateTexture(texture);
        return !done;
    }

    /** On the GL thread, last: the exit code. */
    public static int finish() {
        tab.close();
        tab.release();
        server.stop(0);
        return TestSupport.verdict();
    }

    private static void play(String helper, String id) throws Exception {
        TestSupport.check(waitFor("ready="), "the page loaded");
        run(helper, id, "move", "150", "100", "click", "1");
        TestSupport.check(waitFor("click=150,100"), "a click runs the button's handler at its point");
        run(helper, id, "move", "150", "215", "click", "1", "sleep", "300", "type", "Hello, Wörld");
        TestSupport.check(waitFor("input=Hello, Wörld"), "typing gives exactly the text");
    }

    private static boolean waitFor(String report) throws InterruptedException {
        long deadline = System.currentTimeMillis() + 20_000;
        while (System.currentTimeMillis() < deadline) {
            if (reports.contains(report)) return true;
            Thread.sleep(10);
        }
        System.out.println("reports so far: " + reports);
        return false;
    }

    // glfw_harness's own loop takes the window's events and frames; this side only waits.
    private static void run(String... command) throws Exception {
        TestSupport.runHelper(() -> TestSupport.sleep(10), command);
    }
}
