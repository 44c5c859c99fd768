/*
 * An empty body lets tests make the same call on either platform.
 */
#include "WindowSystemErrors.h"

namespace ov::test
{

void ignoreWindowSystemErrors() {}

} // namespace ov::test
