/*
 * Builds the treasury book from the receipts, purchases and transfers of the accounts. The
 * constructor composes the statements from one template and keeps the four movement parts in
 * parties_, so that the QrRecDep dataset and the direct read of Mouvements run the same text.
 * RemplirLivre goes through the accounts, takes the sums before the start date for the opening
 * line, then carries a running balance over the movements into CdsTreso. Midnight of the start
 * date parts the two reads: the sums stop just before it and the movements begin at it, so that no
 * row is counted twice or lost between them.
 */
#include "MTreso.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "OutilsDonnees.h"
#include "RawCursor.h"
#include "UPaiCom1.h"

#include <algorithm>

using namespace donnees;

namespace {

// The receipts and expenses that move an account's money, for the movements and the balances alike.
const QString RecettesRetenues = QStringLiteral("R.RC_TYP_REC Is Not Null And R.RC_TYP_REC Not In ('GAINSDIV', 'PERTE')");
// Coalesce keeps the expenses whose DF_NUM_RBT is null: a bare comparison with null is unknown in
// SQL, and those rows would drop out.
const QString DepensesRetenues = QStringLiteral("Coalesce(A.DF_NUM_RBT, '') = ''");

// One part of the movements: Source names the table as R, A or V; Condition selects its rows.
// The book's own parts leave out the month and the year, which only its order would use: the date
// gives the same order.
QString SqlMouvements(const QString& Date, const QString& Id, const QString& Compte, const QString& Montant, const char* Sens, const QString& Nature,
    const QString& Source, const QString& Condition, bool MoisEtAnnee = true)
{
    // The nine texts go in by a single arg call, which does not search the inserted texts again
    // for place markers. Without the month and the year the columns run ID 1, RBA_NOM 2,
    // RC_MONTANT 3, CONSTANT 4, RC_DATE 5, RC_NATURE 6; with them each number moves up by two,
    // RC_DATE becoming 7. The Order By clauses and the enum of Mouvements count on these
    // positions.
    return QStringLiteral("Select %9%2 As ID, %3 As RBA_NOM, "
                          "Cast(%4 As Double Precision) As RC_MONTANT, Cast('%5' As Char(1)) As CONSTANT, %1 As RC_DATE, "
                          "Cast(%6 As VarChar(100)) As RC_NATURE From %7 Where %8")
        .arg(Date, Id, Compte, Montant, QLatin1String(Sens), Nature, Source, Condition,
            MoisEtAnnee ? QStringLiteral("Extract(Month From %1) As MOIS, Extract(Year From %1) As ANNEE, ").arg(Date) : QString());
}

// The cast drops the time of day, so that a row of the last day at 18:30 still falls within
// DATEFIN.
const QString Periode = QStringLiteral("Cast(%1 As Date) Between :DATEDEB And :DATEFIN");
// The same days on the date-time itself, with no conversion of each row: from the first day's
// start to the start of the day after the last.
const QString Jours = QStringLiteral("%1 >= :DATEDEB And %1 < :LENDEMAIN");
// Before the start of the first day, on the date-time itself: the index of the dates serves.
const QString Anterieur = QStringLiteral("%1 < :DATE_DEBUT");

} // namespace

