package marlune.vistan.bench;

import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;

/** Serves the bench page, and nothing else, on 127.0.0.1 at a free port. */
final class StampPageServer implements AutoCloseable {
    private final HttpServer server;

    StampPageServer() throws IOException {
        byte[] page;
        try (InputStream in = StampPageServer.class.getResourceAsStream("/page/stamp.html")) {
            if (in == null) {
                throw new IOException("the bench page is not on the class path");
            }
            page = in.readAllBytes();
        }
        server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/stamp.html", exchange -> {
            try (exchange; OutputStream out = exchange.getResponseBody()) {
                exchange.getResponseHeaders().set("Content-Type", "text/html; charset=utf-8");
                exchange.sendResponseHeaders(200, page.length);
                out.write(page);
            }
        });
        server.start();
    }

    String url() {
        return "http://127.0.0.1:" + server.getAddress().getPort() + "/stamp.html";
    }

    @Override
    public void close() {
        server.stop(0);
    }
}
