#pragma once

#include "platform/Stream.h"

namespace folvanex {

/// A picture's colour profile, which is carried along but never interpreted.
class TICCProfile {
public:
    void Assign(const TICCProfile& source) { ProfileData = source.ProfileData; }
    void Clear() { ProfileData.clear(); }
    /// Replaces the content of `dest`.
    void CopyTo(TMemoryStream& dest) const { dest = TMemoryStream(ProfileData); }

    bool HasProfile() const { return !ProfileData.empty(); }
    size_t GetSize() const { return ProfileData.size(); }

    TBytes ProfileData;
};

} // namespace folvanex
