/*
 * Builds a small set of accounts by inserting source documents and running the database's posting
 * procedures on them, so the accounting lines come from the same SQL as in the program. SetUp
 * fixes the clock, opens the company, adds the parties and banks, then posts 2025, closes it, and
 * posts 2026. Each posting method first inserts its rows marked as not yet transferred, then calls
 * the procedure that turns them into lines of TRANSFERT_COMPTA. The order matters: a receipt names
 * an invoice already sold, and the closing run must find 2025 complete.
 */
#include "EtatsFixture.h"

#include "Globales.h"
#include "Horloge.h"
#include "MCloture.h"

namespace {

// The rows inserted in SetUp and the posting methods share these two codes; a difference would
// leave the documents without their customer or supplier.
const QString Client = QStringLiteral("C00012");
const QString Fournisseur = QStringLiteral("F00003");

} // namespace

void EtatsFixture::lignesDeDepart()
{
    sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA, PER_TVA_GL, PER_TVA_BALG, PER_TVA_BALA) "
                       "VALUES (1, 'D', 'F', 'Exercice en cours', 'Exercice en cours', 'Exercice en cours')"));
    exercice(1, 2025);
    // Only 2026 is marked as the default year, so the program works in it while 2025 remains to be
    // closed by SetUp.
    exercice(2, 2026, ParDefaut);
}

void EtatsFixture::SetUp()
{
    // The clock is set before the base opens the company, so the opening already runs on the fixed
    // day, at 10:30.
    HorlogeProgramme = [] { return QDateTime(Jour, QTime(10, 30)); };
    OpenedCompanyFixture::SetUp();
    // A fatal failure in the base only leaves the base's own SetUp. Without this return the code
    // below would go on with a company that may not have been opened.
    if (HasFatalFailure())
        return;
    Entreprise->SetAssujettiTVA(true);
    Entreprise->SetEntSIREN(QStringLiteral("732 829 320"));
    Entreprise->SetEntRaisoc(QStringLiteral("Ombrix Conseil"));
    inserer(QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), Client}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand SARL")}});
    inserer(
        QStringLiteral("FOURNISSEUR"), {{QStringLiteral("FOU_CODE"), Fournisseur}, {QStringLiteral("FOU_RAISOC"), QStringLiteral("Martin & fils")}});
    // The names matter: receipts and expenses are paid through BANQUE, and the transfer goes from
    // BANQUE to CAISSE. The account 5121000000 is also the one that saisir credits.
    sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
    sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('CAISSE', '5311000000', 'CA')"));

    // The year 2025: a sale of 1000 plus 200 of VAT, received in full as 1200, an expense of 300
    // before VAT, and a computer of 800. The result is 1000 - 300 = 700, a figure that the balance
    // tests rely on, so changing an amount here changes what they expect.
    vendre(1, QStringLiteral("FA-1"), QDate(2025, 3, 10), 1000, 200);
    encaisser(1, 1, QStringLiteral("FA-1"), QDate(2025, 4, 2), 1200);
    acheter(1, 1, QDate(2025, 6, 20), 300);
    saisir(1, 1, QDate(2025, 9, 1), QStringLiteral("2183000000"), 800);
    TMdCloture cloture;
    // The closing comes after the last operation of 2025 and before the first of 2026. If it
    // fails, the error messages collected so far are printed with the assertion.
    ASSERT_TRUE(cloture.Cloturer(1, QDate(2025, 1, 1), QDate(2025, 12, 31), Aujourdhui()))
        << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();

    // 1028.75 + 205.75 = 1234.50, the exact amount of the receipt below. The cents are there to
    // catch a statement that rounds.
    vendre(2, QStringLiteral("FA-2"), QDate(2026, 3, 10), 1028.75, 205.75);
    encaisser(2, 1, QStringLiteral("FA-2"), QDate(2026, 3, 20), 1234.50);
    acheter(2, 1, QDate(2026, 3, 10), 100, QStringLiteral("Papeterie"));
    virer(2, 1, QDate(2026, 3, 25), 50);
    // The messages of the preparation are dropped, so a test sees only those it causes itself.
    messages.clear();
}

void EtatsFixture::TearDown()
{
    // The clock is global to the program and would otherwise stay on the fixed day for the tests
    // that follow.
    HorlogeProgramme = nullptr;
    OpenedCompanyFixture::TearDown();
}

void EtatsFixture::vendre(int Exercice, const QString& Num, const QDate& Date, double HT, double TVA)
{
    // The header is inserted as valid, not cancelled and not yet transferred. The total with VAT
    // is computed here from the two amounts, and the due date is the invoice date.
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_DATE"), Date},
            {QStringLiteral("CLI_CODE"), Client}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand SARL")},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
            {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}, {QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("DF_MONTANT"), HT},
            {QStringLiteral("DF_MONTANT_TVA"), TVA}, {QStringLiteral("DF_MONTANT_TTC"), HT + TVA}, {QStringLiteral("DF_DATE_ECHEANCE"), Date}});
    // A single line of quantity 1 at the price HT, so the lines add up to the amount of the
    // header.
    inserer(QStringLiteral("LIGNE_DF"),
        {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), 1},
            {QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ART_QTE"), 1.0}, {QStringLiteral("ART_PU_HT"), HT},
            {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Services")},
            {QStringLiteral("CODE_COMPTA"), QStringLiteral("7060300000")}});
    // The same procedure posts sales and receipts. Here the receipt number is 0 and the last
    // argument F; encaisser passes its own number and T.
    sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VENTE_VAL(:EX, :CLIENT, :NUM, 'FA', 0, 0, 'F')"),
        {{QStringLiteral("EX"), Exercice}, {QStringLiteral("CLIENT"), Client}, {QStringLiteral("NUM"), Num}});
}

