#pragma once

#include <xmmintrin.h>

#include <cstdint>

namespace folvanex {

/// While it lives, floating-point exceptions are masked and results are rounded to the nearest, whatever the host has
/// set. For a host that has left the defaults alone, it costs no more than reading the two control registers.
class TDefaultFloatingPoint {
public:
    TDefaultFloatingPoint() {
        if (!IsDefault())
            Load(DefaultX87, DefaultSSE);
    }

    TDefaultFloatingPoint(const TDefaultFloatingPoint&) = delete;
    TDefaultFloatingPoint& operator=(const TDefaultFloatingPoint&) = delete;

    ~TDefaultFloatingPoint() {
        if (!IsDefault())
            Load(HostX87, HostSSE);
    }

private:
    // Our arithmetic is SSE, but the C library's trigonometry and every returned double pass through the x87 unit.
    static constexpr uint16_t DefaultX87 = 0x027F;
    static constexpr uint16_t X87ExtendedPrecision = 0x0100;
    static constexpr uint32_t DefaultSSE = 0x1F80;
    static constexpr uint32_t SSEStatusFlags = 0x003F;

    static uint16_t ReadX87() {
        uint16_t control = 0;
        asm volatile("fnstcw %0" : "=m"(control));
        return control;
    }

    /// Clears the x87 unit's pending exceptions first, which would otherwise fire as soon as they are unmasked.
    static void Load(uint16_t x87, uint32_t sse) {
        asm volatile("fnclex; fldcw %0; ldmxcsr %1" : : "m"(x87), "m"(sse) : "memory");
    }

    bool IsDefault() const {
        return (HostX87 & ~X87ExtendedPrecision) == DefaultX87 && (HostSSE & ~SSEStatusFlags) == DefaultSSE;
    }

    const uint16_t HostX87 = ReadX87();
    const uint32_t HostSSE = _mm_getcsr();
};

} // namespace folvanex
