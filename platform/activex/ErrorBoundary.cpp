/*
 * Turns the exception being handled into a COM status, a message and, if a source is given, the
 * thread's error object. CurrentFailure sorts the exception by rethrowing it, so all of this works
 * only inside a catch block.
 */
#include "platform/activex/ErrorBoundary.h"

#include "platform/CodePage.h"

namespace folvanex {
namespace {

struct TFailure {
    HRESULT Status;
    /// Valid while the exception is being handled.
    const char* Message;
};

TFailure CurrentFailure() noexcept {
    try {
        // Ends the program if no exception is being handled.
        throw;
    } catch (const EOleError& error) {
        return {error.Status, error.what()};
    } catch (const std::bad_alloc&) {
        return {E_UNEXPECTED, EOutOfMemory::DefaultMessage};
    } catch (const std::length_error&) {
        // A string or vector asked to exceed its maximum size counts as out of memory too.
        return {E_UNEXPECTED, EOutOfMemory::DefaultMessage};
    } catch (const std::exception& error) {
        return {E_UNEXPECTED, error.what()};
    } catch (...) {
        return {E_UNEXPECTED, ""};
    }
}

/// Null if there is no memory even for that.
TComPtr<IErrorInfo> MakeErrorObject(const TErrorSource& source) noexcept {
    try {
        TComPtr<ICreateErrorInfo> error;
        OleCheck(CreateErrorInfo(error.GetAddressOf()));
        error->SetGUID(source.Interface);
        error->SetSource(const_cast<wchar_t*>(source.ProgID.c_str()));
        error->SetDescription(ExceptionMessage().data());
        return Query<IErrorInfo>(error.Get());
    } catch (...) {
        return nullptr;
    }
}

} // namespace

std::wstring ExceptionMessage() {
    return ToWindowsText(FromUTF8(CurrentFailure().Message));
}

HRESULT ReportException(const TErrorSource* source) noexcept {
    if (source)
        SetErrorInfo(0, MakeErrorObject(*source).Get());
    // Any exception inside MakeErrorObject has been dealt with by now, so the original one is
    // current again.
    return CurrentFailure().Status;
}

} // namespace folvanex
