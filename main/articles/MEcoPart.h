#pragma once
// The eco-participation codes (table ECO_PART) with the reserved code "AUCUN".

#include "DonneesReference.h"

class TMdEcoPart : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdEcoPart(QObject* owner = nullptr);
    ~TMdEcoPart() override;

    TSQuery& TblEcoPart = Requete;
    TSDataSource& DsEcoPart = Source;
    TSUpdateSQL& UpdEcoPart = Maj;
    TSQuery QrTestEP;
    TSStoredProc SpSuppEP;

    // Reopens the list on the codes containing the code text and the labels
    // containing the label text, case ignored; blank texts select everything.
    void Rechercher(const QString& Code, const QString& Libelle);

    // The reserved code, whatever its case.
    static bool CodeReserve(const QString& Code);

private:
    void TblEcoPartBeforePost(TDataSet& DataSet);
    void TblEcoPartBeforeDelete(TDataSet& DataSet);

    QString modele_;
};

inline TMdEcoPart* MdEcoPart = nullptr;
