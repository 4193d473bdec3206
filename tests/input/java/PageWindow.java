import com.sun.net.httpserver.HttpServer;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.function.Predicate;

import marlune.vistan.GLTab;
import marlune.vistan.Vistan;

import org.lwjgl.opengl.Display;
import org.lwjgl.opengl.DisplayMode;
import org.lwjgl.opengl.GL11;
import org.lwjgl.opengl.GL12;

/**
 * One page in a tab that fills a real 640 x 480 LWJGL window, with XTest (the xtest_input
 * helper) as the user. The page reports with report(key, value), which posts to this fixture's
 * HTTP server; the reports arrive in order.
 */
final class PageWindow {
    static final String REPORT_SCRIPT = "<script>function report(k,v){var x=new XMLHttpRequest();"
            + "x.open('POST','/report?'+k+'='+encodeURIComponent(v),false);x.send();}</script>";

    final List<String> reports = new CopyOnWriteArrayList<>();
    final long window;
    private final String helper;
    private final HttpServer server;
    private final GLTab tab;
    private final int texture;

    PageWindow(String helper, String page) throws Exception {
        this(helper, page, 640, 480);
    }

    /** The page in a viewWidth x viewHeight view at the window's top left corner. */
    PageWindow(String helper, String page, int viewWidth, int viewHeight) throws Exception {
        this.helper = helper;
        server = TestSupport.reportServer(page, reports::add);
        Display.setDisplayMode(new DisplayMode(640, 480));
        Display.create();
        window = TestSupport.lwjglWindowId();
        Vistan.initializeCef();
        tab = Vistan.openGLTab(window, TestSupport.base(server) + "/page");
        tab.resize(0, 0, viewWidth, viewHeight);
        texture = GL11.glGenTextures();
        check(waitFor(r -> r.startsWith("ready"), 30000), "the page loaded");
    }

    /** Plays the user: xtest_input's commands on this window, while frames keep flowing. */
    void user(String... commands) throws Exception {
        userSays(commands);
    }

    /** As user, and gives what the commands printed (the cursor command prints). */
    String userSays(String... commands) throws Exception {
        List<String> command = new ArrayList<>(List.of(helper, Long.toString(window)));
        command.addAll(List.of(commands));
        Process process = new ProcessBuilder(command).redirectError(ProcessBuilder.Redirect.INHERIT).start();
        while (process.isAlive()) pump(20);
        String printed = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8).trim();
        check(process.exitValue() == 0, "xtest_input " + String.join(" ", commands));
        return printed;
    }

    /** Keeps the window and the tab's frames going until a report matches. */
    boolean waitFor(Predicate<String> wanted, long millis) {
        return waitUntil(all -> all.stream().anyMatch(wanted), millis);
    }

    /** Keeps the window and the tab's frames going until the reports so far satisfy holds. */
    boolean waitUntil(Predicate<List<String>> holds, long millis) {
        long deadline = System.currentTimeMillis() + millis;
        while (System.currentTimeMillis() < deadline) {
            if (holds.test(List.copyOf(reports))) return true;
            pump(16);
        }
        return false;
    }

    void pump(long millis) {
        long end = System.currentTimeMillis() + millis;
        do {
            tab.updateTexture(texture);
            Display.update();
            Display.sync(60);
        } while (System.currentTimeMillis() < end);
    }

    /** The texture's pixel at (x, y) of the page, as 0xRRGGBB. */
    /** The texture's pixel as 0xRRGGBB, or -1 where the texture does not reach yet. */
    int texturePixel(int x, int y) {
        GL11.glBindTexture(GL11.GL_TEXTURE_2D, texture);
        int width = GL11.glGetTexLevelParameteri(GL11.GL_TEXTURE_2D, 0, GL11.GL_TEXTURE_WIDTH);
        int height = GL11.glGetTexLevelParameteri(GL11.GL_TEXTURE_2D, 0, GL11.GL_TEXTURE_HEIGHT);
        // Before the first upload (or while a resize is on its way) the texture may not cover the point.
        if (x >= width || y >= height) return -1;
        ByteBuffer pixels = ByteBuffer.allocateDirect(width * height * 4).order(ByteOrder.nativeOrder());
        GL11.glGetTexImage(GL11.GL_TEXTURE_2D, 0, GL12.GL_BGRA, GL11.GL_UNSIGNED_BYTE, pixels);
        int at = (y * width + x) * 4;
        return (pixels.get(at + 2) & 0xFF) << 16 | (pixels.get(at + 1) & 0xFF) << 8 | (pixels.get(at) & 0xFF);
    }

    void check(boolean ok, String what) {
        TestSupport.check(ok, what);
    }

    /** Closes everything and ends the JVM with the verdict. */
    void finish() {
        tab.close();
        tab.release();
        Display.destroy();
        server.stop(0);
        System.exit(TestSupport.verdict());
    }
}
