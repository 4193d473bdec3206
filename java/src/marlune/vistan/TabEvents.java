package marlune.vistan;

import java.util.ArrayList;
import java.util.List;

/**
 * A batch of a tab's events, filled by the native side and then handed to the listener outside
 * every lock. The kinds are numbered as the library numbers them. Used by one thread.
 */
final class TabEvents {
    private static final int ADDRESS = 0, TITLE = 1, LOAD_START = 2, LOAD_END = 3, LOAD_ERROR = 4,
            PROCESS_ENDED = 5, CONSOLE = 6, MESSAGE = 7;

    private record Event(int kind, int code, String text, String detail, int line) {}

    private final List<Event> events = new ArrayList<>();

    /** Called by the native side, one call per event. */
    void add(int kind, int code, String text, String detail, int line) {
        events.add(new Event(kind, code, text, detail, line));
    }

    /** Hands every event to the listener, if any, in order, and empties the batch. */
    void deliver(GLTab tab, TabListener listener) {
        for (Event e : events) {
            if (listener == null) continue;
            try {
                deliver(tab, listener, e);
            } catch (RuntimeException failure) {
                Thread self = Thread.currentThread();
                self.getUncaughtExceptionHandler().uncaughtException(self, failure);
            }
        }
        events.clear();
    }

    private static void deliver(GLTab tab, TabListener listener, Event e) {
        switch (e.kind) {
            case ADDRESS -> listener.onAddressChange(tab, e.text);
            case TITLE -> listener.onTitleChange(tab, e.text);
            case LOAD_START -> listener.onLoadStart(tab, e.text);
            case LOAD_END -> listener.onLoadEnd(tab, e.text, e.code);
            case LOAD_ERROR -> listener.onLoadError(tab, e.code, e.text, e.detail);
            case PROCESS_ENDED -> listener.onProcessEnded(tab, of(TabListener.ProcessEnd.values(), e.code));
            case CONSOLE -> listener.onConsoleMessage(tab, of(TabListener.ConsoleLevel.values(), e.code), e.text,
                    e.detail, e.line);
            case MESSAGE -> listener.onMessage(tab, e.text, e.detail);
            default -> { }
        }
    }

    private static <T> T of(T[] values, int code) {
        return values[code >= 0 && code < values.length ? code : 0];
    }
}
