#pragma once
// The legal categories of customers and suppliers (table CIVILITES), with the checks of an entry
// and of a deletion; every change is written at once in its own transaction.

#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>

class TFicheClientVue;

class TMdCatJur : public QObject {
    Q_OBJECT
public:
    explicit TMdCatJur(QObject* owner = nullptr);
    ~TMdCatJur() override;

    TSQuery TblCatJur;
    TSUpdateSQL UpdCatJur;
    TSQuery QrTestCatJur;
    TSStoredProc SpSuppCatJur;

    // The open entry dialog, whose entries the refused checks focus.
    TFicheClientVue* Saisie = nullptr;

private:
    void Controler(TDataSet& DataSet);
    void ControlerSuppression(TDataSet& DataSet);
};

inline TMdCatJur* MdCatJur = nullptr;
