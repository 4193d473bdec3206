package marlune.vistan.demo;

import static org.lwjgl.opengl.GL11.*;
import static org.lwjgl.opengl.GL12.GL_CLAMP_TO_EDGE;

import java.nio.ByteBuffer;
import org.lwjgl.BufferUtils;

/**
 * The tab's texture and the quad it is drawn on: the whole window, or the scene's turning quad.
 * GL thread only.
 * The library fills the texture with premultiplied BGRA whose row 0 is the page's top row.
 */
final class PageQuad implements AutoCloseable {
    final int texture;

    PageQuad() {
        texture = glGenTextures();
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // One transparent texel until the first frame: an empty texture would sample as opaque black.
        ByteBuffer clear = BufferUtils.createByteBuffer(4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    }

    /** Draws the texture over the whole viewport, blended as premultiplied alpha. */
    void draw() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        drawRectangle(1, 1);
    }

    /** Draws the texture on the scene's turning quad, in BackgroundScene's perspective. */
    void draw(ScenePose pose, int windowWidth, int windowHeight) {
        double aspect = windowHeight == 0 ? 1 : (double) windowWidth / windowHeight;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.5 * aspect, 0.5 * aspect, -0.5, 0.5, 1, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(0, 0, -ScenePose.DISTANCE);
        glRotated(pose.turnDegrees, 0, 1, 0);
        glRotated(ScenePose.TILT_DEGREES, 1, 0, 0);
        drawRectangle(pose.halfWidth, ScenePose.HALF_HEIGHT);
    }

    // A rectangle centred on the origin of the current matrices; t = 0 at its top edge.
    private void drawRectangle(double halfWidth, double halfHeight) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2d(-halfWidth, halfHeight);
        glTexCoord2f(1, 0);
        glVertex2d(halfWidth, halfHeight);
        glTexCoord2f(1, 1);
        glVertex2d(halfWidth, -halfHeight);
        glTexCoord2f(0, 1);
        glVertex2d(-halfWidth, -halfHeight);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
    }

    @Override
    public void close() {
        glDeleteTextures(texture);
    }
}
