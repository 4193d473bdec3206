/**
 * The page's cursor on the Java window, read back from the X server (XFixes): the hand over a
 * link, the I-beam over text, a box's CSS cursor, the arrow elsewhere on the page, and the
 * window's own cursor again once the pointer has left the window. The page fills only part of
 * the window, so the window's own cursor can be seen inside it.
 * Usage: PageCursorJavaTest PATH_TO_XTEST_INPUT
 */
public final class PageCursorJavaTest {
    private static final String PAGE = "<html><body style='margin:0;font:16px sans-serif'>"
            + "<a href='#' style='position:absolute;left:20px;top:20px'>a link</a>"
            + "<p style='position:absolute;left:20px;top:80px;margin:0'>some plain text</p>"
            + "<div style='position:absolute;left:20px;top:150px;width:100px;height:60px;cursor:crosshair'></div>"
            + "<div style='position:absolute;left:200px;top:150px;width:100px;height:60px;cursor:help'></div>"
            + PageWindow.REPORT_SCRIPT + "<script>report('ready', '')</script></body></html>";

    private record Point(String what, int x, int y, String cursor) {}

    public static void main(String[] args) throws Exception {
        PageWindow page = new PageWindow(args[0], PAGE, 400, 300);
        // The window has no cursor of its own: the X server shows the root's, which has no name.
        Point[] points = {
            new Point("over a link", 30, 28, "hand2"),
            new Point("over text", 40, 88, "xterm"),
            new Point("over a cursor: crosshair box", 60, 180, "crosshair"),
            new Point("over a cursor: help box", 250, 180, "question_arrow"),
            new Point("over the page's empty part", 350, 250, "left_ptr"),
            new Point("over a link again", 30, 28, "hand2"),
            new Point("outside the window", 700, 300, "-"),
            new Point("back in the window, outside the page", 500, 400, "-"),
        };
        for (Point point : points) {
            String shown = "";
            long deadline = System.currentTimeMillis() + 5000;
            // A few moves of a pixel, as a mouse makes them, then the cursor is read.
            while (!shown.equals(point.cursor) && System.currentTimeMillis() < deadline) {
                shown = page.userSays("move", Integer.toString(point.x - 1), Integer.toString(point.y), "move",
                        Integer.toString(point.x), Integer.toString(point.y), "sleep", "50", "cursor");
            }
            page.check(shown.equals(point.cursor), point.what + ": " + point.cursor + " (shown: " + shown + ")");
        }
        page.finish();
    }
}
