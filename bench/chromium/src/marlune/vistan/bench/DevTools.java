package marlune.vistan.bench;

import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.WebSocket;
import java.time.Duration;
import java.util.Map;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CompletionStage;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.Consumer;

/**
 * A client of one DevTools target over its WebSocket. Commands may be sent from any thread;
 * events are handed, one at a time and in order, to the consumer on the WebSocket's thread.
 */
final class DevTools implements WebSocket.Listener, AutoCloseable {
    private final Consumer<JsonObject> events;
    private final AtomicInteger nextId = new AtomicInteger(1);
    private final Map<Integer, CompletableFuture<JsonObject>> pending = new ConcurrentHashMap<>();
    private final StringBuilder message = new StringBuilder(); // WebSocket thread only
    private WebSocket socket; // guarded by this: the socket allows one send at a time

    private DevTools(Consumer<JsonObject> events) {
        this.events = events;
    }

    static DevTools connect(HttpClient http, URI target, Consumer<JsonObject> events) {
        DevTools client = new DevTools(events);
        WebSocket socket = http.newWebSocketBuilder().connectTimeout(Duration.ofSeconds(10))
                .buildAsync(target, client).join();
        synchronized (client) {
            client.socket = socket;
        }
        return client;
    }

    /** Sends a command and waits for its result; throws when the target answers with an error. */
    JsonObject call(String method, JsonObject params) {
        try {
            return send(method, params).get(30, TimeUnit.SECONDS);
        } catch (Exception e) {
            throw new IllegalStateException(method + " failed: " + e.getMessage(), e);
        }
    }

    /** Sends a command without waiting for its result. */
    CompletableFuture<JsonObject> send(String method, JsonObject params) {
        int id = nextId.getAndIncrement();
        JsonObject command = new JsonObject();
        command.addProperty("id", id);
        command.addProperty("method", method);
        command.add("params", params == null ? new JsonObject() : params);
        CompletableFuture<JsonObject> result = new CompletableFuture<>();
        pending.put(id, result);
        synchronized (this) {
            socket.sendText(command.toString(), true).join();
        }
        return result;
    }

    @Override
    public CompletionStage<?> onText(WebSocket webSocket, CharSequence data, boolean last) {
        message.append(data);
        if (last) {
            JsonObject received = JsonParser.parseString(message.toString()).getAsJsonObject();
            message.setLength(0);
            dispatch(received);
        }
        webSocket.request(1);
        return null;
    }

    private void dispatch(JsonObject received) {
        if (!received.has("id")) {
            events.accept(received);
            return;
        }
        CompletableFuture<JsonObject> result = pending.remove(received.get("id").getAsInt());
        if (result == null) {
            return;
        }
        if (received.has("error")) {
            result.completeExceptionally(new IllegalStateException(received.get("error").toString()));
        } else {
            result.complete(received.getAsJsonObject("result"));
        }
    }

    @Override
    public CompletionStage<?> onClose(WebSocket webSocket, int statusCode, String reason) {
        failPending(new IllegalStateException("DevTools connection closed: " + reason));
        return null;
    }

    @Override
    public void onError(WebSocket webSocket, Throwable error) {
        failPending(error);
    }

    private void failPending(Throwable error) {
        pending.values().forEach(f -> f.completeExceptionally(error));
        pending.clear();
    }

    @Override
    public synchronized void close() {
        socket.abort();
    }
}
