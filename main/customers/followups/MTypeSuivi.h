#pragma once
// The kinds of customer follow-up the user names (table SUIVI): created and deleted, never
// modified; a type in use by a follow-up stays.

#include "DonneesReference.h"

class TMdTypeSuivi : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdTypeSuivi(QObject* owner = nullptr);
    ~TMdTypeSuivi() override;

    TSQuery& QrTypeSuivi = Requete;
    TSUpdateSQL& UpdTypeSuivi = Maj;
    TSQuery QrTestsuivi;
    TSStoredProc SpSuppSuivi;

private:
    void Controler(TDataSet& DataSet);
};

inline TMdTypeSuivi* MdTypeSuivi = nullptr;
