#pragma once
// The printed notice of a deposit: the print choice, then the notice of that ID printed at once or
// previewed under the edition code "CA12A", whose PDF is "Déclaration Acompte TVA.pdf".

class TMdDeclaTVA_ACPT;

// False when the choice was cancelled or the deposit has no notice to print.
bool ImprimerDeclaTVA_ACPT(TMdDeclaTVA_ACPT& Module, int Id);

// The layout of the code "CA12A" for the preview's PDF, on the row the print opened. Run once at
// start.
void DefinirEditionCA12APDF();
