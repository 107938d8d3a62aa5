#pragma once
// The accounting lines behind each box of the CA3 return, written once as data: the account's
// detailed type, the accounts taken or left out, the VAT codes, the side (sales or purchases), the
// collected flag of the chart, and how a line's amount counts. Every box query is built from it
// with one date slice and bound dates, so the return, its detail and the posting of a return
// find the same lines behind a box.

#include <QString>
#include <QStringList>

#include <vector>

// Which lines a box takes by their origin: every line not coming from a purchase, every line
// coming from one, or all; manual entries ("E") are on both sides.
enum class TCote { Tous, Ventes, Achats };

// How a line counts in its box.
enum class TSens { CreditMoinsDebit, DebitMoinsCredit };

struct TFiltreCase {
    TFiltreCase(const QString& Requete_, const QString& Case_, TSens Sens_)
        : Requete(Requete_)
        , Case(Case_)
        , Sens(Sens_)
    {
    }

    QString Requete; // the query's name after QrCase: "08b"
    QString Case; // the box it adds into: "08"
    TSens Sens;
    // Base into CASE_NN and tax into CASE_NNT; else the amount into CASE_NN.
    bool Taxee = false;
    // BASE_HT also into CASE_NNBH (the deductible lines 19 and 20).
    bool BaseDeductible = false;
    QString TypeCompte; // C.TYPE_COMPTE_DETAILLE, none when empty
    QStringList Comptes; // the line's account among these, when any
    QStringList ComptesExclus;
    QStringList Codes; // the line's VAT code among these, when any
    QStringList CodesExclus;
    QStringList TauxCompte; // the account's VAT code among these, when any
    bool TauxCompteNonNul = false; // the account's VAT code other than "00"
    bool HorsClasse44 = false;
    TCote Cote = TCote::Tous;
    bool Collectee = false; // the chart's TVA_COLL = 'T'
};

// The values of a filter, and one purchase family of VAT codes: its tens followed by 1 to 4
// (41 to 44 for 4).
QStringList Liste(std::initializer_list<const char*> Valeurs);
QStringList Famille(int Dizaine);

// What a family of queries over the same filters does differently from the return's own. The
// default is the return's: every field false keeps its conditions.
struct TFamilleFiltres {
    // The collected flag of the chart is left out: the collected boxes take any VAT account.
    bool SansCollectee = false;
    // Lines of neither debit nor credit are kept.
    bool LignesNulles = false;
    // A manual entry ("E") counts on the side of the purchase it names alone, as any other line,
    // where the return counts it on both sides.
    bool ManuellesSelonAchat = false;
};

// The detailed report on the debits basis: every line of the box, collected or not, with an
// amount or not.
inline constexpr TFamilleFiltres FamilleDetailleDebits{.SansCollectee = true, .LignesNulles = true};
// The recapitulative report: a line counts on its side by its purchase alone, the collected
// boxes take any VAT account, and only the receipts basis leaves out lines without an amount.
inline constexpr TFamilleFiltres FamilleRecapDebits{.SansCollectee = true, .LignesNulles = true, .ManuellesSelonAchat = true};
inline constexpr TFamilleFiltres FamilleRecapEncaissements{.SansCollectee = true, .ManuellesSelonAchat = true};

// The four time slices of a box: debits (DATE_PIECE) or receipts (DATE_ECHEANCE), the period or
// the earlier lines no return has declared yet.
enum class TTranche { Periode, Anterieur, PeriodeEncaissement, AnterieurEncaissement };

// The query name's suffix of a slice: "", "J", "E", "EJ".
QString SuffixeTranche(TTranche Tranche);
bool TrancheEncaissement(TTranche Tranche);
bool TrancheAnterieure(TTranche Tranche);

// Every box query of the return, in the order the computation reads them.
const std::vector<TFiltreCase>& FiltresCases();
// The description of one query by its name after QrCase ("08b"); throws for an unknown name.
const TFiltreCase& FiltreCase(const QString& Requete);

// The WHERE conditions of a box, common filter included, without the date, on the line and its
// account under those aliases.
QString ConditionsCase(const TFiltreCase& Filtre, const QString& Ligne = QStringLiteral("T"), const QString& Compte = QStringLiteral("C"),
    const TFamilleFiltres& Famille = {});
// The date condition of a slice, with :DATE_DEBUT (and :DATE_FIN for the period).
QString ConditionDate(TTranche Tranche);

// The select of a box in a slice: the fields the computation and the drill-down read, or those
// Colonnes names, ordered by date and line.
QString SqlCase(const TFiltreCase& Filtre, TTranche Tranche, const TFamilleFiltres& Famille = {}, const QString& Colonnes = {});
// The distinct document numbers of a box's lines passing Conditions besides its filters, in
// their order unless they are a part of a union; Plan, when given, is the read's plan.
QString SqlDocumentsCase(const TFiltreCase& Filtre, const QString& Conditions, bool Ordonnes = true, const QString& Plan = {});
// Each document's sum of the amounts of a box's lines passing Conditions, as DF_NUM and MONTANT,
// with the aggregate Colonnes after them; Plan, when given, is the read's plan.
QString SqlSommesDocumentsCase(const TFiltreCase& Filtre, const QString& Colonnes, const QString& Conditions, const QString& Plan = {});
// Each document's sum of the amounts of all a box's lines, as DF_NUM and MONTANT, for the
// documents Documents selects (a select of DF_NUM): read from that list, not from every line.
QString SqlSommesDocumentsListesCase(const TFiltreCase& Filtre, const QString& Documents);
// The plan of a read of those two on the lines of a few VAT codes due in a slice: by code and
// due date, not by every line due in it.
QString PlanLignesCodesEcheance();
// The sum of BASE_HT of a box's lines passing Conditions.
QString SqlSommeBasesCase(const TFiltreCase& Filtre, const QString& Conditions);
// Document has a line of the box, as V on the chart's P, passing Conditions when any.
QString SqlExisteLigneCase(const TFiltreCase& Filtre, const QString& Document, const QString& Conditions = {});
// The lines of a box passing Conditions besides its filters, as SqlCase reads them.
QString SqlLignesCase(const TFiltreCase& Filtre, const QString& Conditions, const TFamilleFiltres& Famille = {}, const QString& Colonnes = {});
// What the box filters tell lines apart by, as a group of SqlGroupesCases reads it; a null
// string for a null column, which no condition on it takes.
struct TAttributsLigne {
    QString TypeCompte;
    QString Compte;
    QString TauxCompte;
    QString Code;
    int Achat = 0; // 1 for a purchase's line, 0 for a line of no purchase, -1 when unknown
    bool Manuelle = false; // origin "E"
    bool Collectee = false;
};
// The box takes the lines of those attributes: the same test as ConditionsCase makes.
bool FiltreAccepte(const TFiltreCase& Filtre, const TAttributsLigne& Ligne, const TFamilleFiltres& Famille = {});
// The lines of a slice under the common filter, grouped by their attributes in one pass, with
// their account's:
// TYPE_COMPTE_DETAILLE, CODE_COMPTE, TAUX_TVA, DF_TYPE_TVA, ACHAT, MANUELLE, COLLECTEE, then the
// sums MONTANT (credit less debit), MONTANT_CENTS (each line rounded to the cent), BASE_HT and
// BASE_CENTS (each base rounded to the cent).
// An earlier slice counts its lines dated from :DEPUIS on.
QString SqlGroupesCases(TTranche Tranche);
