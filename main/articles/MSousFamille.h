#pragma once
// The sub-families of the article families (table SOUS_FAMILLE, key family and
// sub-family code).

#include "DonneesReference.h"

class TMdSousFamille : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdSousFamille(QObject* owner = nullptr);
    ~TMdSousFamille() override;

    TSQuery& QrSousFamille = Requete;
    TSDataSource& DsSousFamille = Source;
    TSUpdateSQL& UpdSousFamille = Maj;
    TSQuery QrTestFam;
    // The families offered for the sub-family.
    TSQuery QrFamille;
    TSDataSource DsFamille;

    // The family a new sub-family starts with, when opened from an article.
    QString FamilleImposee;

private:
    void QrSousFamilleBeforePost(TDataSet& DataSet);
};

inline TMdSousFamille* MdSousFamille = nullptr;
