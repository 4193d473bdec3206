package marlune.vistan.demo;

import java.lang.reflect.Method;

/** The X11 id of LWJGL 2's display window, which LWJGL keeps package-private. */
final class NativeWindow {
    private NativeWindow() {
    }

    /**
     * Returns the id of the window that {@code Display.create()} made. Call it on the thread that
     * created the display, after creating it. The GLX drawable is a different id: the library
     * needs the window itself to receive its input.
     */
    static long x11WindowId() {
        try {
            Method getWindow = Class.forName("org.lwjgl.opengl.LinuxDisplay").getDeclaredMethod("getWindow");
            getWindow.setAccessible(true);
            return (Long) getWindow.invoke(null);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException("cannot read the X11 window id from LWJGL", e);
        }
    }
}
