package marlune.vistan.bench;

import java.util.Map;

/** The /proc readings behind the bench's CPU and memory figures. */
public final class ProcessTreeTest {
    private static int failures;

    public static void main(String[] unused) throws Exception {
        // A command name may hold spaces and ')' itself: fields count from the last ')'.
        String stat = "4242 (Web (Content) 1) S 1 4242 4242 0 -1 4194560 100 0 0 0 "
                + "250 75 3 4 20 0 12 0 1000 123456789 2000 18446744073709551615";
        check(ProcessTree.cpuTicks(stat) == 325, "utime + stime of a stat line");
        check(ProcessTree.rssKilobytes("Name:\tx\nVmPeak:\t  9000 kB\nVmRSS:\t  1234 kB\nRssAnon:\t 1 kB\n") == 1234,
                "VmRSS of a status text");
        check(ProcessTree.rssKilobytes("Name:\tzombie\nState:\tZ (zombie)\n") == 0, "a zombie has no VmRSS");

        // Kinds of process: Chromium rewrites its children's command lines into one spaced title,
        // whose later arguments hold slashes of their own.
        String[][] labels = {
            {"/usr/lib/x86_64-linux-gnu/wpe-webkit-1.1/WPEWebProcess\u000013\u000015\u0000", "WPEWebProcess"},
            {"/usr/lib/chromium/chromium\u0000--type=gpu-process\u0000--no-sandbox\u0000", "chromium gpu-process"},
            {"/usr/lib/chromium/chromium --type=renderer --user-data-dir=/tmp/bench-chromium-1 --lang=en-US",
                "chromium renderer"},
            {"/usr/lib/chromium/chromium\u0000--headless\u0000--user-data-dir=/tmp/p\u0000", "chromium"},
            {"", "?"},
        };
        for (String[] c : labels) {
            check(ProcessTree.label(c[0]).equals(c[1]), "label of " + c[0] + ": " + ProcessTree.label(c[0]));
        }

        // A child that burns CPU shows up in the tree, and its time counts.
        Map<Long, Long> before = ProcessTree.cpuMillis();
        Process child = new ProcessBuilder("sh", "-c", "i=0; while [ $i -lt 300000 ]; do i=$((i+1)); done; sleep 30").start();
        try {
            Thread.sleep(1500);
            check(ProcessTree.pids().contains(child.pid()), "a child is in the tree");
            long used = ProcessTree.cpuMillisBetween(before, ProcessTree.cpuMillis());
            check(used >= 100, "the child's CPU counts: " + used + " ms");
            check(ProcessTree.rssBytes() > 10L << 20, "the JVM's memory counts");
        } finally {
            child.destroy();
        }
        System.out.println(failures == 0 ? "ok" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.out.println("FAIL " + what);
            failures++;
        }
    }
}
