package marlune.vistan.demo;

import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.util.Map;

/**
 * Serves the built-in page from the demo's own class path on 127.0.0.1, on a free port.
 * Only the files named in {@link #FILES} are served, so no request path can reach anything else.
 * Requests run on the server's own thread.
 */
final class PageServer implements AutoCloseable {
    static final String RESOURCE_FOLDER = "/web/";
    static final Map<String, String> FILES = Map.of(
            "index.html", "text/html; charset=utf-8",
            "demo.css", "text/css; charset=utf-8",
            "demo.js", "text/javascript; charset=utf-8");

    private final HttpServer server;

    private PageServer(HttpServer server) {
        this.server = server;
    }

    static PageServer start() throws IOException {
        HttpServer server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/", PageServer::serve);
        server.start();
        return new PageServer(server);
    }

    /** Address of the built-in page. */
    String pageUrl() {
        return "http://127.0.0.1:" + server.getAddress().getPort() + "/index.html";
    }

    @Override
    public void close() {
        server.stop(0);
    }

    private static void serve(HttpExchange exchange) throws IOException {
        try (exchange) {
            String name = exchange.getRequestURI().getPath();
            name = name.equals("/") ? "index.html" : name.substring(1);
            String type = FILES.get(name);
            byte[] body = type == null ? null : read(RESOURCE_FOLDER + name);
            if (!exchange.getRequestMethod().equals("GET") || body == null) {
                exchange.sendResponseHeaders(404, -1);
                return;
            }
            exchange.getResponseHeaders().set("Content-Type", type);
            exchange.getResponseHeaders().set("Cache-Control", "no-store");
            exchange.sendResponseHeaders(200, body.length);
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(body);
            }
        }
    }

    private static byte[] read(String resource) throws IOException {
        try (InputStream in = PageServer.class.getResourceAsStream(resource)) {
            return in == null ? null : in.readAllBytes();
        }
    }
}