void EtatsFixture::encaisser(int Exercice, int Id, const QString& Num, const QDate& Date, double Montant)
{
    // Num must be the number of an invoice entered by vendre for the same customer, since the
    // procedure is given both.
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("RC_CLI_CODE"), Client}, {QStringLiteral("RC_MONTANT"), Montant},
            {QStringLiteral("RC_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("RC_DATE"), Date},
            {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")}, {QStringLiteral("DF_NUM"), Num},
            {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VENTE_VAL(:EX, :CLIENT, :NUM, 'FA', :ID, 1, 'T')"),
        {{QStringLiteral("EX"), Exercice}, {QStringLiteral("CLIENT"), Client}, {QStringLiteral("NUM"), Num}, {QStringLiteral("ID"), Id}});
}

void EtatsFixture::acheter(int Exercice, int Id, const QDate& Date, double HT, const QString& Nature)
{
    // AC_MONTANT includes VAT at 20 %: for HT = 300 it is 360, of which 60 is VAT. The detail row
    // below uses the same factors, so header and detail agree.
    inserer(QStringLiteral("ACHAT"),
        {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("AC_REF"), QStringLiteral("F-%1").arg(Id)}, {QStringLiteral("AC_FOU_CODE"), Fournisseur},
            {QStringLiteral("AC_NATURE"), Nature}, {QStringLiteral("AC_MONTANT"), HT * 1.2}, {QStringLiteral("AC_PAIEMENT"), QStringLiteral("CHQ")},
            {QStringLiteral("AC_DATE"), Date}, {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")},
            {QStringLiteral("BASCULE_COMPTA"), QStringLiteral("F")}});
    inserer(QStringLiteral("ACHAT_DETAIL"),
        {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("COMPTE"), QStringLiteral("6064000000")}, {QStringLiteral("MONTANT_HT"), HT},
            {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("MONTANT_TVA"), HT * 0.2},
            {QStringLiteral("MONTANT_TTC"), HT * 1.2}, {QStringLiteral("RECUP_TVA"), QStringLiteral("T")},
            {QStringLiteral("TAUX_RECUP_TVA"), 100.0}});
    sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_ACHAT_SIMPLE(:EX, :ID, 1)"),
        {{QStringLiteral("EX"), Exercice}, {QStringLiteral("ID"), Id}});
}

void EtatsFixture::virer(int Exercice, int Id, const QDate& Date, double Montant)
{
    // The bank accounts are given by name, debit side and credit side, and must be rows of BANQUE.
    inserer(QStringLiteral("VIREMENT"),
        {{QStringLiteral("ID_VIREMENT"), Id}, {QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("DATE_VIR"), Date},
            {QStringLiteral("RBA_NOM_DEB"), QStringLiteral("BANQUE")}, {QStringLiteral("RBA_NOM_CRED"), QStringLiteral("CAISSE")},
            {QStringLiteral("VIR_MONTANT"), Montant}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VIREMENT(:EX, :ID)"), {{QStringLiteral("EX"), Exercice}, {QStringLiteral("ID"), Id}});
}

void EtatsFixture::saisir(int Exercice, int Id, const QDate& Date, const QString& Compte, double Montant)
{
    inserer(QStringLiteral("ECRITURE_JOURNAL"),
        {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("NUM_PIECE"), QStringLiteral("E-%1").arg(Id)},
            {QStringLiteral("REFERENCE"), QStringLiteral("Ordinateur")}, {QStringLiteral("JOURNAL"), QStringLiteral("OD")},
            {QStringLiteral("DATE_PIECE"), Date}});
    // Two lines make a balanced entry: the given account is debited and 5121000000 credited with
    // the same amount, 800 for the computer of 2025.
    for (const auto& [ordre, compte, debit, credit] :
        {std::tuple{1, Compte, Montant, 0.0}, std::tuple{2, QStringLiteral("5121000000"), 0.0, Montant}})
        inserer(QStringLiteral("ECRITURES_DETAIL"),
            {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), ordre},
                {QStringLiteral("COMPTE"), compte}, {QStringLiteral("REFERENCE"), QStringLiteral("Ordinateur")}, {QStringLiteral("DEBIT"), debit},
                {QStringLiteral("CREDIT"), credit}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    // The procedure receives only the year and not the number of the entry, so the header and both
    // lines must be in place before it runs.
    sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_ECRITURES(:EX)"), {{QStringLiteral("EX"), Exercice}});
}

qint64 EtatsFixture::centimes(const QString& Select, const ParametresSql& Parametres)
{
    // Comparing whole cents avoids the tiny differences of sums in floating point. An empty sum,
    // null in SQL, converts to 0.
    return Centimes(valeur(Select, Parametres).toDouble());
}
