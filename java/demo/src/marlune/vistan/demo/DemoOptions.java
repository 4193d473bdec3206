package marlune.vistan.demo;

import java.nio.file.Path;
import java.util.List;

/** Command line of the demo: {@code [--url URL] [--seconds N] [--screenshot FILE] [--scene]}. */
final class DemoOptions {
    static final String USAGE =
            "usage: demo [--url URL] [--seconds N] [--screenshot FILE] [--scene]\n"
            + "  --url URL         page to show (default: the built-in page)\n"
            + "  --seconds N       quit after N seconds (default: run until the window closes)\n"
            + "  --screenshot FILE write the last drawn frame as a PNG when the demo quits\n"
            + "  --scene           show the page on a tilted, turning quad in the GL scene";

    /** Page to open, or null for the built-in page. */
    final String url;
    /** Run time in seconds, or 0 to run until the window is closed. */
    final double seconds;
    /** Where to write the last frame, or null for no screenshot. */
    final Path screenshot;
    /** The page on a turning quad in the scene, its input picked and sent by the demo. */
    final boolean scene;

    private DemoOptions(String url, double seconds, Path screenshot, boolean scene) {
        this.url = url;
        this.seconds = seconds;
        this.screenshot = screenshot;
        this.scene = scene;
    }

    static DemoOptions parse(List<String> args) {
        String url = null;
        double seconds = 0;
        Path screenshot = null;
        boolean scene = false;
        for (int i = 0; i < args.size(); i++) {
            String flag = args.get(i);
            if (flag.equals("--scene")) {
                scene = true;
                continue;
            }
            if (i + 1 >= args.size()) {
                throw new IllegalArgumentException(flag.startsWith("--")
                        ? flag + " needs a value" : "unknown argument " + flag);
            }
            String value = args.get(++i);
            switch (flag) {
                case "--url":
                    url = value;
                    break;
                case "--seconds":
                    seconds = parseSeconds(value);
                    break;
                case "--screenshot":
                    screenshot = Path.of(value);
                    break;
                default:
                    throw new IllegalArgumentException("unknown argument " + flag);
            }
        }
        return new DemoOptions(url, seconds, screenshot, scene);
    }

    private static double parseSeconds(String value) {
        double seconds;
        try {
            seconds = Double.parseDouble(value);
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException("--seconds needs a number, not " + value);
        }
        if (!(seconds > 0) || Double.isInfinite(seconds)) {
            throw new IllegalArgumentException("--seconds needs a positive number, not " + value);
        }
        return seconds;
    }
}
