package marlune.vistan.demo;

import java.nio.file.Path;
import java.util.List;

/** The demo's command line: accepted forms and the messages of rejected ones. */
public final class DemoOptionsTest {
    private record Accepted(List<String> args, String url, double seconds, Path screenshot, boolean scene) {
    }

    private record Rejected(List<String> args, String message) {
    }

    public static void main(String[] unused) {
        int failures = 0;
        Accepted[] accepted = {
            new Accepted(List.of(), null, 0, null, false),
            new Accepted(List.of("--url", "http://127.0.0.1:8080/a b"), "http://127.0.0.1:8080/a b", 0, null, false),
            new Accepted(List.of("--seconds", "2.5", "--screenshot", "out/shot.png"), null, 2.5, Path.of("out/shot.png"), false),
            new Accepted(List.of("--seconds", "1", "--seconds", "3"), null, 3, null, false),
            // A flag without a value, anywhere.
            new Accepted(List.of("--scene"), null, 0, null, true),
            new Accepted(List.of("--url", "http://127.0.0.1/", "--scene", "--seconds", "4"), "http://127.0.0.1/", 4, null, true),
        };
        for (Accepted c : accepted) {
            DemoOptions o = DemoOptions.parse(c.args);
            boolean ok = java.util.Objects.equals(o.url, c.url) && o.seconds == c.seconds
                    && java.util.Objects.equals(o.screenshot, c.screenshot) && o.scene == c.scene;
            if (!ok) {
                System.out.println("FAIL " + c.args + ": url=" + o.url + " seconds=" + o.seconds + " screenshot=" + o.screenshot
                        + " scene=" + o.scene);
                failures++;
            }
        }
        Rejected[] rejected = {
            new Rejected(List.of("--seconds"), "--seconds needs a value"),
            new Rejected(List.of("--url"), "--url needs a value"),
            new Rejected(List.of("--seconds", "soon"), "--seconds needs a number, not soon"),
            new Rejected(List.of("--seconds", "0"), "--seconds needs a positive number, not 0"),
            new Rejected(List.of("--seconds", "-2"), "--seconds needs a positive number, not -2"),
            new Rejected(List.of("--seconds", "NaN"), "--seconds needs a positive number, not NaN"),
            new Rejected(List.of("--seconds", "Infinity"), "--seconds needs a positive number, not Infinity"),
            new Rejected(List.of("--fullscreen", "yes"), "unknown argument --fullscreen"),
            new Rejected(List.of("http://127.0.0.1/"), "unknown argument http://127.0.0.1/"),
        };
        for (Rejected c : rejected) {
            String message;
            try {
                DemoOptions.parse(c.args);
                message = "(accepted)";
            } catch (IllegalArgumentException e) {
                message = e.getMessage();
            }
            if (!message.equals(c.message)) {
                System.out.println("FAIL " + c.args + ": expected \"" + c.message + "\", got \"" + message + "\"");
                failures++;
            }
        }
        System.out.println(failures == 0 ? "ok" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
