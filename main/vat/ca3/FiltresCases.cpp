/*
 * Builds the table of box filters once, then turns an entry of it into SQL text or into an
 * in-memory test. ConditionsCase is the centre of the SQL side: the line selects, document lists,
 * sums, existence test and grouped read all take their conditions from it, and the date slice is
 * added beside them. FiltreAccepte repeats the filter conditions on the attributes of a group read
 * by SqlGroupesCases, so a change to one must be made in the other. No query runs here: the texts
 * leave :DATE_DEBUT, :DATE_FIN and :DEPUIS for the caller to bind.
 */
#include "FiltresCases.h"

#include <stdexcept>

namespace {

// Compared for equality with TYPE_COMPTE_DETAILLE, in SQL and in FiltreAccepte, so spelling,
// accents and case must match the chart's text.
const QString VenteProduits = QStringLiteral("Vente de produits");
const QString TvaDue = QStringLiteral("TVA due");

// Common shape of the taxed boxes. Requete names the query and Case the box it adds into, so two
// queries can feed one box: "08" and "08b" both go to box 08.
TFiltreCase Taxee(const char* Requete, const char* Case, const QStringList& Codes, TCote Cote, bool Collectee, const char* Compte = nullptr)
{
    TFiltreCase filtre{QString::fromLatin1(Requete), QString::fromLatin1(Case), TSens::CreditMoinsDebit};
    filtre.Taxee = true;
    filtre.TypeCompte = TvaDue;
    // Without this test a null Compte would become a list holding one null string, and the filter
    // would ask for CODE_COMPTE IN (''). An empty list adds no account condition at all.
    if (Compte)
        filtre.Comptes = Liste({Compte});
    filtre.Codes = Codes;
    filtre.Cote = Cote;
    filtre.Collectee = Collectee;
    return filtre;
}

// Each Requete must be unique, since FiltreCase returns the first match and the query names are
// made from it. Filters may overlap: a line of code 41 on account 4452200000 can count in boxes 09
// and 17, so a line must be tested against each filter rather than stop at the first that takes
// it.
std::vector<TFiltreCase> Decrire()
{
    std::vector<TFiltreCase> filtres;
    {
        TFiltreCase f{QStringLiteral("01"), QStringLiteral("01"), TSens::CreditMoinsDebit};
        f.TypeCompte = VenteProduits;
        f.ComptesExclus = Liste({"7580000000", "6580000000"});
        // Codes 00 and 81 belong to box 05 below, on the same account type and side, so a line
        // cannot count in both. NOT IN is not true for a null, so a line without a VAT code is
        // left out too.
        f.CodesExclus = Liste({"00", "10", "81", "82"});
        f.Cote = TCote::Ventes;
        filtres.push_back(f);
    }
    {
        TFiltreCase f{QStringLiteral("2A"), QStringLiteral("2A"), TSens::DebitMoinsCredit};
        f.TypeCompte = QStringLiteral("Autres frais de service divers");
        f.TauxCompteNonNul = true;
        // Gives 51 to 54 and 71 to 74. Cote stays at Tous, so no condition is put on the purchase
        // or the origin.
        f.Codes = Famille(5) + Famille(7);
        filtres.push_back(f);
    }
    {
        TFiltreCase f{QStringLiteral("03"), QStringLiteral("03"), TSens::DebitMoinsCredit};
        // Codes 41 to 44 and 61 to 64 are also carried by the VAT accounts, as query 09a shows
        // with 4452200000. Leaving out accounts that begin with 44 keeps those tax lines out of
        // this box.
        f.HorsClasse44 = true;
        f.TauxCompteNonNul = true;
        f.Codes = Famille(4) + Famille(6);
        filtres.push_back(f);
    }
    {
        TFiltreCase f{QStringLiteral("04"), QStringLiteral("04"), TSens::CreditMoinsDebit};
        f.TypeCompte = VenteProduits;
        // Tests the VAT code of the account in the chart, where box 05 tests the code of the line
        // itself.
        f.TauxCompte = Liste({"10", "82"});
        f.Cote = TCote::Ventes;
        filtres.push_back(f);
    }
    {
        TFiltreCase f{QStringLiteral("05"), QStringLiteral("05"), TSens::CreditMoinsDebit};
        f.TypeCompte = VenteProduits;
        f.Codes = Liste({"00", "81"});
        f.Cote = TCote::Ventes;
        filtres.push_back(f);
    }
    // Boxes 08, 09, 9B and 14 each take a sales query and a purchase query. The purchase codes
    // share a last digit and are tied to one account: 43, 53, 63 and 73 on 4452700000 for box 08,
    // 41, 51, 61 and 71 on 4452200000 for box 09. Boxes 10 and 11 have a sales query alone.
    filtres.push_back(Taxee("08", "08", Liste({"03"}), TCote::Ventes, true));
    filtres.push_back(Taxee("08b", "08", Liste({"43", "53", "63", "73"}), TCote::Achats, true, "4452700000"));
    filtres.push_back(Taxee("09", "09", Liste({"01"}), TCote::Ventes, true));
    filtres.push_back(Taxee("09a", "09", Liste({"41", "51", "61", "71"}), TCote::Achats, true, "4452200000"));
    filtres.push_back(Taxee("9B", "9B", Liste({"02"}), TCote::Ventes, true));
    filtres.push_back(Taxee("9Ba", "9B", Liste({"42", "52", "62", "72"}), TCote::Achats, true, "4452600000"));
    filtres.push_back(Taxee("10", "10", Liste({"13"}), TCote::Ventes, true));
    filtres.push_back(Taxee("11", "11", Liste({"14"}), TCote::Ventes, true));
    // Collectee is false for both queries of box 14, so the account's TVA_COLL flag is not tested
    // for them.
    filtres.push_back(Taxee("14", "14", Liste({"04", "05"}), TCote::Ventes, false));
    filtres.push_back(Taxee("14a", "14", Liste({"44", "54", "64", "74"}), TCote::Achats, false, "4452100000"));
    {
        TFiltreCase f{QStringLiteral("17"), QStringLiteral("17"), TSens::CreditMoinsDebit};
        f.TypeCompte = TvaDue;
        // The same four accounts as queries 09a, 9Ba, 08b and 14a, but with codes 41 to 44 and 61
        // to 64 only: a line of code 51 counts in box 09 and not here.
        f.Comptes = Liste({"4452200000", "4452600000", "4452700000", "4452100000"});
        f.Codes = Famille(4) + Famille(6);
        f.Cote = TCote::Achats;
        filtres.push_back(f);
    }
    {
        TFiltreCase f{QStringLiteral("19"), QStringLiteral("19"), TSens::CreditMoinsDebit};
        f.BaseDeductible = true;
        f.TypeCompte = TvaDue;
        f.ComptesExclus = Liste({"4456210000", "4456610000"});
        f.Codes = Liste({"21", "22", "23"}) + Famille(6) + Famille(7);
        f.Cote = TCote::Achats;
        filtres.push_back(f);
    }
    {
        TFiltreCase f{QStringLiteral("19a"), QStringLiteral("19"), TSens::DebitMoinsCredit};
        f.BaseDeductible = true;
        f.TypeCompte = TvaDue;
        f.Codes = Liste({"21", "22", "23", "32", "33"});
        f.Cote = TCote::Achats;
        filtres.push_back(f);
    }
    {
        TFiltreCase f{QStringLiteral("20"), QStringLiteral("20"), TSens::DebitMoinsCredit};
        f.BaseDeductible = true;
        f.TypeCompte = TvaDue;
        // These are the two accounts that query 19 leaves out. No side is set, so a line counts
        // whether or not it names a purchase.
        f.Comptes = Liste({"4456610000", "4456210000"});
        f.Codes = Liste({"01", "02", "03", "04", "05", "13", "14"}) + Famille(4) + Famille(5);
        filtres.push_back(f);
    }
    return filtres;
}

// Values of the description are constants of the program, never user input: quoting them
// in the text is safe, and the dates stay bound.
QString Entre(const QStringList& Valeurs)
{
    // Liste({"00", "81"}) gives ('00', '81'). Quotes inside a value are not doubled, so the values
    // must hold no apostrophe. An empty list would give (), which is not valid SQL; callers test
    // for it first.
    QStringList quotees;
    for (const QString& valeur : Valeurs)
        quotees << QLatin1Char('\'') + valeur + QLatin1Char('\'');
    return QLatin1Char('(') + quotees.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The columns read when a caller names none. They carry the alias T, which Jointure sets.
const QString Champs = QStringLiteral("T.CODE_COMPTE, T.NATURE, T.MONTANT_DEBIT, T.MONTANT_CREDIT, T.BASE_HT, T.CLI_CODE, T.ID, T.DATE_PIECE, "
                                      "T.DF_TYPE_TVA, T.DF_NUM, T.ID_EXERCICE, T.DATE_ECHEANCE, T.FOU_CODE");
// Ends in WHERE, so a condition must follow; ConditionsCase always returns at least the journal
// test. The inner join drops a line whose account is missing from the chart.
const QString Jointure = QStringLiteral(" FROM TRANSFERT_COMPTA T JOIN PLAN_COMPTABLE C ON T.CODE_COMPTE = C.NUMERO WHERE ");

} // namespace

// Order and duplicates are kept. The text is read as Latin-1, so a literal with accents saved as
// UTF-8 would come out wrong; plain digits are unaffected.
QStringList Liste(std::initializer_list<const char*> Valeurs)
{
    QStringList liste;
    for (const char* valeur : Valeurs)
        liste << QString::fromLatin1(valeur);
    return liste;
}

QStringList Famille(int Dizaine)
{
    QStringList codes;
    // No zero is put in front: a Dizaine of 0 would give "1", not "01", so codes below 10 have to
    // be given through Liste.
    for (int taux = 1; taux <= 4; ++taux)
        codes << QString::number(Dizaine * 10 + taux);
    return codes;
}

// The suffix goes at the end of a query name: "QrCase" + "08b" + "EJ" reads box 08's purchase
// lines in the earlier receipts slice.
QString SuffixeTranche(TTranche Tranche)
{
    switch (Tranche) {
    case TTranche::Periode:
        return {};
    case TTranche::Anterieur:
        return QStringLiteral("J");
    case TTranche::PeriodeEncaissement:
        return QStringLiteral("E");
    case TTranche::AnterieurEncaissement:
        return QStringLiteral("EJ");
    }
    return {};
}

// With TrancheAnterieure it splits a slice into its two questions, which date column and which
// side of :DATE_DEBUT. A new slice must be added to these tests as well as to both switches.
bool TrancheEncaissement(TTranche Tranche)
{
    return Tranche == TTranche::PeriodeEncaissement || Tranche == TTranche::AnterieurEncaissement;
}

bool TrancheAnterieure(TTranche Tranche)
{
    return Tranche == TTranche::Anterieur || Tranche == TTranche::AnterieurEncaissement;
}

const std::vector<TFiltreCase>& FiltresCases()
{
    // Built at the first call and kept until the program ends, so references into it, such as
    // those FiltreCase returns, stay valid. The vector is const, so no later call can move its
    // elements.
    static const std::vector<TFiltreCase> filtres = Decrire();
    return filtres;
}

// The comparison is exact, case included. An unknown name throws instead of giving an empty
// filter, because an empty filter keeps only the common conditions and would take nearly every
// line.
const TFiltreCase& FiltreCase(const QString& Requete)
{
    for (const TFiltreCase& filtre : FiltresCases())
        if (filtre.Requete == Requete)
            return filtre;
    throw std::invalid_argument("unknown CA3 box query " + Requete.toStdString());
}

// Conditions are written with the markers %L. for the line and %C. for its account, then joined
// with AND, and the markers are replaced by the aliases at the end. Each field of the filter left
// at its default adds nothing. FiltreAccepte must follow any change made here.
QString ConditionsCase(const TFiltreCase& Filtre, const QString& Ligne, const QString& Compte, const TFamilleFiltres& Famille)
{
    // Always present, so the result is never empty and callers can put AND after it. A line with a
    // null journal is dropped as well, since NOT IN is not true for null.
    QStringList conditions{QStringLiteral("%L.JOURNAL NOT IN ('RP')")};
    // A line needs one amount above zero: null, zero and negative amounts do not pass.
    if (!Famille.LignesNulles)
        conditions.prepend(QStringLiteral("(%L.MONTANT_DEBIT > 0 OR %L.MONTANT_CREDIT > 0)"));
    // arg replaces only % followed by a number, so the %C. marker is still there for the last
    // step.
    if (!Filtre.TypeCompte.isEmpty())
        conditions << QStringLiteral("%C.TYPE_COMPTE_DETAILLE = '%1'").arg(Filtre.TypeCompte);
    if (!Filtre.Comptes.isEmpty())
        conditions << QStringLiteral("%L.CODE_COMPTE IN ") + Entre(Filtre.Comptes);
    if (!Filtre.ComptesExclus.isEmpty())
        conditions << QStringLiteral("%L.CODE_COMPTE NOT IN ") + Entre(Filtre.ComptesExclus);
    if (Filtre.HorsClasse44)
        conditions << QStringLiteral("%L.CODE_COMPTE NOT LIKE '44%'");
    if (!Filtre.TauxCompte.isEmpty())
        conditions << QStringLiteral("%C.TAUX_TVA IN ") + Entre(Filtre.TauxCompte);
    // An account with a null TAUX_TVA is dropped too, since a comparison with null is not true.
    // HorsDe gives the same answer in FiltreAccepte.
    if (Filtre.TauxCompteNonNul)
        conditions << QStringLiteral("%C.TAUX_TVA <> '00'");
    if (!Filtre.Codes.isEmpty())
        conditions << QStringLiteral("%L.DF_TYPE_TVA IN ") + Entre(Filtre.Codes);
    if (!Filtre.CodesExclus.isEmpty())
        conditions << QStringLiteral("%L.DF_TYPE_TVA NOT IN ") + Entre(Filtre.CodesExclus);
    // By default the sales side reads (T.ACHAT_ID = 0 OR T.PROVENANCE = 'E'), so a manual entry
    // passes on both sides. The parentheses are needed because the conditions are joined by AND. A
    // null ACHAT_ID is on neither side unless the line is manual.
    const QString manuelle = Famille.ManuellesSelonAchat ? QString() : QStringLiteral(" OR %L.PROVENANCE = 'E'");
    if (Filtre.Cote == TCote::Ventes)
        conditions << QStringLiteral("(%L.ACHAT_ID = 0") + manuelle + QStringLiteral(")");
    else if (Filtre.Cote == TCote::Achats)
        conditions << QStringLiteral("(%L.ACHAT_ID > 0") + manuelle + QStringLiteral(")");
    if (Filtre.Collectee && !Famille.SansCollectee)
        conditions << QStringLiteral("%C.TVA_COLL = 'T'");
    // With aliases V and P, %L.JOURNAL becomes V.JOURNAL and %C.TAUX_TVA becomes P.TAUX_TVA.
    // Replacing after the join covers every condition at once; the dot in the marker keeps it from
    // matching other text such as '44%'.
    return conditions.join(QStringLiteral(" AND "))
        .replace(QStringLiteral("%L."), Ligne + QLatin1Char('.'))
        .replace(QStringLiteral("%C."), Compte + QLatin1Char('.'));
}

// The period includes both its ends and the earlier slices stop before :DATE_DEBUT, so a line
// dated that day falls in the period alone. A null DATE_ECHEANCE is in neither receipts slice, and
// a null PER_DECLA_TVA does not count as undeclared. The alias T is fixed, so the text cannot be
// used on the V lines of SqlExisteLigneCase.
QString ConditionDate(TTranche Tranche)
{
    switch (Tranche) {
    case TTranche::Periode:
        return QStringLiteral("T.DATE_PIECE BETWEEN :DATE_DEBUT AND :DATE_FIN");
    case TTranche::Anterieur:
        return QStringLiteral("T.DATE_PIECE < :DATE_DEBUT AND T.PER_DECLA_TVA = 0");
    case TTranche::PeriodeEncaissement:
        return QStringLiteral("T.DATE_ECHEANCE BETWEEN :DATE_DEBUT AND :DATE_FIN");
    case TTranche::AnterieurEncaissement:
        return QStringLiteral("T.DATE_ECHEANCE < :DATE_DEBUT AND T.PER_DECLA_TVA = 0");
    }
    return {};
}

// Conditions must not be empty, as AND is written before it. Colonnes replaces the default columns
// and must use the aliases T and C. The ID settles the order of lines with the same date.
QString SqlLignesCase(const TFiltreCase& Filtre, const QString& Conditions, const TFamilleFiltres& Famille, const QString& Colonnes)
{
    return QStringLiteral("SELECT ") + (Colonnes.isEmpty() ? Champs : Colonnes) + Jointure
        + ConditionsCase(Filtre, QStringLiteral("T"), QStringLiteral("C"), Famille) + QStringLiteral(" AND ") + Conditions
        + QStringLiteral(" ORDER BY T.DATE_PIECE, T.ID");
}

// The receipts slices choose lines by DATE_ECHEANCE but still come out in DATE_PIECE order.
QString SqlCase(const TFiltreCase& Filtre, TTranche Tranche, const TFamilleFiltres& Famille, const QString& Colonnes)
{
    return SqlLignesCase(Filtre, ConditionDate(Tranche), Famille, Colonnes);
}

namespace {

// Supplies the space before the plan; an empty text adds nothing and leaves the choice of plan to
// the engine.
QString ClausePlan(const QString& Texte)
{
    return Texte.isEmpty() ? QString() : QStringLiteral(" ") + Texte;
}

} // namespace

// The plan has to stand after the conditions and before ORDER BY. Ordonnes is false for a member
// of a union, where the order can only be given once after the last member. Conditions may be
// empty here.
QString SqlDocumentsCase(const TFiltreCase& Filtre, const QString& Conditions, bool Ordonnes, const QString& Plan)
{
    return QStringLiteral("SELECT DISTINCT T.DF_NUM") + Jointure + ConditionsCase(Filtre)
        + (Conditions.isEmpty() ? QString() : QStringLiteral(" AND ") + Conditions) + ClausePlan(Plan)
        + (Ordonnes ? QStringLiteral(" ORDER BY T.DF_NUM") : QString());
}

// Colonnes starts with its own comma and must be valid beside GROUP BY T.DF_NUM. Conditions must
// not be empty. The amount is credit less debit whatever the filter's Sens. COALESCE keeps a null
// on one side from voiding the line: credit 120 and debit null count as 120.
QString SqlSommesDocumentsCase(const TFiltreCase& Filtre, const QString& Colonnes, const QString& Conditions, const QString& Plan)
{
    return QStringLiteral("SELECT T.DF_NUM, SUM(COALESCE(T.MONTANT_CREDIT, 0) - COALESCE(T.MONTANT_DEBIT, 0)) AS MONTANT") + Colonnes + Jointure
        + ConditionsCase(Filtre) + QStringLiteral(" AND ") + Conditions + QStringLiteral(" GROUP BY T.DF_NUM") + ClausePlan(Plan)
        + QStringLiteral(" ORDER BY T.DF_NUM");
}

// Names the aliases T and C and two indexes, so it fits only reads made from Jointure, and
// renaming an alias or an index breaks each query that carries it.
QString PlanLignesCodesEcheance()
{
    // The chart is looked up by its key for each line; the engine's statistics of a new base
    // would rather walk every line due in the slice.
    return QStringLiteral("PLAN SORT (JOIN (T INDEX (IX_TRANSFERT_COMPTA_CODE_ECH), C INDEX (PK_PLAN_COMPTABLE)))");
}

// Documents must list a number once: the join repeats a document's lines for each time it is
// listed, so a document of 100 listed twice would sum to 200. No date is applied, so lines of any
// slice are added.
QString SqlSommesDocumentsListesCase(const TFiltreCase& Filtre, const QString& Documents)
{
    return QStringLiteral("SELECT T.DF_NUM, SUM(COALESCE(T.MONTANT_CREDIT, 0) - COALESCE(T.MONTANT_DEBIT, 0)) AS MONTANT FROM (") + Documents
        + QStringLiteral(") D JOIN TRANSFERT_COMPTA T ON T.DF_NUM = D.DF_NUM JOIN PLAN_COMPTABLE C ON T.CODE_COMPTE = C.NUMERO WHERE ")
        + ConditionsCase(Filtre) + QStringLiteral(" GROUP BY T.DF_NUM ORDER BY T.DF_NUM");
}

// Over no line at all SUM gives null, not 0, since COALESCE works inside it line by line.
QString SqlSommeBasesCase(const TFiltreCase& Filtre, const QString& Conditions)
{
    return QStringLiteral("SELECT SUM(COALESCE(T.BASE_HT, 0)) AS BASE_HT") + Jointure + ConditionsCase(Filtre) + QStringLiteral(" AND ") + Conditions;
}

// Uses V and P so that Document can name a column of the outer query, such as T.DF_NUM, without
// being caught by the inner aliases. Conditions must therefore be written on V and P. Document is
// put in as it stands, as an expression and not a quoted value; when it is null no line matches.
QString SqlExisteLigneCase(const TFiltreCase& Filtre, const QString& Document, const QString& Conditions)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM TRANSFERT_COMPTA V JOIN PLAN_COMPTABLE P ON V.CODE_COMPTE = P.NUMERO WHERE V.DF_NUM = ") + Document
        + QStringLiteral(" AND ") + ConditionsCase(Filtre, QStringLiteral("V"), QStringLiteral("P"))
        + (Conditions.isEmpty() ? QString() : QStringLiteral(" AND ") + Conditions) + QStringLiteral(")");
}

