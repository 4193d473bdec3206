import com.sun.net.httpserver.HttpServer;

import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.URLDecoder;
import java.nio.charset.StandardCharsets;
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
    private static final String PAGE = "<html><body style='margin:0'>"
            + "<button style='position:absolute;left:100px;top:80px;width:120px;height:40px'"
            + " onclick=\"report('click',event.clientX+','+event.clientY)\">go</button>"
            + "<input style='position:absolute;left:100px;top:200px;width:300px;height:30px' oninput=\"report('input',this.value)\">"
            + "<script>function report(k,v){var x=new XMLHttpRequest();"
            + "x.open('POST','/report?'+k+'='+encodeURIComponent(v));x.send();}report('ready','')</script></body></html>";

    private static final List<String> reports = new CopyOnWriteArrayList<>();
    private static volatile GLTab tab;
    private static volatile boolean done;
    private static int failures = 0;
    private static HttpServer server;

    /** On the GL thread, once: opens the tab on the GLFW window and starts playing the user. */
    public static void start(long glfwWindow, String helper) throws Exception {
        server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/", exchange -> {
            boolean report = exchange.getRequestURI().getPath().equals("/report");
            if (report) reports.add(URLDecoder.decode(exchange.getRequestURI().getRawQuery(), StandardCharsets.UTF_8));
            byte[] body = report ? new byte[0] : PAGE.getBytes(StandardCharsets.UTF_8);
            exchange.getResponseHeaders().add("Content-Type", "text/html; charset=utf-8");
            exchange.sendResponseHeaders(200, body.length == 0 ? -1 : body.length);
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(body);
            }
        });
        server.start();
        Vistan.initializeCef();
        long id = NativeWindow.of(glfwWindow);
        check(id != 0, "NativeWindow.of gives the GLFW window's X11 window " + id);
        tab = Vistan.openGLTab(id, "http://127.0.0.1:" + server.getAddress().getPort() + "/");
        tab.resize(0, 0, 640, 480);
        Thread user = new Thread(() -> {
            try {
                play(helper, Long.toString(id));
            } catch (Exception e) {
                e.printStackTrace();
                failures++;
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
        System.out.println(failures == 0 ? "PASS" : "FAIL: " + failures);
        return failures == 0 ? 0 : 1;
    }

    private static void play(String helper, String id) throws Exception {
        check(waitFor("ready="), "the page loaded");
        run(helper, id, "move", "150", "100", "click", "1");
        check(waitFor("click=150,100"), "a click runs the button's handler at its point");
        run(helper, id, "move", "150", "215", "click", "1", "sleep", "300", "type", "Hello, Wörld");
        check(waitFor("input=Hello, Wörld"), "typing gives exactly the text");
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

    private static void run(String... command) throws Exception {
        Process process = new ProcessBuilder(command).inheritIO().start();
        check(process.waitFor() == 0, "xtest_input " + String.join(" ", command));
    }

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }
}
