package marlune.vistan;

import java.util.concurrent.locks.ReentrantReadWriteLock;

/**
 * A tab behind a native handle. Methods may be called from any thread; once {@link #release()}
 * has run, every method throws {@link IllegalStateException}, so a stale handle never reaches
 * the library. Natives run under the read lock, release under the write lock, so a release
 * waits for calls in flight.
 */
public class VistanTab {
    private final ReentrantReadWriteLock lock = new ReentrantReadWriteLock();
    private long handle; // guarded by lock; 0 once released

    VistanTab(long handle) {
        this.handle = handle;
    }

    /** The native handle; throws once released. */
    public long handle() {
        lock.readLock().lock();
        try {
            return liveHandle();
        } finally {
            lock.readLock().unlock();
        }
    }

    /** Sets the view: x and y its top-left corner in screen coordinates, width and height in pixels. */
    public void resize(int x, int y, int width, int height) {
        withHandle(h -> onResize(h, x, y, width, height));
    }

    /** Closes the browser at once; call before {@link #release()}. */
    public void close() {
        withHandle(VistanTab::forceClose);
    }

    /** Drops the Java side's reference; true when that destroyed the native tab. */
    public boolean release() {
        lock.writeLock().lock();
        try {
            boolean destroyed = releaseTab(liveHandle());
            handle = 0;
            return destroyed;
        } finally {
            lock.writeLock().unlock();
        }
    }

    interface NativeCall {
        void call(long handle);
    }

    /** Runs a native with the live handle while no release can run. */
    void withHandle(NativeCall call) {
        lock.readLock().lock();
        try {
            call.call(liveHandle());
        } finally {
            lock.readLock().unlock();
        }
    }

    private long liveHandle() {
        if (handle == 0) {
            throw new IllegalStateException("tab already released");
        }
        return handle;
    }

    static native boolean onResize(long handle, int x, int y, int width, int height);

    static native void forceClose(long handle);

    static native boolean releaseTab(long handle);

    static native boolean onClick(long handle);

    static native boolean onScroll(long handle);

    static native boolean onType(long handle);
}
