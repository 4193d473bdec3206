#include "wpe/browser_frame_source.h"

#include <glib.h>
#include <wayland-server.h>
#include <wpe/fdo.h>

#include <algorithm>
#include <cstring>

#include "include/cef_render_handler.h"
#include "include/wrapper/cef_closure_task.h"
#include "include/wrapper/cef_helpers.h"
#include "wpe/ui_thread.h"

namespace Nembra::engine {
namespace {

constexpr int kMaxFramesPerSecond = 60;

// A source that only waits for its ready time: microsecond precision, unlike a timeout.
gboolean dispatchWhenReady(GSource*, GSourceFunc callback, gpointer data) { return callback(data); }
GSourceFuncs readyTimeFuncs = {nullptr, nullptr, dispatchWhenReady, nullptr, nullptr, nullptr};

}  // namespace

// A frame its client keeps past paintFrame. UI thread only; owned by the client's reference
// until that is dropped, then by the hand-back task.
struct FrameSource::Kept {
  FrameSource* source;                   // null once the source is destroyed
  wpe_fdo_shm_exported_buffer* buffer;   // null once released
  wl_listener bufferDestroyed;           // on the buffer's resource while buffer is set
  wl_shm_pool* pool;                     // one reference: the pixels stay mapped, even once the
                                         // web process that drew them is gone
  std::vector<uint8_t> repacked;         // the pixels, when the buffer's rows were padded
};

// The frame in the sink's paintFrame, for keepPainted.
struct FrameSource::Painting {
  FrameSource* source;
  wpe_fdo_shm_exported_buffer* buffer;
  CefRefPtr<CefBaseRefCounted> reference;  // set once kept
};

FrameSource::Painting* FrameSource::painting_ = nullptr;

// The client's hold on a kept frame; the last reference, dropped on any thread, hands it back.
class FrameSource::KeptReference : public CefBaseRefCounted {
 public:
  explicit KeptReference(Kept* kept) : kept_(kept) {}

 private:
  // Posted even on the UI thread: the client may drop the frame inside the engine's own calls.
  ~KeptReference() override {
    Kept* kept = kept_;
    CefPostTask(TID_UI, [kept] { handBack(kept); });
  }

