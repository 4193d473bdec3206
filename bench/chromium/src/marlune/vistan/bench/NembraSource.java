package marlune.vistan.bench;

import marlune.vistan.GLTab;
import marlune.vistan.Vistan;

/** Frames from a Nembra tab, uploaded by the library straight from the engine's buffer. */
final class NembraSource implements FrameSource {
    private final GLTab tab;

    /** Call on the GL thread, which then must call {@link #deliver} regularly. */
    NembraSource(String url, int width, int height) {
        Vistan.initializeCef();
        tab = Vistan.openGLTab(0, url); // no window: the bench sends no input
        tab.resize(0, 0, width, height);
    }

    @Override
    public void deliver(int texture) {
        tab.updateTexture(texture);
    }

    @Override
    public void close() {
        tab.close();
        tab.release();
    }
}
