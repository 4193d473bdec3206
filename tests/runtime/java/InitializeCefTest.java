import java.io.IOException;
import java.net.HttpURLConnection;
import java.net.URL;
import java.nio.charset.StandardCharsets;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

import marlune.vistan.Vistan;

/** Starts the runtime from a real JVM, twice, and checks the inspector's HTTP listener. */
public final class InitializeCefTest {
    private static final int INSPECTOR_PORT = 9091;
    private static int failures = 0;

    public static void main(String[] args) throws Exception {
        check(returnsWithin(30_000), "initializeCef returned");
        check(returnsWithin(30_000), "a second initializeCef returned");

        String page = get("http://127.0.0.1:" + INSPECTOR_PORT + "/");
        check(page != null && page.contains("Inspectable pages"), "the inspector answered HTTP on 127.0.0.1");
        List<String> addresses = ownListeningAddresses(INSPECTOR_PORT);
        check(!addresses.isEmpty(), "this process listens on the inspector port");
        for (String address : addresses) {
            check(address.equals("0100007F"), "the inspector listens on 127.0.0.1 only (found " + address + ")");
        }
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok: " : "FAILED: ") + what);
        if (!ok) failures++;
    }

    private static boolean returnsWithin(long millis) throws InterruptedException {
        Thread starter = new Thread(Vistan::initializeCef);
        starter.setDaemon(true);
        starter.start();
        starter.join(millis);
        return !starter.isAlive();
    }

    private static String get(String address) {
        try {
            HttpURLConnection connection = (HttpURLConnection) new URL(address).openConnection();
            connection.setConnectTimeout(10_000);
            connection.setReadTimeout(10_000);
            if (connection.getResponseCode() != 200) return null;
            return new String(connection.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return null;
        }
    }

    /** Local addresses (hex, as the kernel lists them) of this process's listening sockets on the port. */
    private static List<String> ownListeningAddresses(int port) throws IOException {
        Set<String> inodes = new HashSet<>();
        try (DirectoryStream<Path> fds = Files.newDirectoryStream(Paths.get("/proc/self/fd"))) {
            for (Path fd : fds) {
                try {
                    String target = Files.readSymbolicLink(fd).toString();
                    if (target.startsWith("socket:[")) inodes.add(target.substring(8, target.length() - 1));
                } catch (IOException e) {
                    // closed while listing
                }
            }
        }
        List<String> addresses = new ArrayList<>();
        String portHex = String.format("%04X", port);
        for (String table : new String[] {"/proc/net/tcp", "/proc/net/tcp6"}) {
            for (String line : Files.readAllLines(Paths.get(table))) {
                String[] f = line.trim().split("\\s+");
                if (f.length < 10 || !f[3].equals("0A")) continue; // 0A: LISTEN
                String[] local = f[1].split(":");
                if (local.length == 2 && local[1].equals(portHex) && inodes.contains(f[9])) addresses.add(local[0]);
            }
        }
        return addresses;
    }
}
