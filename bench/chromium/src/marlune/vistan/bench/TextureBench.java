package marlune.vistan.bench;

import com.google.gson.Gson;
import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import org.lwjgl.opengl.Display;
import org.lwjgl.opengl.DisplayMode;

/**
 * Side-by-side runs: the same animated page at the same size, into a GL texture, through each
 * variant in turn (by default Nembra and headless Chromium's screencast). Each run is a JVM of
 * its own, so that each process tree's CPU and memory are that run's alone. The variants take
 * turns round after round, each round starting one variant later, so that a change in the
 * machine's load falls on all of them alike.
 *
 * <pre>TextureBench [--rounds N] [--sizes WxH,...] [--variants V,...] [--seconds N] [--warmup N] [--poll-hz N]</pre>
 * A variant is {@code nembra} or {@code chromium}, optionally with environment values:
 * {@code nembra+LP_NUM_THREADS=4}.
 */
public final class TextureBench {
    private static final String RESULT = "RESULT ";
    private static final Gson GSON = new Gson();

    private TextureBench() {
    }

    private static final class Options {
        double seconds = 10;
        double warmup = 3;
        int pollHz = 240;
        int rounds = 3;
        List<int[]> sizes = List.of(new int[] {1280, 720}, new int[] {1920, 1080});
        List<Variant> variants = List.of(Variant.parse("nembra"), Variant.parse("chromium"));
        /** Set in a measuring process: the one run it makes. */
        Variant run;

        static Options parse(String[] args) {
            if (args.length % 2 != 0) {
                throw new IllegalArgumentException("every option needs a value");
            }
            Options o = new Options();
            for (int i = 0; i < args.length; i += 2) {
                String value = args[i + 1];
                switch (args[i]) {
                    case "--seconds" -> o.seconds = Double.parseDouble(value);
                    case "--warmup" -> o.warmup = Double.parseDouble(value);
                    case "--poll-hz" -> o.pollHz = Integer.parseInt(value);
                    case "--rounds" -> o.rounds = Integer.parseInt(value);
                    case "--sizes" -> o.sizes = parseSizes(value);
                    case "--variants" -> o.variants = List.of(value.split(",")).stream().map(Variant::parse).toList();
                    case "--run" -> o.run = Variant.parse(value);
                    default -> throw new IllegalArgumentException("unknown argument " + args[i]);
                }
            }
            return o;
        }

        static List<int[]> parseSizes(String value) {
            List<int[]> sizes = new ArrayList<>();
            for (String size : value.split(",")) {
                String[] wh = size.split("x");
                sizes.add(new int[] {Integer.parseInt(wh[0]), Integer.parseInt(wh[1])});
            }
            return sizes;
        }
    }

    public static void main(String[] args) throws Exception {
        Options o = Options.parse(args);
        if (o.run != null) {
            int[] size = o.sizes.get(0);
            Figures f = measure(o.run.system(), size[0], size[1], o);
            f.variant = o.run.text();
            System.out.println(RESULT + GSON.toJson(f));
            System.exit(0); // the engine's threads need not wind down
        }
        System.out.printf(Locale.ROOT, "%d rounds of %s; %.0f s measured after %.0f s warm-up, texture polled at %d Hz; %d CPUs%n",
                o.rounds, o.variants.stream().map(Variant::text).toList(), o.seconds, o.warmup, o.pollHz,
                Runtime.getRuntime().availableProcessors());
        for (int[] size : o.sizes) {
            Map<String, List<Figures>> runs = new LinkedHashMap<>();
            Map<String, Integer> failures = new LinkedHashMap<>();
            o.variants.forEach(v -> runs.put(v.text(), new ArrayList<>()));
            for (int round = 0; round < o.rounds; round++) {
                for (int i = 0; i < o.variants.size(); i++) {
                    Variant v = o.variants.get((i + round) % o.variants.size());
                    try {
                        Figures f = runChild(v, size, args);
                        Report.printRun(round, f, System.out);
                        runs.get(v.text()).add(f);
                    } catch (IllegalStateException failed) {
                        // A crashed run is a result too; the rounds go on without it.
                        System.out.println("round " + (round + 1) + " " + v.text() + ": " + failed.getMessage());
                        failures.merge(v.text(), 1, Integer::sum);
                    }
                }
            }
            Report.printSummary(size[0], size[1], runs, failures, System.out);
        }
    }

    private static Figures measure(String system, int width, int height, Options o) throws Exception {
        Display.setDisplayMode(new DisplayMode(320, 180));
        Display.setTitle("texture bench: " + system);
        Display.create();
        try (StampPageServer page = new StampPageServer();
             TextureProbe probe = new TextureProbe(width, height);
             FrameSource source = open(system, page.url(), width, height)) {
            Figures f = new Measurement(source, probe, o.pollHz).run(system, o.warmup, o.seconds);
            f.width = width;
            f.height = height;
            return f;
        } finally {
            Display.destroy();
        }
    }

    private static FrameSource open(String system, String url, int width, int height) throws Exception {
        return switch (system) {
            case "nembra" -> new NembraSource(url, width, height);
            case "chromium" -> new ChromiumSource(url, width, height);
            default -> throw new IllegalArgumentException("unknown system " + system);
        };
    }

    /**
     * Runs one variant at one size in a fresh JVM with this JVM's class and library paths and
     * the variant's environment, and reads its figures.
     */
    private static Figures runChild(Variant variant, int[] size, String[] args) throws Exception {
        List<String> command = new ArrayList<>(List.of(
                ProcessHandle.current().info().command().orElse("java"),
                "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", System.getProperty("java.class.path"),
                TextureBench.class.getName()));
        command.addAll(List.of(args));
        command.addAll(List.of("--sizes", size[0] + "x" + size[1], "--run", variant.text()));
        ProcessBuilder builder = new ProcessBuilder(command).redirectErrorStream(true);
        builder.environment().putAll(variant.environment());
        Process child = builder.start();
        Figures figures = null;
        try (BufferedReader out = new BufferedReader(
                new InputStreamReader(child.getInputStream(), StandardCharsets.UTF_8))) {
            for (String line; (line = out.readLine()) != null; ) {
                if (line.startsWith(RESULT)) {
                    figures = GSON.fromJson(line.substring(RESULT.length()), Figures.class);
                } else if (!line.contains("accessibility bus")) {
                    System.out.println("  " + variant.text() + ": " + line);
                }
            }
        }
        int status = child.waitFor();
        if (figures == null) {
            throw new IllegalStateException(variant.text() + " run failed with status " + status);
        }
        return figures;
    }
}
