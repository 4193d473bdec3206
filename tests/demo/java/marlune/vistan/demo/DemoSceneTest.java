package marlune.vistan.demo;

import com.sun.net.httpserver.HttpServer;
import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.concurrent.TimeUnit;

/**
 * The demo's --scene mode as a user meets it: XTest clicks on the window while the page's quad
 * turns. The button sits at the page's centre, which the quad's centre always shows at the
 * window's centre: a click there must run the button's handler at that page point, which no
 * mapping of window to page pixels but the picking gives. A click beside the quad reaches no page.
 *
 * <pre>DemoSceneTest XTEST_INPUT DEMO-COMMAND...</pre>
 */
public final class DemoSceneTest {
    private static final String PAGE = "<html><body style='margin:0;width:1024px;height:640px;background:#234'>"
            + "<button id=b style='position:absolute;left:432px;top:280px;width:160px;height:80px'>go</button>"
            + "<script>function report(k,v){var x=new XMLHttpRequest();x.open('POST','/report?'+k+'='+v);x.send();}"
            + "b.onclick=function(e){report('click',e.clientX+','+e.clientY)};"
            + "onmousedown=function(e){report('down',e.clientX+','+e.clientY)};"
            + "report('ready','')</script></body></html>";
    private static final List<String> reports = new CopyOnWriteArrayList<>();

    public static void main(String[] args) throws Exception {
        String xtest = args[0];
        HttpServer server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/", exchange -> {
            boolean report = exchange.getRequestURI().getPath().equals("/report");
            if (report) reports.add(exchange.getRequestURI().getQuery());
            byte[] body = report ? new byte[0] : PAGE.getBytes(StandardCharsets.UTF_8);
            exchange.getResponseHeaders().add("Content-Type", "text/html; charset=utf-8");
            exchange.sendResponseHeaders(200, body.length == 0 ? -1 : body.length);
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(body);
            }
        });
        server.start();

        List<String> command = new ArrayList<>(List.of(args).subList(1, args.length));
        command.addAll(List.of("--scene", "--seconds", "120", "--url", "http://127.0.0.1:" + server.getAddress().getPort() + "/"));
        Process demo = new ProcessBuilder(command).redirectErrorStream(true).start();
        CompletableFuture<String> window = new CompletableFuture<>();
        Thread reader = new Thread(() -> {
            try (BufferedReader out = new BufferedReader(new InputStreamReader(demo.getInputStream()))) {
                for (String line; (line = out.readLine()) != null; ) {
                    System.out.println("demo: " + line);
                    if (line.startsWith("window: ")) window.complete(line.substring(8));
                }
            } catch (Exception e) {
                window.completeExceptionally(e);
            }
        });
        reader.setDaemon(true);
        reader.start();
        int status = 1;
        try {
            String id = window.get(60, TimeUnit.SECONDS);
            expect(waitFor("ready=", 60000), "the page loaded on the quad");
            xtest(xtest, id, "move", "10", "10", "click", "1");
            Thread.sleep(1500);
            expect(reports.stream().noneMatch(r -> r.startsWith("down=")), "a click beside the quad reaches no page");
            xtest(xtest, id, "move", "640", "400", "sleep", "50", "click", "1");
            expect(waitFor("click=", 20000), "a click on the turning quad's button runs its handler");
            String at = reports.stream().filter(r -> r.startsWith("click=")).findFirst().orElseThrow().substring(6);
            String[] xy = at.split(",");
            expect(Math.abs(Integer.parseInt(xy[0]) - 512) <= 2 && Math.abs(Integer.parseInt(xy[1]) - 320) <= 2,
                    "at the page's centre (" + at + ")");
            status = 0;
        } finally {
            demo.destroy();
            if (!demo.waitFor(30, TimeUnit.SECONDS)) demo.destroyForcibly();
            server.stop(0);
        }
        System.out.println("PASS");
        System.exit(status);
    }

    private static boolean waitFor(String prefix, long millis) throws InterruptedException {
        long deadline = System.currentTimeMillis() + millis;
        while (System.currentTimeMillis() < deadline) {
            if (reports.stream().anyMatch(r -> r.startsWith(prefix))) return true;
            Thread.sleep(50);
        }
        System.out.println("reports: " + reports);
        return false;
    }

    private static void xtest(String... command) throws Exception {
        Process p = new ProcessBuilder(command).inheritIO().start();
        expect(p.waitFor() == 0, String.join(" ", command));
    }

    private static void expect(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) {
            throw new AssertionError(what);
        }
    }
}
