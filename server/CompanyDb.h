#pragma once

struct sqlite3;

namespace companydb {

// Registers the company database's native procedures and its af_ functions with the data
// layer. Call once at program (or test) start, before the first embedded connection opens.
void install();

// The company database's SQL functions (af_…) on one raw connection; every connection the
// data layer opens gets them through install().
void registerFunctions(sqlite3* h);

} // namespace companydb
