package marlune.vistan.bench;

import java.util.LinkedHashMap;
import java.util.Map;

/**
 * One way of running a system, written {@code system[+NAME=value...]}: for example
 * {@code nembra+LP_NUM_THREADS=4}. The values go into the environment of the measuring process
 * when it starts, and so reach the browser processes it starts.
 *
 * @param text        the variant as written, which names it in the report
 * @param system      {@code nembra} or {@code chromium}
 * @param environment the extra environment, in the order written
 */
record Variant(String text, String system, Map<String, String> environment) {
    static Variant parse(String text) {
        String[] parts = text.split("\\+");
        if (!parts[0].equals("nembra") && !parts[0].equals("chromium")) {
            throw new IllegalArgumentException("unknown system " + parts[0] + " in " + text);
        }
        Map<String, String> environment = new LinkedHashMap<>();
        for (int i = 1; i < parts.length; i++) {
            int equals = parts[i].indexOf('=');
            if (equals <= 0) {
                throw new IllegalArgumentException("expected NAME=value, got " + parts[i] + " in " + text);
            }
            environment.put(parts[i].substring(0, equals), parts[i].substring(equals + 1));
        }
        return new Variant(text, parts[0], environment);
    }
}
