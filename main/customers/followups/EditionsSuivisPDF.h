#pragma once
// The PDF roads of the preview for the follow-up report "RI", the note of one customer "NO" (from
// the customer module) and "NO2" (from the notes module), and the notes of several customers "N2".

void DefinirEditionsSuivisPDF();
