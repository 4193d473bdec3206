import marlune.vistan.Vistan;

/** Starts the runtime, then ends the JVM as asked: "exit N", "return" or "throw". */
public final class ExitCodeProgram {
    public static void main(String[] args) throws Exception {
        Vistan.initializeCef();
        // Let the runtime's loop get busy, so that the exit meets a running engine thread.
        Thread.sleep(200);
        switch (args[0]) {
            case "exit":
                System.exit(Integer.parseInt(args[1]));
                break;
            case "throw":
                throw new IllegalStateException("ends main with an exception");
            default:
                return;
        }
    }
}
