#pragma once
// The PDF layouts of the cash statements given to the preview of the other editions by their
// codes: receipts versus expenses ("E"), turnover by customer ("CL") and by payment mode ("MO"),
// on the module of the run under way. Run once at start.

void DefinirEditionsCaissePDF();
