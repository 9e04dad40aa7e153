#pragma once
#include "platform/data/data_error.h"

#include <typeinfo>

namespace data {

// What a failing statement did: read rows, or store a change (a statement
// that changes rows, a commit). Unknown for the layer's own refusals and a
// failed connect.
enum class Access { Unknown, Read, Write };

// A data-access error that says what the failing statement did. Caught as a
// DataError like any other.
class AccessError : public DataError {
public:
    AccessError(const DataError& error, Access access) : DataError(error), access_(access) {}
    Access access() const { return access_; }

private:
    Access access_;
};

inline Access access_of(const DataError& error) {
    const auto* told = dynamic_cast<const AccessError*>(&error);
    return told ? told->access() : Access::Unknown;
}

// Inside a handler of error: rethrows it saying what the failing statement
// did, unless a statement nearer the failure said so already (or the error is
// a kind of its own, which passes unchanged).
[[noreturn]] inline void rethrow_with_access(const DataError& error, Access access) {
    if (typeid(error) != typeid(DataError))
        throw;
    throw AccessError(error, access);
}

// Inside a handler of error: rethrows it as a failure of the given access,
// whatever the statement did (what the user asked for, as the user sees it).
[[noreturn]] inline void rethrow_as(const DataError& error, Access access) {
    if (typeid(error) != typeid(DataError) && typeid(error) != typeid(AccessError))
        throw;
    throw AccessError(error, access);
}

} // namespace data
