#pragma once
// What a kill or a failure must never leave: an accounting entry whose debit and credit differ.

#include <QString>

class TDatabase;

// The entries whose debits and credits differ by a cent or more, as "year/number" joined by
// blanks; empty when every entry balances.
QString EcrituresDesequilibrees(TDatabase& Base);
