package marlune.vistan.bench;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.concurrent.locks.LockSupport;

/**
 * Drives a frame source from the GL thread at a fixed poll rate, reads the stamp in the texture
 * after every tick, and turns what it saw into {@link Figures}. GL thread only.
 */
final class Measurement {
    private static final long FIRST_FRAME_TIMEOUT_NANOS = 30_000_000_000L;
    private static final long RSS_SAMPLE_NANOS = 500_000_000L;

    private final FrameSource source;
    private final TextureProbe probe;
    private final long tickNanos;
    private Stamp last;

    Measurement(FrameSource source, TextureProbe probe, int pollHz) {
        this.source = source;
        this.probe = probe;
        this.tickNanos = 1_000_000_000L / pollHz;
    }

    Figures run(String variant, double warmupSeconds, double seconds) {
        waitForFirstStamp();
        runFor(warmupSeconds, null);
        Sample sample = new Sample();
        Map<Long, Long> cpuBefore = ProcessTree.cpuMillis();
        long start = System.nanoTime();
        runFor(seconds, sample);
        double elapsed = (System.nanoTime() - start) / 1e9;
        Map<String, Long> cpu = ProcessTree.cpuMillisByLabel(cpuBefore, ProcessTree.cpuMillis());
        return sample.figures(variant, elapsed, cpu);
    }

    private void waitForFirstStamp() {
        long deadline = System.nanoTime() + FIRST_FRAME_TIMEOUT_NANOS;
        while (last == null) {
            if (System.nanoTime() > deadline) {
                throw new IllegalStateException("no stamped frame reached the texture in 30 s");
            }
            tick(null);
        }
    }

    private void runFor(double seconds, Sample sample) {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            tick(sample);
        }
    }

    private void tick(Sample sample) {
        long next = System.nanoTime() + tickNanos;
        source.deliver(probe.texture);
        Stamp stamp = probe.read();
        if (stamp != null && (last == null || stamp.counter() != last.counter())) {
            if (sample != null) {
                sample.frame(stamp, System.currentTimeMillis());
            }
            last = stamp;
        }
        if (sample != null) {
            sample.maybeSampleMemory();
        }
        LockSupport.parkNanos(next - System.nanoTime());
    }

    /** What the measured window saw. */
    private static final class Sample {
        final List<Long> latencies = new ArrayList<>();
        final List<Long> rss = new ArrayList<>();
        int firstCounter = -1;
        int lastCounter;
        long nextRss = System.nanoTime();

        void frame(Stamp stamp, long nowMillis) {
            latencies.add(stamp.ageAt(nowMillis));
            if (firstCounter < 0) {
                firstCounter = stamp.counter();
            }
            lastCounter = stamp.counter();
        }

        void maybeSampleMemory() {
            if (System.nanoTime() >= nextRss) {
                rss.add(ProcessTree.rssBytes());
                nextRss += RSS_SAMPLE_NANOS;
            }
        }

        Figures figures(String variant, double elapsed, Map<String, Long> cpuMillis) {
            if (latencies.isEmpty()) {
                throw new IllegalStateException(variant + ": no frame reached the texture while measuring");
            }
            Figures f = new Figures();
            f.variant = variant;
            f.seconds = elapsed;
            f.texturedFps = latencies.size() / elapsed;
            f.pageFps = ((lastCounter - firstCounter) & 0xffffff) / elapsed;
            f.latenciesMs = latencies;
            long cpu = cpuMillis.values().stream().mapToLong(Long::longValue).sum();
            f.cpuMsPerFrame = (double) cpu / latencies.size();
            f.cpuMsPerFrameByProcess = new TreeMap<>();
            cpuMillis.forEach((label, ms) -> f.cpuMsPerFrameByProcess.put(label, (double) ms / latencies.size()));
            f.cpuCores = cpu / 1000.0 / elapsed;
            f.rssMeanMb = rss.stream().mapToLong(Long::longValue).average().orElse(0) / (1 << 20);
            f.rssPeakMb = rss.stream().mapToLong(Long::longValue).max().orElse(0) / (double) (1 << 20);
            f.processes = ProcessTree.pids().size();
            f.rasterThreads = ProcessTree.childThreadsNamed("llvmpipe");
            f.loadAverage = loadAverage();
            return f;
        }

        static double loadAverage() {
            try {
                return Double.parseDouble(Files.readString(Path.of("/proc/loadavg")).split(" ")[0]);
            } catch (IOException | RuntimeException e) {
                return Double.NaN;
            }
        }
    }
}
