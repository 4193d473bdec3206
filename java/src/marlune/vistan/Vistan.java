package marlune.vistan;

/** Starts the browser runtime and opens tabs. Call {@link #initializeCef()} once, first. */
public final class Vistan {
    static {
        NativeLibraries.load();
    }

    private Vistan() {}

    /** Starts the browser runtime; returns once the engine is initialised. Later calls return at once. */
    public static native void initializeCef();

    /** Returns the new tab's handle; blocks until its browser exists. */
    static native long openGLTabNative(long window, String url);

    /**
     * Opens a tab on the URL. {@code window} is the X11 id of the window whose input the tab
     * receives, or 0. Blocks until the tab's browser exists.
     *
     * @throws IllegalStateException when no browser came
     */
    public static GLTab openGLTab(long window, String url) {
        return openGLTab(window, url, null);
    }

    /**
     * Opens a tab as {@link #openGLTab(long, String)} does, with a listener that hears every event
     * of the tab from the first on (null: none).
     */
    public static GLTab openGLTab(long window, String url, TabListener listener) {
        long handle = openGLTabNative(window, url);
        if (handle == 0) {
            throw new IllegalStateException("no browser was created for " + url);
        }
        return new GLTab(handle, listener);
    }
}
