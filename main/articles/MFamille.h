#pragma once
// The article families (table FAMILLE).

#include "DonneesReference.h"

class TMdFamille : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdFamille(QObject* owner = nullptr);
    ~TMdFamille() override;

    TSQuery& QrFamille = Requete;
    TSDataSource& DsFamille = Source;
    TSUpdateSQL& UpdFamille = Maj;
    TSQuery QrTestFam, QrTestSousFam;
    TSStoredProc SpSuppFamille;

    // The family of the current row goes with its sub-families, after the
    // questions; false when the user gave up.
    bool SupprimerFamille();

private:
    void QrFamilleBeforePost(TDataSet& DataSet);
};

inline TMdFamille* MdFamille = nullptr;
