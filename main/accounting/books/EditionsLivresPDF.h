#pragma once
// The PDF layouts of the two books given to the preview of the other editions by their codes:
// receipts book ("R") and purchases register ("A"), on the queries their window opened. Run once
// at start.

void DefinirEditionsLivresPDF();
