#pragma once
// The expense types (table TYPE_DEPENSE), written at once after each post or delete, and the
// expense accounts of the chart that a type may book to. A new code must be free, code and label
// are mandatory, and a type that the database finds in use is never deleted.

#include "DonneesReference.h"

class TMdTypeDepense : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdTypeDepense(QObject* owner = nullptr);
    ~TMdTypeDepense() override;

    TSQuery& QrTypeDepense = Requete;
    TSUpdateSQL& UpdTypeDepense = Maj;
    TSDataSource& DsTypeDepense = Source;
    TSQuery QrTestTypeDepense;
    TSStoredProc SpSuppTypeDep;
    TSQuery QrPlanComptable;
    TSDataSource DsPlanComptable;
    TSQuery QrRechCompte;

    // The current type may be modified and deleted from the list: a row the user created.
    bool TypeModifiable() const;
    // The types read again, and a new one entered on them.
    void NouveauType();
    // Reopens the list of the expense accounts.
    void OuvrirComptes();
    // The current type takes the expense account of that display name, or none when no expense
    // account bears it.
    void ChoisirCompte(const QString& NomAAfficher);

private:
    void QrTypeDepenseBeforePost(TDataSet& DataSet);
    void QrTypeDepenseBeforeDelete(TDataSet& DataSet);
};

inline TMdTypeDepense* MdTypeDepense = nullptr;
