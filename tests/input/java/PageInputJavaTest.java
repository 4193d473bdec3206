import com.sun.net.httpserver.HttpServer;

import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseEvent;
import java.util.ArrayList;
import java.util.List;
import java.util.HashMap;
import java.util.Map;
import java.util.function.Consumer;

import marlune.vistan.GLTab;
import marlune.vistan.Vistan;

import org.lwjgl.opengl.Display;
import org.lwjgl.opengl.DisplayMode;
import org.lwjgl.opengl.GL11;

/**
 * Input the application sends a tab in page coordinates, on a tab opened with window 0: each
 * case injects through GLTab and waits for the DOM events the page reports to this test's HTTP
 * server. The LWJGL window only gives the tab's texture a GL context; it has no part in input.
 */
public final class PageInputJavaTest {
    private static final String PAGE = "<html><body style='margin:0;width:4000px;height:4000px'>"
            + "<button id=b style='position:absolute;left:20px;top:20px;width:100px;height:40px'>go</button>"
            + "<input id=t style='position:absolute;left:20px;top:100px;width:300px;height:30px'>"
            + "<script>var seq=0;function report(k,v){var x=new XMLHttpRequest();"
            + "x.open('POST','/report?'+(++seq)+'&'+k+'='+encodeURIComponent(v));x.send();}"
            + "b.onmousedown=function(e){report('down',e.detail+'@'+e.clientX+','+e.clientY)};"
            + "b.onclick=function(e){report('click',e.detail)};"
            + "b.ondblclick=function(e){report('dblclick','')};"
            + "onmousemove=function(e){if(e.buttons)report('drag',e.buttons+'@'+e.clientX+','+e.clientY)};"
            + "onwheel=function(e){report('wheel',Math.sign(e.deltaX)+','+Math.sign(e.deltaY))};"
            + "onkeydown=function(e){report('key',e.key+(e.shiftKey?'+shift':'')+(e.ctrlKey?'+ctrl':'')"
            + "+(e.altKey?'+alt':''))};"
            + "t.oninput=function(){report('input',t.value)};t.onfocus=function(){report('field','')};"
            + "onfocus=function(){report('focus','')};onblur=function(){report('blur','')};"
            + "report('ready','')</script></body></html>";

    private static final int BUTTON1 = InputEvent.BUTTON1_DOWN_MASK;
    private static final int STANDARD = KeyEvent.KEY_LOCATION_STANDARD;
    // In the page's order: its requests may reach the server in another.
    private static final List<String> reports = new ArrayList<>(); // guarded by itself
    private static final Map<Integer, String> early = new HashMap<>(); // guarded by reports
    private static int nextReport = 1; // guarded by reports
    private static GLTab tab;
    private static int texture;

    /** One row of the table: what the application sends, and the reports that must follow. */
    private record Case(String name, Consumer<GLTab> send, String... expected) {}

