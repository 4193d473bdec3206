// The web process's main thread, on which WebKit runs the pages' scripts (TID_RENDERER).
#ifndef NEMBRA_ENGINE_WEBPROCESS_RENDER_THREAD_H_
#define NEMBRA_ENGINE_WEBPROCESS_RENDER_THREAD_H_

namespace Nembra::engine {

// Makes the calling thread the render thread. Called once, when the web extension arrives.
void markRenderThread();

bool onRenderThread();

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WEBPROCESS_RENDER_THREAD_H_
