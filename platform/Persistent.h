#pragma once

#include <string_view>

namespace folvanex {

/// An object that can take its value from an object of another class, if either of the two knows how.
class TPersistent {
public:
    virtual ~TPersistent() = default;

    /// Names the class in the conversion error.
    virtual std::string_view ClassName() const = 0;

    /// Takes the value of `source`, which may be null. By default, asks the source to AssignTo this object.
    virtual void Assign(TPersistent* source);
    /// Gives this object's value to `dest`. By default, raises EConvertError.
    virtual void AssignTo(TPersistent& dest);

protected:
    TPersistent() = default;
    TPersistent(const TPersistent&) = default;
    TPersistent& operator=(const TPersistent&) = default;
};

} // namespace folvanex
