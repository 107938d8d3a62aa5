#pragma once
// The receipts book over a period: the receipts of table RECETTE (made by the payment of a
// document or entered by hand) and the refunds of customer credit notes recorded as expenses
// (ACHAT rows of type AVOIR, shown negative and with part 0), filtered by entity, customer name and
// disbursements. A receipt entered by hand (TYPE_DF "SA") settles no document and posts nothing;
// each stored change is written at once in its own transaction.

#include "DonneesReference.h"
#include "LivrePeriode.h"

#include <QDate>
#include <QString>

class TMdRecette : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdRecette(QObject* owner = nullptr);
    ~TMdRecette() override;

    // The list, read by packets as the grid reaches its rows.
    TSQuery& TblRecette = Requete;
    TSUpdateSQL& UpdRecette = Maj;
    TSDataSource& DsRecette = Source;
    // The lookups of the entry form.
    TSQuery QrTypeRecette;
    TSQuery QrTypePaiement;
    TSQuery QrClient;
    TSQuery QrBanque;
    TSDataSource DsTypeRecette, DsTypePaiement, DsClient, DsBanque;
    TSStoredProc SpIdRecette;
    TSStoredProc SpCalculInitCA;
    // The documents of one receipt.
    TSQuery QrRechRecette;
    // The expense rows of one credit note, whose reconciled flag the book sets.
    TSQuery TblAchat;
    TSUpdateSQL UpdAchat;
    // The sums of the list, in one aggregate over the same selection.
    TSQuery QrTotalRecette;

    // The entry form opened by a creation (only the user's receipt types are offered then).
    bool Creation = false;
    TTotauxLivre Totaux;

    // Reads the list again on its first row, with its totals.
    void ChargerRecettes(const TFiltresLivre& Filtres);
    // A refund of a credit note (an expense row): it is neither modified nor reconciled as a receipt.
    bool LigneRemboursement() const;
    // Puts a new receipt in insert, or the current one in edit, for the entry form; refused in a
    // closed fiscal year and, for a modification, on a refund row.
    void Creer();
    void Modifier();
    // Opens the entry form's lookups, the types as Creation wants them.
    void OuvrirSaisie();
    // "Rappr. bancaire" on the current row; a refund or credit-note line flags the expense rows of
    // its credit note and the list is read again with the same filters.
    void Pointer();
    // Opens the base module's print query on the selection in date order, the customer names
    // starting with the text; false when it has no row. Imprime takes the sums to print.
    bool PreparerImpression(const TFiltresLivre& Filtres, TTotauxLivre& Imprime);
    // The number of the next receipt of the current fiscal year.
    int IdRecette();
    // The documents rattached to the current row.
    int NombreDocuments() const;

private:
    void TblRecetteNewRecord(TDataSet& DataSet);
    void TblRecetteBeforePost(TDataSet& DataSet);
    void TblRecetteRC_MONTANTValidate(TField& Sender);
    void TblRecetteRC_MONTANT_HTValidate(TField& Sender);
    void TblRecetteRC_MONTANT_TVAValidate(TField& Sender);
    void RefuserExerciceClos();
    // The sums of the selection with the opening turnover; the customer names contain the text,
    // or start with it.
    TTotauxLivre CalculerTotaux(const TFiltresLivre& Filtres, bool Commence);

    TFiltresLivre filtres_;
    // Set while an amount rule writes the amount it recomputes, which then recomputes nothing.
    bool regle_ = false;
};

inline TMdRecette* MdRecette = nullptr;
