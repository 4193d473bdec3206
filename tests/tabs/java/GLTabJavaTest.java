import com.sun.net.httpserver.HttpServer;

import java.nio.ByteBuffer;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.function.Predicate;

import marlune.vistan.GLTab;
import marlune.vistan.Vistan;

import org.lwjgl.BufferUtils;
import org.lwjgl.opengl.Display;
import org.lwjgl.opengl.DisplayMode;
import org.lwjgl.opengl.GL11;
import org.lwjgl.opengl.GL12;

/** Tabs from a real JVM into the textures of a real LWJGL window. */
public final class GLTabJavaTest {
    private static final String SQUARES = "<html><body style='margin:0'>"
            + "<div style='position:absolute;left:0;top:0;width:64px;height:64px;background:#f00'></div>"
            + "<div style='position:absolute;left:64px;top:0;width:64px;height:64px;background:#0f0'></div>"
            + "<div style='position:absolute;left:0;top:64px;width:64px;height:64px;background:#00f'></div>"
            + "</body></html>";
    // Counts its animation frames into the red and green of its background.
    private static final String COUNTING = "<html><body style='margin:0'><script>let n = 0;"
            + "function step() { n++; document.body.style.background = `rgb(${n & 255},${(n >> 8) & 255},0)`;"
            + " requestAnimationFrame(step); } requestAnimationFrame(step);</script></body></html>";
    private static final int RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

    private static final List<String> requested = Collections.synchronizedList(new ArrayList<>());
    private static final Map<GLTab, Integer> textures = new ConcurrentHashMap<>();

    public static void main(String[] args) throws Exception {
        HttpServer server = TestSupport.server(0, exchange -> {
            String path = exchange.getRequestURI().getRawPath();
            if (path.startsWith("/counting")) {
                TestSupport.respond(exchange, 200, COUNTING);
                return;
            }
            requested.add(path);
            TestSupport.respond(exchange, 200, SQUARES);
        });
        String base = TestSupport.base(server);

        Display.setDisplayMode(new DisplayMode(320, 240));
        Display.create();
        long window = TestSupport.lwjglWindowId();
        TestSupport.check(window != 0, "the LWJGL window has an X11 id");
        Vistan.initializeCef();

        pixelsOfTheWindowsTab(window, base);
        urlsReachTheEngine(base);
        emptyTabWithoutWindow();
        twoThreadsOpenAtOnce(base);
        manyTabsEachAtItsOwnPace(base);

        Display.destroy();
        server.stop(0);
        System.exit(TestSupport.verdict());
    }

    private static void pixelsOfTheWindowsTab(long window, String base) {
        GLTab tab = Vistan.openGLTab(window, base + "/squares");
        TestSupport.check(tab.handle() != 0, "openGLTab returned a handle");
        tab.resize(0, 0, 320, 240);
        TestSupport.check(updateUntil(List.of(tab), i -> i.argb(32, 32) == RED && i.argb(32, 96) == BLUE), "the page reached the texture");
        Image image = read(tab);
        TestSupport.check(image.width == 320 && image.height == 240, "texture is 320x240, is " + image.width + "x" + image.height);
        TestSupport.check(image.argb(96, 32) == GREEN, "green right of red");
        TestSupport.check(image.argb(0, 0) == RED, "row 0 is the page's top row");
        TestSupport.check(image.argb(200, 150) == 0, "no page background: alpha 0, got " + Integer.toHexString(image.argb(200, 150)));
        closeAndRelease(tab);
    }

    private static void urlsReachTheEngine(String base) {
        String[][] cases = {
            {"/caf\u00e9/\u20ac\uD83D\uDE00", "/caf%C3%A9/%E2%82%AC%F0%9F%98%80"},
            {"/cut\u0000/after", "/cut"},
        };
        for (String[] c : cases) {
            requested.clear();
            GLTab tab = Vistan.openGLTab(0, base + c[0]);
            tab.resize(0, 0, 64, 64);
            updateUntil(List.of(tab), i -> requested.contains(c[1]));
            TestSupport.check(requested.contains(c[1]), "opening " + c[1] + " requested " + requested);
            closeAndRelease(tab);
        }
    }

    private static void emptyTabWithoutWindow() {
        GLTab tab = Vistan.openGLTab(0, null);
        TestSupport.check(tab.handle() != 0, "a null URL opens an empty browser");
        closeAndRelease(tab);
    }

