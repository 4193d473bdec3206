package marlune.vistan.bench;

import static org.lwjgl.opengl.GL11.*;
import static org.lwjgl.opengl.GL12.GL_BGR;

import com.google.gson.JsonArray;
import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferByte;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.net.ServerSocket;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Base64;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.atomic.AtomicReference;
import java.util.stream.Stream;
import javax.imageio.ImageIO;
import org.lwjgl.BufferUtils;

/**
 * Frames from headless Chromium: its screencast sends each new frame as a JPEG over DevTools;
 * the WebSocket thread decodes it, and the GL thread uploads the newest decoded frame.
 * A frame that a newer one replaces before the GL thread took it is never uploaded.
 */
final class ChromiumSource implements FrameSource {
    private final Path profile;
    private final Process chromium;
    private final DevTools devTools;
    private final AtomicReference<BufferedImage> newest = new AtomicReference<>();
    private volatile RuntimeException decodeFailure;
    private ByteBuffer upload; // GL thread only
    private int uploadedWidth = -1; // GL thread only
    private int uploadedHeight = -1; // GL thread only

    ChromiumSource(String url, int width, int height) throws IOException, InterruptedException {
        profile = Files.createTempDirectory("bench-chromium-");
        int port = freePort();
        chromium = new ProcessBuilder(command(profile, port, width, height, url))
                .redirectErrorStream(true)
                .redirectOutput(profile.resolve("chromium.log").toFile())
                .start();
        try {
            HttpClient http = HttpClient.newHttpClient();
            devTools = DevTools.connect(http, pageTarget(http, port), this::onEvent);
            startScreencast(width, height);
        } catch (RuntimeException | InterruptedException e) {
            stop(chromium, profile); // nobody else would end it
            throw e;
        }
    }

    private void startScreencast(int width, int height) {
        JsonObject metrics = new JsonObject();
        metrics.addProperty("width", width);
        metrics.addProperty("height", height);
        metrics.addProperty("deviceScaleFactor", 1);
        metrics.addProperty("mobile", false);
        devTools.call("Emulation.setDeviceMetricsOverride", metrics);
        devTools.call("Page.enable", null);
        JsonObject screencast = new JsonObject();
        screencast.addProperty("format", "jpeg");
        screencast.addProperty("quality", 80);
        screencast.addProperty("maxWidth", width);
        screencast.addProperty("maxHeight", height);
        screencast.addProperty("everyNthFrame", 1);
        devTools.call("Page.startScreencast", screencast);
    }

    /** Opens the page from the start: a navigation under way would detach the screencast. */
    static List<String> command(Path profile, int port, int width, int height, String url) {
        List<String> command = new ArrayList<>(List.of(
                "chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + profile, "--remote-debugging-port=" + port,
                "--window-size=" + width + "," + height));
        // Chromium's sandbox cannot run as root; everyone else keeps it.
        if (new com.sun.security.auth.module.UnixSystem().getUid() == 0) {
            command.add("--no-sandbox");
        }
        command.add(url);
        return command;
    }

    private static int freePort() throws IOException {
        try (ServerSocket socket = new ServerSocket(0, 1, java.net.InetAddress.getLoopbackAddress())) {
            return socket.getLocalPort();
        }
    }

    /** Waits for the DevTools endpoint and returns the WebSocket address of the first page. */
    private URI pageTarget(HttpClient http, int port) throws InterruptedException {
        HttpRequest list = HttpRequest.newBuilder(URI.create("http://127.0.0.1:" + port + "/json/list")).build();
        long deadline = System.nanoTime() + 30_000_000_000L;
        while (System.nanoTime() < deadline) {
            if (!chromium.isAlive()) {
                throw new IllegalStateException("chromium exited with status " + chromium.exitValue()
                        + "; see " + profile.resolve("chromium.log"));
            }
            try {
                String body = http.send(list, HttpResponse.BodyHandlers.ofString()).body();
                JsonArray targets = JsonParser.parseString(body).getAsJsonArray();
                for (JsonElement target : targets) {
                    JsonObject t = target.getAsJsonObject();
                    if ("page".equals(t.get("type").getAsString())) {
                        return URI.create(t.get("webSocketDebuggerUrl").getAsString());
                    }
                }
            } catch (IOException notYet) {
                // the endpoint is not listening yet
            }
            Thread.sleep(100);
        }
        throw new IllegalStateException("chromium's DevTools endpoint did not come up in 30 s");
    }

    /** WebSocket thread: acknowledges each frame at once, so that Chromium renders the next one meanwhile. */
    private void onEvent(JsonObject event) {
        if (!"Page.screencastFrame".equals(event.get("method").getAsString())) {
            return;
        }
        JsonObject params = event.getAsJsonObject("params");
        JsonObject ack = new JsonObject();
        ack.add("sessionId", params.get("sessionId"));
        devTools.send("Page.screencastFrameAck", ack);
        try {
            byte[] jpeg = Base64.getDecoder().decode(params.get("data").getAsString());
            newest.set(asBgr(ImageIO.read(new ByteArrayInputStream(jpeg))));
        } catch (IOException | RuntimeException e) {
            decodeFailure = new IllegalStateException("cannot decode a screencast frame", e);
        }
    }

    /** The image as 3-byte BGR rows, the layout that can go to GL as it is. */
    private static BufferedImage asBgr(BufferedImage image) {
        if (image.getType() == BufferedImage.TYPE_3BYTE_BGR) {
            return image;
        }
        BufferedImage bgr = new BufferedImage(image.getWidth(), image.getHeight(), BufferedImage.TYPE_3BYTE_BGR);
        bgr.getGraphics().drawImage(image, 0, 0, null);
        return bgr;
    }

    @Override
    public void deliver(int texture) {
        if (decodeFailure != null) {
            throw decodeFailure;
        }
        BufferedImage image = newest.getAndSet(null);
        if (image == null) {
            return;
        }
        byte[] bgr = ((DataBufferByte) image.getRaster().getDataBuffer()).getData();
        if (upload == null || upload.capacity() < bgr.length) {
            upload = BufferUtils.createByteBuffer(bgr.length);
        }
        upload.clear();
        upload.put(bgr).flip();
        int w = image.getWidth();
        int h = image.getHeight();
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (w != uploadedWidth || h != uploadedHeight) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGR, GL_UNSIGNED_BYTE, upload);
            uploadedWidth = w;
            uploadedHeight = h;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGR, GL_UNSIGNED_BYTE, upload);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }

    @Override
    public void close() {
        devTools.close();
        stop(chromium, profile);
    }

    private static void stop(Process chromium, Path profile) {
        List<ProcessHandle> tree = Stream.concat(chromium.descendants(), Stream.of(chromium.toHandle())).toList();
        tree.forEach(ProcessHandle::destroy);
        for (ProcessHandle p : tree) {
            try {
                p.onExit().get(5, java.util.concurrent.TimeUnit.SECONDS);
            } catch (Exception stillRunning) {
                p.destroyForcibly();
            }
        }
        deleteTree(profile);
    }

    private static void deleteTree(Path folder) {
        try (Stream<Path> files = Files.walk(folder)) {
            files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }
}
