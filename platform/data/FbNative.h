#pragma once
// The client library's own handles behind an attachment and a transaction, and its status made an
// Error: for the few readers that must work on the fetched message itself (RawCursor).

#include "FbClient.h"

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatus;
} // namespace Firebird

namespace fb {

struct Native {
    static Firebird::IAttachment* attachment(Attachment& attachment); // nullptr once detached
    static Firebird::ITransaction* transaction(Transaction& transaction); // nullptr once ended
    static Error error(Firebird::IStatus* status);
};

} // namespace fb
