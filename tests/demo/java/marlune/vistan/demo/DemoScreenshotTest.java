package marlune.vistan.demo;

import java.awt.image.BufferedImage;
import java.io.File;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.TimeUnit;
import javax.imageio.ImageIO;

/**
 * Runs the demo headless as a new user would (built-in page, a few seconds, a screenshot) and
 * checks the picture: the page's opaque banner came through the library into the texture, and
 * where the page is transparent the GL scene behind it shows.
 *
 * <pre>DemoScreenshotTest SCREENSHOT.png DEMO-COMMAND...</pre>
 */
public final class DemoScreenshotTest {
    private static final int BANNER = 0xff7a18;

    public static void main(String[] args) throws Exception {
        File shot = new File(args[0]);
        shot.delete();
        List<String> command = new ArrayList<>(Arrays.asList(args).subList(1, args.length));
        command.addAll(List.of("--seconds", "6", "--screenshot", shot.getPath()));
        Process demo = new ProcessBuilder(command).inheritIO().start();
        if (!demo.waitFor(90, TimeUnit.SECONDS)) {
            demo.destroyForcibly();
            fail("the demo did not quit after --seconds 6");
        }
        if (demo.exitValue() != 0) {
            fail("the demo exited with status " + demo.exitValue());
        }
        BufferedImage image = ImageIO.read(shot);
        if (image == null) {
            fail("no screenshot at " + shot);
        }
        int banner = 0;
        for (int y = 0; y < image.getHeight() / 4; y++) {
            for (int x = 0; x < image.getWidth(); x++) {
                banner += (image.getRGB(x, y) & 0xffffff) == BANNER ? 1 : 0;
            }
        }
        // The banner spans the page's width and is about 90 pixels high, less its text.
        if (banner < image.getWidth() * 40) {
            fail("only " + banner + " banner pixels in the top quarter: the page did not reach the texture");
        }
        // Bottom-left corner: no page content there, so it must be the GL gradient's dark blue.
        int rgb = image.getRGB(8, image.getHeight() - 8);
        int r = rgb >> 16 & 0xff, g = rgb >> 8 & 0xff, b = rgb & 0xff;
        if (r > 20 || g > 20 || b > 30 || b <= r) {
            fail(String.format("corner pixel %06x is not the GL scene: the page is not blended over it", rgb & 0xffffff));
        }
        System.out.println("ok: " + banner + " banner pixels, corner " + Integer.toHexString(rgb & 0xffffff));
    }

    private static void fail(String message) {
        System.out.println("FAIL " + message);
        System.exit(1);
    }
}
