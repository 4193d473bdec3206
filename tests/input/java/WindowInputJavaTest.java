import com.sun.net.httpserver.HttpServer;

import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.Predicate;

import marlune.vistan.GLTab;
import marlune.vistan.Vistan;

import org.lwjgl.input.Keyboard;
import org.lwjgl.input.Mouse;
import org.lwjgl.opengl.Display;
import org.lwjgl.opengl.DisplayMode;
import org.lwjgl.opengl.GL11;

/**
 * The Java window's own input reaching a page: XTest plays the user on a real LWJGL window,
 * the page reports its DOM events to this test's HTTP server.
 * Usage: WindowInputJavaTest PATH_TO_XTEST_INPUT
 */
public final class WindowInputJavaTest {
    private static final String PAGE = "<html><body style='margin:0;height:3000px'>"
            + "<button id=b style='position:absolute;left:100px;top:80px;width:120px;height:40px'"
            + " onclick=\"report('click',event.clientX+','+event.clientY)\">go</button>"
            + "<input id=t style='position:absolute;left:100px;top:200px;width:300px;height:30px'"
            + " oninput=\"report('input',this.value)\""
            + " onkeydown=\"if(event.key=='Enter')report('enter',this.value)\">"
            // A second tab's URL names it (?tab=b), and its reports say so.
            + "<script>function report(k,v){var x=new XMLHttpRequest();"
            + "x.open('POST','/report?'+k+'='+encodeURIComponent(v)+location.search.replace('?','&'));x.send();}"
            + "onscroll=function(){report('scroll',scrollY)};"
            + "onfocus=function(){report('focus','')};onblur=function(){report('blur','')};"
            + "report('ready','')</script>"
            // Frames keep coming, so one is always pending when the window goes.
            + "<div id=spin style='position:absolute;left:0;top:0;width:8px;height:8px'></div><script>"
            + "(function spin(t){document.getElementById('spin').style.background='hsl('+(t%360)+',90%,50%)';"
            + "requestAnimationFrame(spin)})(0)</script></body></html>";

    private static final List<String> reports = new CopyOnWriteArrayList<>();
    private static final AtomicInteger toolkitMouse = new AtomicInteger(), toolkitKeys = new AtomicInteger();
    private static GLTab tab;
    private static int texture;
    private static GLTab otherTab; // a second tab on the window, while there is one
    private static int otherTexture;

    public static void main(String[] args) throws Exception {
        String helper = args[0];
        HttpServer server = TestSupport.reportServer(PAGE, reports::add);

        Display.setDisplayMode(new DisplayMode(640, 480));
        Display.create();
        long window = TestSupport.lwjglWindowId();
        String id = Long.toString(window);
        String url = TestSupport.base(server) + "/input-page";
        Vistan.initializeCef();
        tab = Vistan.openGLTab(window, url);
        tab.resize(0, 0, 640, 480);
        texture = GL11.glGenTextures();
        TestSupport.check(pumpUntil(r -> r.startsWith("ready"), 30000), "the page loaded");

        run(helper, id, "focus", "move", "150", "100", "click", "1");
        TestSupport.check(pumpUntil(r -> r.equals("click=150,100"), 20000), "a click runs the button's handler at its point");

        run(helper, id, "move", "150", "215", "click", "1", "type", "Hello, Wörld");
        TestSupport.check(pumpUntil(r -> r.equals("input=Hello, Wörld"), 20000), "typing gives exactly the text");
        run(helper, id, "type", "x", "tap", "BackSpace", "tap", "Left", "tap", "Left", "tap", "Left",
                "tap", "Left", "tap", "Left", "type", "_", "tap", "Return");
        TestSupport.check(pumpUntil(r -> r.equals("enter=Hello, _Wörld"), 20000), "Backspace, arrows and Enter edit the text");
        TestSupport.check(!reports.contains("input=Hello, WWörld"), "no character is inserted twice");

        run(helper, id, "move", "300", "300", "click", "5", "click", "5", "click", "5");
        TestSupport.check(pumpUntil(r -> r.startsWith("scroll=") && !r.equals("scroll=0"), 20000), "the wheel scrolls the page");
        reports.clear();
        run(helper, id, "click", "4", "click", "4", "click", "4", "click", "4");
        TestSupport.check(pumpUntil(r -> r.equals("scroll=0"), 20000), "the wheel scrolls back up");

        run(helper, id, "unfocus");
        TestSupport.check(pumpUntil(r -> r.equals("blur="), 20000), "focus out fires blur");
        run(helper, id, "focus");
        TestSupport.check(pumpUntil(r -> r.equals("focus="), 20000), "focus in fires focus");

        twoTabsOnTheWindow(helper, id, window, url);

        TestSupport.check(toolkitMouse.get() > 0, "LWJGL's Mouse still saw its events (" + toolkitMouse.get() + ")");
        TestSupport.check(toolkitKeys.get() >= 12, "LWJGL's Keyboard still saw its events (" + toolkitKeys.get() + ")");

        // The window goes while the page animates and the GL loop stops with it: a frame waits
        // for an upload that never comes, yet the tab's browser must close and the runtime go on.
        GLTab orphan = tab;
        Display.destroy();
        // LWJGL 2 leaves its XDestroyWindow in its connection's buffer until its next request:
        // making a new window, as applications do when they change modes, sends it.
        Display.create();
        reports.clear();
        tab = Vistan.openGLTab(TestSupport.lwjglWindowId(), url);
        tab.resize(0, 0, 640, 480);
        texture = GL11.glGenTextures();
        TestSupport.check(pumpUntil(r -> r.startsWith("ready"), 30000), "the runtime still serves: a tab on a new window loads");
        TestSupport.check(orphan.release(), "the destroyed window's tab was closed: only the Java side still held it");
        tab.close();
        tab.release();
        Display.destroy();
        server.stop(0);
        System.exit(TestSupport.verdict());
    }

