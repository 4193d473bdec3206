/**
 * A select list opened, drawn and used as in a desktop browser: by the mouse and by the keys,
 * checked in the page (its change events) and in the texture (the list's pixels, and the view
 * whole again once it has closed).
 * Usage: PageSelectJavaTest PATH_TO_XTEST_INPUT
 */
public final class PageSelectJavaTest {
    private static final String PAGE = "<html><body style='margin:0;background:#008000'>"
            + "<select id=s style='position:absolute;left:50px;top:50px;width:150px;height:24px;font:16px sans-serif'>"
            + "<option>one<option>two<option>three<option>four</select>"
            // A log elsewhere on the page that scrolls as the list opens must leave it open.
            + "<div id=log style='position:absolute;left:400px;top:50px;width:150px;height:10px;overflow:auto;font:16px sans-serif'></div>"
            + PageWindow.REPORT_SCRIPT + "<script>"
            + "s.onchange = () => report('change', s.value);"
            + "s.onmousedown = () => { log.append('pressed', document.createElement('br'), 'again', document.createElement('br'));"
            + "  log.scrollTop = log.scrollHeight; };"
            + "report('ready', '')</script></body></html>";
    private static final int GREEN = 0x008000;
    // The list opens under the select (bottom 74) with a border of 1 and rows of 20 pixels.
    private static final int ROW_X = 100;

    private static int rowY(int row) {
        return 74 + 1 + 20 * row + 10;
    }

    public static void main(String[] args) throws Exception {
        PageWindow page = new PageWindow(args[0], PAGE);
        // By the mouse.
        page.user("move", "100", "62", "click", "1");
        page.check(listShown(page, true), "a click opens the list: it is in the texture under the select");
        page.user("move", Integer.toString(ROW_X), Integer.toString(rowY(2)), "sleep", "100", "click", "1");
        page.check(page.waitFor(r -> r.equals("change=three"), 5000), "a click on the third option selects it and fires change");
        page.check(listShown(page, false), "the view is whole again once the list has closed");

        // By the keys, the select keeping the focus.
        page.reports.clear();
        page.user("press", "Alt_L", "tap", "Down", "release", "Alt_L");
        page.check(listShown(page, true), "Alt+Down opens the list");
        page.user("tap", "Down", "tap", "Return");
        page.check(page.waitFor(r -> r.equals("change=four"), 5000), "Down and Enter select the next option");
        page.check(listShown(page, false), "Enter closes the list");
        page.user("tap", "space");
        page.check(listShown(page, true), "Space opens the list");
        page.user("tap", "Up", "tap", "Up", "tap", "Escape");
        page.check(listShown(page, false), "Escape closes the list");
        page.pump(500);
        page.check(page.reports.size() == 1, "Escape changes nothing: " + page.reports);
        page.user("tap", "space", "tap", "Up", "tap", "Return");
        page.check(page.waitFor(r -> r.equals("change=three"), 5000), "after Escape, the list opens on the selected option");
        page.finish();
    }

    // Whether the texture shows the list over the page's green, under the select.
    private static boolean listShown(PageWindow page, boolean shown) {
        long deadline = System.currentTimeMillis() + 5000;
        while (System.currentTimeMillis() < deadline) {
            page.pump(50);
            int pixel = page.texturePixel(ROW_X, rowY(3));
            if (pixel >= 0 && (pixel != GREEN) == shown) return true;
        }
        return false;
    }
}
