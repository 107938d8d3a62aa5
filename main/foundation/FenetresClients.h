#pragma once
// The contact export window, which the customer list offers from its export menu: a window of the
// contacts folder, so the program sets it at start. Unset, the list offers no contact export.

#include <functional>

inline std::function<void()> ExporterContactsClients;
