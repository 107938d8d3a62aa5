#pragma once
// The client library's own API as this layer calls it: its status, the guard that turns its
// failures into Error (Firebird's own exception type never leaves platform/data), the values of a
// message read in place, and the handles behind an attachment and a transaction for the few
// readers that work on the fetched message itself (RawCursor).

#include "FbClient.h"

#include <firebird/Interface.h>

#include <cstring>

namespace fb {

inline Firebird::IMaster* master()
{
    static Firebird::IMaster* const m = Firebird::fb_get_master_interface();
    return m;
}

struct Native {
    static Firebird::IAttachment* attachment(Attachment& attachment); // nullptr once detached
    static Firebird::ITransaction* transaction(Transaction& transaction); // nullptr once ended
    // A statement run in it may have changed data: an insert, update or delete that touched
    // rows, or a procedure, a block or DDL.
    static bool wrote(const Transaction& transaction);
    static Error error(Firebird::IStatus* status);
};

// A status whose wrapper throws FbException on failure, which guarded() turns into Error.
struct Status {
    Status()
        : status(master()->getStatus())
        , w(status)
    {
    }
    ~Status() { status->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::IStatus* status;
    Firebird::ThrowStatusWrapper w;
};

template <class F> auto guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        throw Native::error(e.getStatus());
    }
}

template <class T> T readAt(const unsigned char* p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

} // namespace fb
