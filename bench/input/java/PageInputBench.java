import com.sun.net.httpserver.HttpServer;

import java.awt.event.KeyEvent;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.time.Instant;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.Executors;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.Consumer;

import marlune.vistan.GLTab;
import marlune.vistan.Vistan;

import org.lwjgl.opengl.Display;
import org.lwjgl.opengl.DisplayMode;
import org.lwjgl.opengl.GL11;

/**
 * Input sent from Java in page coordinates (GLTab's mouseMoved, keyPressed), measured in the page:
 * (1) latency from the Java call to the DOM event, for a move and a key, one at a time, measured
 * on this program's clock up to the page's report of the event arriving back here: an upper bound
 * (one XHR more; the page's own clock is offset from Java's by about a millisecond, too much to
 * stamp sub-millisecond events with); (2) how many key presses a second reach the page, none lost,
 * sent from a Java thread at rising rates. The tab has no window
 * (0); an LWJGL window only gives its texture a GL context. Prints figures; asserts nothing.
 * Usage: PageInputBench [EVENTS]   (default 300 per latency figure)
 */
public final class PageInputBench {
    private static final String PAGE = "<html><body style='margin:0;width:3000px;height:3000px'><script>"
            + "var mode=location.search.substring(1),n={keydown:0,mousemove:0},last=0;"
            + "function now(){return performance.timeOrigin+performance.now()}"
            + "function send(q){var x=new XMLHttpRequest();x.open('POST','/r?'+q);x.send()}"
            + "function on(e){n[e.type]++;last=now();if(mode=='each')send(e.type+'&'+n[e.type]+'&'+last)}"
            + "addEventListener('keydown',on,true);addEventListener('mousemove',on,true);"
            + "if(mode=='count')setInterval(function(){send('count&'+n.keydown+'&'+last)},20);"
            + "send('ready&0&'+now())</script></body></html>";

    // "type&number" -> System.nanoTime() when its report arrived here.
    private static final Map<String, Long> arrivals = new ConcurrentHashMap<>();
    private static final AtomicReference<double[]> count = new AtomicReference<>(new double[] {0, 0});
    private static GLTab tab;
    private static int texture;

    public static void main(String[] args) {
        try {
            run(args);
        } catch (Throwable e) {
            fail(e);
        }
        System.exit(0);
    }

