#pragma once

#include <stdexcept>
#include <string>

namespace folvanex {

/// The base of every error that we raise. The message is UTF-8; a host sees it as the error's description.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Raised by a progress handler to cancel the operation that it watches.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

/// A size that is refused before it is allocated. An allocation that fails raises std::bad_alloc.
class EOutOfMemory : public Exception {
public:
    static constexpr const char* DefaultMessage = "Out of memory";
    explicit EOutOfMemory(const std::string& message = DefaultMessage) : Exception(message) {}
};

/// Windows refused a handle.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

class EAbstractError : public Exception {
public:
    EAbstractError() : Exception("Abstract Error") {}
};

class EInvalidCast : public Exception {
public:
    EInvalidCast() : Exception("Invalid class typecast") {}
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EStreamError : public Exception {
public:
    using Exception::Exception;
};

class EReadError : public EStreamError {
public:
    EReadError() : EStreamError("Stream read error") {}
};

class EWriteError : public EStreamError {
public:
    EWriteError() : EStreamError("Stream write error") {}
};

/// A picture's data are damaged or of a kind that is not supported.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

/// A picture was asked for something that it cannot do.
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

} // namespace folvanex
