#pragma once

#include "platform/Bytes.h"

namespace folvanex {

/// Whether libjpeg reads every marker segment of Huffman-coded data, from SOI to EOI, without an error and without a
/// sign of damage, and finds every table that a scan uses in the data themselves. That covers the tables, frame and
/// scan headers between the scans too, and the frame's sampling, which libjpeg must be able to enlarge to the full
/// picture. The coded data are passed over, not decoded, so damage within them can go unseen; the restart markers in
/// them are counted, though. Never raises.
bool ReadsCleanly(TByteSpan data);

} // namespace folvanex
