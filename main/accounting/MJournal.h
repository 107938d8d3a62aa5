#pragma once
// The journals (table JOURNAUX), written at once after each post or delete, and the chart's
// legacy codes that a journal takes as its treasury and counterpart accounts.

#include "DonneesReference.h"

class TMdJournal : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdJournal(QObject* owner = nullptr);
    ~TMdJournal() override;

    TSQuery& TblJournal = Requete;
    TSUpdateSQL& UpdJournal = Maj;
    TSDataSource& DsJournal = Source;
    TSQuery QrCompteTreso;
    TSDataSource DsCompteTreso;
    TSQuery QrCompteAttente;
    TSDataSource DsCompteAttente;
    TSStoredProc SpSuppJournal;

    // The type whose journals may take a treasury account.
    static constexpr int TypeTresorerie = 3;
    // The labels of the journal types, in the order of their values.
    static const QStringList& TypesJournal();

    // Reopens both account lists.
    void OuvrirComptes();

private:
    void TblJournalBeforeDelete(TDataSet& DataSet);
};

inline TMdJournal* MdJournal = nullptr;
