#pragma once
// The manual journal entries: the headers of ECRITURE_JOURNAL, their lines (ECRITURES_DETAIL) and
// VAT lines (ECRITURES_DETAIL_TVA), all three edited in cache until the entry is saved; the entry
// being typed as one in-memory record of fourteen line groups with the rules that keep each line's
// account and VAT line in step with what is typed; the lookups of the entry window and the
// procedures that number, post and reverse entries.

#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"
#include "VueEcriture.h"

#include <QObject>

#include <functional>

// The number of line groups of an entry.
inline constexpr int NbLignesEcriture = 14;

class TMdEcriture : public QObject {
    Q_OBJECT
public:
    explicit TMdEcriture(QObject* owner = nullptr);
    ~TMdEcriture() override;

    // Every entry unless the list of entries gives its own text.
    TSQuery TblEcritureJournal;
    TSUpdateSQL UpdEcritureJournal;
    TSDataSource DsEcritureJournal;
    // The lines and the VAT lines of one entry: parameters ID_EXERCICE and ID.
    TSQuery TblEcritureDet;
    TSUpdateSQL UpdEcritureDet;
    TSDataSource DSEcritureDet;
    TSQuery TblEcritureDetTVA;
    TSUpdateSQL UpdDetEcritureTVA;
    TSDataSource DsEcritureDetTVA;

    // The entry being typed: one record of fourteen line groups (suffixes _1 to _14).
    TClientDataSet CdsEcriture;
    TSDataSource DsEcriture;
    // The VAT codes of the line combos: a code usable on both sides is listed twice, "a" then "v".
    TClientDataSet CdsTVA;
    TSDataSource DsCdsTVA;

    TSQuery QrJournal, QrPlanComptable, QrTVA, QrModPai;
    TSDataSource DsJournal, DsPlanComptable, DsTVA, DsModPai;
    TSQuery QrRechCompte, QrRechTVA, QrRechCategorie, QrRechTVAAAfficher, QrPCTVA;

    TSStoredProc SpIdEcriture;
    TSStoredProc SpTransfertCompta;
    TSStoredProc SpVerrouillerEcritures;
    TSStoredProc SpContrePasserEcr;

    // The journal-entry window while it is open.
    TVueEcriture* Vue = nullptr;
    // Run after the header row moved or was cancelled (the list of entries sets it while open).
    std::function<void()> ApresDeplacement;

    // A new identifier of an entry of that fiscal year (ID_ECRITURE).
    int IdEcriture(int IdExercice);

    // The field of line n of the entry being typed.
    TField& Ligne(const char* Champ, int n) const;
    TField& Entete(const char* Champ) const;

    // The journals, accounts, payment modes and the VAT code list, read again.
    void OuvrirListes();
    // A new header in insert (the current year, a new identifier), with no VAT line.
    void NouvelleEcriture();
    // The VAT lines of the current header.
    void OuvrirLignesTVA();
    // The line record made again, one record with every line empty.
    void PreparerLignes();
    // The line record made empty: lines 1 and 2 in use, the others not; the VAT lines stay.
    void InitialiserLignes();
    // The stored lines of the current header copied into the line groups; the number of the last
    // line in use (2 at least).
    int ChargerEcriture();
    // A closing-entry preset, kinds 0 to 5: the date, a new identifier, the journal and reference.
    void AppliquerPreset(int TypeEcriture);

    // Line n emptied and out of use, its VAT line deleted.
    void ViderLigne(int n);
    // The data of line N removed: the lines after it move up one place with their VAT lines.
    void SupprimerLigne(int N);
    // Every line back to the start, every VAT line deleted.
    void RemiseAZero();

    TTotauxEcriture Totaux();
    // The totals shown by the window.
    void AfficherTotaux();
    // The VAT line of line n recomputed from the amount already typed.
    void RevaliderMontantLigne(int n);
    // The checks before saving; the first failure shows its message, moves the focus and ends
    // with a silent abort.
    bool ControlerEcriture();
    // The checked entry written (header, lines, VAT lines) in one transaction, then posted.
    void Enregistrer();

private:
    void TblEcritureJournalNewRecord(TDataSet& DataSet);
    void TblEcritureDetTVANewRecord(TDataSet& DataSet);
    void CategorieValidate(int n);
    void CodeTVAValidate(int n);
    // The VAT line of line n on the side typed (Debit true: MNT_DEBIT_n).
    void MontantValidate(int n, bool Debit);
    void ConstruireListeTVA();
    // The query read again on the current header's key (parameters ID_EXERCICE and ID).
    void OuvrirSurEntete(TSQuery& Requete);
    // The VAT line of line n, current when found.
    bool TrouverLigneTVA(int n);
    void SupprimerLigneTVA(int n);
    // Line Vers takes the values of line De, its VAT line with them.
    void DeplacerLigne(int Vers, int De);
    // The values of line n emptied, the line out of use.
    void EffacerLigne(int n);
    void EditerLignes();
    [[noreturn]] void Refuser(const QString& Message, const QString& Controle = {});
    QString NomCompte(const QString& Numero);
    QString CodeTVAAffiche(const QString& Code, int OrderId);
};

inline TMdEcriture* MdEcriture = nullptr;
