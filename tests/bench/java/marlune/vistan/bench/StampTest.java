package marlune.vistan.bench;

import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.nio.ByteBuffer;
import java.util.Iterator;
import javax.imageio.IIOImage;
import javax.imageio.ImageIO;
import javax.imageio.ImageWriteParam;
import javax.imageio.ImageWriter;

/**
 * The frame stamp survives the screencast's JPEG compression over a busy picture, and a stamp
 * with a wrong bit, or a frame with no stamp, is rejected rather than misread.
 */
public final class StampTest {
    private static int failures;

    public static void main(String[] unused) throws Exception {
        long now = 0x1234_5678L;
        for (int counter : new int[] {1, 0x00ff00, 0xffffff}) {
            byte[] bytes = record(counter, now);
            Stamp read = Stamp.decode(row(jpegRoundTrip(draw(bytes, -1)), Stamp.ROW));
            check(read != null && read.counter() == counter && read.millis() == now,
                    "counter " + counter + " after JPEG: " + read);
        }
        check(Stamp.decode(row(draw(record(7, now), 13), Stamp.ROW)) == null, "a flipped bit is rejected");
        check(Stamp.decode(row(new BufferedImage(Stamp.WIDTH, 32, BufferedImage.TYPE_INT_RGB), Stamp.ROW)) == null,
                "a black frame is rejected");
        check(new Stamp(1, 0xffff_fff0L).ageAt(0x10L) == 0x20, "age across the 2^32 wrap");
        check(new Stamp(1, 1000).ageAt(1042) == 42, "age");
        System.out.println(failures == 0 ? "ok" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    /** The page's record: counter (3 bytes), time (4 bytes), check byte. */
    private static byte[] record(int counter, long millis) {
        byte[] b = {(byte) (counter >> 16), (byte) (counter >> 8), (byte) counter,
            (byte) (millis >> 24), (byte) (millis >> 16), (byte) (millis >> 8), (byte) millis, 0};
        int check = 0xa5;
        for (int i = 0; i < 7; i++) {
            check ^= b[i] & 0xff;
        }
        b[7] = (byte) check;
        return b;
    }

    /** The stamp strip over a noisy background, as the page draws it; bit {@code flip} inverted. */
    private static BufferedImage draw(byte[] bytes, int flip) {
        BufferedImage image = new BufferedImage(Stamp.WIDTH + 64, 48, BufferedImage.TYPE_3BYTE_BGR);
        Graphics2D g = image.createGraphics();
        java.util.Random noise = new java.util.Random(1);
        for (int y = 0; y < image.getHeight(); y += 4) {
            for (int x = 0; x < image.getWidth(); x += 4) {
                g.setColor(new Color(noise.nextInt(0xffffff)));
                g.fillRect(x, y, 4, 4);
            }
        }
        for (int bit = 0; bit < Stamp.BITS; bit++) {
            boolean on = ((bytes[bit >> 3] >> (7 - (bit & 7))) & 1) == 1;
            g.setColor(on != (bit == flip) ? Color.WHITE : Color.BLACK);
            g.fillRect(bit * Stamp.BLOCK, 0, Stamp.BLOCK, Stamp.BLOCK);
        }
        g.dispose();
        return image;
    }

    private static BufferedImage jpegRoundTrip(BufferedImage image) throws Exception {
        Iterator<ImageWriter> writers = ImageIO.getImageWritersByFormatName("jpeg");
        ImageWriter writer = writers.next();
        ImageWriteParam param = writer.getDefaultWriteParam();
        param.setCompressionMode(ImageWriteParam.MODE_EXPLICIT);
        param.setCompressionQuality(0.8f); // the screencast's quality
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try (var stream = ImageIO.createImageOutputStream(out)) {
            writer.setOutput(stream);
            writer.write(null, new IIOImage(image, null, null), param);
        }
        writer.dispose();
        return ImageIO.read(new ByteArrayInputStream(out.toByteArray()));
    }

    /** Row y as RGBA bytes, the way the probe reads it back from GL. */
    private static ByteBuffer row(BufferedImage image, int y) {
        ByteBuffer rgba = ByteBuffer.allocate(Stamp.WIDTH * 4);
        for (int x = 0; x < Stamp.WIDTH; x++) {
            int p = image.getRGB(x, y);
            rgba.put((byte) (p >> 16)).put((byte) (p >> 8)).put((byte) p).put((byte) 0xff);
        }
        return rgba;
    }

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.out.println("FAIL " + what);
            failures++;
        }
    }
}