TMdTreso::TMdTreso(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdTreso"));
    DeclarerLecture(QrBanque, QStringLiteral("QrBanque"), QStringLiteral("Select RBA_NOM, RBA_LIB, SOLDE_INITIAL From BANQUE Order By RBA_NOM"));
    DeclarerLecture(
        QrRechBanque, QStringLiteral("QrRechBanque"), QStringLiteral("Select RBA_NOM, RBA_LIB, SOLDE_INITIAL From BANQUE Where RBA_NOM = :RBA_NOM"));

    const QString recettes = Jours.arg(QStringLiteral("R.RC_DATE"));
    const QString depenses = Jours.arg(QStringLiteral("A.AC_DATE"));
    const QString virements = Jours.arg(QStringLiteral("V.DATE_VIR"));
    // One transfer appears in two parts: as "R" for the account credited and as "A" for the
    // account debited. The order of the parts matters to Mouvements, which keeps it between rows
    // of equal date and identifier.
    parties_ = QStringList{SqlMouvements(QStringLiteral("R.RC_DATE"), QStringLiteral("R.ID"), QStringLiteral("R.RBA_NOM"),
                                               QStringLiteral("R.RC_MONTANT"), "R", QStringLiteral("R.RC_NATURE"), QStringLiteral("RECETTE R"),
                                               QStringLiteral("R.RBA_NOM = :RBA_NOM And %1 And %2").arg(recettes, RecettesRetenues), false),
        SqlMouvements(QStringLiteral("A.AC_DATE"), QStringLiteral("A.ID"), QStringLiteral("A.RBA_NOM"), QStringLiteral("A.AC_MONTANT"), "A",
            QStringLiteral("A.AC_NATURE"), QStringLiteral("ACHAT A"),
            QStringLiteral("A.RBA_NOM = :RBA_NOM And %1 And %2").arg(depenses, DepensesRetenues), false),
        SqlMouvements(QStringLiteral("V.DATE_VIR"), QStringLiteral("V.ID_VIREMENT"), QStringLiteral("V.RBA_NOM_CRED"),
            QStringLiteral("V.VIR_MONTANT"), "R", QStringLiteral("V.VIR_NATURE"), QStringLiteral("VIREMENT V"),
            QStringLiteral("V.RBA_NOM_CRED = :RBA_NOM And %1").arg(virements), false),
        SqlMouvements(QStringLiteral("V.DATE_VIR"), QStringLiteral("V.ID_VIREMENT"), QStringLiteral("V.RBA_NOM_DEB"), QStringLiteral("V.VIR_MONTANT"),
            "A", QStringLiteral("V.VIR_NATURE"), QStringLiteral("VIREMENT V"), QStringLiteral("V.RBA_NOM_DEB = :RBA_NOM And %1").arg(virements), false)};
    // Positions in the Select list without month and year: 5 is RC_DATE, 1 is ID.
    DeclarerLecture(QrRecDep, QStringLiteral("QrRecDep"), parties_.join(QStringLiteral(" Union All ")) + QStringLiteral(" Order By 5, 1"));
    // Here the month and the year come first, hence 1 MOIS, 2 ANNEE, 7 RC_DATE, 3 ID. Neither the
    // account nor RecettesRetenues and DepensesRetenues filter these rows, and transfers are
    // absent.
    DeclarerLecture(QrRecDepGraph, QStringLiteral("QrRecDepGraph"),
        SqlMouvements(QStringLiteral("R.RC_DATE"), QStringLiteral("R.ID"), QStringLiteral("R.RBA_NOM"), QStringLiteral("R.RC_MONTANT"), "R",
            QStringLiteral("R.RC_NATURE"), QStringLiteral("RECETTE R"), Periode.arg(QStringLiteral("R.RC_DATE")))
            + QStringLiteral(" Union All ")
            + SqlMouvements(QStringLiteral("A.AC_DATE"), QStringLiteral("A.ID"), QStringLiteral("A.RBA_NOM"), QStringLiteral("A.AC_MONTANT"), "A",
                QStringLiteral("A.AC_NATURE"), QStringLiteral("ACHAT A"), Periode.arg(QStringLiteral("A.AC_DATE")))
            + QStringLiteral(" Order By 1, 2, 7, 3"));

    // The four queries of earlier sums share the parameter names RBA_NOM and DATE_DEBUT, which
    // lets Somme run any of them; what differs is the column it is given.
    DeclarerLecture(QrRecetteAnt, QStringLiteral("QrRecetteAnt"),
        QStringLiteral("Select Sum(R.RC_MONTANT) As RECETTE From RECETTE R Where R.RBA_NOM = :RBA_NOM And %1 And %2")
            .arg(Anterieur.arg(QStringLiteral("R.RC_DATE")), RecettesRetenues));
    DeclarerLecture(QrAchatAnt, QStringLiteral("QrAchatAnt"),
        QStringLiteral("Select Sum(A.AC_MONTANT) As DEPENSE From ACHAT A Where A.RBA_NOM = :RBA_NOM And %1 And %2")
            .arg(Anterieur.arg(QStringLiteral("A.AC_DATE")), DepensesRetenues));
    DeclarerLecture(QrVirementAntCred, QStringLiteral("QrVirementAntCred"),
        QStringLiteral("Select Sum(V.VIR_MONTANT) As MNT_VIR_CRED From VIREMENT V Where V.RBA_NOM_CRED = :RBA_NOM And %1")
            .arg(Anterieur.arg(QStringLiteral("V.DATE_VIR"))));
    DeclarerLecture(QrVirementAntDeb, QStringLiteral("QrVirementAntDeb"),
        QStringLiteral("Select Sum(V.VIR_MONTANT) As MNT_VIR_DEB From VIREMENT V Where V.RBA_NOM_DEB = :RBA_NOM And %1")
            .arg(Anterieur.arg(QStringLiteral("V.DATE_VIR"))));

    CdsTreso.setObjectName(QStringLiteral("CdsTreso"));
    DeclarerChamps(CdsTreso,
        {{"ANNEE", ftInteger}, {"RBA_NOM", ftString, 20}, {"RBA_LIB", ftString, 30}, {"RC_DATE", ftDate}, {"RECETTE", ftFloat}, {"DEPENSE", ftFloat},
            {"SOLDE", ftFloat}, {"CLI_CODE", ftString, 7}, {"CLI_RAISOC", ftString, 60}, {"RC_NATURE", ftString, 60}, {"MOIS", ftInteger},
            {"MOIS_LIB", ftString, 20}, {"NUM_BANQUE", ftInteger}, {"ID", ftInteger}, {"MOIS_LIBAN", ftString, 20}});
    // The third section of the format is the one for zero, which a movement's line holds in
    // whichever of the two columns it does not use.
    for (const char* montant : {"RECETTE", "DEPENSE"})
        FormaterChamp(CdsTreso.FieldByName(QString::fromLatin1(montant)), QStringLiteral("### ##0.00;-### ##0.00;''"), QStringLiteral("0.00"));
    FormaterChamp(CdsTreso.FieldByName(QStringLiteral("SOLDE")), FormatMontant, QStringLiteral("0.00"));
    FormaterDate(CdsTreso.FieldByName(QStringLiteral("RC_DATE")));
    DsTreso.SetDataSet(&CdsTreso);
}

