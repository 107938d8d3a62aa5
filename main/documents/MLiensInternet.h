#pragma once
// The internet links (table LIEN_WEB): a code, a label, an address, and whether the main window's
// "Dossier" menu lists it under its tag.

#include "DonneesReference.h"

class TMdLiensInternet : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdLiensInternet(QObject* owner = nullptr);
    ~TMdLiensInternet() override;

    TSQuery& QrLiens = Requete;
    TSQuery QrTestLiens;
    TSStoredProc SpTagWeb;

private:
    void Controler(TDataSet& DataSet);
};

inline TMdLiensInternet* MdLiensInternet = nullptr;
