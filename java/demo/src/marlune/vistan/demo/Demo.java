package marlune.vistan.demo;

import java.io.IOException;
import java.util.List;
import marlune.vistan.GLTab;
import marlune.vistan.NativeWindow;
import marlune.vistan.Vistan;
import org.lwjgl.LWJGLException;
import org.lwjgl.input.Keyboard;
import org.lwjgl.opengl.Display;
import org.lwjgl.opengl.DisplayMode;
import org.lwjgl.opengl.PixelFormat;

/**
 * A resizable LWJGL 2 window that shows one tab over a spinning GL cube: over the whole window,
 * with the window's own input, or (--scene) on a turning quad in the scene, with the input picked
 * against the quad and sent in page pixels. Everything here runs on
 * the main thread, which owns the window and the GL context: it consumes the tab's frames once per
 * drawn frame, as the library requires, and is also the only thread that opens and closes tabs.
 */
public final class Demo {
    private final DemoOptions options;
    private final String url;
    // The scene's page has a size of its own, whatever the window's.
    private static final int SCENE_PAGE_WIDTH = 1024, SCENE_PAGE_HEIGHT = 640;

    private final BackgroundScene scene = new BackgroundScene();
    private final SceneInput sceneInput = new SceneInput(SCENE_PAGE_WIDTH, SCENE_PAGE_HEIGHT);
    private long window;
    private PageQuad quad;
    private GLTab tab;
    // The view rectangle last given to the tab: screen x, y of the window, then its size.
    private final int[] view = new int[4];

    private Demo(DemoOptions options, String url) {
        this.options = options;
        this.url = url;
    }

    public static void main(String[] args) {
        DemoOptions options;
        try {
            options = DemoOptions.parse(List.of(args));
        } catch (IllegalArgumentException e) {
            System.err.println(e.getMessage());
            System.err.println(DemoOptions.USAGE);
            System.exit(2);
            return;
        }
        int status;
        try (PageServer server = PageServer.start()) {
            String url = options.url != null ? options.url : server.pageUrl();
            status = new Demo(options, url).run();
        } catch (IOException | LWJGLException | IllegalStateException e) {
            System.err.println("demo: " + e.getMessage());
            status = 1;
        }
        System.exit(status);
    }

    private int run() throws LWJGLException, IOException {
        Display.setTitle("Nembra demo: " + url);
        Display.setDisplayMode(new DisplayMode(1280, 800));
        Display.setResizable(true);
        Display.create(new PixelFormat().withDepthBits(24)); // the cube needs a depth buffer
        try {
            window = NativeWindow.of(Display.class);
            System.out.println("window: " + window);
            quad = new PageQuad();
            Vistan.initializeCef();
            openTab();
            loop();
            return 0;
        } finally {
            closeTab();
            if (quad != null) {
                quad.close();
            }
            Display.destroy();
        }
    }

    private void loop() throws IOException {
        long start = System.nanoTime();
        ScenePose shown = scenePose(0); // the pose on the screen, which the pointer events refer to
        while (true) {
            double seconds = (System.nanoTime() - start) / 1e9;
            boolean last = Display.isCloseRequested() || (options.seconds > 0 && seconds >= options.seconds);
            boolean reopen = options.scene ? sceneInput.forward(tab, shown, view[2], view[3]) : reopenRequested();
            if (reopen) {
                closeTab();
                openTab();
            }
            followWindow();
            tab.updateTexture(quad.texture);
            scene.draw(view[2], view[3], seconds);
            if (options.scene) {
                shown = scenePose(seconds);
                quad.draw(shown, view[2], view[3]);
            } else {
                quad.draw();
            }
            if (last) {
                if (options.screenshot != null) {
                    Screenshot.write(options.screenshot, view[2], view[3]);
                    System.out.println("screenshot: " + options.screenshot.toAbsolutePath());
                }
                return;
            }
            Display.update();
            Display.sync(60);
        }
    }

    private static ScenePose scenePose(double seconds) {
        return new ScenePose((double) SCENE_PAGE_WIDTH / SCENE_PAGE_HEIGHT, seconds);
    }

    /** F5 opens the page again in a new tab, for example after the page called closeTab. */
    private static boolean reopenRequested() {
        boolean reopen = false;
        while (Keyboard.next()) {
            reopen |= Keyboard.getEventKeyState() && Keyboard.getEventKey() == Keyboard.KEY_F5;
        }
        return reopen;
    }

    // The scene's tab has no window: its input is what the demo picks and sends.
    private void openTab() {
        tab = Vistan.openGLTab(options.scene ? 0 : window, url);
        if (options.scene) {
            tab.resize(0, 0, SCENE_PAGE_WIDTH, SCENE_PAGE_HEIGHT);
        }
        view[2] = -1; // forces the first resize: before it the tab's view is 0 x 0
        followWindow();
    }

    /** Follows the window's place and size, and tells the tab of a window-sized page. */
    private void followWindow() {
        int[] now = {Display.getX(), Display.getY(), Display.getWidth(), Display.getHeight()};
        if (!java.util.Arrays.equals(now, view)) {
            System.arraycopy(now, 0, view, 0, 4);
            if (!options.scene) {
                tab.resize(view[0], view[1], view[2], view[3]);
            }
        }
    }

    /** A tab is closed before it is released: a released open tab would keep holding frames. */
    private void closeTab() {
        if (tab != null) {
            tab.close();
            tab.release();
            tab = null;
        }
    }
}
