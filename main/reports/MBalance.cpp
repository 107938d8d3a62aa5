/*
 * Reads the period's movements already summed by account, then fills an in-memory dataset with one
 * row per sum and accumulates the totals the layout prints. The constructor picks the queries and
 * names by kind, general or subsidiary, and Calculer may then be run repeatedly, since each run
 * clears the rows and sums of the one before. The last module built is published through a global
 * pointer until it is destroyed.
 */
#include "MBalance.h"

#include "DeclarationModule.h"
#include "UPaiCom1.h"

const TGenreBalance BalanceGenerale = {"MdBalance", "PER_TVA_BALG", "Balance générale", "TOTAL BALANCE GENERALE", "Balance générale ", "BG", false};
const TGenreBalance BalanceAuxiliaire
    = {"MdBalanceAuxiliaire", "PER_TVA_BALA", "Balance auxiliaire", "TOTAL BALANCE AUXILIAIRE", "Balance auxiliare ", "BA", true};

namespace {

// The sums of the period by account and the columns Groupe adds, summed first and then named
// (chart, class, customer, supplier), so that each look-up is made once per row of the balance
// and not once per line; Condition narrows the accounts.
QString SqlBalance(const QString& Groupe, const QString& Noms, const QString& Jointures, const QString& Condition)
{
    // The outer query needs the same columns under the alias T: ", NATURE, CLI_CODE" becomes ",
    // T.NATURE, T.CLI_CODE". The separator must therefore stay a comma and one blank, with a
    // leading one.
    const QString colonnes = QString(Groupe).replace(QStringLiteral(", "), QStringLiteral(", T."));
    return QStringLiteral("SELECT P.CLASSE, T.CODE_COMPTE, P.NOM, P.NOM_A_AFFICHER, C.LIB_CLASSE%5%2, T.DEBIT, T.CREDIT FROM "
                          "(SELECT CODE_COMPTE%1, SUM(MONTANT_DEBIT) AS DEBIT, SUM(MONTANT_CREDIT) AS CREDIT FROM TRANSFERT_COMPTA "
                          "WHERE DATE_PIECE >= :DATE_DEB AND DATE_PIECE < :LENDEMAIN AND JOURNAL <> 'RP'%4 GROUP BY CODE_COMPTE%1) T "
                          "LEFT JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE LEFT JOIN CLASSE_CPT C ON C.CLASSE = P.CLASSE %3"
                          "ORDER BY P.CLASSE DESC, T.CODE_COMPTE%5")
        .arg(Groupe, Noms, Jointures, Condition, colonnes);
}

// Limits the subsidiary balance to the 401 and 411 accounts, which is why Calculer needs to tell
// only these two apart when it names a row.
const QString Tiers = QStringLiteral(" AND (CODE_COMPTE LIKE '401%' OR CODE_COMPTE LIKE '411%')");

} // namespace

// The kind is kept by reference, so it must outlive the module; the two constants above do. The
// detailed query is declared for the subsidiary kind alone.
TMdBalance::TMdBalance(const TGenreBalance& Genre, QObject* owner)
    : TMdRapportPeriode(QLatin1String(Genre.Nom), QLatin1String(Genre.ColonneDefaut), owner)
    , Genre(Genre)
{
    if (Genre.Auxiliaire) {
        DeclarerLecture(QrBalance, QStringLiteral("QrBalanceAuxiliaire"), SqlBalance(QStringLiteral(", NATURE"), QString(), QString(), Tiers));
        DeclarerLecture(QrBalanceDetail, QStringLiteral("QrBalanceAuxiliaireD"),
            SqlBalance(QStringLiteral(", NATURE, CLI_CODE, FOU_CODE"), QStringLiteral(", CL.CLI_RAISOC, F.FOU_RAISOC"),
                QStringLiteral("LEFT JOIN CLIENT CL ON CL.CLI_CODE = T.CLI_CODE LEFT JOIN FOURNISSEUR F ON F.FOU_CODE = T.FOU_CODE "), Tiers));
    } else
        DeclarerLecture(QrBalance, QStringLiteral("QrBalanceGenerale"), SqlBalance(QString(), QString(), QString(), QString()));
    CdsBalance.setObjectName(Genre.Auxiliaire ? QStringLiteral("CdsBalanceAuxiliaire") : QStringLiteral("CdsBalanceGenerale"));
    DeclarerChamps(CdsBalance,
        {{"CLASSE", ftSmallint}, {"CODE_COMPTE", ftString, 10}, {"NOM_A_AFFICHER", ftString, 100}, {"LIB_CLASSE", ftString, 100},
            {"MONTANT_DEBIT", ftFloat}, {"MONTANT_CREDIT", ftFloat}, {"SOLDE_DEBIT", ftFloat}, {"SOLDE_CREDIT", ftFloat}, {"INDEX", ftInteger}});
    MdBalance = this;
}

TMdBalance::~TMdBalance()
{
    // A newer module may have taken the pointer since, and it must not be cleared by the end of an
    // older one.
    if (MdBalance == this)
        MdBalance = nullptr;
}