namespace {

// The null test comes first because Qt treats a null string and an empty one as equal, while in
// SQL a null is never in a list.
bool Parmi(const QString& Valeur, const QStringList& Liste)
{
    return !Valeur.isNull() && Liste.contains(Valeur);
}

// Not the opposite of Parmi: a null fails both, as it fails both IN and NOT IN. An empty string
// that is not null does pass here.
bool HorsDe(const QString& Valeur, const QStringList& Liste)
{
    return !Valeur.isNull() && !Liste.contains(Valeur);
}

} // namespace

// Tests the same conditions as ConditionsCase, in the same order, on one group of lines. The
// journal and amount conditions are missing because SqlGroupesCases has applied them already; for
// the same reason LignesNulles has no effect here.
bool FiltreAccepte(const TFiltreCase& Filtre, const TAttributsLigne& Ligne, const TFamilleFiltres& Famille)
{
    if (!Filtre.TypeCompte.isEmpty() && !Parmi(Ligne.TypeCompte, {Filtre.TypeCompte}))
        return false;
    if (!Filtre.Comptes.isEmpty() && !Parmi(Ligne.Compte, Filtre.Comptes))
        return false;
    if (!Filtre.ComptesExclus.isEmpty() && !HorsDe(Ligne.Compte, Filtre.ComptesExclus))
        return false;
    if (Filtre.HorsClasse44 && (Ligne.Compte.isNull() || Ligne.Compte.startsWith(QStringLiteral("44"))))
        return false;
    if (!Filtre.TauxCompte.isEmpty() && !Parmi(Ligne.TauxCompte, Filtre.TauxCompte))
        return false;
    if (Filtre.TauxCompteNonNul && !HorsDe(Ligne.TauxCompte, {QStringLiteral("00")}))
        return false;
    if (!Filtre.Codes.isEmpty() && !Parmi(Ligne.Code, Filtre.Codes))
        return false;
    if (!Filtre.CodesExclus.isEmpty() && !HorsDe(Ligne.Code, Filtre.CodesExclus))
        return false;
    // A manual entry with Achat 1 passes the sales side by default, and fails it when
    // ManuellesSelonAchat is set. Achat -1 matches neither side unless the entry is manual.
    const bool manuelle = !Famille.ManuellesSelonAchat && Ligne.Manuelle;
    if (Filtre.Cote == TCote::Ventes && Ligne.Achat != 0 && !manuelle)
        return false;
    if (Filtre.Cote == TCote::Achats && Ligne.Achat != 1 && !manuelle)
        return false;
    return !Filtre.Collectee || Famille.SansCollectee || Ligne.Collectee;
}

