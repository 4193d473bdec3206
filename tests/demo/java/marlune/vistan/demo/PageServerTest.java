package marlune.vistan.demo;

import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;

/** The built-in page's server: the page's three files, and nothing else, from 127.0.0.1. */
public final class PageServerTest {
    private record Case(String method, String path, int status, String type, String bodyHas) {
    }

    public static void main(String[] unused) throws Exception {
        Case[] cases = {
            new Case("GET", "/", 200, "text/html; charset=utf-8", "<script src=\"demo.js\">"),
            new Case("GET", "/index.html", 200, "text/html; charset=utf-8", "window.closeTab()"),
            new Case("GET", "/demo.css", 200, "text/css; charset=utf-8", "#ff7a18"),
            new Case("GET", "/demo.js", 200, "text/javascript; charset=utf-8", "window.openURL("),
            new Case("GET", "/missing.html", 404, null, null),
            new Case("GET", "/web/index.html", 404, null, null),
            new Case("GET", "/marlune/vistan/demo/Demo.class", 404, null, null),
            new Case("GET", "/%2E%2E/web/index.html", 404, null, null),
            new Case("POST", "/index.html", 404, null, null),
        };
        int failures = 0;
        HttpClient http = HttpClient.newHttpClient();
        try (PageServer server = PageServer.start()) {
            URI page = URI.create(server.pageUrl());
            if (!page.getHost().equals("127.0.0.1") || !page.getPath().equals("/index.html")) {
                System.out.println("FAIL page URL " + page);
                failures++;
            }
            for (Case c : cases) {
                HttpRequest request = HttpRequest.newBuilder(page.resolve(c.path))
                        .method(c.method, HttpRequest.BodyPublishers.noBody()).build();
                HttpResponse<String> r = http.send(request, HttpResponse.BodyHandlers.ofString());
                String type = r.headers().firstValue("Content-Type").orElse(null);
                boolean ok = r.statusCode() == c.status
                        && (c.type == null || c.type.equals(type))
                        && (c.bodyHas == null || r.body().contains(c.bodyHas));
                if (!ok) {
                    System.out.println("FAIL " + c.method + " " + c.path + ": " + r.statusCode() + " " + type);
                    failures++;
                }
            }
        }
        System.out.println(failures == 0 ? "ok" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
