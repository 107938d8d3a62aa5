#pragma once
// The transfers between treasury accounts of the current fiscal year (table VIREMENT). A transfer
// is created once, with its number, date, accounts and amount, and posted to the accounting table
// at that moment; afterwards only its nature changes, and it is never deleted.

#include "DonneesReference.h"

class TVueVirement;

class TMdVirement : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdVirement(QObject* owner = nullptr);
    ~TMdVirement() override;

    // Opened on the current fiscal year, with that year's dates.
    TSQuery& TblVirement = Requete;
    TSUpdateSQL& UpdVirement = Maj;
    TSDataSource& DsVirement = Source;
    // The accounts offered on both sides.
    TSQuery QrBanque;
    TSDataSource DsBanque;
    TSStoredProc SpIdVirement;
    TSStoredProc SpTransfertCompta;

    void OuvrirBanques();
    // Stores the row being entered. A new transfer is then posted, after the commit: when the
    // posting fails, the transfer stays stored and unposted (TRANSFERT_COMPTA "F") and the error
    // travels on.
    void Enregistrer();

private:
    void TblVirementNewRecord(TDataSet& DataSet);
    void TblVirementBeforePost(TDataSet& DataSet);
    // The database refuses every write into a closed year: the entry is refused before it.
    void RefuserExerciceClos();
    TVueVirement* VueVirement() const;
};

inline TMdVirement* MdVirement = nullptr;