TMdTreso::~TMdTreso() = default;

// A Sum without Group By returns one row even when nothing matches, its value then being null, so
// the field is read without a test for the end. The query stays open until the next call closes it
// to change its parameters.
double TMdTreso::Somme(TSQuery& Requete, const QString& Compte, const QDate& Debut, const char* Colonne)
{
    Requete.Close();
    Requete.ParamByName(QStringLiteral("RBA_NOM")).SetAsString(Compte);
    Requete.ParamByName(QStringLiteral("DATE_DEBUT")).SetValue(Debut.startOfDay());
    Requete.Open();
    return Requete.FieldByName(QString::fromLatin1(Colonne)).AsFloat();
}

double TMdTreso::RecettesAnterieures(const QString& Compte, const QDate& Debut)
{
    return arrondi(Somme(QrRecetteAnt, Compte, Debut, "RECETTE") + Somme(QrVirementAntCred, Compte, Debut, "MNT_VIR_CRED"), 2);
}

double TMdTreso::DepensesAnterieures(const QString& Compte, const QDate& Debut)
{
    return arrondi(Somme(QrAchatAnt, Compte, Debut, "DEPENSE") + Somme(QrVirementAntDeb, Compte, Debut, "MNT_VIR_DEB"), 2);
}

// With an opening balance of 1000, 250.50 received and 300 spent before Debut, the result is
// 250.50 + 1000 - 300 = 950.50. Rows dated on Debut itself are left to the movements.
double TMdTreso::SoldeAnterieur(const QString& Compte, double SoldeInitial, const QDate& Debut)
{
    return arrondi(RecettesAnterieures(Compte, Debut) + SoldeInitial - DepensesAnterieures(Compte, Debut), 2);
}