// Returns false with the dataset open but empty and the totals at zero when the period has no
// movement, so results of an earlier run never remain.
bool TMdBalance::Calculer(const QDate& Debut, const QDate& Fin, bool Detail, const std::function<void(int)>& Avancement)
{
    TSQuery& source = Genre.Auxiliaire && Detail ? QrBalanceDetail : QrBalance;
    source.Close();
    source.ParamByName(QStringLiteral("DATE_DEB")).SetValue(Debut.startOfDay());
    // The upper bound is exclusive: for a period ending 31 January it is 1 February at midnight,
    // which keeps lines of the last day that carry a time.
    source.ParamByName(QStringLiteral("LENDEMAIN")).SetValue(Fin.addDays(1).startOfDay());
    source.Open();
    if (CdsBalance.Active())
        CdsBalance.EmptyDataSet();
    else
        CdsBalance.CreateDataSet();
    TotalDebit = TotalCredit = TotalSoldeDebit = TotalSoldeCredit = Resultat = 0;
    SommesClasses.clear();
    if (source.IsEmpty())
        return false;

    // The general balance sums its rows to the cent; the subsidiary one as they come.
    const auto total = [this](double Valeur) { return Genre.Auxiliaire ? Valeur : arrondi(Valeur, 2); };
    const auto champ = [&source](const char* Nom) -> TField& { return source.FieldByName(QLatin1String(Nom)); };
    const auto rapport = [this](const char* Nom) -> TField& { return CdsBalance.FieldByName(QLatin1String(Nom)); };
    // The fields are looked up by name once, after the datasets are open, and the references then
    // follow the current row through the loop.
    TField &classe = champ("CLASSE"), &compte = champ("CODE_COMPTE"), &nom = champ("NOM_A_AFFICHER"), &libClasse = champ("LIB_CLASSE"),
           &debit = champ("DEBIT"), &credit = champ("CREDIT");
    // These two columns exist only in the detailed query, so they are looked up only with Detail.
    TField* client = Detail ? &champ("CLI_RAISOC") : nullptr;
    TField* fournisseur = Detail ? &champ("FOU_RAISOC") : nullptr;
    TField &rClasse = rapport("CLASSE"), &rCompte = rapport("CODE_COMPTE"), &rNom = rapport("NOM_A_AFFICHER"), &rLib = rapport("LIB_CLASSE"),
           &rDebit = rapport("MONTANT_DEBIT"), &rCredit = rapport("MONTANT_CREDIT"), &rSoldeDebit = rapport("SOLDE_DEBIT"),
           &rSoldeCredit = rapport("SOLDE_CREDIT"), &rIndex = rapport("INDEX");

    const int lignes = source.RecordCount();
    int index = 0;
    for (source.First(); !source.Eof(); source.Next(), ++index) {
        const int laClasse = classe.AsInteger();
        const QString numero = compte.AsString();
        const double d = debit.AsFloat(), c = credit.AsFloat();
        QString nomLigne = nom.AsString();
        if (Detail)
            nomLigne = numero.startsWith(QStringLiteral("411")) ? client->AsString() : fournisseur->AsString();
        // One side at most is filled: debit 120 and credit 100 give 20 and 0, the reverse gives 0
        // and 20, and equal amounts give 0 on both sides.
        const double soldeDebit = c >= d ? 0 : d - c;
        const double soldeCredit = c >= d ? c - d : 0;

        CdsBalance.Append();
        rIndex.SetAsInteger(index);
        rCompte.SetAsString(numero);
        rNom.SetAsString(nomLigne);
        rClasse.SetAsInteger(laClasse);
        rLib.SetAsString(libClasse.AsString());
        rCredit.SetAsFloat(c);
        rDebit.SetAsFloat(d);
        rSoldeDebit.SetAsFloat(soldeDebit);
        rSoldeCredit.SetAsFloat(soldeCredit);
        CdsBalance.Post();

        TotalSoldeDebit += total(soldeDebit);
        TotalSoldeCredit += total(soldeCredit);
        // The result is income less charges: 300 net debit in class 6 and 500 net credit in class
        // 7 give 200. Other classes leave it unchanged.
        if (laClasse == 6)
            Resultat -= d - c;
        else if (laClasse == 7)
            Resultat += c - d;
        TotalDebit += total(d);
        TotalCredit += total(c);
        // The class entry is created at its first row. These sums take the raw amounts, without
        // the rounding applied to the general totals.
        TSommes& s = SommesClasses[laClasse];
        s.Debit += d;
        s.Credit += c;
        // Reported every 500 rows and on the last one. With 1200 rows, index 500 gives 30 + 35070
        // / 1200, that is 59 in whole numbers, and the last row gives 100.
        if (Avancement && (index % 500 == 0 || index + 1 == lignes))
            Avancement(30 + 70 * (index + 1) / lignes);
    }
    // The appended rows become the dataset's base data, so they no longer count as pending
    // changes.
    CdsBalance.MergeChangeLog();
    CdsBalance.First();
    return true;
}
