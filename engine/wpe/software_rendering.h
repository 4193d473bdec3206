// Where no GPU is, the web processes draw with Mesa's llvmpipe, which starts one rasteriser
// thread per CPU for each GL context unless told otherwise.
#ifndef NEMBRA_ENGINE_WPE_SOFTWARE_RENDERING_H_
#define NEMBRA_ENGINE_WPE_SOFTWARE_RENDERING_H_

namespace Nembra::engine {

class EngineEnvironment;

// llvmpipe's rasteriser threads per GL context of a web process that may run on `cpus` CPUs.
int rasterThreadsFor(int cpus);

// LP_NUM_THREADS for the web processes when they render in software, unless the user's
// environment has one.
void configureSoftwareRendering(EngineEnvironment& environment);

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_SOFTWARE_RENDERING_H_
