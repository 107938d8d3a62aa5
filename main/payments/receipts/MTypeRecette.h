#pragma once
// The receipt types (table TYPE_RECETTE): the system types the program writes or filters on
// (SUPP_POSS "F": RECETTE, GAINSDIV, PERTE) and the user's own, offered for the receipts entered
// by hand. Every change is written at once in its own transaction.

#include "DonneesReference.h"

class TMdTypeRecette : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdTypeRecette(QObject* owner = nullptr);
    ~TMdTypeRecette() override;

    TSQuery& TblTypeRecette = Requete;
    TSUpdateSQL& UpdTypeRecette = Maj;
    TSDataSource& DsTypeRecette = Source;
    TSQuery QrTestTypeRecette;
    TSStoredProc SpSuppTypeRec;

private:
    void TblTypeRecetteBeforePost(TDataSet& DataSet);
};

inline TMdTypeRecette* MdTypeRecette = nullptr;
