#pragma once

#include <dlfcn.h>

namespace ov::hosting
{

// Without a window manager Xvfb answers some of JUCE's window requests with errors (BadAtom) that would
// end the process; a host application installs its own error handler, and so does a test that puts
// windows on the desktop.
inline void ignoreXErrors()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);
    if (auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
        if (auto set = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            set ([] (void*, void*) { return 0; });
}

} // namespace ov::hosting
