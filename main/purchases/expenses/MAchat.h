#pragma once
// The expense book: the headers of ACHAT (with the receipts of an expense type, listed as negative
// expenses), the lines of one expense in ACHAT_DETAIL, the lookups of the entry window and its
// in-memory buffer of five line slots. A post of the header writes the cached lines and the header
// in one transaction; the posting to the accounting follows it.

#include "ClientDataSet.h"
#include "DonneesReference.h"
#include "LivrePeriode.h"

#include <QDate>
#include <QString>

// The book of a period (DATE_DEB, DATE_FIN, ENTITE, NOM, HORS_DEBOURS), and its sums with no
// filter (DATE_DEB_EX_1, DATE_FIN_EX_1 for the expenses, DATE_DEB_EX_2, DATE_FIN_EX_2 for the
// receipts): the statements the list runs.
extern const QString SqlLivreAchats;
extern const QString SqlTotauxAchats;

// The number of line slots of an expense.
inline constexpr int NbLignesAchat = 5;

class TMdAchat : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdAchat(QObject* owner = nullptr);
    ~TMdAchat() override;

    TSQuery& TblAchat = Requete;
    TSUpdateSQL& UpdAchat = Maj;
    TSDataSource& DsAchat = Source;
    TSQuery TblAchatDet;
    TSUpdateSQL UpdAchatDet;
    TSDataSource DsAchatDet;
    TSQuery TblAchatDet2;
    TClientDataSet CdsAchatDet;
    TSDataSource DsCdsAchatDet;
    TSQuery QrTypePaiement, QrFournisseur, QrBanque, QrTypDepense, QrTVA, QrPlanComptable, QrParams;
    TSDataSource DsTypePaiement, DsFournisseur, DsBanque, DsTypeDepense, DsTVA, DsPlanComptable, DsParams;
    TSQuery QrRechCompte, QrRechCategorie, QrModePaiement, QrDeclaTVA, QrRechAchat, QrEcritureValidee;
    TSStoredProc SpSuppAchat;
    TSStoredProc SpCalculInitCADep;
    // The sums of the list, in one aggregate over the same selection.
    TSQuery QrTotalAchat;
    TTotauxLivre Totaux;

    // True when the current row is entered as new (a creation or an unsaved copy): the line amounts
    // are computed then, and kept as stored otherwise.
    bool Creation = false;

    // Reads the book of the period, with no other filter, on its first row.
    void OuvrirLivre(const QDate& Debut, const QDate& Fin);
    // Reads the book again on the filters, on its first row, with its totals.
    void ChargerAchats(const TFiltresLivre& Filtres);
    // The current row comes from RECETTE: it is never modified, copied, deleted nor reconciled here.
    bool LigneRecette() const;
    // "Rappr. bancaire": the reconciled flag of the current expense toggled and written.
    void Pointer();
    // The list's deletion: refused in a closed year, in a declared VAT period and on a row made
    // from a sales document; Confirmer asks the user (false stops quietly).
    void SupprimerAchat(bool (*Confirmer)());
    // Opens TblAchatDet on the lines of the current expense.
    void OuvrirLignes();

    // The current row in insert for a new expense, or in edit for a modification, its lines open.
    void Creer();
    void Modifier();
    // The current expense copied into a new row in insert, its lines pending in the cache: nothing is
    // written before the entry window saves it.
    void Dupliquer();

    // The lookups of the entry window; the types hidden from new entries are left out in creation.
    void OuvrirSaisie();
    // Refills the buffer from the stored (or pending) lines; false when it has none.
    int ChargerTampon();
    // The sums of the five slots into the header; the amount including VAT.
    double CalculerTotaux();
    // Slot n from 2 to NbLignesAchat back to its empty state, out of use.
    void ViderLigne(int n);
    // Before anything is written: an expense whose entry is validated is refused, and so is a stored
    // or new payment date in a declared VAT period.
    void ControlerEnregistrement();
    // The buffer's lines checked and sent to the cache of TblAchatDet; the header posted (its
    // checks, then the transaction); the expense posted to the accounting.
    void Enregistrer();
    // TRANSFERT_COMPTA_ACHAT_SIMPLE on the current row.
    void Comptabiliser();
    // True when a VAT return declared the period that holds the day (the first period found).
    bool PeriodeDeclaree(const QDate& Jour);
    // SUPP_ACHAT on the current row, in its own transaction.
    void Supprimer();

    // The validators of slot n are left out while set (the save, the refilling of the buffer).
    bool ValidateursSuspendus = false;

private:
    void TblAchatNewRecord(TDataSet& DataSet);
    void TblAchatBeforePost(TDataSet& DataSet);
    void TblAchatAfterPost();
    void TblAchatAC_PAIEMENTValidate(TField& Sender);
    void TblAchatLIEU_OPERValidate(TField& Sender);
    void Categorie(int n);
    // What the user typed in slot n: the amount excluding VAT, the VAT code, or the amount including it.
    enum class Saisie { HT, CodeTVA, TTC };
    void Calculer(int n, Saisie Source);
    void EcrireLignes();
    // The values of an empty slot: no account, code "03", recoverable at 100 %, no amount.
    void SlotVide(int n);
    TField& Tampon(const char* Champ, int n);
    bool UE() const;

    void RefuserExerciceClos();
    void RefuserRecette();

    bool calcul_ = false;
};
