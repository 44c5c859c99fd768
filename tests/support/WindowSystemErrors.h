#pragma once

namespace ov::test
{

// Without a window manager Xvfb answers some of JUCE's window requests with errors (BadAtom) that would
// end the process; a host application installs its own error handler, and so does a test that puts
// windows on the desktop. Windows reports no such errors: there it does nothing.
void ignoreWindowSystemErrors();

} // namespace ov::test
