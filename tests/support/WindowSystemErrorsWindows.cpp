#include "WindowSystemErrors.h"

namespace ov::hosting
{

void ignoreWindowSystemErrors() {}

} // namespace ov::hosting
