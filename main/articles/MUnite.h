/*
 * Declares the unit list, whose query, source and updates are the base class's own members under
 * other names: closing QrUnite closes Requete.
 */
#pragma once
// The units of quantity (table UNITE).

#include "DonneesReference.h"

class TMdUnite : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdUnite(QObject* owner = nullptr);
    ~TMdUnite() override;

    TSQuery& QrUnite = Requete;
    TSDataSource& DsUnite = Source;
    TSUpdateSQL& UpdUnite = Maj;
    TSQuery QrRechUnite;
    TSStoredProc SpSuppUnite;

private:
    void QrUniteBeforePost(TDataSet& DataSet);
    void QrUniteBeforeDelete(TDataSet& DataSet);
};

inline TMdUnite* MdUnite = nullptr;
