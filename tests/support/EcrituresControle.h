#pragma once
// What every accounting entry must be, whoever wrote it: checked over the whole of TRANSFERT_COMPTA.

#include "FbClient.h"

#include <QStringList>

// One line per fault, naming the entry (year/number) and what is wrong; empty when every entry is
// sound: one journal, one date and one non-empty piece per entry, ORDER_ID from 1 without gaps, a
// label, an account of the chart and a journal of JOURNAUX on every line, each line on one side only with a cent amount,
// debit and credit equal to the cent, and the entry in the fiscal year holding its date.
QStringList defautsEcritures(fb::Attachment& attachment);
