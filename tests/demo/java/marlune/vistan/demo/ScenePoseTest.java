package marlune.vistan.demo;

/**
 * Picking on the turning quad: page points projected to the window the way GL draws them (the
 * forward transform, written out here on its own) must be picked back to the same page points,
 * whatever the turn; points beside the page and the window's corner must miss.
 */
public final class ScenePoseTest {
    private static final int WINDOW_W = 1280, WINDOW_H = 800, PAGE_W = 1024, PAGE_H = 640;
    private static int failures = 0;

    public static void main(String[] unused) {
        double[] times = {0, 1.3, 3.9, 7.85, 11.0}; // turns of 0, about ±15 and ±30 degrees
        double[][] pagePoints = {{512, 320}, {1, 1}, {1023, 1}, {1, 639}, {1023, 639}, {100, 500}, {900, 60}};
        for (double t : times) {
            ScenePose pose = new ScenePose((double) PAGE_W / PAGE_H, t);
            for (double[] page : pagePoints) {
                double[] window = project(pose, page);
                double[] picked = pose.pick(window[0], window[1], WINDOW_W, WINDOW_H, PAGE_W, PAGE_H);
                check(picked != null && Math.abs(picked[0] - page[0]) < 1e-6 && Math.abs(picked[1] - page[1]) < 1e-6,
                        "t=" + t + " page " + page[0] + "," + page[1] + " -> window " + fmt(window) + " -> " + fmt(picked));
            }
            double[] beside = project(pose, new double[] {-3, 320});
            check(pose.pick(beside[0], beside[1], WINDOW_W, WINDOW_H, PAGE_W, PAGE_H) == null, "t=" + t + " left of the page misses");
            double[] below = project(pose, new double[] {512, PAGE_H + 3});
            check(pose.pick(below[0], below[1], WINDOW_W, WINDOW_H, PAGE_W, PAGE_H) == null, "t=" + t + " below the page misses");
            check(pose.pick(0, 0, WINDOW_W, WINDOW_H, PAGE_W, PAGE_H) == null, "t=" + t + " the window's corner misses");
        }
        System.out.println(failures == 0 ? "ok" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    // glTranslate(0, 0, -D) * glRotate(turn, y) * glRotate(tilt, x), then the frustum of half
    // height 0.5 at distance 1, then the viewport with y from the top.
    private static double[] project(ScenePose pose, double[] page) {
        double x = (2 * page[0] / PAGE_W - 1) * pose.halfWidth;
        double y = (1 - 2 * page[1] / PAGE_H) * ScenePose.HALF_HEIGHT;
        double z = 0;
        double tilt = Math.toRadians(ScenePose.TILT_DEGREES);
        double y1 = y * Math.cos(tilt) - z * Math.sin(tilt), z1 = y * Math.sin(tilt) + z * Math.cos(tilt);
        double turn = Math.toRadians(pose.turnDegrees);
        double x2 = x * Math.cos(turn) + z1 * Math.sin(turn), z2 = -x * Math.sin(turn) + z1 * Math.cos(turn);
        double z3 = z2 - ScenePose.DISTANCE;
        double aspect = (double) WINDOW_W / WINDOW_H;
        double ndcX = x2 / -z3 / (0.5 * aspect), ndcY = y1 / -z3 / 0.5;
        return new double[] {(ndcX + 1) / 2 * WINDOW_W, (1 - ndcY) / 2 * WINDOW_H};
    }

    private static String fmt(double[] p) {
        return p == null ? "miss" : String.format("%.3f,%.3f", p[0], p[1]);
    }

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.out.println("FAIL " + what);
            failures++;
        }
    }
}
