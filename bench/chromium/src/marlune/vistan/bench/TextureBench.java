package marlune.vistan.bench;

import com.google.gson.Gson;
import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import org.lwjgl.opengl.Display;
import org.lwjgl.opengl.DisplayMode;

/**
 * Side-by-side run: the same animated page at the same size, into a GL texture, once through
 * Nembra and once through headless Chromium's screencast. Each system runs in a JVM of its own,
 * so that each process tree's CPU and memory are that system's alone.
 *
 * <pre>TextureBench [--seconds N] [--warmup N] [--poll-hz N] [--system nembra|chromium]</pre>
 */
public final class TextureBench {
    static final int WIDTH = 1280;
    static final int HEIGHT = 720;
    private static final String RESULT = "RESULT ";
    private static final Gson GSON = new Gson();

    private TextureBench() {
    }

    public static void main(String[] args) throws Exception {
        double seconds = 10;
        double warmup = 3;
        int pollHz = 240;
        String system = null;
        for (int i = 0; i + 1 < args.length; i += 2) {
            switch (args[i]) {
                case "--seconds" -> seconds = Double.parseDouble(args[i + 1]);
                case "--warmup" -> warmup = Double.parseDouble(args[i + 1]);
                case "--poll-hz" -> pollHz = Integer.parseInt(args[i + 1]);
                case "--system" -> system = args[i + 1];
                default -> throw new IllegalArgumentException("unknown argument " + args[i]);
            }
        }
        if (args.length % 2 != 0) {
            throw new IllegalArgumentException("every option needs a value");
        }
        if (system != null) {
            Figures f = measure(system, warmup, seconds, pollHz);
            System.out.println(RESULT + GSON.toJson(f));
            System.exit(0); // the engine's threads need not wind down
        }
        System.out.printf(Locale.ROOT, "Page %dx%d, %.0f s measured after %.0f s warm-up, texture polled at %d Hz%n",
                WIDTH, HEIGHT, seconds, warmup, pollHz);
        Figures nembra = runChild("nembra", args);
        Figures chromium = runChild("chromium", args);
        Report.print(nembra, chromium, System.out);
    }

    private static Figures measure(String system, double warmup, double seconds, int pollHz) throws Exception {
        Display.setDisplayMode(new DisplayMode(320, 180));
        Display.setTitle("texture bench: " + system);
        Display.create();
        try (StampPageServer page = new StampPageServer();
             TextureProbe probe = new TextureProbe(WIDTH, HEIGHT);
             FrameSource source = open(system, page.url())) {
            return new Measurement(source, probe, pollHz).run(system, warmup, seconds);
        } finally {
            Display.destroy();
        }
    }

    private static FrameSource open(String system, String url) throws Exception {
        return switch (system) {
            case "nembra" -> new NembraSource(url, WIDTH, HEIGHT);
            case "chromium" -> new ChromiumSource(url, WIDTH, HEIGHT);
            default -> throw new IllegalArgumentException("unknown system " + system);
        };
    }

    /** Runs one system in a fresh JVM with this JVM's class and library paths, and reads its figures. */
    private static Figures runChild(String system, String[] args) throws Exception {
        List<String> command = new ArrayList<>(List.of(
                ProcessHandle.current().info().command().orElse("java"),
                "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", System.getProperty("java.class.path"),
                TextureBench.class.getName()));
        command.addAll(List.of(args));
        command.addAll(List.of("--system", system));
        System.out.println("measuring " + system + "...");
        Process child = new ProcessBuilder(command).redirectErrorStream(true).start();
        Figures figures = null;
        try (BufferedReader out = new BufferedReader(
                new InputStreamReader(child.getInputStream(), StandardCharsets.UTF_8))) {
            for (String line; (line = out.readLine()) != null; ) {
                if (line.startsWith(RESULT)) {
                    figures = GSON.fromJson(line.substring(RESULT.length()), Figures.class);
                } else {
                    System.out.println("  " + system + ": " + line);
                }
            }
        }
        int status = child.waitFor();
        if (figures == null) {
            throw new IllegalStateException(system + " run failed with status " + status);
        }
        return figures;
    }
}
