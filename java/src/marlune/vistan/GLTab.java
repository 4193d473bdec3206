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
}
