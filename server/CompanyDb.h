#pragma once

namespace companydb {

// Registers the company database's native procedures and its af_ functions with the data
// layer. Call once at program (or test) start, before the first embedded connection opens.
void install();

} // namespace companydb
