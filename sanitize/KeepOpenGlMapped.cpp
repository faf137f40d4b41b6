// Sanitizer builds only: keeps the OpenGL stack's shared objects mapped until
// the process exits.
//
// Mesa's driver is loaded with the first OpenGL context and unloaded again when
// the display goes (SDL unloads libEGL or libGLX, which closes its vendor
// library, which closes the driver). What the driver still held then is found
// by LeakSanitizer at exit in memory that no mapped module points to, with
// stacks that end in "<unknown module>": no suppression can name them. Opened
// here first with RTLD_NODELETE, the objects stay: their globals still count as
// roots, and a real leak inside them is reported under the module's own name.
#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

void* KeepMapped(const std::string& name) { return dlopen(name.c_str(), RTLD_NOW | RTLD_NODELETE); }

// The folder Mesa's loader takes the driver from: the first entry of
// LIBGL_DRIVERS_PATH, else "dri" beside the EGL vendor library.
std::string DriverFolder(void* eglVendor) {
  if (const char* path = std::getenv("LIBGL_DRIVERS_PATH"); path != nullptr && *path != '\0') {
    const std::string folders(path);
    return folders.substr(0, folders.find(':'));
  }
  char origin[PATH_MAX] = {};
  if (eglVendor == nullptr || dlinfo(eglVendor, RTLD_DI_ORIGIN, origin) != 0) return {};
  return std::string(origin) + "/dri";
}

__attribute__((constructor)) void KeepOpenGlStackMapped() {
  // The vendor libraries behind libglvnd's libEGL (offscreen video driver) and
  // libGLX (X11).
  void* eglVendor = KeepMapped("libEGL_mesa.so.0");
  KeepMapped("libGLX_mesa.so.0");
  // Mesa installs one driver object under every driver's name (hard links),
  // and the loader finds an object already mapped by its file, so opening the
  // software rasteriser keeps whichever name the loader picks.
  if (const std::string folder = DriverFolder(eglVendor); !folder.empty()) KeepMapped(folder + "/swrast_dri.so");
}

}  // namespace
