import com.sun.net.httpserver.HttpServer;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.function.BooleanSupplier;

import marlune.vistan.GLTab;
import marlune.vistan.TabListener;
import marlune.vistan.Vistan;

import org.lwjgl.BufferUtils;
import org.lwjgl.opengl.Display;
import org.lwjgl.opengl.DisplayMode;
import org.lwjgl.opengl.GL11;
import org.lwjgl.opengl.GL12;

/** Navigation, script, the listener's events and the page channel, from a real JVM and window. */
public final class TabEventsJavaTest {
    private static final int RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;
    private static final String ECHO = "<script>addEventListener('message', e => nembra.postMessage('echo:' + e.data));</script>";

    private static final Map<GLTab, Integer> textures = new ConcurrentHashMap<>();
    private static final List<GLTab> open = new CopyOnWriteArrayList<>();

    /** Every event as one line, in the order the listener heard them. */
    static final class Recorder implements TabListener {
        final List<String> lines = new CopyOnWriteArrayList<>();
        final List<String> threads = new CopyOnWriteArrayList<>();

        private void add(String line) {
            lines.add(line);
            threads.add(Thread.currentThread().getName());
        }

        @Override public void onAddressChange(GLTab tab, String url) { add("address " + url); }
        @Override public void onTitleChange(GLTab tab, String title) { add("title " + title); }
        @Override public void onLoadStart(GLTab tab, String url) { add("start " + url); }
        @Override public void onLoadEnd(GLTab tab, String url, int status) { add("end " + status + " " + url); }
        @Override public void onLoadError(GLTab tab, int code, String text, String url) { add("error " + code + " " + text + " " + url); }
        @Override public void onProcessEnded(GLTab tab, ProcessEnd how) { add("ended " + how); }
        @Override public void onConsoleMessage(GLTab tab, ConsoleLevel level, String message, String source, int line) {
            add("console " + level + " " + message + " " + source + ":" + line);
        }
        @Override public void onMessage(GLTab tab, String message, String origin) { add("message " + origin + " " + message); }

        List<String> messages() {
            List<String> texts = new ArrayList<>();
            for (String line : lines) if (line.startsWith("message ")) texts.add(line.substring(line.indexOf(' ', 8) + 1));
            return texts;
        }

        boolean has(String line) { return lines.contains(line); }
    }

    public static void main(String[] args) {
        TestSupport.failAfter(200);
        try {
            run();
        } catch (Throwable failure) {
            TestSupport.failed(failure);
        }
        System.exit(TestSupport.verdict());
    }

    private static void run() throws Exception {
        HttpServer server = serve(0);
        int port = server.getAddress().getPort();
        String base = "http://127.0.0.1:" + port;
        HttpServer other = serve(0);
        String otherBase = TestSupport.base(other);

        Display.setDisplayMode(new DisplayMode(320, 240));
        Display.create();
        Vistan.initializeCef();

        eventsOfAPageLife(base);
        navigation(base);
        reloadAfterTheServerComesBack();
        channel(base, otherBase);
        processEnds(base);

        open.forEach(TabEventsJavaTest::closeAndRelease);
        Display.destroy();
        server.stop(0);
        other.stop(0);
    }

    // --- the pages: /color/RRGGBB?title=T (a page of that colour), /missing (404), /frame-host?src=URL,
    // /frame (posts its own message), /flood?n=N (posts 0..N-1), /echo

    private static HttpServer serve(int port) throws IOException {
        return TestSupport.server(port, exchange -> {
            String path = exchange.getRequestURI().getPath();
            String query = exchange.getRequestURI().getQuery();
            String html;
            int status = 200;
            if (path.startsWith("/color/")) {
                String title = query != null && query.startsWith("title=") ? query.substring(6) : "";
                html = "<html><head><title>" + title + "</title></head><body style='margin:0;background:#"
                        + path.substring(7) + "'>" + ECHO + "</body></html>";
            } else if (path.equals("/frame-host")) {
                html = "<body><iframe src='" + query.substring(4) + "'></iframe></body>";
            } else if (path.equals("/log")) {
                html = "<script>console.warn('careful'); console.error('bad')</script>";
            } else if (path.equals("/frame")) {
                html = "<script>nembra.postMessage('from the frame')</script>";
            } else if (path.equals("/flood")) {
                html = "<script>for (let i = 0; i < " + query.substring(2) + "; i++) nembra.postMessage(String(i));"
                        + "try { nembra.postMessage('x'.repeat(" + (GLTab.MAX_MESSAGE_BYTES + 1) + ")); }"
                        + "catch (e) { nembra.postMessage('refused: ' + e.message); }"
                        + "try { nembra.postMessage(1); } catch (e) { nembra.postMessage('refused: ' + e.message); }</script>";
            } else {
                status = 404;
                html = "<title>missing</title>";
            }
            TestSupport.respond(exchange, status, html);
        });
    }

