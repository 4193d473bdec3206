package marlune.vistan.demo;

/**
 * Where the page's quad is in the scene at a moment: a rectangle of the page's aspect, centred
 * in front of the camera, tilted back and turning slowly to and fro about its vertical axis.
 * The camera is GL's: at the origin looking down -z, through BackgroundScene's frustum (half
 * height 0.5 at distance 1). The same numbers draw the quad (PageQuad) and pick it (pick).
 */
final class ScenePose {
    static final double DISTANCE = 3.5;
    static final double TILT_DEGREES = -15;
    static final double HALF_HEIGHT = 1.0;

    final double halfWidth;
    final double turnDegrees;

    ScenePose(double pageAspect, double seconds) {
        halfWidth = HALF_HEIGHT * pageAspect;
        turnDegrees = 30 * Math.sin(seconds * 0.4);
    }

    /**
     * The page pixel under a window pixel, or null when the pointer misses the quad.
     * {@code x, y} count from the window's top-left corner; the result from the page's.
     */
    double[] pick(double x, double y, int windowWidth, int windowHeight, int pageWidth, int pageHeight) {
        double aspect = (double) windowWidth / windowHeight;
        // The ray through the pixel, in eye space: from the origin through the near plane at z = -1.
        double[] direction = {(2 * x / windowWidth - 1) * 0.5 * aspect, (1 - 2 * y / windowHeight) * 0.5, -1};
        // Into the quad's own space: undo the translation, then the turn, then the tilt.
        double[] origin = untilt(unturn(new double[] {0, 0, DISTANCE}));
        direction = untilt(unturn(direction));
        if (Math.abs(direction[2]) < 1e-9) {
            return null; // seen edge-on
        }
        double s = -origin[2] / direction[2];
        double hitX = origin[0] + s * direction[0];
        double hitY = origin[1] + s * direction[1];
        if (s <= 0 || Math.abs(hitX) > halfWidth || Math.abs(hitY) > HALF_HEIGHT) {
            return null;
        }
        // The quad's top-left corner is the page's (0, 0); its y grows downwards.
        return new double[] {(hitX / halfWidth + 1) / 2 * pageWidth, (1 - hitY / HALF_HEIGHT) / 2 * pageHeight};
    }

    // The inverse of glRotatef(turnDegrees, 0, 1, 0).
    private double[] unturn(double[] v) {
        double a = Math.toRadians(turnDegrees), c = Math.cos(a), s = Math.sin(a);
        return new double[] {v[0] * c - v[2] * s, v[1], v[0] * s + v[2] * c};
    }

    // The inverse of glRotatef(TILT_DEGREES, 1, 0, 0).
    private static double[] untilt(double[] v) {
        double a = Math.toRadians(TILT_DEGREES), c = Math.cos(a), s = Math.sin(a);
        return new double[] {v[0], v[1] * c + v[2] * s, -v[1] * s + v[2] * c};
    }
}
