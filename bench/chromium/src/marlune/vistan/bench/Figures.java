package marlune.vistan.bench;

import java.util.List;
import java.util.Map;

/** What one system achieved in one run; passed from a measuring process to the report as JSON. */
final class Figures {
    /** The variant as given on the command line: a system and its extra environment. */
    String variant;
    int width;
    int height;
    double seconds;
    /** Distinct page frames that reached the texture, per second. */
    double texturedFps;
    /** Frames the page drew per second, from its own counter. */
    double pageFps;
    /** Page-to-texture age of each frame that reached the texture, in ms, in arrival order. */
    List<Long> latenciesMs;
    /** CPU time of the whole process tree per frame that reached the texture. */
    double cpuMsPerFrame;
    /** The same, per kind of process (see {@link ProcessTree#label}). */
    Map<String, Double> cpuMsPerFrameByProcess;
    /** CPU time of the whole process tree per second of wall time. */
    double cpuCores;
    /** Resident memory of the whole process tree: mean and peak of the samples. */
    double rssMeanMb;
    double rssPeakMb;
    int processes;
    /** Mesa llvmpipe rasteriser threads in the browser's processes at the end of the run. */
    int rasterThreads;
    /** The machine's one-minute load average at the end of the run: how contended the CPUs were. */
    double loadAverage;
}
