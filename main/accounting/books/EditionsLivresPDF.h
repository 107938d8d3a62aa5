#pragma once
// The PDF layouts of the books given to the preview of the other editions by their codes:
// receipts book ("R") and purchases register ("A"), on the queries their window opened, and
// treasury book ("T1"), on the lines its window filled in its module. Run once at start.

void DefinirEditionsLivresPDF();
