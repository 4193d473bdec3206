package marlune.vistan.bench;

/** A system that puts a web page's frames into a GL texture. */
interface FrameSource extends AutoCloseable {
    /** Called on the GL thread once per tick: puts the newest frame, if one came, into the texture. */
    void deliver(int texture);

    @Override
    void close();
}
