// Compiled with the include directories of the database library: its own headers are there.
#include "db/records.h"
