#pragma once
// The treasury accounts (table BANQUE): the checks of an account's entry, the company's default
// account kept to one row and written with the account in one transaction, the category that
// gives the account its journal, the deletion refused while the account is used, and the lists
// and postcode lookups of the entry.

#include "DonneesReference.h"

class TMdBanque : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdBanque(QObject* owner = nullptr);
    ~TMdBanque() override;

    TSQuery& TblBanque = Requete;
    TSUpdateSQL& UpdBanque = Maj;
    TSDataSource& DsBanque = Source;
    TSQuery QrTestBanque;
    // The other accounts flagged as default while one is saved with the flag.
    TSQuery QrCptDefaut;
    TSUpdateSQL UpdCptDefaut;
    TSStoredProc SpSuppBQE;
    TSQuery QrListeBanque;
    TSDataSource DsListeBanque;
    // The categories: the chart accounts of the journals of type 3.
    TSQuery QrJournal;
    TSDataSource DsJournal;
    TSQuery QrRechJournal;
    // The towns of a postcode and the postcodes of a town.
    TSQuery QrListeVille, QrCodePostaux;

    // Reopens the bank names and the categories.
    void OuvrirListes();
    // Reopens the accounts on their first row.
    void OuvrirBanques();
    // The towns whose postcode, and the postcodes whose town, begin with the text, whatever its
    // case; the number found. The rows stay in QrListeVille and QrCodePostaux.
    int ChercherVilles(const QString& CodePostal);
    int ChercherCodesPostaux(const QString& Ville);
    // The account name of a category, empty when the chart has none.
    QString LibelleCategorie(const QString& Numero) const;

    // The journal a new account takes; the first letters of a journal that give an account
    // without category its ledger account.
    static constexpr const char* JournalDefaut = "BQ";

private:
    void TblBanqueNewRecord(TDataSet& DataSet);
    void TblBanqueBeforePost(TDataSet& DataSet);
    void TblBanqueBeforeDelete(TDataSet& DataSet);
    void CodeComptaChange(TField& Champ);
    void ControlerRIB(TDataSet& DataSet);
    void ControlerTelephones(TDataSet& DataSet);
    void RetirerAutresDefauts(TDataSet& DataSet);
    // Writes the pending changes, then the company's default account follows the account written.
    void Appliquer(const QString& Code, bool Defaut);
    void RefuserSi(const QString& Message, const QString& Controle);

    // The account being deleted, kept for after its row is gone.
    QString supprime_;
};

inline TMdBanque* MdBanque = nullptr;
