package marlune.vistan.bench;

import static org.lwjgl.opengl.GL11.*;
import static org.lwjgl.opengl.GL30.*;

import java.nio.ByteBuffer;
import org.lwjgl.BufferUtils;

/**
 * The texture that a frame source fills, and a read-back of its stamp row through a framebuffer
 * object, so that what is measured is what a GL application would sample. GL thread only.
 */
final class TextureProbe implements AutoCloseable {
    final int texture;
    private final int framebuffer;
    private final ByteBuffer row = BufferUtils.createByteBuffer(Stamp.WIDTH * 4);

    TextureProbe(int width, int height) {
        texture = glGenTextures();
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, (ByteBuffer) null);
        framebuffer = glGenFramebuffers();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            throw new IllegalStateException("texture cannot be read through a framebuffer");
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }

    /** The stamp now in the texture, or null when it holds none. Texture row 0 is the page's top. */
    Stamp read() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        row.clear();
        glReadPixels(0, Stamp.ROW, Stamp.WIDTH, 1, GL_RGBA, GL_UNSIGNED_BYTE, row);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return Stamp.decode(row);
    }

    @Override
    public void close() {
        glDeleteFramebuffers(framebuffer);
        glDeleteTextures(texture);
    }
}
