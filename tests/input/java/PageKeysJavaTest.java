import java.util.List;

/**
 * Keyboard scrolling as in a desktop browser, of a tall page and of a scrollable box, and the
 * same keys keeping their editing meaning in an input and a textarea.
 * Usage: PageKeysJavaTest PATH_TO_XTEST_INPUT
 */
public final class PageKeysJavaTest {
    private static final String PAGE = "<html><body style='margin:0;height:5000px;font:16px monospace'>"
            + "<div id=box style='position:absolute;left:20px;top:100px;width:300px;height:200px;overflow:auto'>"
            + "<div style='height:2000px'>box</div></div>"
            + "<input id=i value='hello world' style='position:absolute;left:400px;top:100px;width:200px;height:30px'>"
            + "<textarea id=t style='position:absolute;left:400px;top:200px;width:200px;height:100px'>"
            + "line one\nline two\nline three</textarea>"
            + PageWindow.REPORT_SCRIPT + "<script>"
            + "onscroll = () => report('page', scrollY);"
            + "box.onscroll = () => report('box', box.scrollTop);"
            + "for (const field of [i, t]) field.onkeyup = () => report('caret', field.selectionStart);"
            + "history.pushState(null, '', '#later');"
            + "onpopstate = () => report('history', location.hash || 'first');"
            + "onkeyup = e => { if (e.key.toLowerCase() === 'a' && e.target === document.body)"
            + "  setTimeout(() => report('selected', getSelection().toString().includes('box')), 50); };"
            + "report('ready', '')</script></body></html>";

    // 480 pixels high: a page step is 384 (four fifths, as WebKit's own Space scrolls), the
    // page's end 4520. The box: a step of 160, its end 1800.
    private record Key(String where, String keysym, String report) {}

    public static void main(String[] args) throws Exception {
        PageWindow page = new PageWindow(args[0], PAGE);
        Key[] keys = {
            new Key("page", "Down", "page=40"),
            new Key("page", "Down", "page=80"),
            new Key("page", "Up", "page=40"),
            new Key("page", "Next", "page=424"),
            new Key("page", "Prior", "page=40"),
            new Key("page", "End", "page=4520"),
            new Key("page", "Home", "page=0"),
            new Key("page", "space", "page=384"),
            new Key("page", "shift+space", "page=0"),
            new Key("box", "Down", "box=40"),
            new Key("box", "Next", "box=200"),
            new Key("box", "End", "box=1800"),
            new Key("box", "Up", "box=1760"),
            new Key("box", "Home", "box=0"),
            new Key("input", "End", "caret=11"),
            new Key("input", "Home", "caret=0"),
            new Key("input", "Right", "caret=1"),
            new Key("input", "Down", null),
            new Key("input", "Next", null),
            new Key("textarea", "Home", "caret=0"),
            new Key("textarea", "Down", "caret=9"),
            new Key("textarea", "End", "caret=17"),
            new Key("textarea", "Up", "caret=8"),
        };
        String where = "";
        for (Key key : keys) {
            if (!key.where.equals(where)) {
                where = key.where;
                String[] point = switch (where) {
                    case "page" -> new String[] {"600", "450"};
                    case "box" -> new String[] {"100", "200"};
                    case "input" -> new String[] {"450", "115"};
                    default -> new String[] {"420", "210"};
                };
                page.user("move", point[0], point[1], "click", "1", "sleep", "200");
                page.pump(300);
            }
            page.reports.clear();
            if (key.keysym.equals("shift+space")) {
                page.user("press", "Shift_L", "tap", "space", "release", "Shift_L");
            } else {
                page.user("tap", key.keysym);
            }
            String what = key.keysym + " in the " + where;
            if (key.report != null) {
                page.check(page.waitUntil(r -> !r.isEmpty() && last(r, key.report), 5000), what + " gives " + key.report);
            } else {
                page.pump(500);
            }
            // Fields and the box scroll nothing else; nothing ever scrolls past its target.
            List<String> seen = List.copyOf(page.reports);
            String own = where.equals("page") ? "page=" : where.equals("box") ? "box=" : "caret=";
            boolean onlyItsOwn = seen.stream().allMatch(r -> r.startsWith(own));
            page.check(onlyItsOwn, what + " scrolls nothing else");
            if (!onlyItsOwn || (key.report != null && !last(seen, key.report))) System.out.println("  reports: " + seen);
        }
        browserKeys(page);
        page.finish();
    }

    // Keys a desktop browser answers itself: Ctrl+A selects the page, Alt+Left and Alt+Right
    // go back and forward.
    private static void browserKeys(PageWindow page) throws Exception {
        page.user("move", "600", "450", "click", "1", "sleep", "200");
        page.pump(300);
        String[][] cases = {
            {"Control_L", "a", "selected=true", "Ctrl+A on the page selects all of it"},
            {"Alt_L", "Left", "history=first", "Alt+Left goes back"},
            {"Alt_L", "Right", "history=#later", "Alt+Right goes forward"},
        };
        for (String[] c : cases) {
            page.reports.clear();
            page.user("press", c[0], "tap", c[1], "release", c[0]);
            page.check(page.waitFor(r -> r.equals(c[2]), 5000), c[3]);
        }
    }

    // The last report of the same key is the expected one.
    private static boolean last(List<String> reports, String expected) {
        String key = expected.substring(0, expected.indexOf('=') + 1);
        String found = null;
        for (String r : reports) {
            if (r.startsWith(key)) found = r;
        }
        return expected.equals(found);
    }
}
