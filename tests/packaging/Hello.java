import marlune.vistan.GLTab;
import marlune.vistan.Vistan;

/** The README's shortest program: opens a tab and closes it. */
public class Hello {
    public static void main(String[] args) {
        Vistan.initializeCef();
        GLTab tab = Vistan.openGLTab(0, args.length > 0 ? args[0] : "about:blank");
        System.out.println("opened a tab");
        tab.close();
        tab.release();
        System.exit(0);
    }
}