    // The window's input goes to one tab: the last opened, or the one that took it; when that one
    // closes, to the other. Each click is checked against both tabs' reports.
    private static void twoTabsOnTheWindow(String helper, String id, long window, String url) throws Exception {
        otherTexture = GL11.glGenTextures();
        // Opened from another thread: this one must keep taking the first tab's frames meanwhile.
        CompletableFuture<GLTab> opening = CompletableFuture.supplyAsync(() -> Vistan.openGLTab(window, url + "?tab=b"));
        while (!opening.isDone()) pumpUntil(r -> false, 20);
        otherTab = opening.get();
        otherTab.resize(0, 0, 640, 480);
        TestSupport.check(pumpUntil(r -> r.equals("ready=&tab=b"), 30000), "a second tab on the window loaded");

        clickGoesTo(helper, id, "&tab=b", "", "the window's input goes to the last opened tab only");
        TestSupport.check(tab.takeWindowInput(), "the first tab takes the window's input");
        clickGoesTo(helper, id, "", "&tab=b", "then to the first tab only");

        GLTab chosen = tab;
        tab = otherTab;
        texture = otherTexture;
        otherTab = null;
        chosen.close();
        chosen.release();
        clickGoesTo(helper, id, "&tab=b", "", "closing the tab with the input hands it to the other");
    }

    private static void clickGoesTo(String helper, String id, String to, String notTo, String what) throws Exception {
        reports.clear();
        run(helper, id, "move", "150", "100", "click", "1");
        boolean arrived = pumpUntil(r -> r.equals("click=150,100" + to), 20000);
        pumpUntil(r -> false, 500); // time for a stray click to show
        TestSupport.check(arrived && !reports.contains("click=150,100" + notTo), what);
    }

    // Keeps the window and the tab's frames flowing (the engine waits for each frame to be
    // taken) until a report matches, counting what LWJGL itself sees.
    private static boolean pumpUntil(Predicate<String> wanted, long millis) {
        long deadline = System.currentTimeMillis() + millis;
        while (System.currentTimeMillis() < deadline) {
            tab.updateTexture(texture);
            if (otherTab != null) otherTab.updateTexture(otherTexture);
            Display.update();
            while (Mouse.next()) toolkitMouse.incrementAndGet();
            while (Keyboard.next()) toolkitKeys.incrementAndGet();
            for (String r : reports) {
                if (wanted.test(r)) return true;
            }
            Display.sync(60);
        }
        System.out.println("reports so far: " + reports);
        return false;
    }

    // The helper runs while this thread keeps pumping frames.
    private static void run(String... command) throws Exception {
        TestSupport.runHelper(() -> pumpUntil(r -> false, 20), command);
    }
}
