#pragma once
// The PDF layout of a customer's history ("HC"), given to the preview of the other editions by its
// code. Run once at start.

void DefinirEditionsHistoriquePDF();
