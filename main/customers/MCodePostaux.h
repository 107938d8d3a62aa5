#pragma once
// The postcodes and towns (table CODE_POSTAUX) with the checks of an entry and of a deletion;
// every change is written at once in its own transaction.

#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>

class TFicheClientVue;

class TMdCodePostaux : public QObject {
    Q_OBJECT
public:
    explicit TMdCodePostaux(QObject* owner = nullptr);
    ~TMdCodePostaux() override;

    TSQuery TblCodePostaux;
    TSUpdateSQL UpdCodePostaux;
    TSQuery QrPays, QrRechCPVille;
    TSStoredProc SpSuppCP;

    // Selects the rows whose postcode begins with the first text and whose town contains the
    // second, whatever the letter case; a blank text sets no condition. The texts are taken as
    // typed, spaces included.
    void Selectionner(const QString& CodePostal, const QString& Ville);

    // The open entry dialog, whose entries the refused checks focus.
    TFicheClientVue* Saisie = nullptr;

private:
    void Controler(TDataSet& DataSet);
    void ControlerSuppression(TDataSet& DataSet);
};

inline TMdCodePostaux* MdCodePostaux = nullptr;