    private static void run(String[] args) throws Exception {
        int events = args.length > 0 ? Integer.parseInt(args[0]) : 300;
        HttpServer server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/", exchange -> {
            String query = exchange.getRequestURI().getRawQuery();
            boolean report = exchange.getRequestURI().getPath().equals("/r");
            if (report) record(query.split("&"));
            byte[] body = report ? new byte[0] : PAGE.getBytes(StandardCharsets.UTF_8);
            exchange.getResponseHeaders().add("Content-Type", "text/html; charset=utf-8");
            exchange.sendResponseHeaders(200, body.length == 0 ? -1 : body.length);
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(body);
            }
        });
        server.setExecutor(Executors.newCachedThreadPool(r -> {
            Thread thread = new Thread(r);
            thread.setDaemon(true); // a failing bench must not hang on its server's threads
            return thread;
        }));
        server.start();
        String base = "http://127.0.0.1:" + server.getAddress().getPort() + "/?";

        Display.setDisplayMode(new DisplayMode(320, 240));
        Display.create();
        texture = GL11.glGenTextures();
        Vistan.initializeCef();

        open(base + "each");
        System.out.println("Java call -> DOM event (to its report back in Java), one at a time, " + events + " each, ms:");
        latency("move", "mousemove", events, (i) -> tab.mouseMoved(100 + i % 400, 100 + i % 2, 0));
        latency("key", "keydown", events, (i) -> {
            tab.keyPressed(KeyEvent.VK_RIGHT, KeyEvent.KEY_LOCATION_STANDARD, 0);
            tab.keyReleased(KeyEvent.VK_RIGHT, KeyEvent.KEY_LOCATION_STANDARD, 0);
        });
        close();

        open(base + "count");
        System.out.println("key presses sent from a Java thread at each rate for 1 s (unpaced: 20000 at once),");
        System.out.println("counted in the page; delivered/s from the first call to the last DOM event:");
        System.out.println("      offered/s       sent  delivered     lost  delivered/s");
        for (int rate : new int[] {500, 1000, 2000, 5000, 0}) {
            throughput(rate);
        }
        close();
        Display.destroy();
        server.stop(0);
    }

    private static void record(String[] fields) {
        if (fields[0].equals("count")) {
            count.set(new double[] {Double.parseDouble(fields[1]), Double.parseDouble(fields[2])});
        } else {
            arrivals.put(fields[0] + "&" + fields[1], System.nanoTime());
        }
    }

    private static double nowMs() {
        Instant now = Instant.now();
        return now.getEpochSecond() * 1e3 + now.getNano() / 1e6;
    }

    private static void fail(Throwable e) {
        e.printStackTrace();
        System.exit(1); // the server's dispatcher thread would keep the JVM alive
    }

    private static void open(String url) {
        arrivals.clear();
        tab = Vistan.openGLTab(0, url);
        tab.resize(0, 0, 640, 480);
        pumpUntil(() -> arrivals.containsKey("ready&0"), 30000);
    }

    private static void close() {
        tab.close();
        tab.release();
    }

    // The tab's frames keep flowing while waiting (the engine renders a frame once the last is taken).
    private static boolean pumpUntil(java.util.function.BooleanSupplier done, long millis) {
        long deadline = System.currentTimeMillis() + millis;
        while (System.currentTimeMillis() < deadline) {
            if (done.getAsBoolean()) return true;
            tab.updateTexture(texture);
            Display.processMessages();
            Thread.onSpinWait();
        }
        return done.getAsBoolean();
    }

    private static void latency(String name, String type, int events, Consumer<Integer> send) {
        List<Double> ms = new ArrayList<>();
        boolean lost = false;
        for (int i = 1; i <= events && !lost; i++) {
            String key = type + "&" + i;
            long sent = System.nanoTime();
            send.accept(i);
            lost = !pumpUntil(() -> arrivals.containsKey(key), 2000); // then the page's count and ours differ
            if (!lost && i > 10) ms.add((arrivals.get(key) - sent) / 1e6); // the first few warm the path up
            pumpUntil(() -> false, 5); // apart, so that the engine coalesces no moves
        }
        System.out.printf("  %-4s median %6.2f   p99 %6.2f   max %6.2f   (%d measured%s)%n", name, at(ms, 0.5),
                at(ms, 0.99), at(ms, 1.0), ms.size(), lost ? ", then an event never came" : "");
    }

    // rate 0: 20000 presses as fast as the calls return.
    private static void throughput(int rate) {
        double before = count.get()[0];
        long sent = 0;
        Thread sender;
        long[] sentBox = new long[1];
        double[] firstCall = new double[1];
        sender = new Thread(() -> {
            long start = System.nanoTime();
            firstCall[0] = nowMs();
            long n = 0;
            while (rate > 0 ? System.nanoTime() - start < 1_000_000_000L : n < 20000) {
                if (rate > 0 && n >= (System.nanoTime() - start) * rate / 1_000_000_000L) {
                    Thread.onSpinWait();
                    continue;
                }
                tab.keyPressed(KeyEvent.VK_RIGHT, KeyEvent.KEY_LOCATION_STANDARD, 0);
                tab.keyReleased(KeyEvent.VK_RIGHT, KeyEvent.KEY_LOCATION_STANDARD, 0);
                n++;
            }
            sentBox[0] = n;
        });
        sender.start();
        pumpUntil(() -> !sender.isAlive(), 60000);
        sent = sentBox[0];
        long target = (long) before + sent;
        // Settled: every press arrived, or none for a second.
        double[] seen = {count.get()[0], System.currentTimeMillis()};
        pumpUntil(() -> {
            double c = count.get()[0];
            if (c != seen[0]) {
                seen[0] = c;
                seen[1] = System.currentTimeMillis();
            }
            return c >= target || System.currentTimeMillis() - seen[1] > 1000;
        }, 120000);
        double[] end = count.get();
        long delivered = (long) (end[0] - before);
        double seconds = (end[1] - firstCall[0]) / 1e3;
        System.out.printf("  %13s %10d %10d %8d %12.0f%n", rate > 0 ? Integer.toString(rate) : "unpaced", sent, delivered,
                sent - delivered, delivered / seconds);
    }

    private static double at(List<Double> values, double q) {
        if (values.isEmpty()) return Double.NaN;
        List<Double> sorted = new ArrayList<>(values);
        Collections.sort(sorted);
        return sorted.get(Math.min(sorted.size() - 1, (int) Math.ceil(q * sorted.size()) - 1));
    }
}
