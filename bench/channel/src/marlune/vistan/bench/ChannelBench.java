package marlune.vistan.bench;

import com.sun.net.httpserver.HttpServer;

import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.time.Instant;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.ArrayBlockingQueue;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.TimeUnit;

import marlune.vistan.GLTab;
import marlune.vistan.TabListener;
import marlune.vistan.Vistan;

import org.lwjgl.opengl.Display;
import org.lwjgl.opengl.DisplayMode;
import org.lwjgl.opengl.GL11;

/**
 * The page channel's figures: messages per second from a page to the listener, the round trip
 * Java → page → Java, and the latency from a page's postMessage call to the listener's call.
 * Prints figures; asserts nothing.
 */
public final class ChannelBench {
    private static final int FLOOD = 100_000, ROUND_TRIPS = 2_000, STAMPS = 2_000;

    private static final String PAGE = "<script>"
            + "addEventListener('message', e => {"
            + "  if (e.data.startsWith('flood:')) { const n = +e.data.slice(6); for (let i = 0; i < n; i++) nembra.postMessage('f' + i); }"
            + "  else if (e.data.startsWith('stamp:')) { const n = +e.data.slice(6);"
            + "    let i = 0; const next = () => { nembra.postMessage('s' + (performance.timeOrigin + performance.now()));"
            + "      if (++i < n) setTimeout(next, 1); }; next(); }"
            + "  else nembra.postMessage(e.data);"
            + "});"
            + "nembra.postMessage('ready');</script>";

    private static final BlockingQueue<String> received = new ArrayBlockingQueue<>(FLOOD + 16);
    private static final List<Double> stampLatencies = Collections.synchronizedList(new ArrayList<>());

    public static void main(String[] args) throws Exception {
        HttpServer server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/", exchange -> {
            byte[] body = PAGE.getBytes(StandardCharsets.UTF_8);
            exchange.getResponseHeaders().add("Content-Type", "text/html");
            exchange.sendResponseHeaders(200, body.length);
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(body);
            }
        });
        server.start();
        Display.setDisplayMode(new DisplayMode(64, 64));
        Display.create();
        Vistan.initializeCef();
        TabListener listener = new TabListener() {
            @Override public void onMessage(GLTab tab, String message, String origin) {
                if (message.startsWith("s")) {
                    Instant now = Instant.now();
                    double nowMillis = now.getEpochSecond() * 1e3 + now.getNano() / 1e6;
                    stampLatencies.add(nowMillis - Double.parseDouble(message.substring(1)));
                } else {
                    received.add(message);
                }
            }
        };
        GLTab tab = Vistan.openGLTab(0, "http://127.0.0.1:" + server.getAddress().getPort() + "/", listener);
        tab.resize(0, 0, 64, 64);
        int texture = GL11.glGenTextures();
        await(tab, texture, "ready");

        // Throughput, page to Java.
        tab.postMessage("flood:" + FLOOD);
        long start = System.nanoTime();
        for (int i = 0; i < FLOOD; i++) {
            String m = take(tab, texture);
            if (!m.equals("f" + i)) throw new IllegalStateException("out of order: " + m + " for " + i);
        }
        double seconds = (System.nanoTime() - start) / 1e9;
        System.out.printf("page -> Java: %d messages in %.3f s: %.0f messages/s%n", FLOOD, seconds, FLOOD / seconds);

        // Round trip, one message at a time.
        List<Double> trips = new ArrayList<>();
        for (int i = 0; i < ROUND_TRIPS; i++) {
            long sent = System.nanoTime();
            tab.postMessage("r" + i);
            String m = take(tab, texture);
            trips.add((System.nanoTime() - sent) / 1e6);
            if (!m.equals("r" + i)) throw new IllegalStateException("round trip answered " + m);
        }
        print("round trip Java -> page -> Java", trips);

        // Page call to listener call, one message a millisecond or so.
        tab.postMessage("stamp:" + STAMPS);
        long end = System.currentTimeMillis() + 60_000;
        while (stampLatencies.size() < STAMPS && System.currentTimeMillis() < end) {
            tab.updateTexture(texture);
            Thread.sleep(1);
        }
        print("page postMessage -> listener call", new ArrayList<>(stampLatencies));

        tab.close();
        tab.release();
        Display.destroy();
        server.stop(0);
        System.exit(0);
    }

    private static void await(GLTab tab, int texture, String message) throws InterruptedException {
        while (!take(tab, texture).equals(message)) { }
    }

    /** The next message, consuming the tab's frames meanwhile, as a render loop would. */
    private static String take(GLTab tab, int texture) throws InterruptedException {
        while (true) {
            String m = received.poll(1, TimeUnit.MILLISECONDS);
            if (m != null) return m;
            tab.updateTexture(texture);
        }
    }

    private static void print(String what, List<Double> millis) {
        Collections.sort(millis);
        double median = millis.get(millis.size() / 2);
        double p99 = millis.get((int) Math.min(millis.size() - 1, Math.round(millis.size() * 0.99)));
        System.out.printf("%s: %d samples, median %.3f ms, p99 %.3f ms%n", what, millis.size(), median, p99);
    }
}
