package marlune.vistan;

import java.lang.reflect.Method;

/**
 * The X11 window id that {@link Vistan#openGLTab(long, String)} takes, read from the window of a
 * Java GL toolkit: LWJGL 2's {@code Display} (pass {@code Display.class}), an AWT
 * {@code Component} (a {@code Canvas}, JOGL's {@code GLCanvas}, a {@code Frame}), a JOGL NEWT
 * {@code Window}, or a GLFW window handle as LWJGL 3 gives it (a {@code Long}). Call it once the
 * window exists and shows, on the thread that made it. No toolkit is needed on the class path
 * but the one whose window is passed.
 */
public final class NativeWindow {
    private NativeWindow() {}

    /**
     * @throws IllegalArgumentException when the object is no window of a toolkit named above
     * @throws IllegalStateException when the window has no X11 window (yet): not created, not
     *     displayable, or not on X11
     */
    public static long of(Object window) {
        if (window instanceof Class<?> type && type.getName().equals("org.lwjgl.opengl.Display")) return lwjgl2();
        if (window instanceof Long glfwHandle) return checked(glfwX11Window(glfwHandle), "the GLFW window");
        if (isA(window, "com.jogamp.newt.Window")) return checked(newt(window), "the NEWT window");
        if (isA(window, "java.awt.Component")) {
            System.loadLibrary("jawt");
            return checked(awtX11Window(window), "the AWT component (is it displayable, and heavyweight?)");
        }
        throw new IllegalArgumentException((window == null ? "null" : window.getClass().getName())
                + " is no window Nembra knows: pass LWJGL 2's Display.class, an AWT Component, a JOGL NEWT"
                + " Window or a GLFW window handle (Long)");
    }

    private static boolean isA(Object object, String typeName) {
        for (Class<?> type = object == null ? null : object.getClass(); type != null; type = type.getSuperclass()) {
            if (type.getName().equals(typeName)) return true;
            for (Class<?> face : type.getInterfaces()) if (implementsType(face, typeName)) return true;
        }
        return false;
    }

    private static boolean implementsType(Class<?> face, String typeName) {
        if (face.getName().equals(typeName)) return true;
        for (Class<?> parent : face.getInterfaces()) if (implementsType(parent, typeName)) return true;
        return false;
    }

    private static long checked(long id, String what) {
        if (id == 0) throw new IllegalStateException(what + " has no X11 window");
        return id;
    }

    // LWJGL 2 keeps the window id package-private.
    private static long lwjgl2() {
        try {
            Method getWindow = Class.forName("org.lwjgl.opengl.LinuxDisplay").getDeclaredMethod("getWindow");
            getWindow.setAccessible(true);
            return checked((Long) getWindow.invoke(null), "LWJGL's Display (is it created?)");
        } catch (ReflectiveOperationException | RuntimeException e) {
            throw new IllegalStateException("cannot read the X11 window id from LWJGL 2's Display", e);
        }
    }

    // NEWT's own handle is the X11 window on X11.
    private static long newt(Object window) {
        try {
            return (Long) Class.forName("com.jogamp.newt.Window", false, window.getClass().getClassLoader())
                    .getMethod("getWindowHandle").invoke(window);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException("cannot read the NEWT window's handle", e);
        }
    }

    /** glfwGetX11Window of the GLFW library already loaded in the process; 0 when none is. */
    static native long glfwX11Window(long glfwWindow);

    /** The component's X11 window through JAWT; 0 when it has none. */
    static native long awtX11Window(Object component);
}
