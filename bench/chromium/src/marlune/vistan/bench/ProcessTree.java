package marlune.vistan.bench;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.stream.Collectors;
import java.util.stream.Stream;

/** CPU time, resident memory and threads of this process and all its descendants, from /proc. */
final class ProcessTree {
    /** Linux reports CPU times in clock ticks of 1/100 s (USER_HZ) on every architecture we run. */
    static final long MILLIS_PER_TICK = 10;
    static final String SELF = "measuring JVM";

    private ProcessTree() {
    }

    static List<Long> pids() {
        ProcessHandle self = ProcessHandle.current();
        return Stream.concat(Stream.of(self), self.descendants())
                .map(ProcessHandle::pid).collect(Collectors.toList());
    }

    /** CPU milliseconds (user + system) used so far, per live process of the tree. */
    static Map<Long, Long> cpuMillis() {
        Map<Long, Long> cpu = new HashMap<>();
        for (long pid : pids()) {
            String stat = read(Path.of("/proc", Long.toString(pid), "stat"));
            if (stat != null) {
                cpu.put(pid, cpuTicks(stat) * MILLIS_PER_TICK);
            }
        }
        return cpu;
    }

    /** CPU milliseconds the tree used between two {@link #cpuMillis()} samples; new processes count whole. */
    static long cpuMillisBetween(Map<Long, Long> before, Map<Long, Long> after) {
        long sum = 0;
        for (Map.Entry<Long, Long> e : after.entrySet()) {
            sum += e.getValue() - before.getOrDefault(e.getKey(), 0L);
        }
        return sum;
    }

    /** CPU milliseconds per kind of process between two {@link #cpuMillis()} samples, by {@link #label}. */
    static Map<String, Long> cpuMillisByLabel(Map<Long, Long> before, Map<Long, Long> after) {
        long self = ProcessHandle.current().pid();
        Map<String, Long> byLabel = new TreeMap<>();
        for (Map.Entry<Long, Long> e : after.entrySet()) {
            String cmdline = read(Path.of("/proc", e.getKey().toString(), "cmdline"));
            String label = e.getKey() == self ? SELF : label(cmdline == null ? "" : cmdline);
            byLabel.merge(label, e.getValue() - before.getOrDefault(e.getKey(), 0L), Long::sum);
        }
        return byLabel;
    }

    /**
     * The kind of process a /proc/PID/cmdline text shows: the program's file name, and for
     * Chromium's children their {@code --type}, such as "chromium renderer". Arguments are
     * separated by NUL, or by spaces where a process rewrote its command line as one title.
     */
    static String label(String cmdline) {
        String[] args = cmdline.split("[\0 ]");
        String program = args[0].substring(args[0].lastIndexOf('/') + 1);
        for (String arg : args) {
            if (arg.startsWith("--type=")) {
                return program + " " + arg.substring("--type=".length());
            }
        }
        return program.isEmpty() ? "?" : program;
    }

    /** Threads of this process's descendants whose name starts with the prefix, such as Mesa's "llvmpipe-3". */
    static int childThreadsNamed(String prefix) {
        int count = 0;
        for (long pid : ProcessHandle.current().descendants().map(ProcessHandle::pid).toList()) {
            try (Stream<Path> tasks = Files.list(Path.of("/proc", Long.toString(pid), "task"))) {
                for (Path task : (Iterable<Path>) tasks::iterator) {
                    String name = read(task.resolve("comm"));
                    if (name != null && name.startsWith(prefix)) {
                        count++;
                    }
                }
            } catch (IOException ended) {
                // the process ended meanwhile
            }
        }
        return count;
    }

    /** Sum of the resident set sizes of the tree's live processes, in bytes. */
    static long rssBytes() {
        long sum = 0;
        for (long pid : pids()) {
            String status = read(Path.of("/proc", Long.toString(pid), "status"));
            if (status != null) {
                sum += rssKilobytes(status) * 1024;
            }
        }
        return sum;
    }

    /**
     * utime + stime of a /proc/PID/stat line. The command name in parentheses may itself hold
     * spaces and parentheses, so the fields are counted from the last ')'.
     */
    static long cpuTicks(String stat) {
        String[] fields = stat.substring(stat.lastIndexOf(')') + 2).trim().split(" +");
        // fields[0] is field 3 of proc(5), state; utime and stime are fields 14 and 15.
        return Long.parseLong(fields[11]) + Long.parseLong(fields[12]);
    }

    /** VmRSS of a /proc/PID/status text in kB; 0 when absent (a zombie). */
    static long rssKilobytes(String status) {
        for (String line : status.split("\n")) {
            if (line.startsWith("VmRSS:")) {
                return Long.parseLong(line.substring(6).trim().split(" +")[0]);
            }
        }
        return 0;
    }

    private static String read(Path file) {
        try {
            return Files.readString(file, StandardCharsets.ISO_8859_1);
        } catch (IOException e) {
            return null; // the process ended meanwhile
        }
    }
}
