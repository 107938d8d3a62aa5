/*
 * Writes the deposit row that the printing tests start from, offers small edits of the tables
 * around it, and opens the datasets a layout reads. SetUp gives the three queries their SQL but
 * leaves them closed; ouvrirAcompte binds and opens them each time a member is built. A test
 * therefore changes its rows first and builds the member afterwards.
 */
#include "AcompteFixture.h"

#include "Globales.h"

void Acompte::SetUp()
{
    Mentions::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so it is checked here
    // before rows are written to a database that may not be ready.
    if (HasFatalFailure())
        return;
    // The deposit row below names this code. JOURS stays at its default of 0, and the due-date
    // test expects 19/04/2024 from it, 30 days after 20/03/2024.
    mode(QStringLiteral("CHQ30"), QStringLiteral("Chèque à 30 jours"), QStringLiteral("Chèque"), 1);
    inserer(QStringLiteral("FACTACT"),
        {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("DF_NUM"), NumAcompte}, {QStringLiteral("DF_FACT_ASS"), Numero},
            {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DATE_ACT"), QDateTime(DateAcompte, QTime())},
            {QStringLiteral("DF_MONTANT"), 1000.0}, {QStringLiteral("DF_MONTANT_HT"), 833.33}, {QStringLiteral("DF_MONTANT_TVA"), 166.67},
            {QStringLiteral("DF_MONTANT_SOUMIS_TVA"), 1000.0}, {QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), 0.0},
            {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("DF_MODE_PAIEMENT"), QStringLiteral("CHQ30")},
            {QStringLiteral("DF_REGLEE"), QStringLiteral("F")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
            {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("CREATION"), QStringLiteral("M")},
            {QStringLiteral("DESCRIPTION"), QStringLiteral("Acompte sur l'escalier")}, {QStringLiteral("CIVILITE"), 0},
            {QStringLiteral("CLI_ADR_FACT"), 0}, {QStringLiteral("CLI_ADR1"), QStringLiteral("1 rue du Siège")},
            {QStringLiteral("CLI_CP"), QStringLiteral("69001")}, {QStringLiteral("CLI_VILLE"), QStringLiteral("LYON")},
            {QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Menuiserie Dupont")}});
    TypeDFCourant = QStringLiteral("AC");
    ImpDuplicata = false;
    entete.SetSQL(QStringLiteral("SELECT * FROM FACTDEV WHERE DF_NUM = :NUM_FACT AND DF_TYPE = 'FA'"));
    // The left join keeps the deposit row even when its customer code matches no customer.
    acompte.SetSQL(QStringLiteral("SELECT A.*, C.CLI_RAISOC FROM FACTACT A LEFT JOIN CLIENT C ON C.CLI_CODE = A.CLI_CODE WHERE A.DF_NUM = :DF_NUM"));
    clientAcompte.SetSQL(QStringLiteral("SELECT * FROM CLIENT WHERE CLI_CODE = :CLI_CODE"));
}

void Acompte::modifierAcompte(const ParametresSql& Colonnes)
{
    QStringList affectations;
    ParametresSql parametres = Colonnes;
    // Each column name also serves as its parameter name: DF_REGLEE alone gives "SET DF_REGLEE =
    // :DF_REGLEE". The list must hold at least one column, or SET has nothing to assign.
    for (const auto& [colonne, valeur] : Colonnes)
        affectations << colonne + QStringLiteral(" = :") + colonne;
    parametres.push_back({QStringLiteral("NUM_ACOMPTE"), NumAcompte});
    sql(QStringLiteral("UPDATE FACTACT SET ") + affectations.join(QStringLiteral(", ")) + QStringLiteral(" WHERE DF_NUM = :NUM_ACOMPTE"), parametres);
}

void Acompte::encaissement(double Montant)
{
    // ID and ORDER_ID are constants, so a test that calls this in a loop empties RECETTE between
    // two calls.
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("TYPE_DF"), QStringLiteral("AC")}, {QStringLiteral("DF_NUM"), NumAcompte},
            {QStringLiteral("RC_CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("RC_MONTANT"), Montant}});
}

void Acompte::mode(const QString& Code, const QString& Libelle, const QString& Famille, int Choix, int Jours)
{
    inserer(QStringLiteral("TYPE_PAIEMENT"),
        {{QStringLiteral("CODE"), Code}, {QStringLiteral("LIBELLE"), Libelle}, {QStringLiteral("PAIEMENT"), Famille},
            {QStringLiteral("CHOIX"), Choix}, {QStringLiteral("JOURS"), Jours}});
}

void Acompte::ouvrirAcompte()
{
    // One test builds many members on the same three queries, so each is closed before it gets its
    // parameter and is opened again on the current rows.
    acompte.Close();
    acompte.ParamByName(QStringLiteral("DF_NUM")).SetAsString(NumAcompte);
    acompte.Open();
    // The invoice the deposit is attached to, none for a deposit made for a customer alone.
    entete.Close();
    // The invoice number comes from the deposit row, which is why acompte has to be open before
    // entete is bound.
    entete.ParamByName(QStringLiteral("NUM_FACT")).SetAsString(acompte.FieldByName(QStringLiteral("DF_FACT_ASS")).AsString());
    entete.Open();
    clientAcompte.Close();
    clientAcompte.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL00001"));
    clientAcompte.Open();
}
