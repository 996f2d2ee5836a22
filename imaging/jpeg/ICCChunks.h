#pragma once

#include "platform/Bytes.h"

namespace folvanex {

// A profile is stored in numbered chunks, one in each APP2 segment (ICC.1:2010, annex B.4).

constexpr std::string_view ICCIdentifier{"ICC_PROFILE\0", 12};

/// Puts a profile together.
class TICCChunkReader {
public:
    /// Takes the body of any APP2 segment.
    void Read(TByteSpan body);
    /// Empty if the chunks were out of order.
    TBytes TakeProfile();

private:
    TBytes Profile;
    int ExpectedNumber = 1;
    bool InOrder = true;
};

/// The APP2 segments for a profile. Empty for one that needs more chunks than can be numbered.
TBytes MakeICCSegments(TByteSpan profile);

} // namespace folvanex
