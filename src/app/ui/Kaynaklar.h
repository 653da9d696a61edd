#pragma once

namespace app {

// The login picture and the notification sound are resources of this static library; they
// must be registered before first use.
void kaynaklariYukle();

} // namespace app
