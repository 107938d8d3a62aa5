#pragma once
// The legal categories of customers and suppliers (table CIVILITES), with the checks of an entry
// and of a deletion; every change is written at once in its own transaction.

#include "DonneesReference.h"

class TMdCatJur : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdCatJur(QObject* owner = nullptr);
    ~TMdCatJur() override;

    TSQuery& TblCatJur = Requete;
    TSUpdateSQL& UpdCatJur = Maj;
    TSQuery QrTestCatJur;
    TSStoredProc SpSuppCatJur;

private:
    void Controler(TDataSet& DataSet);
    void ControlerSuppression(TDataSet& DataSet);
};

inline TMdCatJur* MdCatJur = nullptr;
