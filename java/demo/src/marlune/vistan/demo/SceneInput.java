package marlune.vistan.demo;

import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseEvent;
import marlune.vistan.GLTab;
import org.lwjgl.input.Keyboard;
import org.lwjgl.input.Mouse;

/**
 * The window's mouse and keyboard, handed to a tab drawn on the scene's turning quad: each mouse
 * event is picked against the quad as it was drawn and sent in page pixels; keys go as they come.
 * GL thread only (LWJGL's input queues belong to the thread that owns the display).
 */
final class SceneInput {
    // LWJGL's codes of the keys that type no text, and Java's.
    private static final int[][] KEYS = {
        {Keyboard.KEY_RETURN, KeyEvent.VK_ENTER}, {Keyboard.KEY_BACK, KeyEvent.VK_BACK_SPACE},
        {Keyboard.KEY_TAB, KeyEvent.VK_TAB}, {Keyboard.KEY_ESCAPE, KeyEvent.VK_ESCAPE},
        {Keyboard.KEY_DELETE, KeyEvent.VK_DELETE}, {Keyboard.KEY_INSERT, KeyEvent.VK_INSERT},
        {Keyboard.KEY_HOME, KeyEvent.VK_HOME}, {Keyboard.KEY_END, KeyEvent.VK_END},
        {Keyboard.KEY_PRIOR, KeyEvent.VK_PAGE_UP}, {Keyboard.KEY_NEXT, KeyEvent.VK_PAGE_DOWN},
        {Keyboard.KEY_LEFT, KeyEvent.VK_LEFT}, {Keyboard.KEY_RIGHT, KeyEvent.VK_RIGHT},
        {Keyboard.KEY_UP, KeyEvent.VK_UP}, {Keyboard.KEY_DOWN, KeyEvent.VK_DOWN},
        {Keyboard.KEY_LSHIFT, KeyEvent.VK_SHIFT}, {Keyboard.KEY_RSHIFT, KeyEvent.VK_SHIFT},
        {Keyboard.KEY_LCONTROL, KeyEvent.VK_CONTROL}, {Keyboard.KEY_RCONTROL, KeyEvent.VK_CONTROL},
        {Keyboard.KEY_LMENU, KeyEvent.VK_ALT}, {Keyboard.KEY_RMENU, KeyEvent.VK_ALT},
    };
    // LWJGL's buttons 0, 1, 2 are left, right, middle.
    private static final int[] BUTTONS = {MouseEvent.BUTTON1, MouseEvent.BUTTON3, MouseEvent.BUTTON2};

    private final int pageWidth;
    private final int pageHeight;
    private int[] last; // the page pixel of the last mouse event on the quad, or null off it
    private int held; // buttons pressed on the page and not released yet

    SceneInput(int pageWidth, int pageHeight) {
        this.pageWidth = pageWidth;
        this.pageHeight = pageHeight;
    }

    /** Sends this frame's input to the tab; true when F5 asked for the page to be opened again. */
    boolean forward(GLTab tab, ScenePose pose, int windowWidth, int windowHeight) {
        while (Mouse.next()) {
            mouse(tab, pose, windowWidth, windowHeight);
        }
        boolean reopen = false;
        while (Keyboard.next()) {
            reopen |= key(tab);
        }
        return reopen;
    }

    private void mouse(GLTab tab, ScenePose pose, int windowWidth, int windowHeight) {
        // LWJGL counts y from the bottom row; the pick takes the pixel's centre from the top.
        double[] hit = pose.pick(Mouse.getEventX() + 0.5, windowHeight - Mouse.getEventY() - 0.5,
                windowWidth, windowHeight, pageWidth, pageHeight);
        int button = Mouse.getEventButton();
        if (hit == null && held == 0) {
            if (last != null) {
                tab.mouseExited();
                last = null;
            }
            return;
        }
        // A button held from the page keeps the page's pointer, at the last point on it.
        if (hit != null) {
            last = new int[] {(int) hit[0], (int) hit[1]};
        }
        int modifiers = modifiers();
        if (button >= 0 && button < BUTTONS.length) {
            if (Mouse.getEventButtonState()) {
                held++;
                tab.mousePressed(last[0], last[1], BUTTONS[button], modifiers);
            } else if (held > 0) {
                held--;
                tab.mouseReleased(last[0], last[1], BUTTONS[button], modifiers);
            }
        } else if (Mouse.getEventDWheel() != 0) {
            tab.mouseWheel(last[0], last[1], 0, 120 * Integer.signum(Mouse.getEventDWheel()), modifiers);
        } else {
            tab.mouseMoved(last[0], last[1], modifiers);
        }
    }

    // Text as characters, the other keys by code; F5 stays the demo's own.
    private static boolean key(GLTab tab) {
        int key = Keyboard.getEventKey();
        boolean down = Keyboard.getEventKeyState();
        if (key == Keyboard.KEY_F5) {
            return down;
        }
        int code = javaKeyCode(key);
        int modifiers = modifiers();
        if (code != 0) {
            if (down) {
                tab.keyPressed(code, KeyEvent.KEY_LOCATION_STANDARD, modifiers);
            } else {
                tab.keyReleased(code, KeyEvent.KEY_LOCATION_STANDARD, modifiers);
            }
        }
        char c = Keyboard.getEventCharacter();
        boolean shortcut = (modifiers & (InputEvent.CTRL_DOWN_MASK | InputEvent.ALT_DOWN_MASK)) != 0;
        if (down && c >= ' ' && c != 0x7f && !shortcut) {
            tab.typeText(String.valueOf(c));
        }
        return false;
    }

    // Letters by name, so that Ctrl+A and the like reach the page as shortcuts.
    private static int javaKeyCode(int key) {
        for (int[] pair : KEYS) {
            if (pair[0] == key) {
                return pair[1];
            }
        }
        String name = Keyboard.getKeyName(key);
        return name != null && name.length() == 1 && name.charAt(0) >= 'A' && name.charAt(0) <= 'Z' ? name.charAt(0) : 0;
    }

    private static int modifiers() {
        int m = 0;
        if (Keyboard.isKeyDown(Keyboard.KEY_LSHIFT) || Keyboard.isKeyDown(Keyboard.KEY_RSHIFT)) m |= InputEvent.SHIFT_DOWN_MASK;
        if (Keyboard.isKeyDown(Keyboard.KEY_LCONTROL) || Keyboard.isKeyDown(Keyboard.KEY_RCONTROL)) m |= InputEvent.CTRL_DOWN_MASK;
        if (Keyboard.isKeyDown(Keyboard.KEY_LMENU) || Keyboard.isKeyDown(Keyboard.KEY_RMENU)) m |= InputEvent.ALT_DOWN_MASK;
        if (Mouse.isButtonDown(0)) m |= InputEvent.BUTTON1_DOWN_MASK;
        if (Mouse.isButtonDown(1)) m |= InputEvent.BUTTON3_DOWN_MASK;
        if (Mouse.isButtonDown(2)) m |= InputEvent.BUTTON2_DOWN_MASK;
        return m;
    }
}
