/*
 * Looks up XSetErrorHandler in libX11 at run time and installs a handler that ignores each error;
 * without the library or the symbol, nothing changes.
 */
#include "WindowSystemErrors.h"

#include <dlfcn.h>

namespace ov::test
{

void ignoreWindowSystemErrors()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);
    if (auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
        if (auto set = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            set ([] (void*, void*) { return 0; });
}

} // namespace ov::test
