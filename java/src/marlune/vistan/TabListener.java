package marlune.vistan;

/**
 * What a tab's pages do. Every call comes on the tab's own event thread, named
 * {@code nembra-events-N}, in the order the engine reported the events; never on the engine's
 * thread, so a listener may take its time and may call the tab's methods, {@link GLTab#close()}
 * and {@link GLTab#release()} included. An exception it throws goes to that thread's
 * uncaught-exception handler, and the next event still comes. Every method does nothing unless
 * overridden.
 */
public interface TabListener {
    /** How a page's process ended. */
    enum ProcessEnd { ABNORMAL_TERMINATION, KILLED, CRASHED, OUT_OF_MEMORY }

    /** Severity of a console message, as the page logged it. */
    enum ConsoleLevel { DEFAULT, DEBUG, INFO, WARNING, ERROR }

    /** The main frame's address changed. */
    default void onAddressChange(GLTab tab, String url) {}

    default void onTitleChange(GLTab tab, String title) {}

    /** The main frame started showing a new document. */
    default void onLoadStart(GLTab tab, String url) {}

    /** The main frame finished loading; {@code httpStatus} is 0 for a document that came from no HTTP response. */
    default void onLoadEnd(GLTab tab, String url, int httpStatus) {}

    /**
     * The main frame's load failed: {@code errorCode} and {@code errorText} are CEF's net error
     * code and name, such as -102 and "ERR_CONNECTION_REFUSED". -3 ("ERR_ABORTED") is a load
     * that another one replaced. The tab shows an error page for every other code.
     */
    default void onLoadError(GLTab tab, int errorCode, String errorText, String failedUrl) {}

    /**
     * The page's process ended unasked (a crash, a kill, its memory limit); the tab shows an error
     * page, and its next load starts a new process. {@code window.closeTab()} is the page's own
     * choice and is not reported.
     */
    default void onProcessEnded(GLTab tab, ProcessEnd how) {}

    default void onConsoleMessage(GLTab tab, ConsoleLevel level, String message, String source, int line) {}

    /**
     * A frame of the tab's pages called {@code window.nembra.postMessage(message)}. {@code origin}
     * is that frame's origin, such as "https://example.com", or "null" for an opaque one.
     */
    default void onMessage(GLTab tab, String message, String origin) {}
}
