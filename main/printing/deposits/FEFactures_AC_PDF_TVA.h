#pragma once
// The layout of a deposit invoice. With VAT, for a PDF file.

#include "EditionAcompte.h"

class TFrmEFactures_AC_PDF_TVA : public TEditionFactureAcompte {
public:
    TFrmEFactures_AC_PDF_TVA(TDataSet& Entete, TDataSet& Acompte, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
