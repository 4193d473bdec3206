import com.jogamp.newt.opengl.GLWindow;
import com.jogamp.opengl.GL;
import com.jogamp.opengl.GLAutoDrawable;
import com.jogamp.opengl.GLCapabilities;
import com.jogamp.opengl.GLEventListener;
import com.jogamp.opengl.GLProfile;
import com.jogamp.opengl.awt.GLCanvas;
import com.sun.net.httpserver.HttpServer;

import java.awt.Frame;
import java.util.List;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.function.Predicate;

import marlune.vistan.GLTab;
import marlune.vistan.NativeWindow;
import marlune.vistan.Vistan;

/**
 * A click and typed text reach a page through a JOGL window's own input, found with
 * NativeWindow.of: a NEWT GLWindow, or a GLCanvas in an AWT Frame (whose keys go to AWT's focus
 * proxy window). The frames are taken in the drawable's display(), as a JOGL application does.
 * Usage: ToolkitInputJavaTest newt|awt PATH_TO_XTEST_INPUT
 */
public final class ToolkitInputJavaTest {
    private static final List<String> reports = new CopyOnWriteArrayList<>();
    private static volatile GLTab tab;
    private static GLAutoDrawable drawable;

    public static void main(String[] args) {
        try {
            run(args[0], args[1]);
        } catch (Throwable failure) {
            TestSupport.failed(failure);
        }
        System.exit(TestSupport.verdict());
    }

    private static void run(String toolkit, String helper) throws Exception {
        HttpServer server = TestSupport.reportServer(TestSupport.BUTTON_AND_FIELD_PAGE, reports::add);

        GLCapabilities capabilities = new GLCapabilities(GLProfile.getDefault());
        Object window;
        Frame frame = null;
        if (toolkit.equals("newt")) {
            GLWindow glWindow;
            try {
                glWindow = GLWindow.create(capabilities);
            } catch (RuntimeException e) {
                // Debian 13's JOGL 2.5 ships a NEWT library that needs a Raspberry Pi symbol: no NEWT
                // window can open there. Reported as skipped (77), not passed.
                if (!String.valueOf(e.getMessage()).contains("newt_head")) throw e;
                System.out.println("SKIPPED: NEWT's native library does not load here: " + e.getMessage());
                System.exit(77);
                return;
            }
            glWindow.setSize(640, 480);
            glWindow.setVisible(true);
            drawable = glWindow;
            window = glWindow;
        } else {
            GLCanvas canvas = new GLCanvas(capabilities);
            frame = new Frame("Nembra");
            frame.add(canvas);
            frame.setSize(640, 480);
            frame.setVisible(true);
            drawable = canvas;
            window = canvas;
        }
        drawable.addGLEventListener(new GLEventListener() {
            private final int[] texture = new int[1];

            @Override public void init(GLAutoDrawable d) { d.getGL().glGenTextures(1, texture, 0); }
            @Override public void display(GLAutoDrawable d) {
                GLTab current = tab;
                if (current != null) current.updateTexture(texture[0]);
                d.getGL().glClear(GL.GL_COLOR_BUFFER_BIT);
            }
            @Override public void reshape(GLAutoDrawable d, int x, int y, int width, int height) {}
            @Override public void dispose(GLAutoDrawable d) {}
        });
        drawable.display();

        Vistan.initializeCef();
        refusals();
        long id = NativeWindow.of(window);
        TestSupport.check(id != 0, toolkit + ": NativeWindow.of gives the X11 window " + id);
        tab = Vistan.openGLTab(id, TestSupport.base(server) + "/");
        tab.resize(0, 0, 640, 480);
        TestSupport.check(pumpUntil(r -> r.equals("ready="), 30000), "the page loaded");
        String xid = Long.toString(id);
        runHelper(helper, xid, "move", "150", "100", "click", "1");
        TestSupport.check(pumpUntil(r -> r.equals("click=150,100"), 20000), toolkit + ": a click runs the button's handler at its point");
        runHelper(helper, xid, "move", "150", "215", "click", "1", "sleep", "300", "type", "Hello, Wörld");
        TestSupport.check(pumpUntil(r -> r.equals("input=Hello, Wörld"), 20000), toolkit + ": typing gives exactly the text");

        GLTab done = tab;
        tab = null;
        done.close();
        done.release();
        if (frame != null) frame.dispose();
        server.stop(0);
    }

    /** What has no X11 window is refused with the reason. */
    private static void refusals() {
        Object[][] cases = {
            {"a string", IllegalArgumentException.class, "no window Nembra knows"},
            {null, IllegalArgumentException.class, "no window Nembra knows"},
            {new java.awt.Canvas(), IllegalStateException.class, "displayable"},
            {0L, IllegalStateException.class, "GLFW window has no X11 window"},
        };
        for (Object[] c : cases) {
            try {
                NativeWindow.of(c[0]);
                TestSupport.check(false, "NativeWindow.of(" + c[0] + ") is refused");
            } catch (RuntimeException e) {
                TestSupport.check(((Class<?>) c[1]).isInstance(e) && e.getMessage().contains((String) c[2]),
                        "NativeWindow.of(" + c[0] + ") is refused: " + e);
            }
        }
    }

    /** Draws (and so takes the tab's frames) until a report matches. */
    private static boolean pumpUntil(Predicate<String> wanted, long millis) {
        long deadline = System.currentTimeMillis() + millis;
        while (System.currentTimeMillis() < deadline) {
            drawable.display();
            for (String r : reports) if (wanted.test(r)) return true;
            TestSupport.sleep(15);
        }
        System.out.println("reports so far: " + reports);
        return false;
    }

    private static void runHelper(String... command) throws Exception {
        TestSupport.runHelper(() -> pumpUntil(r -> false, 20), command);
    }
}
