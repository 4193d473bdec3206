package marlune.vistan.bench;

import java.io.PrintStream;
import java.util.Locale;
import java.util.function.ToDoubleFunction;

/** Prints both systems' figures side by side with their ratios. */
final class Report {
    private Report() {
    }

    private record Row(String label, String unit, ToDoubleFunction<Figures> value) {
    }

    private static final Row[] ROWS = {
        new Row("frames into the texture", "/s", f -> f.texturedFps),
        new Row("frames the page drew", "/s", f -> f.pageFps),
        new Row("latency page -> texture, mean", "ms", f -> f.latencyMeanMs),
        new Row("latency page -> texture, median", "ms", f -> f.latencyP50Ms),
        new Row("latency page -> texture, 95th pct", "ms", f -> f.latencyP95Ms),
        new Row("CPU per delivered frame (all procs)", "ms", f -> f.cpuMsPerFrame),
        new Row("CPU, all processes", "cores", f -> f.cpuCores),
        new Row("memory, RSS sum, mean", "MB", f -> f.rssMeanMb),
        new Row("memory, RSS sum, peak", "MB", f -> f.rssPeakMb),
        new Row("processes", "", f -> f.processes),
    };

    static void print(Figures nembra, Figures chromium, PrintStream out) {
        out.printf(Locale.ROOT, "%n%-42s %10s %10s %16s%n", "", "Nembra", "Chromium", "Nembra/Chromium");
        for (Row row : ROWS) {
            double n = row.value.applyAsDouble(nembra);
            double c = row.value.applyAsDouble(chromium);
            String ratio = c == 0 ? "-" : String.format(Locale.ROOT, "%.2f", n / c);
            out.printf(Locale.ROOT, "%-42s %10s %10s %16s%n",
                    row.label + (row.unit.isEmpty() ? "" : " (" + row.unit + ")"), format(n), format(c), ratio);
        }
        out.println();
        out.println("Ratios above 1 favour Nembra for frame rates; below 1 favour it for latency, CPU and memory.");
        out.println("CPU and memory cover each system's whole process tree: the measuring JVM (its GL upload,");
        out.println("and for Chromium the JPEG decoding) plus every browser process it started.");
    }

    private static String format(double v) {
        return String.format(Locale.ROOT, v >= 100 || v == Math.rint(v) ? "%.0f" : "%.1f", v);
    }
}
