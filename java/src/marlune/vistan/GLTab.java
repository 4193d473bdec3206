package marlune.vistan;

/** A tab whose frames go into an OpenGL texture of the caller's current context. */
public final class GLTab extends VistanTab {
    GLTab(long handle) {
        super(handle);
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
}
