#pragma once
// The bank names (table LISTE_BANQUE), in upper case, each written at once in its own
// transaction; a name used by a treasury account cannot be deleted.

#include "DonneesReference.h"

class TMdListeBanque : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdListeBanque(QObject* owner = nullptr);
    ~TMdListeBanque() override;

    TSQuery& TblListeBanque = Requete;
    TSUpdateSQL& UpdListeBanque = Maj;
    TSDataSource& DsListeBanque = Source;
    TSQuery QrTestListeBanque;
    TSQuery QrRechBanque;

private:
    void TblListeBanqueBeforePost(TDataSet& DataSet);
    void TblListeBanqueBeforeDelete(TDataSet& DataSet);
};

inline TMdListeBanque* MdListeBanque = nullptr;
