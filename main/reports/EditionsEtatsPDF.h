#pragma once
// The PDF layouts of the statements of the books given to the preview of the other editions by
// their codes: general ledger ("GL"), general and subsidiary trial balances ("BG", "BA"), on the
// module of the run under way. Run once at start.

void DefinirEditionsEtatsPDF();
