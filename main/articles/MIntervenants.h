#pragma once
// The workers of the personal services (table INTERVENANT), as far as the
// article card needs them: a worker created without leaving the card.

#include "DonneesReference.h"

class TMdIntervenants : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdIntervenants(QObject* owner = nullptr);
    ~TMdIntervenants() override;

    TSQuery& QrIntervenant = Requete;
    TSDataSource& DsIntervenant = Source;
    TSQuery QrTestIntervenant;

private:
    void QrIntervenantBeforePost(TDataSet& DataSet);
};

inline TMdIntervenants* MdIntervenants = nullptr;