    private static void eventsOfAPageLife(String base) {
        Recorder events = new Recorder();
        String page = base + "/color/ff0000?title=Red";
        GLTab tab = openTab(page, events);
        String missing = base + "/missing";
        String refused = "http://127.0.0.1:18099/";
        String[][] steps = {
            // what the tab is asked, every event it must bring in this order, and its title (which
            // WebKit may report before or after the load ends)
            {"open", "address " + page, "start " + page, "end 200 " + page, "title Red"},
            {base + "/log", "console WARNING careful " + base + "/log:0", "console ERROR bad " + base + "/log:0", null},
            {"js:console.log('a', 1, {})", "console INFO a 1 [object Object] " + base + "/log:0", null},
            {missing, "address " + missing, "start " + missing, "end 404 " + missing, "title missing"},
            {refused, "error -102 ERR_CONNECTION_REFUSED " + refused, "address " + refused, null},
        };
        for (String[] step : steps) {
            if (step[0].startsWith("js:")) tab.executeJavaScript(step[0].substring(3));
            else if (!step[0].equals("open")) tab.loadURL(step[0]);
            List<String> ordered = Arrays.asList(step).subList(1, step.length - 1);
            String title = step[step.length - 1];
            pumpUntil(() -> events.lines.containsAll(ordered) && (title == null || events.has(title)));
            TestSupport.check(inOrder(events.lines, ordered) && (title == null || events.has(title)),
                    step[0] + " brought " + Arrays.asList(step).subList(1, step.length) + "; heard " + events.lines);
            events.lines.clear();
        }
        TestSupport.check(events.threads.stream().allMatch(name -> name.startsWith("nembra-events-")),
                "every listener call came on the tab's event thread: " + events.threads);
        closeAndRelease(tab);
    }

    private static void navigation(String base) {
        Recorder events = new Recorder();
        GLTab tab = openTab(base + "/color/ff0000", events);
        TestSupport.check(pumpUntil(() -> pixel(tab) == RED), "the first page shows");
        tab.loadURL(base + "/color/00ff00");
        TestSupport.check(pumpUntil(() -> pixel(tab) == GREEN), "loadURL shows the second page");
        tab.goBack();
        TestSupport.check(pumpUntil(() -> pixel(tab) == RED), "goBack shows the first page again");
        tab.goForward();
        TestSupport.check(pumpUntil(() -> pixel(tab) == GREEN), "goForward shows the second page again");
        tab.executeJavaScript("document.body.style.background = '#0000ff'");
        TestSupport.check(pumpUntil(() -> pixel(tab) == BLUE), "executeJavaScript changed the texture");
        tab.reload();
        TestSupport.check(pumpUntil(() -> pixel(tab) == GREEN), "reload shows the page as served");
        closeAndRelease(tab);
    }

    private static void reloadAfterTheServerComesBack() throws IOException {
        HttpServer first = serve(0);
        int port = first.getAddress().getPort();
        first.stop(0);
        Recorder events = new Recorder();
        String url = "http://127.0.0.1:" + port + "/color/00ff00";
        GLTab tab = openTab(url, events);
        TestSupport.check(pumpUntil(() -> events.has("error -102 ERR_CONNECTION_REFUSED " + url)), "a stopped server fails the load: " + events.lines);
        HttpServer back = serve(port);
        tab.reload();
        TestSupport.check(pumpUntil(() -> pixel(tab) == GREEN && events.has("end 200 " + url)), "reload loads the page once the server is back: " + events.lines);
        back.stop(0);
        closeAndRelease(tab);
    }

    private static void channel(String base, String otherBase) {
        Recorder first = new Recorder(), second = new Recorder();
        GLTab tab = openTab(base + "/color/ff0000", first);
        GLTab neighbour = openTab(base + "/color/00ff00", second);
        TestSupport.check(pumpUntil(() -> pixel(tab) == RED && pixel(neighbour) == GREEN), "both pages show");

        String text = "caf\u00e9 \u20ac \uD83D\uDE00 nul\u0000end";
        tab.postMessage(text);
        TestSupport.check(pumpUntil(() -> first.messages().contains("echo:" + text)), "a message to the page comes back unchanged: " + first.messages());
        try {
            tab.postMessage("x".repeat(GLTab.MAX_MESSAGE_BYTES + 1));
            TestSupport.check(false, "an oversize message to a page is refused");
        } catch (IllegalArgumentException expected) {
            TestSupport.check(expected.getMessage().contains("larger than"), "an oversize message to a page is refused: " + expected.getMessage());
        }

        int count = 10_000;
        first.lines.clear();
        tab.loadURL(base + "/flood?n=" + count);
        TestSupport.check(pumpUntil(() -> first.messages().size() >= count + 2), "every message arrived: " + first.messages().size());
        List<String> wanted = new ArrayList<>();
        for (int i = 0; i < count; i++) wanted.add(String.valueOf(i));
        List<String> heard = first.messages();
        TestSupport.check(heard.subList(0, Math.min(count, heard.size())).equals(wanted), "the page's " + count + " messages came in order");
        TestSupport.check(heard.size() == count + 2 && heard.get(count).equals("refused: nembra.postMessage: the message is larger than 1048576 bytes of UTF-8")
                && heard.get(count + 1).equals("refused: nembra.postMessage takes one string"),
                "the page hears why an oversize or non-string message is refused: " + heard.subList(Math.min(count, heard.size()), heard.size()));
        TestSupport.check(first.lines.stream().filter(l -> l.startsWith("message ")).allMatch(l -> l.startsWith("message " + base + " ")),
                "the page's messages carry its origin");

        first.lines.clear();
        tab.loadURL(base + "/frame-host?src=" + otherBase + "/frame");
        TestSupport.check(pumpUntil(() -> first.has("message " + otherBase + " from the frame")),
                "an iframe of another origin reaches the listener with its origin: " + first.lines);
        TestSupport.check(second.messages().stream().noneMatch(m -> !m.startsWith("echo:") || m.length() < 5),
                "no message of the other tab reached this tab's listener: " + second.messages());
        TestSupport.check(second.messages().isEmpty(), "the neighbour's listener heard nothing: " + second.messages());
        closeAndRelease(tab);
        closeAndRelease(neighbour);
    }

