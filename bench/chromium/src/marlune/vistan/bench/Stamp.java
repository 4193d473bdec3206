package marlune.vistan.bench;

import java.nio.ByteBuffer;

/**
 * The record the bench page draws into its top-left strip on every animation frame: a frame
 * counter and the page's clock, 64 one-bit blocks of 16 x 16 pixels read at their centres.
 *
 * @param counter the page's frame counter, 24 bits
 * @param millis  the page's {@code Date.now()} when it drew the frame, modulo 2^32
 */
record Stamp(int counter, long millis) {
    static final int BLOCK = 16;
    static final int BITS = 64;
    /** Width of the strip that holds the stamp; it is read along row {@link #ROW}. */
    static final int WIDTH = BLOCK * BITS;
    static final int ROW = BLOCK / 2;

    /**
     * Decodes a stamp from one row of RGBA pixels ({@link #WIDTH} of them, 4 bytes each).
     * Returns null when the row holds no valid stamp, for example a frame from before the page.
     */
    static Stamp decode(ByteBuffer rgbaRow) {
        byte[] bytes = new byte[BITS / 8];
        for (int bit = 0; bit < BITS; bit++) {
            int green = rgbaRow.get((bit * BLOCK + BLOCK / 2) * 4 + 1) & 0xff;
            if (green > 127) {
                bytes[bit >> 3] |= (byte) (0x80 >> (bit & 7));
            }
        }
        int check = 0xa5;
        for (int i = 0; i < 7; i++) {
            check ^= bytes[i] & 0xff;
        }
        if (check != (bytes[7] & 0xff)) {
            return null;
        }
        int counter = (bytes[0] & 0xff) << 16 | (bytes[1] & 0xff) << 8 | (bytes[2] & 0xff);
        long millis = 0;
        for (int i = 3; i < 7; i++) {
            millis = millis << 8 | (bytes[i] & 0xff);
        }
        return new Stamp(counter, millis);
    }

    /** Milliseconds from the page's drawing of this frame to {@code nowMillis} (a wall-clock time). */
    long ageAt(long nowMillis) {
        return (nowMillis - millis) & 0xffffffffL;
    }
}
