#pragma once

#include "options.h"

class QIODevice;

namespace veltrano::report {

// The batch tool's archive modes: --import, --list, --get, --reprocess and --summary over the
// archive. Writes what it made to `out` and what went wrong to `messages`; returns the exit
// code.
int runArchive(const Options& options, QIODevice& out, QIODevice& messages);

} // namespace veltrano::report
