#pragma once

#include "platform/Bytes.h"
#include "platform/Color.h"

namespace folvanex {

// A palette as most formats store it: red, green and blue bytes for each entry.

inline TPalette FromRGBTriples(TByteSpan triples) {
    TPalette palette;
    for (; triples.size() >= 3; triples = triples.subspan(3))
        palette.push_back(MakeColor(triples[0], triples[1], triples[2]));
    return palette;
}

inline TBytes ToRGBTriples(const TPalette& palette) {
    TBytes triples;
    for (const TColor color : palette)
        triples.insert(triples.end(), {RedOf(color), GreenOf(color), BlueOf(color)});
    return triples;
}

} // namespace folvanex
