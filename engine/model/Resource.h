#pragma once

#include "engine/model/ObjList.h"

namespace folvanex {

/// Something that is stored once in the document and used by number.
class TPDFResource {
public:
    virtual ~TPDFResource() = default;

    /// The writer's scratch: means nothing between saves.
    int ObjectNumber = 0;

protected:
    TPDFResource() = default;
};

/// Images, graphics and texts in one numbering, in order of creation.
using TResourceList = TObjList<TPDFResource>;

} // namespace folvanex
