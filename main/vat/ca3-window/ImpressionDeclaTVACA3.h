#pragma once
// The printed CA3 return of a return: the print choice, then the boxes row of that ID printed at
// once or previewed under the edition code "CA3", whose PDF is "Rapport récapitulatif TVA.pdf".

#include <QString>

class TMdDeclaTVA;

// SansDonnee is the information shown when the return has no boxes row. False when the choice was
// cancelled or nothing was printed.
bool ImprimerDeclaTVACA3(TMdDeclaTVA& Module, int Id, const QString& SansDonnee);

// The layout of the code "CA3" for the preview's PDF, on the boxes row the print opened. Run once
// at start.
void DefinirEditionCA3PDF();