    private static void processEnds(String base) throws InterruptedException {
        Recorder events = new Recorder();
        GLTab tab = openTab(base + "/color/ff0000", events);
        TestSupport.check(pumpUntil(() -> pixel(tab) == RED), "the page shows");
        tab.executeJavaScript("closeTab()");
        pumpUntil(() -> ProcessHandle.current().descendants().noneMatch(TabEventsJavaTest::isWebProcess));
        long settle = System.currentTimeMillis() + 500;
        pumpUntil(() -> System.currentTimeMillis() > settle);
        TestSupport.check(events.lines.stream().noneMatch(l -> l.startsWith("ended")), "closeTab, the page's own choice, is no news: " + events.lines);
        events.lines.clear();
        tab.reload();
        TestSupport.check(pumpUntil(() -> events.has("end 200 " + base + "/color/ff0000")), "the tab loads again after its process ended");
        List<ProcessHandle> webProcesses = ProcessHandle.current().descendants()
                .filter(TabEventsJavaTest::isWebProcess).toList();
        TestSupport.check(!webProcesses.isEmpty(), "the engine's web processes are children of the JVM");
        webProcesses.forEach(ProcessHandle::destroyForcibly);
        TestSupport.check(pumpUntil(() -> events.has("ended CRASHED")), "a killed web process is reported as a crash: " + events.lines);
        closeAndRelease(tab);
    }

    // --- helpers

    private static boolean isWebProcess(ProcessHandle process) {
        return process.info().command().orElse("").endsWith("WPEWebProcess");
    }

    private static GLTab openTab(String url, TabListener listener) {
        GLTab tab = Vistan.openGLTab(0, url, listener);
        tab.resize(0, 0, 64, 64);
        open.add(tab);
        return tab;
    }

    private static boolean inOrder(List<String> heard, List<String> wanted) {
        int at = 0;
        for (String line : heard) if (at < wanted.size() && line.equals(wanted.get(at))) at++;
        return at == wanted.size();
    }

    /** Consumes every open tab's frames, as a render loop does, until the condition holds; 20 s at most. */
    private static boolean pumpUntil(BooleanSupplier done) {
        long end = System.currentTimeMillis() + 20_000;
        while (System.currentTimeMillis() < end) {
            for (GLTab tab : open) tab.updateTexture(texture(tab));
            Display.update();
            if (done.getAsBoolean()) return true;
            TestSupport.sleep(4);
        }
        return false;
    }

    private static int texture(GLTab tab) {
        return textures.computeIfAbsent(tab, t -> GL11.glGenTextures());
    }

    /** The texture's pixel at (8, 8) as ARGB; 0 before the first frame. */
    private static int pixel(GLTab tab) {
        GL11.glBindTexture(GL11.GL_TEXTURE_2D, texture(tab));
        int width = GL11.glGetTexLevelParameteri(GL11.GL_TEXTURE_2D, 0, GL11.GL_TEXTURE_WIDTH);
        int height = GL11.glGetTexLevelParameteri(GL11.GL_TEXTURE_2D, 0, GL11.GL_TEXTURE_HEIGHT);
        if (width < 16 || height < 16) return 0;
        ByteBuffer bgra = BufferUtils.createByteBuffer(width * height * 4);
        GL11.glGetTexImage(GL11.GL_TEXTURE_2D, 0, GL12.GL_BGRA, GL11.GL_UNSIGNED_BYTE, bgra);
        int o = (8 * width + 8) * 4;
        return (bgra.get(o + 3) & 0xFF) << 24 | (bgra.get(o + 2) & 0xFF) << 16 | (bgra.get(o + 1) & 0xFF) << 8 | (bgra.get(o) & 0xFF);
    }

    private static void closeAndRelease(GLTab tab) {
        if (!open.remove(tab)) return;
        tab.close();
        tab.release();
        Integer texture = textures.remove(tab);
        if (texture != null) GL11.glDeleteTextures(texture);
    }
}