QString SqlGroupesCases(TTranche Tranche)
{
    QString date = ConditionDate(Tranche);
    // Only the earlier slices carry :DEPUIS, so it must be bound for those alone. The bound is on
    // the same date column as the slice itself.
    if (TrancheAnterieure(Tranche))
        date += TrancheEncaissement(Tranche) ? QStringLiteral(" AND T.DATE_ECHEANCE >= :DEPUIS") : QStringLiteral(" AND T.DATE_PIECE >= :DEPUIS");
    // The lines are grouped before the chart is joined: a few groups to look up, not every line.
    const QString credit = QStringLiteral("COALESCE(T.MONTANT_CREDIT, 0) - COALESCE(T.MONTANT_DEBIT, 0)");
    // The empty filter gives just the common conditions, none of which names the chart; that is
    // needed because C is not joined inside the grouping. GROUP BY 1, 2, 3, 4 means account, code,
    // ACHAT and MANUELLE, so a column inserted before them would change the groups. ACHAT is -1
    // for a null ACHAT_ID. The cents sums round before adding: two lines of 0.004 give 0.008 in
    // MONTANT and 0 in MONTANT_CENTS. Amounts stay credit less debit, whatever a box's Sens.
    return QStringLiteral("SELECT C.TYPE_COMPTE_DETAILLE, G.CODE_COMPTE, C.TAUX_TVA, G.DF_TYPE_TVA, G.ACHAT, G.MANUELLE, "
                          "IIF(C.TVA_COLL = 'T', 1, 0) AS COLLECTEE, G.MONTANT, G.MONTANT_CENTS, G.BASE_HT, G.BASE_CENTS FROM (SELECT T.CODE_COMPTE, "
                          "T.DF_TYPE_TVA, "
                          "IIF(T.ACHAT_ID > 0, 1, IIF(T.ACHAT_ID = 0, 0, -1)) AS ACHAT, IIF(T.PROVENANCE = 'E', 1, 0) AS MANUELLE, SUM(")
        + credit + QStringLiteral(") AS MONTANT, SUM(ROUND(") + credit
        + QStringLiteral(", 2)) AS MONTANT_CENTS, SUM(COALESCE(T.BASE_HT, 0)) AS BASE_HT, SUM(ROUND(COALESCE(T.BASE_HT, 0), 2)) AS BASE_CENTS "
                         "FROM TRANSFERT_COMPTA T WHERE ")
        + ConditionsCase(TFiltreCase{QString(), QString(), TSens::CreditMoinsDebit}) + QStringLiteral(" AND ") + date
        + QStringLiteral(" GROUP BY 1, 2, 3, 4) G JOIN PLAN_COMPTABLE C ON G.CODE_COMPTE = C.NUMERO");
}
