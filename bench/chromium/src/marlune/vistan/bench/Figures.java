package marlune.vistan.bench;

/** What one system achieved in one run; passed from a measuring process to the report as JSON. */
final class Figures {
    String system;
    double seconds;
    /** Distinct page frames that reached the texture, per second. */
    double texturedFps;
    /** Frames the page drew per second, from its own counter. */
    double pageFps;
    double latencyMeanMs;
    double latencyP50Ms;
    double latencyP95Ms;
    /** CPU time of the whole process tree per frame that reached the texture. */
    double cpuMsPerFrame;
    /** CPU time of the whole process tree per second of wall time. */
    double cpuCores;
    /** Resident memory of the whole process tree: mean and peak of the samples. */
    double rssMeanMb;
    double rssPeakMb;
    int processes;
}
