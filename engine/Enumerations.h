#pragma once

#include <cstdint>

namespace folvanex {

// Each is one byte, and a host may store any value in it: code that reads one must allow for values without a name.

enum TxCompressFormat : uint8_t { cfNone, cfGroup4, cfZIP, cfJPEG };

/// Each odd code is a sheet in portrait, and the next code the same sheet in landscape.
enum TPageSize : uint8_t {
    psCustom,
    psA4_P,
    psA4_L,
    psLetter_P,
    psLetter_L,
    psA3_P,
    psA3_L,
    psA5_P,
    psA5_L,
    psTabloid_P,
    psTabloid_L,
    psLegal_P,
    psLegal_L,
    psStatement_P,
    psStatement_L,
    psExecutive_P,
    psExecutive_L,
};

enum TUnitsMeas : uint8_t { umPoints, umInches, umCentimeters, umMillimeters };

enum TxTextAlign : uint8_t { taLeft, taCenter, taRight };

} // namespace folvanex
