import java.lang.reflect.Method;

import marlune.vistan.GLTab;
import marlune.vistan.Vistan;

import org.lwjgl.opengl.Display;
import org.lwjgl.opengl.DisplayMode;
import org.lwjgl.opengl.GL11;

/**
 * One start of a real GL application: an LWJGL window, the runtime and one tab whose first
 * frame reaches the texture; exit code 0 only then. The start-up stress runs it many times.
 */
public final class StartupProgram {
    public static void main(String[] args) throws Exception {
        Display.setDisplayMode(new DisplayMode(64, 64));
        Display.create();
        Method getWindow = Class.forName("org.lwjgl.opengl.LinuxDisplay").getDeclaredMethod("getWindow");
        getWindow.setAccessible(true);
        Vistan.initializeCef();
        GLTab tab = Vistan.openGLTab((Long) getWindow.invoke(null), "data:text/html,<body style='background:red'>");
        tab.resize(0, 0, 64, 64);
        int texture = GL11.glGenTextures();
        long end = System.currentTimeMillis() + 20_000;
        boolean framed = false;
        while (!framed && System.currentTimeMillis() < end) {
            tab.updateTexture(texture);
            framed = GL11.glGetTexLevelParameteri(GL11.GL_TEXTURE_2D, 0, GL11.GL_TEXTURE_WIDTH) == 64;
            Display.update();
        }
        tab.close();
        tab.release();
        System.out.println(framed ? "first frame" : "no frame in 20 s");
        System.exit(framed ? 0 : 2);
    }
}
