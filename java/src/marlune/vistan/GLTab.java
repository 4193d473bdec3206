package marlune.vistan;

import java.nio.charset.StandardCharsets;
import java.util.concurrent.atomic.AtomicInteger;

/** A tab whose frames go into an OpenGL texture of the caller's current context. */
public final class GLTab extends VistanTab {
    GLTab(long handle, TabListener listener) {
        super(handle);
        this.listener = listener;
        startEventThread();
    }

    /**
     * Uploads the tab's waiting frame, if any, into the texture. Call regularly, on the thread
     * whose current GL context owns the texture: the browser waits until its frame is taken.
     */
    public void updateTexture(int textureName) {
        withHandle(h -> updateGLTexture(h, textureName));
    }

    static native void updateGLTexture(long handle, int texture);

    // Input in page coordinates, for a page drawn anywhere but 1:1 over the tab's window (a quad
    // in a 3D scene, a panel) or a tab opened with window 0. Any thread. Pointer events reach the
    // page in call order, and so do keys; the engine queues the two apart, so wait for a click's
    // effect (the field's focus) before typing into what it focuses. Values are java.awt.event's: modifiers are InputEvent's extended
    // ones (getModifiersEx()), buttons MouseEvent.BUTTON1 to BUTTON3, keys KeyEvent's codes and
    // locations.

    /** The pointer moved to (x, y) on the page. */
    public void mouseMoved(int x, int y, int modifiers) {
        withHandle(h -> sendMouseMove(h, x, y, modifiers));
    }

    /** A button went down at (x, y); double and triple clicks are counted as the system counts them. */
    public void mousePressed(int x, int y, int button, int modifiers) {
        withHandle(h -> sendMouseButton(h, x, y, button, true, modifiers));
    }

    public void mouseReleased(int x, int y, int button, int modifiers) {
        withHandle(h -> sendMouseButton(h, x, y, button, false, modifiers));
    }

    /** The pointer left the page. */
    public void mouseExited() {
        withHandle(GLTab::sendMouseLeave);
    }

    /**
     * The wheel turned over (x, y): 120 per notch, positive deltas scroll up and left (for AWT's
     * MouseWheelEvent pass {@code -120 * getWheelRotation()}, horizontal with Shift held).
     */
    public void mouseWheel(int x, int y, int deltaX, int deltaY, int modifiers) {
        withHandle(h -> sendMouseWheel(h, x, y, deltaX, deltaY, modifiers));
    }

    /**
     * A key went down. Keys that type text type it through {@link #typeText}; their key-down
     * alone reaches the page only as a shortcut, with Ctrl or Alt held.
     */
    public void keyPressed(int keyCode, int keyLocation, int modifiers) {
        withHandle(h -> sendKey(h, keyCode, keyLocation, true, modifiers));
    }

    public void keyReleased(int keyCode, int keyLocation, int modifiers) {
        withHandle(h -> sendKey(h, keyCode, keyLocation, false, modifiers));
    }

    /**
     * Types the text: each character pressed and released once, any Unicode, surrogate pairs
     * whole (a lone surrogate is dropped). Control characters are keys: use {@link #keyPressed}.
     */
    public void typeText(String text) {
        withHandle(h -> sendText(h, text));
    }

    /** The page gains or loses the keyboard focus (focus and blur events). */
    public void setFocus(boolean focused) {
        withHandle(h -> sendFocus(h, focused));
    }

    /**
     * Several tabs opened on one window: the window's mouse, keyboard and focus go to one of them,
     * the last one opened unless another took them with this call. When the tab with the input
     * closes, the last opened of the others takes it. Returns false when this tab has no window
     * (opened with window 0) or is closed.
     */
    public boolean takeWindowInput() {
        boolean[] taken = new boolean[1];
        withHandle(h -> taken[0] = takeWindowInput(h));
        return taken[0];
    }

    static native boolean takeWindowInput(long handle);

    static native void sendMouseMove(long handle, int x, int y, int modifiers);

    static native void sendMouseButton(long handle, int x, int y, int button, boolean pressed, int modifiers);

    static native void sendMouseLeave(long handle);

    static native void sendMouseWheel(long handle, int x, int y, int deltaX, int deltaY, int modifiers);

    static native void sendKey(long handle, int keyCode, int keyLocation, boolean pressed, int modifiers);

    static native void sendText(long handle, String text);

    static native void sendFocus(long handle, boolean focused);

    // --- Navigation, script, the page channel and the listener. Any thread; each call is
    // carried out later on the engine's thread, in the order made.

    /** The largest message, in bytes of UTF-8, either way between Java and a page. */
    public static final int MAX_MESSAGE_BYTES = 1 << 20;

    private static final AtomicInteger eventThreads = new AtomicInteger();
    private volatile TabListener listener;

    /** Loads the URL into the main frame. */
    public void loadURL(String url) {
        withHandle(h -> loadURLNative(h, url));
    }

    public void reload() {
        withHandle(h -> navigateNative(h, 0));
    }

    /** Goes one step back in the tab's history; nothing when there is none. */
    public void goBack() {
        withHandle(h -> navigateNative(h, -1));
    }

    /** Goes one step forward in the tab's history; nothing when there is none. */
    public void goForward() {
        withHandle(h -> navigateNative(h, 1));
    }

    /** Runs the code in the main frame's current document; its result and exceptions are dropped. */
    public void executeJavaScript(String code) {
        withHandle(h -> executeJavaScriptNative(h, code));
    }

    /**
     * Dispatches a {@code message} event on the main frame's {@code window}: its {@code data} is
     * the text, its {@code origin} empty. Messages arrive in the order posted; one posted while
     * no document is ready is lost with it.
     *
     * @throws IllegalArgumentException when the text is longer than {@link #MAX_MESSAGE_BYTES} in UTF-8
     */
    public void postMessage(String text) {
        int bytes = text.getBytes(StandardCharsets.UTF_8).length;
        if (bytes > MAX_MESSAGE_BYTES) {
            throw new IllegalArgumentException("a message of " + bytes + " bytes is larger than the "
                    + MAX_MESSAGE_BYTES + " bytes a page takes");
        }
        withHandle(h -> postMessageNative(h, text));
    }

    /** Replaces the listener (null: none); events that come while there is none are dropped. */
    public void setListener(TabListener listener) {
        this.listener = listener;
    }

    /** Hands the events to the listener until the tab is closed or released. */
    private void startEventThread() {
        Thread thread = new Thread(() -> {
            TabEvents batch = new TabEvents();
            boolean[] more = {true};
            while (more[0]) {
                try {
                    withHandle(h -> more[0] = takeEvents(h, batch, 250));
                } catch (IllegalStateException released) {
                    return;
                }
                batch.deliver(this, listener);
            }
        }, "nembra-events-" + eventThreads.incrementAndGet());
        thread.setDaemon(true);
        thread.start();
    }

    static native void loadURLNative(long handle, String url);

    /** step 0 reloads, -1 goes back, 1 forward. */
    static native void navigateNative(long handle, int step);

    static native void executeJavaScriptNative(long handle, String code);

    static native void postMessageNative(long handle, String text);

    /** Waits up to the timeout and passes each event to batch.add; false once closed and drained. */
    static native boolean takeEvents(long handle, TabEvents batch, int timeoutMillis);
}