std::vector<TMouvementTreso> TMdTreso::Mouvements(const QString& Compte, const QDate& Debut, const QDate& Fin)
{
    // The rows of QrRecDep, part after part, read in place and put in its order here: a book of a
    // hundred thousand lines spent more in the values of the dataset, in the engine's union and in
    // its sort of the whole rows, than in their read.
    enum { cId, cCompte, cMontant, cSens, cDate, cNature };
    std::vector<TMouvementTreso> lus;
    // QrRecDep lends its database alone; its parameters and its open or closed state are not
    // touched.
    TDatabase& base = *QrRecDep.Database();
    base.RunInTransaction([&](fb::Transaction& Transaction) {
        // The parts are read one after the other in the same transaction, each by its own cursor,
        // and their rows gather unsorted in lus.
        for (const QString& partie : parties_) {
            fb::RawCursor ligne(base.Attachment(), Transaction, partie);
            ligne.bind(QStringLiteral("RBA_NOM"), Compte);
            ligne.bind(QStringLiteral("DATEDEB"), Debut.startOfDay());
            // The upper bound is excluded: for a Fin of 31 March it is 1 April at midnight, which
            // takes in the whole of the 31st.
            ligne.bind(QStringLiteral("LENDEMAIN"), Fin.addDays(1).startOfDay());
            ligne.execute();
            while (ligne.fetch())
                lus.push_back({ligne.dateTime(cDate), int(ligne.integer(cId)), ligne.number(cMontant), ligne.text(cSens) == QByteArrayView("R"),
                    QString::fromUtf8(ligne.text(cNature))});
        }
    });
    // The sort is stable so that rows with the same date and identifier, which can come from
    // different tables, keep the order of the parts: a receipt 12 stays ahead of an expense 12 of
    // the same instant.
    std::stable_sort(lus.begin(), lus.end(), [](const TMouvementTreso& a, const TMouvementTreso& b) {
        return a.Date < b.Date || (a.Date == b.Date && a.Id < b.Id);
    });
    return lus;
}

void TMdTreso::OuvrirMouvements(const QString& Compte, const QDate& Debut, const QDate& Fin)
{
    QrRecDep.Close();
    QrRecDep.ParamByName(QStringLiteral("RBA_NOM")).SetAsString(Compte);
    QrRecDep.ParamByName(QStringLiteral("DATEDEB")).SetValue(Debut.startOfDay());
    QrRecDep.ParamByName(QStringLiteral("LENDEMAIN")).SetValue(Fin.addDays(1).startOfDay());
    QrRecDep.Open();
}