    private static void twoThreadsOpenAtOnce(String base) throws InterruptedException {
        List<GLTab> opened = new CopyOnWriteArrayList<>();
        List<Thread> openers = new ArrayList<>();
        for (int n = 0; n < 2; n++) {
            String url = base + "/squares?n=" + n;
            openers.add(new Thread(() -> opened.add(Vistan.openGLTab(0, url))));
        }
        openers.forEach(Thread::start);
        // This thread owns the GL context: it keeps consuming frames while the others open.
        long end = System.currentTimeMillis() + 30_000;
        while (opened.size() < 2 && System.currentTimeMillis() < end) {
            for (GLTab tab : opened) tab.updateTexture(texture(tab));
            Display.processMessages();
            TestSupport.sleep(4);
        }
        for (Thread t : openers) t.join(30_000);
        TestSupport.check(opened.size() == 2, "both threads got a tab");
        if (opened.size() == 2) {
            TestSupport.check(opened.get(0).handle() != opened.get(1).handle(), "each thread got its own handle");
            opened.forEach(t -> t.resize(0, 0, 200, 150));
            TestSupport.check(updateUntil(opened, i -> i.argb(32, 32) == RED), "both tabs show their page");
        }
        opened.forEach(GLTabJavaTest::closeAndRelease);
    }

    /**
     * Eight animating tabs opened from this, the GL thread, each while the others' frames wait
     * for it; seven are uploaded and animate while the eighth is never uploaded.
     */
    private static void manyTabsEachAtItsOwnPace(String base) {
        List<GLTab> tabs = new ArrayList<>();
        for (int n = 0; n < 8; n++) {
            GLTab tab = Vistan.openGLTab(0, base + "/counting?n=" + n);
            tab.resize(0, 0, 64, 64);
            tabs.add(tab);
        }
        List<GLTab> shown = tabs.subList(0, 7);
        int[] first = new int[shown.size()];
        Arrays.fill(first, -1);
        boolean animated = false;
        for (long end = System.currentTimeMillis() + 20_000; !animated && System.currentTimeMillis() < end; ) {
            animated = true;
            for (int i = 0; i < shown.size(); i++) {
                GLTab tab = shown.get(i);
                tab.updateTexture(texture(tab));
                Image image = read(tab);
                if (image.width == 64 && first[i] < 0) first[i] = counter(image);
                animated &= first[i] >= 0 && counter(image) - first[i] > 30;
            }
            Display.update();
        }
        TestSupport.check(animated, "seven tabs animate while an eighth is never uploaded");
        TestSupport.check(updateUntil(List.of(tabs.get(7)), i -> i.width == 64 && counter(i) > 0), "the eighth shows once uploaded");
        tabs.forEach(GLTabJavaTest::closeAndRelease);
    }

    private static int counter(Image image) {
        return (image.argb(2, 2) >> 16 & 0xFF) | (image.argb(2, 2) & 0xFF00);
    }

    // --- helpers

    static final class Image {
        int width, height;
        ByteBuffer bgra;

        int argb(int x, int y) {
            if (x >= width || y >= height) return 0;
            int o = (y * width + x) * 4;
            return (bgra.get(o + 3) & 0xFF) << 24 | (bgra.get(o + 2) & 0xFF) << 16 | (bgra.get(o + 1) & 0xFF) << 8
                    | (bgra.get(o) & 0xFF);
        }
    }

    private static int texture(GLTab tab) {
        return textures.computeIfAbsent(tab, t -> GL11.glGenTextures());
    }

    private static Image read(GLTab tab) {
        Image image = new Image();
        GL11.glBindTexture(GL11.GL_TEXTURE_2D, texture(tab));
        image.width = GL11.glGetTexLevelParameteri(GL11.GL_TEXTURE_2D, 0, GL11.GL_TEXTURE_WIDTH);
        image.height = GL11.glGetTexLevelParameteri(GL11.GL_TEXTURE_2D, 0, GL11.GL_TEXTURE_HEIGHT);
        image.bgra = BufferUtils.createByteBuffer(Math.max(1, image.width * image.height * 4));
        if (image.width > 0 && image.height > 0) {
            GL11.glGetTexImage(GL11.GL_TEXTURE_2D, 0, GL12.GL_BGRA, GL11.GL_UNSIGNED_BYTE, image.bgra);
        }
        return image;
    }

    /** Uploads every tab's frames, as a render loop does, until all images pass; 20 s at most. */
    private static boolean updateUntil(List<GLTab> tabs, Predicate<Image> done) {
        long end = System.currentTimeMillis() + 20_000;
        while (System.currentTimeMillis() < end) {
            boolean all = true;
            for (GLTab tab : tabs) {
                tab.updateTexture(texture(tab));
                all &= done.test(read(tab));
            }
            Display.update();
            if (all) return true;
            TestSupport.sleep(4);
        }
        return false;
    }

    private static void closeAndRelease(GLTab tab) {
        tab.close();
        tab.release();
        Integer texture = textures.remove(tab);
        if (texture != null) GL11.glDeleteTextures(texture);
    }
}
