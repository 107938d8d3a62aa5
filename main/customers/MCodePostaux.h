#pragma once
// The postcodes and towns (table CODE_POSTAUX) with the checks of an entry and of a deletion;
// every change is written at once in its own transaction.

#include "DonneesReference.h"

class TMdCodePostaux : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdCodePostaux(QObject* owner = nullptr);
    ~TMdCodePostaux() override;

    TSQuery& TblCodePostaux = Requete;
    TSUpdateSQL& UpdCodePostaux = Maj;
    TSQuery QrPays, QrRechCPVille;
    TSStoredProc SpSuppCP;

    // Selects the rows whose postcode begins with the first text and whose town contains the
    // second, whatever the letter case; a blank text sets no condition. The texts are taken as
    // typed, spaces included.
    void Selectionner(const QString& CodePostal, const QString& Ville);

private:
    void Controler(TDataSet& DataSet);
    void ControlerSuppression(TDataSet& DataSet);
};

inline TMdCodePostaux* MdCodePostaux = nullptr;
