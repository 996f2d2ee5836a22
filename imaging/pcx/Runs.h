#pragma once

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

namespace folvanex {

// The run-length code of PCX. A byte with both top bits set counts the repeats of the next; any other stands for
// itself.

/// The most bytes that two encoded bytes can stand for.
constexpr size_t MaxPCXRun = 63;

/// Fills `line` and drops the rest of a run that reaches past its end. Raises EReadError if the data end first.
void ReadPCXRuns(TByteReader& in, TWritableSpan line);

void WritePCXRuns(TByteWriter& out, TByteSpan line);

} // namespace folvanex
