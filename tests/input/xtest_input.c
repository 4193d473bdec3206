/* Plays the user for the end-to-end input tests: XTest events at points of a window.
 * Usage: xtest_input WINDOW COMMAND... with the commands
 *   move X Y | down B | up B | click B | tap KEYSYM | press KEYSYM | release KEYSYM
 *   type UTF8 | focus | unfocus | sleep MS | cursor
 * cursor prints the name of the cursor the X server shows (XFixes), "-" for a cursor without
 * one, on a line of its own. Characters the keymap lacks are put on a spare keycode first. */
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static Display* display;
static Window window;

static void key(KeySym keysym, int press) {
  KeyCode code = XKeysymToKeycode(display, keysym);
  if (!code) {
    int min, max;
    XDisplayKeycodes(display, &min, &max);
    code = (KeyCode)max;  /* the last keycode is unused in the default keymap */
    KeySym syms[2] = {keysym, keysym};
    XChangeKeyboardMapping(display, code, 2, syms, 1);
    XSync(display, False);
    usleep(100000);
  }
  int shifted = XkbKeycodeToKeysym(display, code, 0, 0) != keysym && XkbKeycodeToKeysym(display, code, 0, 1) == keysym;
  if (press && shifted) XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Shift_L), True, 0);
  XTestFakeKeyEvent(display, code, press, 0);
  if (!press && shifted) XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Shift_L), False, 0);
  XSync(display, False);
}

static KeySym named(const char* name) {
  KeySym keysym = XStringToKeysym(name);
  if (keysym == NoSymbol) {
    fprintf(stderr, "xtest_input: no keysym %s\n", name);
    exit(2);
  }
  return keysym;
}

static void type(const char* text) {
  const unsigned char* p = (const unsigned char*)text;
  while (*p) {
    unsigned long c = *p++;
    if (c >= 0xC0) {  /* two- and three-byte UTF-8 */
      int extra = c >= 0xE0 ? 2 : 1;
      c &= extra == 2 ? 0x0F : 0x1F;
      while (extra-- && *p) c = (c << 6) | (*p++ & 0x3F);
    }
    KeySym keysym = c < 0x100 ? c : 0x1000000 + c;
    key(keysym, 1);
    key(keysym, 0);
    usleep(20000);
  }
}

static void cursor(void) {
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  printf("%s\n", image && image->name && *image->name ? image->name : "-");
  fflush(stdout);
  if (image) XFree(image);
}

static void move(int x, int y) {
  int rootX, rootY;
  Window child;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, 0);
  XSync(display, False);
}

int main(int argc, char** argv) {
  if (argc < 2 || !(display = XOpenDisplay(NULL))) return 2;
  window = (Window)strtoul(argv[1], NULL, 0);
  for (int i = 2; i < argc; ++i) {
    const char* c = argv[i];
    const char* a = i + 1 < argc ? argv[i + 1] : "";
    if (!strcmp(c, "move") && i + 2 < argc) { move(atoi(argv[i + 1]), atoi(argv[i + 2])); i += 2; continue; }
    if (!strcmp(c, "down")) XTestFakeButtonEvent(display, atoi(a), True, 0);
    else if (!strcmp(c, "up")) XTestFakeButtonEvent(display, atoi(a), False, 0);
    else if (!strcmp(c, "click")) { XTestFakeButtonEvent(display, atoi(a), True, 0); XTestFakeButtonEvent(display, atoi(a), False, 0); }
    else if (!strcmp(c, "tap")) { key(named(a), 1); key(named(a), 0); }
    else if (!strcmp(c, "press")) key(named(a), 1);
    else if (!strcmp(c, "release")) key(named(a), 0);
    else if (!strcmp(c, "type")) type(a);
    else if (!strcmp(c, "sleep")) usleep(atoi(a) * 1000);
    else if (!strcmp(c, "focus")) { XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime); --i; }
    else if (!strcmp(c, "cursor")) { cursor(); --i; }
    else if (!strcmp(c, "unfocus")) { XSetInputFocus(display, DefaultRootWindow(display), RevertToPointerRoot, CurrentTime); --i; }
    else { fprintf(stderr, "xtest_input: unknown command %s\n", c); return 2; }
    ++i;
    XSync(display, False);
    usleep(20000);
  }
  XCloseDisplay(display);
  return 0;
}