TTotauxTresorerie TMdTreso::RemplirLivre(const QDate& Debut, const QDate& Fin, const QString& Compte)
{
    TClientDataSet& lignes = CdsTreso;
    ViderOuCreer(lignes);
    TTotauxTresorerie totaux;
    // An account name that matches nothing gives an empty query: the loop does not run, the book
    // stays empty and the totals stay at 0.
    TSQuery& comptes = Compte.isEmpty() ? QrBanque : QrRechBanque;
    comptes.Close();
    if (!Compte.isEmpty())
        comptes.ParamByName(QStringLiteral("RBA_NOM")).SetAsString(Compte);
    comptes.Open();
    // The fields are looked up once here, as the lambda below writes them for every line of the
    // book.
    TField& champId = Champ(lignes, "ID");
    TField& champMois = Champ(lignes, "MOIS");
    TField& champMoisLib = Champ(lignes, "MOIS_LIB");
    TField& champMoisAn = Champ(lignes, "MOIS_LIBAN");
    TField& champBanque = Champ(lignes, "NUM_BANQUE");
    TField& champAnnee = Champ(lignes, "ANNEE");
    TField& champCompte = Champ(lignes, "RBA_NOM");
    TField& champLibelle = Champ(lignes, "RBA_LIB");
    TField& champDate = Champ(lignes, "RC_DATE");
    TField& champRecette = Champ(lignes, "RECETTE");
    TField& champDepense = Champ(lignes, "DEPENSE");
    TField& champSolde = Champ(lignes, "SOLDE");
    TField& champNature = Champ(lignes, "RC_NATURE");
    int numero = 0;
    for (comptes.First(); !comptes.Eof(); comptes.Next()) {
        ++numero;
        const QString compte = Champ(comptes, "RBA_NOM").AsString();
        const QString libelle = Champ(comptes, "RBA_LIB").AsString();
        // The identifier starts again at 1 for each account, so a line is told apart by NUM_BANQUE
        // and ID together. It is not the identifier of the row in the database.
        int id = 0;
        // The month's texts, the same for every line of the month.
        int moisTextes = 0, anneeTextes = 0;
        QString moisLib, moisAn;
        const auto ligne = [&](int Mois, int Annee, const QDateTime& Date, double Recette, double Depense, double Solde, const QString& Nature) {
            if (Mois != moisTextes || Annee != anneeTextes) {
                moisTextes = Mois;
                anneeTextes = Annee;
                moisLib = NomMois(Mois);
                moisAn = QString::number(Annee) + QLatin1Char('-') + StrFillEntier(Mois, 2);
            }
            lignes.Append();
            champId.SetAsInteger(++id);
            champMois.SetAsInteger(Mois);
            champMoisLib.SetAsString(moisLib);
            champMoisAn.SetAsString(moisAn);
            champBanque.SetAsInteger(numero);
            champAnnee.SetAsInteger(Annee);
            champCompte.SetAsString(compte);
            champLibelle.SetAsString(libelle);
            champDate.SetAsDateTime(Date);
            champRecette.SetAsFloat(Recette);
            champDepense.SetAsFloat(Depense);
            champSolde.SetAsFloat(Solde);
            champNature.SetAsString(Nature);
            lignes.Post();
            // Each line overwrites it, so with several accounts it ends as the closing balance of
            // the last one, not as their sum.
            totaux.DernierSolde = Solde;
        };

        double solde = SoldeAnterieur(compte, Champ(comptes, "SOLDE_INITIAL").AsFloat(), Debut);
        // The opening balance enters the account's totals, so that recettes - depenses equals
        // solde from the first line on: an opening of -120 gives 0 and 120.
        double recettes = solde > 0 ? solde : 0;
        double depenses = solde > 0 ? 0 : -solde;
        ligne(Debut.month(), Debut.year(), QDateTime(Debut, QTime(0, 0)), recettes, depenses, solde,
            QStringLiteral("Solde du compte au ") + Debut.toString(QStringLiteral("dd/MM/yyyy")));

        for (const TMouvementTreso& m : Mouvements(compte, Debut, Fin)) {
            // Balance and totals move together and are rounded at each step, which keeps binary
            // fractions from building up over a long book. From an opening of 100, a receipt of 50
            // and an expense of 30 give a balance of 120, receipts of 150 and expenses of 30.
            if (m.Recette) {
                solde = arrondi(solde + m.Montant, 2);
                recettes = arrondi(recettes + m.Montant, 2);
            } else {
                solde = arrondi(solde - m.Montant, 2);
                depenses = arrondi(depenses + m.Montant, 2);
            }
            const QDate jour = m.Date.date();
            ligne(jour.month(), jour.year(), m.Date, m.Recette ? m.Montant : 0, m.Recette ? 0 : m.Montant, solde, m.Nature);
        }
        // The totals over all accounts therefore include each opening balance, on the side its
        // sign puts it.
        totaux.Recettes = arrondi(totaux.Recettes + recettes, 2);
        totaux.Depenses = arrondi(totaux.Depenses + depenses, 2);
    }
    lignes.First();
    return totaux;
}
