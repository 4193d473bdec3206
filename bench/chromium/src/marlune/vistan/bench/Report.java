package marlune.vistan.bench;

import java.io.PrintStream;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.TreeSet;
import java.util.function.Function;
import java.util.stream.Collectors;

/** Prints each run as it ends, then every variant's figures side by side with their ratios. */
final class Report {
    private Report() {
    }

    /** One line of the summary: a figure over one variant's runs. */
    private record Row(String label, Function<List<Figures>, Double> value) {
    }

    static void printRun(int round, Figures f, PrintStream out) {
        long[] sorted = sorted(f.latenciesMs);
        String split = f.cpuMsPerFrameByProcess.entrySet().stream()
                .map(e -> e.getKey() + " " + format(e.getValue())).collect(Collectors.joining(", "));
        out.printf(Locale.ROOT, "round %d %s %dx%d: %.1f fps (page %.1f), latency p50 %d p95 %d ms, "
                        + "CPU %.1f ms/frame (%s), %.2f cores, %d llvmpipe threads, load %.1f%n",
                round + 1, f.variant, f.width, f.height, f.texturedFps, f.pageFps,
                percentile(sorted, 0.50), percentile(sorted, 0.95), f.cpuMsPerFrame, split, f.cpuCores,
                f.rasterThreads, f.loadAverage);
    }

    static void printSummary(int width, int height, Map<String, List<Figures>> runs, Map<String, Integer> failures,
            PrintStream out) {
        runs.entrySet().removeIf(e -> e.getValue().isEmpty());
        failures.forEach((variant, count) -> out.printf(Locale.ROOT, "%s: %d run(s) failed%n", variant, count));
        if (runs.isEmpty()) {
            return;
        }
        List<String> variants = new ArrayList<>(runs.keySet());
        List<Row> rows = rows(runs);
        out.printf(Locale.ROOT, "%n%dx%d, medians of %s runs (ratio: to %s)%n", width, height,
                variants.stream().map(v -> Integer.toString(runs.get(v).size())).collect(Collectors.joining("/")),
                variants.get(0));
        StringBuilder header = new StringBuilder(String.format(Locale.ROOT, "%-44s", ""));
        for (int i = 0; i < variants.size(); i++) {
            header.append(String.format(Locale.ROOT, " %22s", variants.get(i)));
            if (i > 0) {
                header.append(String.format(Locale.ROOT, " %7s", "ratio"));
            }
        }
        out.println(header);
        for (Row row : rows) {
            StringBuilder line = new StringBuilder(String.format(Locale.ROOT, "%-44s", row.label));
            double first = row.value.apply(runs.get(variants.get(0)));
            for (int i = 0; i < variants.size(); i++) {
                double v = row.value.apply(runs.get(variants.get(i)));
                line.append(String.format(Locale.ROOT, " %22s", format(v)));
                if (i > 0) {
                    line.append(String.format(Locale.ROOT, " %7s",
                            first == 0 || Double.isNaN(first) ? "-" : String.format(Locale.ROOT, "%.2f", v / first)));
                }
            }
            out.println(line);
        }
        out.println();
        out.println("CPU and memory cover each run's whole process tree: the measuring JVM (its GL upload, for");
        out.println("Nembra also the engine's UI process, for Chromium the JPEG decoding) plus every browser process.");
        out.println("Latency is bimodal (a frame either catches the next poll or waits a page frame): read p50 and p95.");
    }

    private static List<Row> rows(Map<String, List<Figures>> runs) {
        List<Row> rows = new ArrayList<>(List.of(
                new Row("frames into the texture (/s)", fs -> median(fs, f -> f.texturedFps)),
                new Row("frames into the texture, lowest run (/s)",
                        fs -> fs.stream().mapToDouble(f -> f.texturedFps).min().orElse(Double.NaN)),
                new Row("frames the page drew (/s)", fs -> median(fs, f -> f.pageFps)),
                new Row("latency page -> texture, p50 (ms)", fs -> median(fs, f -> p(f, 0.50))),
                new Row("latency page -> texture, p95 (ms)", fs -> median(fs, f -> p(f, 0.95))),
                new Row("latency p95, worst run (ms)", fs -> fs.stream().mapToDouble(f -> p(f, 0.95)).max().orElse(Double.NaN)),
                new Row("CPU per delivered frame, all procs (ms)", fs -> median(fs, f -> f.cpuMsPerFrame)),
                new Row("CPU per delivered frame, highest run (ms)",
                        fs -> fs.stream().mapToDouble(f -> f.cpuMsPerFrame).max().orElse(Double.NaN))));
        TreeSet<String> labels = new TreeSet<>();
        runs.values().forEach(fs -> fs.forEach(f -> labels.addAll(f.cpuMsPerFrameByProcess.keySet())));
        for (String label : labels) {
            rows.add(new Row("  of it " + label + " (ms)",
                    fs -> median(fs, f -> f.cpuMsPerFrameByProcess.getOrDefault(label, 0.0))));
        }
        rows.addAll(List.of(
                new Row("CPU, all processes (cores)", fs -> median(fs, f -> f.cpuCores)),
                new Row("memory, RSS sum, mean (MB)", fs -> median(fs, f -> f.rssMeanMb)),
                new Row("memory, RSS sum, peak (MB)", fs -> median(fs, f -> f.rssPeakMb)),
                new Row("processes", fs -> median(fs, f -> (double) f.processes)),
                new Row("llvmpipe threads in the browser", fs -> median(fs, f -> (double) f.rasterThreads)),
                new Row("machine load average during the runs", fs -> median(fs, f -> f.loadAverage))));
        return rows;
    }

    private static double p(Figures f, double q) {
        return percentile(sorted(f.latenciesMs), q);
    }

    private static long[] sorted(List<Long> values) {
        return values.stream().mapToLong(Long::longValue).sorted().toArray();
    }

    static long percentile(long[] sorted, double q) {
        return sorted[Math.min(sorted.length - 1, (int) Math.floor(q * sorted.length))];
    }

    static double median(List<Figures> runs, Function<Figures, Double> value) {
        double[] v = runs.stream().mapToDouble(value::apply).sorted().toArray();
        if (v.length == 0) {
            return Double.NaN;
        }
        return v.length % 2 == 1 ? v[v.length / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
    }

    private static String format(double v) {
        if (Double.isNaN(v)) {
            return "-";
        }
        return String.format(Locale.ROOT, v >= 100 || v == Math.rint(v) ? "%.0f" : "%.1f", v);
    }
}
