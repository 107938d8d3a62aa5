#pragma once
// The layout of a deposit invoice. Without VAT, for a PDF file.

#include "EditionAcompte.h"

class TFrmEFactures_AC_PDF : public TEditionFactureAcompte {
public:
    TFrmEFactures_AC_PDF(TDataSet& Entete, TDataSet& Acompte, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
