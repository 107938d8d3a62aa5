#pragma once
// The PDF layouts of this folder given to the preview of the other editions, by their codes:
// overdue quotes and invoices ("AF"), stock alert ("AS") and invoices between two dates ("DF").
// Run once at start.

void DefinirEditionsListesPDF();
