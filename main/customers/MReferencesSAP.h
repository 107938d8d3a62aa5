#pragma once
// The two lists of the personal-services page the user completes: the INSEE countries of birth
// (SAP_PAYS_INSEE, which the database copies into the page's list SAP_REF_PAYS_NAISS) and the
// street types (SAP_REF_CODE_VOIES), each with the checks of an entry; every change is written at
// once in its own transaction.

#include "DonneesReference.h"

class TMdPaysInsee : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdPaysInsee(QObject* owner = nullptr);

    TSQuery& TblPaysInsee = Requete;
    TSQuery QrTestCode, QrTestLibelle;

private:
    void Controler(TDataSet& DataSet);
};

class TMdTypeVoie : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdTypeVoie(QObject* owner = nullptr);

    TSQuery& TblTypeVoie = Requete;
    TSQuery QrTestCode;

private:
    void Controler(TDataSet& DataSet);
};
