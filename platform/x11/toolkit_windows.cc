/*
 * Finds the X window behind a GLFW or AWT window by looking up the toolkit's own entry point at
 * run time, so the code needs no link to either library. Both lookups go through loadedSymbol, and
 * a failed step yields 0.
 */
#include "platform/x11/toolkit_windows.h"

#include <dlfcn.h>
#include <jawt.h>
#include <jawt_md.h>

namespace {

// A symbol of a library already in the process, looked up globally and then by the library's
// names (LWJGL and the JDK load theirs without making their symbols global).
void* loadedSymbol(const char* symbol, const char* const* libraries) {
  if (void* found = dlsym(RTLD_DEFAULT, symbol)) return found;
  for (const char* const* name = libraries; *name; ++name) {
    void* library = dlopen(*name, RTLD_LAZY | RTLD_NOLOAD);
    if (!library) continue;
    void* found = dlsym(library, symbol);
    // RTLD_NOLOAD loads nothing but still takes a reference on a library it finds. This gives it
    // back; the symbol stays usable while the library's owner keeps it loaded.
    dlclose(library);
    if (found) return found;
  }
  return nullptr;
}

}  // namespace

unsigned long glfwX11Window(void* glfwWindow) {
  static const char* const kLibraries[] = {"libglfw.so.3", "libglfw.so", nullptr};
  using GetX11Window = unsigned long (*)(void*);
  auto get = reinterpret_cast<GetX11Window>(loadedSymbol("glfwGetX11Window", kLibraries));
  return get && glfwWindow ? get(glfwWindow) : 0;
}

unsigned long awtX11Window(JNIEnv* env, jobject component) {
  static const char* const kLibraries[] = {"libjawt.so", nullptr};
  using GetAwt = jboolean (*)(JNIEnv*, JAWT*);
  auto getAwt = reinterpret_cast<GetAwt>(loadedSymbol("JAWT_GetAWT", kLibraries));
  JAWT awt{};
  awt.version = JAWT_VERSION_9;
  if (!getAwt || !getAwt(env, &awt)) return 0;
  JAWT_DrawingSurface* surface = awt.GetDrawingSurface(env, component);
  if (!surface) return 0;
  unsigned long window = 0;
  // The drawable is read only under the surface lock. Cleanup runs in reverse order of
  // acquisition, and a surface whose lock failed is freed without being unlocked.
  if (!(surface->Lock(surface) & JAWT_LOCK_ERROR)) {
    if (JAWT_DrawingSurfaceInfo* info = surface->GetDrawingSurfaceInfo(surface)) {
      window = static_cast<JAWT_X11DrawingSurfaceInfo*>(info->platformInfo)->drawable;
      surface->FreeDrawingSurfaceInfo(info);
    }
    surface->Unlock(surface);
  }
  awt.FreeDrawingSurface(surface);
  return window;
}
