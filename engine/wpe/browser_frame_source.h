// A view's frames: the fdo backend exports each frame as an SHM buffer, which is handed to the
// sink and released when the sink returns, or, when the sink keeps the frame, when the client
// hands it back. Frames are acknowledged no faster than the frame rate, and a kept frame before
// its hand-back only while its client keeps up, so that the page renders at most that many
// frames a second and no faster than its client takes them, and at most two buffers are kept.
#ifndef NEMBRA_ENGINE_WPE_BROWSER_FRAME_SOURCE_H_
#define NEMBRA_ENGINE_WPE_BROWSER_FRAME_SOURCE_H_

#include <cstdint>
#include <vector>

#include "include/cef_base.h"

typedef struct _GSource GSource;
struct wl_listener;
struct wpe_fdo_shm_exported_buffer;
struct wpe_view_backend;
struct wpe_view_backend_exportable_fdo;

namespace Nembra::engine {

// Receives each frame: BGRA premultiplied, rows of width * 4 bytes, valid for the call only
// unless the sink keeps it (FrameSource::keepPainted).
class FrameSink {
 public:
  virtual void paintFrame(const void* pixels, int width, int height) = 0;

 protected:
  ~FrameSink() = default;
};

// Thread: UI thread only. Lifetime: created by the browser, destroyed with the view's backend
// (destroyBackend, the backend's destroy notify), which may come after the browser closed:
// the browser detaches first, and frames that come after are released unseen. A kept frame
// may outlive its source: its pixels stay mapped until it is handed back.
class FrameSource {
 public:
  // Microseconds between two acknowledgements at the given rate (1 to 60 a second).
  static int64_t frameInterval(int framesPerSecond);
  // Bytes per row when a frame's rows must be repacked; 0 when the buffer can be passed as is.
  static int repackedStride(int width, int stride);
  // Inside a sink's paintFrame: keeps that frame until the returned reference is dropped, on
  // any thread. Null outside paintFrame.
  static CefRefPtr<CefBaseRefCounted> keepPainted();

  FrameSource(FrameSink* sink, int framesPerSecond, int width, int height);
  FrameSource(const FrameSource&) = delete;
  FrameSource& operator=(const FrameSource&) = delete;

  wpe_view_backend* backend() const;
  // For webkit_web_view_backend_new: destroys the exportable backend and this object.
  static void destroyBackend(void* source);

  // No more frames reach the sink, and none is acknowledged.
  void detach();
  // The web process is gone: drop the acknowledgement scheduled or awaited for its frames, so
  // that the next process's first frame is acknowledged on time.
  void reset();

 private:
  struct Kept;
  struct Painting;
  class KeptReference;

  ~FrameSource();
  static void onExported(void* source, wpe_fdo_shm_exported_buffer* buffer);
  static int onAcknowledgeDue(void* source);
  static void onKeptBufferDestroyed(wl_listener* listener, void* resource);
  static void handBack(Kept* kept);
  void present(wpe_fdo_shm_exported_buffer* buffer);
  Kept* keep(wpe_fdo_shm_exported_buffer* buffer);
  void acknowledgeKept();
  void releaseBuffer(Kept* kept);
  void forget(Kept* kept);
  void scheduleAcknowledgement(int64_t notBefore);
  void cancelAcknowledgement();

  // The frame whose paintFrame is running, if any; the UI thread's only.
  static Painting* painting_;

  FrameSink* sink_;                            // null once detached
  const int64_t interval_;                     // microseconds
  wpe_view_backend_exportable_fdo* exportable_;
  GSource* acknowledgement_;                   // attached to the UI context; armed (ready time >= 0)
                                               // while a frame_complete is due
  int64_t lastAcknowledged_ = 0;               // monotonic microseconds; 0: none yet
  std::vector<uint8_t> repacked_;              // rows of a padded buffer, packed for the sink
  std::vector<Kept*> kept_;                    // frames not handed back yet, owned by their clients
  Kept* awaited_ = nullptr;                    // the newest kept frame, whose hand-back acknowledges
};

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_BROWSER_FRAME_SOURCE_H_
