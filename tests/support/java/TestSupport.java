import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpHandler;
import com.sun.net.httpserver.HttpServer;

import java.io.IOException;
import java.io.OutputStream;
import java.lang.reflect.Method;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.URLDecoder;
import java.nio.charset.StandardCharsets;
import java.util.concurrent.Executors;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.Consumer;

/**
 * What the JVM test programs share: the checks and the verdict, the pages they serve on
 * 127.0.0.1, and LWJGL 2's window id. One program a JVM: the failure count is the program's.
 */
final class TestSupport {
    /**
     * A button at (100, 80) that reports click=X,Y of its clicks, and a field at (100, 200) that
     * reports input=TEXT as it is typed in; ready= once loaded. Reports go to /report.
     */
    static final String BUTTON_AND_FIELD_PAGE = "<html><body style='margin:0'>"
            + "<button style='position:absolute;left:100px;top:80px;width:120px;height:40px'"
            + " onclick=\"report('click',event.clientX+','+event.clientY)\">go</button>"
            + "<input style='position:absolute;left:100px;top:200px;width:300px;height:30px' oninput=\"report('input',this.value)\">"
            + "<script>function report(k,v){var x=new XMLHttpRequest();"
            + "x.open('POST','/report?'+k+'='+encodeURIComponent(v));x.send();}report('ready','')</script></body></html>";

    private static final AtomicInteger failures = new AtomicInteger(); // any thread may check

    private TestSupport() {}

    static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures.incrementAndGet();
    }

    /** An exception that ended a case or the program counts as a failure. */
    static void failed(Throwable failure) {
        failure.printStackTrace();
        failures.incrementAndGet();
    }

    /** Prints the verdict; the program's exit code. */
    static int verdict() {
        int failed = failures.get();
        System.out.println(failed == 0 ? "PASS" : "FAIL: " + failed);
        return failed == 0 ? 0 : 1;
    }

    /**
     * Ends the program as failed, with every Java thread's stack, if it is still running after
     * the given seconds: a hang then says where it is instead of running into ctest's timeout.
     */
    static void failAfter(long seconds) {
        Thread watchdog = new Thread(() -> {
            sleep(seconds * 1000);
            System.out.println("FAIL still running after " + seconds + " s; the threads:");
            Thread.getAllStackTraces().forEach((thread, stack) -> {
                System.out.println("  " + thread.getName() + " (" + thread.getState() + ")");
                for (StackTraceElement frame : stack) System.out.println("    at " + frame);
            });
            System.out.flush();
            Runtime.getRuntime().halt(1);
        }, "test-watchdog");
        watchdog.setDaemon(true);
        watchdog.start();
    }

    /**
     * Runs an input helper (xtest_input) to its end, calling pump meanwhile so that the window
     * keeps drawing and taking its events; checks its exit code.
     */
    static void runHelper(Runnable pump, String... command) throws Exception {
        Process process = new ProcessBuilder(command).inheritIO().start();
        while (process.isAlive()) pump.run();
        check(process.exitValue() == 0, "xtest_input " + String.join(" ", command));
    }

    static void sleep(long millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /**
     * Serves the page at every path but /report, whose decoded query goes to reports, on a free
     * port of 127.0.0.1. Daemon threads: a program that fails by an exception ends instead of
     * waiting for the server.
     */
    static HttpServer reportServer(String page, Consumer<String> reports) throws IOException {
        return server(0, exchange -> {
            boolean report = exchange.getRequestURI().getPath().equals("/report");
            if (report) reports.accept(URLDecoder.decode(exchange.getRequestURI().getRawQuery(), StandardCharsets.UTF_8));
            respond(exchange, 200, report ? "" : page);
        });
    }

    /** A started server on the port of 127.0.0.1 (0: a free one) that answers every request with handler. */
    static HttpServer server(int port, HttpHandler handler) throws IOException {
        HttpServer server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), port), 0);
        server.createContext("/", handler);
        server.setExecutor(Executors.newCachedThreadPool(run -> {
            Thread thread = new Thread(run);
            thread.setDaemon(true);
            return thread;
        }));
        server.start();
        return server;
    }

    /** The server's address, as pages and tabs name it. */
    static String base(HttpServer server) {
        return "http://127.0.0.1:" + server.getAddress().getPort();
    }

    /** Answers with the HTML (no body when it is empty). */
    static void respond(HttpExchange exchange, int status, String html) throws IOException {
        byte[] body = html.getBytes(StandardCharsets.UTF_8);
        exchange.getResponseHeaders().add("Content-Type", "text/html; charset=utf-8");
        exchange.sendResponseHeaders(status, body.length == 0 ? -1 : body.length);
        try (OutputStream out = exchange.getResponseBody()) {
            out.write(body);
        }
    }

    /** The X11 id of LWJGL 2's window, which LWJGL keeps package-private. */
    static long lwjglWindowId() throws ReflectiveOperationException {
        Method getWindow = Class.forName("org.lwjgl.opengl.LinuxDisplay").getDeclaredMethod("getWindow");
        getWindow.setAccessible(true);
        return (Long) getWindow.invoke(null);
    }
}
