import java.util.List;
import java.util.function.Predicate;

/**
 * The mouse on a page as in a desktop browser: drags, selection, click counts in text and in a
 * field, right clicks, a release outside the window. XTest moves the pointer as a mouse does (motion, no warps).
 * Usage: PageMouseJavaTest PATH_TO_XTEST_INPUT
 */
public final class PageMouseJavaTest {
    private static final String PAGE = "<html><body style='margin:0;height:100%;font:16px sans-serif'>"
            + "<div id=box style='position:absolute;left:20px;top:20px;width:100px;height:60px;background:#36c'></div>"
            + "<button id=b style='position:absolute;left:300px;top:20px;width:120px;height:40px'>go</button>"
            // First in the document: WebKit 2.48's word selection runs on into a preceding block's
            // last word when no space lies between them.
            + "<p id=q style='position:absolute;left:20px;top:300px;width:560px;margin:0'>second paragraph"
            + " words</p>"
            + "<p id=p style='position:absolute;left:20px;top:150px;width:560px;margin:0'>alpha bravo charlie"
            + " delta echo foxtrot golf hotel india juliet kilo lima mike november oscar papa</p>"
            + "<input id=f value='hello world' style='position:absolute;left:20px;top:400px;width:300px;height:30px'>"
            + PageWindow.REPORT_SCRIPT + "<script>let drag = null;"
            + "box.onmousedown = e => { drag = {x: e.clientX - box.offsetLeft, y: e.clientY - box.offsetTop};"
            + "  e.preventDefault(); };"
            + "addEventListener('mousemove', e => { if (!drag) return;"
            + "  report('move', e.buttons + ',' + e.clientX + ',' + e.clientY); report('which', e.which);"
            + "  box.style.left = (e.clientX - drag.x) + 'px'; box.style.top = (e.clientY - drag.y) + 'px'; });"
            + "addEventListener('mouseup', e => { report('mouseup', e.button + ',' + e.clientX + ',' + e.clientY);"
            + "  if (drag) { report('dropped', box.offsetLeft + ',' + box.offsetTop); drag = null;"
            + "    box.style.left = '20px'; box.style.top = '20px'; }"
            + "  else setTimeout(() => report(document.activeElement === f ? 'field' : 'selection',"
            + "    document.activeElement === f ? f.value.slice(f.selectionStart, f.selectionEnd) : getSelection().toString()), 50); });"
            + "b.onclick = () => report('button', '');"
            + "addEventListener('contextmenu', e => report('contextmenu', e.button));"
            + "q.addEventListener('mousedown', e => report('down', e.detail));"
            + "q.addEventListener('dblclick', e => report('dblclick', e.detail));"
            + "report('ready', '')</script></body></html>";

    private record Case(String what, String[] user, Predicate<List<String>> holds) {}

    private static String[] user(String... commands) {
        return commands;
    }

    public static void main(String[] args) throws Exception {
        PageWindow page = new PageWindow(args[0], PAGE);
        Case[] cases = {
            new Case("dragging the box: moves carry the held button and the box follows",
                    user("move", "70", "50", "down", "1", "move", "90", "60", "move", "110", "70", "move", "150", "90",
                            "up", "1"),
                    r -> r.contains("dropped=100,60") && r.contains("move=1,150,90")
                            && r.stream().noneMatch(m -> m.startsWith("move=0") || m.equals("which=0"))),
            new Case("a press inside and a release outside the window: the page follows and gets the mouseup",
                    user("move", "70", "50", "down", "1", "move", "300", "300", "move", "700", "520", "up", "1"),
                    r -> r.contains("move=1,700,520") && r.contains("mouseup=0,700,520")),
            new Case("dragging over a paragraph selects its text",
                    user("move", "22", "158", "down", "1", "move", "60", "158", "move", "150", "158", "move", "250", "158",
                            "up", "1"),
                    r -> last(r, "selection=").startsWith("alpha bravo")),
            new Case("a right click, then a left click on a button runs the button's handler",
                    user("move", "360", "40", "click", "3", "sleep", "100", "click", "1"),
                    r -> r.contains("contextmenu=2") && r.contains("mouseup=2,360,40") && r.contains("button=")),
            new Case("a double click: one dblclick, detail 2, the word selected",
                    user("move", "40", "308", "click", "1", "click", "1"),
                    r -> r.contains("down=2") && r.stream().filter(m -> m.startsWith("dblclick=")).count() == 1
                            && r.contains("dblclick=2") && last(r, "selection=").equals("second")),
            new Case("a triple click: detail 3, the paragraph selected",
                    user("move", "40", "308", "click", "1", "click", "1", "click", "1"),
                    r -> r.contains("down=3") && last(r, "selection=").startsWith("second paragraph words")),
            new Case("a double click in a text field selects the word",
                    user("move", "30", "415", "click", "1", "click", "1"),
                    r -> last(r, "field=").equals("hello")),
        };
        for (Case c : cases) {
            page.user("move", "600", "460", "sleep", "600");
            page.pump(200);
            page.reports.clear();
            page.user(c.user);
            page.waitUntil(c.holds, 10000);
            // Then nothing more may come that breaks it (a second dblclick, a late move).
            page.pump(300);
            List<String> seen = List.copyOf(page.reports);
            page.check(c.holds.test(seen), c.what);
            if (!c.holds.test(seen)) System.out.println("  reports: " + seen);
        }
        page.finish();
    }

    private static String last(List<String> reports, String prefix) {
        String found = "";
        for (String r : reports) {
            if (r.startsWith(prefix)) found = r.substring(prefix.length());
        }
        return found;
    }
}
