#pragma once
// The PDF layouts of the statements given to the preview of the other editions by their codes:
// general ledger ("GL"), general and subsidiary trial balances ("BG", "BA"), profit and loss
// ("CR"), balance sheet ("BI") and intermediate balances ("SIG"), on the module of the run or the
// screen under way. Run once at start.

void DefinirEditionsEtatsPDF();
