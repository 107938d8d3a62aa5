#pragma once
// The PDF layouts of the article sheet ("AT") and of the list of articles ("TA"), given to the
// preview of the other editions by their codes. Run once at start.

void DefinirEditionsArticlesPDF();