  Kept* const kept_;
  IMPLEMENT_REFCOUNTING(KeptReference);
};

int64_t FrameSource::frameInterval(int framesPerSecond) {
  return G_USEC_PER_SEC / std::clamp(framesPerSecond, 1, kMaxFramesPerSecond);
}

int FrameSource::repackedStride(int width, int stride) { return stride == width * 4 ? 0 : width * 4; }

// One source for the view's life, armed by its ready time: nothing is made or attached per frame.
FrameSource::FrameSource(FrameSink* sink, int framesPerSecond, int width, int height)
    : sink_(sink), interval_(frameInterval(framesPerSecond)) {
  static const wpe_view_backend_exportable_fdo_client client = {nullptr, nullptr, onExported, nullptr, nullptr};
  exportable_ = wpe_view_backend_exportable_fdo_create(&client, this, width, height);
  acknowledgement_ = g_source_new(&readyTimeFuncs, sizeof(GSource));
  g_source_set_ready_time(acknowledgement_, -1);
  g_source_set_callback(acknowledgement_, onAcknowledgeDue, this, nullptr);
  g_source_attach(acknowledgement_, uiContext());
}

FrameSource::~FrameSource() {
  g_source_destroy(acknowledgement_);
  g_source_unref(acknowledgement_);
}

wpe_view_backend* FrameSource::backend() const { return wpe_view_backend_exportable_fdo_get_view_backend(exportable_); }

// Kept frames' buffers go back while the exportable backend that released them still exists.
void FrameSource::destroyBackend(void* source) {
  CEF_REQUIRE_UI_THREAD();
  auto* self = static_cast<FrameSource*>(source);
  for (Kept* kept : self->kept_) {
    self->releaseBuffer(kept);
    kept->source = nullptr;
  }
  wpe_view_backend_exportable_fdo_destroy(self->exportable_);
  delete self;
}

void FrameSource::detach() {
  sink_ = nullptr;
  cancelAcknowledgement();
}

// A frame of the ended process that is still kept is released when its buffer goes (the
// buffer's resource ends with the process's connection); its hand-back acknowledges nothing.
void FrameSource::reset() {
  cancelAcknowledgement();
  lastAcknowledged_ = 0;
  awaited_ = nullptr;
}

void FrameSource::onExported(void* source, wpe_fdo_shm_exported_buffer* buffer) {
  CEF_REQUIRE_UI_THREAD();
  static_cast<FrameSource*>(source)->present(buffer);
}

void FrameSource::present(wpe_fdo_shm_exported_buffer* buffer) {
  Painting painting{this, buffer, nullptr};
  if (sink_) {
    wl_shm_buffer* shm = wpe_fdo_shm_exported_buffer_get_shm_buffer(buffer);
    wl_shm_buffer_begin_access(shm);
    const auto* pixels = static_cast<const uint8_t*>(wl_shm_buffer_get_data(shm));
    const int width = wl_shm_buffer_get_width(shm);
    const int height = wl_shm_buffer_get_height(shm);
    const int stride = wl_shm_buffer_get_stride(shm);
    if (const int packed = repackedStride(width, stride)) {
      // Consumers take rows of exactly width * 4 bytes; a padded buffer costs one copy.
      repacked_.resize(static_cast<size_t>(packed) * height);
      for (int row = 0; row < height; ++row)
        memcpy(&repacked_[static_cast<size_t>(row) * packed], pixels + static_cast<size_t>(row) * stride, packed);
      pixels = repacked_.data();
    }
    painting_ = &painting;
    sink_->paintFrame(pixels, width, height);
    painting_ = nullptr;
    wl_shm_buffer_end_access(shm);
  }
  if (painting.reference) return acknowledgeKept();
  wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(exportable_, buffer);
  if (sink_) scheduleAcknowledgement(0);
}

// A kept frame is released when its client hands it back, which acknowledges it. While the
// client keeps up (nothing else kept), the acknowledgement also comes half an interval after
// the frame at the latest, so that a client uploading once per display frame does not halve
// the page's rate. It never comes at once: acknowledged as soon as it is presented, a page
// with more than half a frame of painting settles into painting and compositing in turn (35-45
// frames a second instead of 60 on the canvas bench); acknowledged later, WebKit paints the
// next frame while it composites the last. With a frame still kept the acknowledgement waits
// for the hand-back, so that a page whose frames nobody takes renders one more frame and stops.
void FrameSource::acknowledgeKept() {
  awaited_ = kept_.back();
  if (kept_.size() == 1 && sink_) scheduleAcknowledgement(g_get_monotonic_time() + interval_ / 2);
}

CefRefPtr<CefBaseRefCounted> FrameSource::keepPainted() {
  CEF_REQUIRE_UI_THREAD();
  if (!painting_) return nullptr;
  if (!painting_->reference) painting_->reference = new KeptReference(painting_->source->keep(painting_->buffer));
  return painting_->reference;
}

FrameSource::Kept* FrameSource::keep(wpe_fdo_shm_exported_buffer* buffer) {
  auto* kept = new Kept{this, buffer, {}, wl_shm_buffer_ref_pool(wpe_fdo_shm_exported_buffer_get_shm_buffer(buffer)),
                        {}};
  // The pixels may be repacked_'s: they become the frame's, and the next padded frame gets rows of its own.
  kept->repacked.swap(repacked_);
  kept->bufferDestroyed.notify = onKeptBufferDestroyed;
  wl_resource_add_destroy_listener(wpe_fdo_shm_exported_buffer_get_resource(buffer), &kept->bufferDestroyed);
  kept_.push_back(kept);
  return kept;
}

// The web process has destroyed the buffer, or ended: the export must be released while its
// resource still exists, since releasing it later touches freed memory. The pixels stay mapped
// through the pool's reference.
void FrameSource::onKeptBufferDestroyed(wl_listener* listener, void*) {
  CEF_REQUIRE_UI_THREAD();
  Kept* kept = wl_container_of(listener, kept, bufferDestroyed);
  wl_list_init(&listener->link);
  kept->source->releaseBuffer(kept);
}

void FrameSource::releaseBuffer(Kept* kept) {
  if (!kept->buffer) return;
  wl_list_remove(&kept->bufferDestroyed.link);
  wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(exportable_, std::exchange(kept->buffer, nullptr));
}

void FrameSource::handBack(Kept* kept) {
  CEF_REQUIRE_UI_THREAD();
  if (kept->source) kept->source->forget(kept);
  wl_shm_pool_unref(kept->pool);
  delete kept;
}

void FrameSource::forget(Kept* kept) {
  releaseBuffer(kept);
  kept_.erase(std::find(kept_.begin(), kept_.end(), kept));
  if (awaited_ != kept) return;
  awaited_ = nullptr;
  if (sink_) scheduleAcknowledgement(0);
}

// One interval after the last acknowledgement, and not before notBefore (monotonic
// microseconds); an acknowledgement already due sooner stands.
void FrameSource::scheduleAcknowledgement(int64_t notBefore) {
  const int64_t next = lastAcknowledged_ ? lastAcknowledged_ + interval_ : g_get_monotonic_time();
  const int64_t due = std::max(next, notBefore);
  const int64_t armed = g_source_get_ready_time(acknowledgement_);
  if (armed >= 0 && armed <= due) return;
  g_source_set_ready_time(acknowledgement_, due);
}

int FrameSource::onAcknowledgeDue(void* source) {
  CEF_REQUIRE_UI_THREAD();
  auto* self = static_cast<FrameSource*>(source);
  const int64_t now = g_get_monotonic_time();
  const int64_t due = g_source_get_ready_time(self->acknowledgement_);
  // Count from the due time while on schedule, so that wake-up latency does not lower the
  // rate; from now when the consumer kept the frame longer than one interval.
  self->lastAcknowledged_ = now - due < self->interval_ ? due : now;
  g_source_set_ready_time(self->acknowledgement_, -1);
  // The newest frame is acknowledged now: its hand-back asks for nothing more.
  self->awaited_ = nullptr;
  wpe_view_backend_exportable_fdo_dispatch_frame_complete(self->exportable_);
  return G_SOURCE_CONTINUE;
}

void FrameSource::cancelAcknowledgement() { g_source_set_ready_time(acknowledgement_, -1); }

}  // namespace Nembra::engine

CefRefPtr<CefBaseRefCounted> CefKeepPaintedFrame() { return Nembra::engine::FrameSource::keepPainted(); }