    public static void main(String[] args) throws Exception {
        HttpServer server = TestSupport.reportServer(PAGE, PageInputJavaTest::addReport);

        Display.setDisplayMode(new DisplayMode(320, 240));
        Display.create();
        Vistan.initializeCef();
        tab = Vistan.openGLTab(0, TestSupport.base(server) + "/page");
        tab.resize(0, 0, 640, 480);
        texture = GL11.glGenTextures();
        TestSupport.check(waitFor(List.of("ready="), 30000), "the page loaded");

        Case[] cases = {
            new Case("a click runs the handler at its point", t -> click(t, 70, 40),
                    "down=1@70,40", "click=1"),
            new Case("a drag reports buttons == 1", t -> {
                t.mousePressed(200, 300, MouseEvent.BUTTON1, BUTTON1);
                t.mouseMoved(220, 300, BUTTON1);
                t.mouseMoved(260, 310, BUTTON1);
                t.mouseReleased(260, 310, MouseEvent.BUTTON1, 0);
            }, "drag=1@260,310"),  // moves sent at once reach the page as the last one
            new Case("keys carry Shift, Ctrl and Alt", t -> {
                t.keyPressed(KeyEvent.VK_HOME, STANDARD, InputEvent.SHIFT_DOWN_MASK);
                t.keyPressed(KeyEvent.VK_A, STANDARD, InputEvent.CTRL_DOWN_MASK);
                t.keyReleased(KeyEvent.VK_A, STANDARD, InputEvent.CTRL_DOWN_MASK);
                t.keyPressed(KeyEvent.VK_F, STANDARD, InputEvent.ALT_DOWN_MASK);
                t.keyReleased(KeyEvent.VK_F, STANDARD, InputEvent.ALT_DOWN_MASK);
                t.keyPressed(KeyEvent.VK_ENTER, STANDARD, 0);
            }, "key=Home+shift", "key=a+ctrl", "key=f+alt", "key=Enter"),
            // The engine queues pointer and key events apart: a key sent right after a click
            // may reach the page before the click has focused the field.
            new Case("a click focuses the field", t -> click(t, 100, 115), "field="),
            new Case("typed text arrives exactly, the emoji whole", t -> t.typeText("Hello, Wörld 😀"),
                    "input=Hello, Wörld 😀"),
            new Case("focus out and in", t -> {
                t.setFocus(false);
                t.setFocus(true);
            }, "blur=", "focus="),
        };
        for (Case c : cases) {
            clearReports();
            c.send.accept(tab);
            TestSupport.check(waitFor(List.of(c.expected), 20000), c.name);
        }
        TestSupport.check(!reports().contains("input=Hello, Wörld 😀😀"), "no character typed twice");
        checkClickCounts();
        // Last: scrolling moves the button and the field away from their points.
        clearReports();
        tab.mouseWheel(300, 300, 0, -120, 0);
        tab.mouseWheel(300, 300, -120, 0, 0);
        TestSupport.check(waitFor(List.of("wheel=0,1", "wheel=1,0"), 20000), "the wheel scrolls down, then right");

        tab.close();
        tab.release();
        Display.destroy();
        server.stop(0);
        System.exit(TestSupport.verdict());
    }

    // Presses in quick succession at one point: detail 1, 2, 3 on the clicks, and a dblclick.
    private static void checkClickCounts() {
        clearReports();
        for (int i = 0; i < 3; i++) click(tab, 70, 40);
        TestSupport.check(waitFor(List.of("click=1", "dblclick=", "click=3"), 20000) && reports().contains("click=2"),
                "a triple click counts 1, 2, 3 in the page");
    }

    // "N&key=value": N numbers the page's reports from 1.
    private static void addReport(String query) {
        int amp = query.indexOf('&');
        synchronized (reports) {
            early.put(Integer.parseInt(query.substring(0, amp)), query.substring(amp + 1));
            for (String r; (r = early.remove(nextReport)) != null; nextReport++) reports.add(r);
        }
    }

    private static List<String> reports() {
        synchronized (reports) {
            return new ArrayList<>(reports);
        }
    }

    private static void clearReports() {
        synchronized (reports) {
            reports.clear();
        }
    }

    private static void click(GLTab t, int x, int y) {
        t.mouseMoved(x, y, 0);
        t.mousePressed(x, y, MouseEvent.BUTTON1, BUTTON1);
        t.mouseReleased(x, y, MouseEvent.BUTTON1, 0);
    }

    // Keeps the tab's frames flowing (the engine waits for each to be taken) until every
    // expected report has come, in order.
    private static boolean waitFor(List<String> expected, long millis) {
        long deadline = System.currentTimeMillis() + millis;
        while (System.currentTimeMillis() < deadline) {
            tab.updateTexture(texture);
            Display.update();
            if (inOrder(expected)) return true;
            Display.sync(60);
        }
        System.out.println("expected " + expected + ", reports: " + reports());
        return false;
    }

    // An expected report ending in '=' stands for any value.
    private static boolean inOrder(List<String> expected) {
        int next = 0;
        for (String r : reports()) {
            if (next == expected.size()) break;
            String want = expected.get(next);
            if (want.endsWith("=") ? r.startsWith(want) : r.equals(want)) next++;
        }
        return next == expected.size();
    }
}
