package marlune.vistan.demo;

import static org.lwjgl.opengl.GL11.*;

/** The GL scene behind the page: a dark gradient and a spinning cube, fixed-function GL. */
final class BackgroundScene {
    private static final float[][] FACE_COLOURS = {
        {0.95f, 0.45f, 0.12f}, {0.56f, 0.83f, 1.0f}, {0.72f, 0.96f, 0.77f},
        {0.95f, 0.35f, 0.55f}, {0.98f, 0.86f, 0.35f}, {0.55f, 0.45f, 0.95f},
    };
    // Each face: four corners of the unit cube, as indices into CORNERS.
    private static final int[][] FACES = {
        {0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 5, 6, 2},
    };
    private static final float[][] CORNERS = {
        {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
        {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1},
    };

    void draw(int width, int height, double seconds) {
        glViewport(0, 0, width, height);
        glClearColor(0.05f, 0.06f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        drawGradient();
        drawCube(width, height, seconds);
    }

    private static void drawGradient() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glBegin(GL_QUADS);
        glColor3f(0.10f, 0.12f, 0.24f);
        glVertex2f(-1, 1);
        glVertex2f(1, 1);
        glColor3f(0.02f, 0.02f, 0.05f);
        glVertex2f(1, -1);
        glVertex2f(-1, -1);
        glEnd();
    }

    private static void drawCube(int width, int height, double seconds) {
        float aspect = height == 0 ? 1 : (float) width / height;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.5 * aspect, 0.5 * aspect, -0.5, 0.5, 1, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, 0, -5.5f);
        glRotatef((float) (seconds * 40), 0.3f, 1, 0.1f);
        glRotatef((float) (seconds * 23), 1, 0, 0);
        glEnable(GL_DEPTH_TEST);
        glBegin(GL_QUADS);
        for (int f = 0; f < FACES.length; f++) {
            float[] c = FACE_COLOURS[f];
            for (int k = 0; k < 4; k++) {
                // Darker towards one corner, so the faces read as shaded.
                float shade = k == 0 ? 0.55f : 1;
                glColor3f(c[0] * shade, c[1] * shade, c[2] * shade);
                float[] p = CORNERS[FACES[f][k]];
                glVertex3f(p[0], p[1], p[2]);
            }
        }
        glEnd();
        glDisable(GL_DEPTH_TEST);
    }
}
