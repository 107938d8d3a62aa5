/*
 * Fills a company's tables with what the VAT reports read and fixes the settings they run under.
 * SetUp sets the program clock, lets the base fixture open the company, then chooses the debits
 * basis; TearDown undoes the clock. The writing helpers all go through inserer: ecriture fills a
 * LigneCompta and hands it to ligne, which writes a balanced pair of rows. The numbers returned by
 * ligne and recette tie the rows together, through lien for an entry and through
 * LigneCompta::Recette for a receipt.
 */
#include "RapportsTVAFixture.h"

#include "Horloge.h"
#include "UClassesParam.h"

void RapportsTVAFixture::lignesDeDepart()
{
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Essai")}, {QStringLiteral("ACTIVITE"), 1},
            {QStringLiteral("ASSUJETTI_TVA"), QStringLiteral("T")}, {QStringLiteral("DT_DEBUT_ACT"), QDate(2020, 6, 1)}});
    // The numbering matters to the helpers below: 2025 is fiscal year 1 and 2024 is fiscal year 2,
    // which ligne, lien and recette write as plain numbers.
    exercice(1, 2025);
    exercice(2, 2024);
}

void RapportsTVAFixture::SetUp()
{
    // Set before the base SetUp, so that anything the opening reads from the clock already sees
    // February 2025.
    HorlogeProgramme = [] { return QDateTime(QDate(2025, 2, 15), QTime(10, 0)); };
    OpenedCompanyFixture::SetUp();
    // A fatal assertion only leaves the function it is in, so without this test the settings would
    // be changed on a company that failed to open.
    if (HasFatalFailure())
        return;
    gestion("D");
    // Each test then finds only the messages it causes itself.
    messages.clear();
}

void RapportsTVAFixture::TearDown()
{
    // The clock is global and would otherwise carry this date into the next test.
    HorlogeProgramme = nullptr;
    OpenedCompanyFixture::TearDown();
}

void RapportsTVAFixture::gestion(const char* Gestion)
{
    ParamGeneraux->SetGestionTVA(QString::fromLatin1(Gestion));
}

int RapportsTVAFixture::ligne(const LigneCompta& Ligne)
{
    // Both rows below share this number and differ by ORDER_ID, 1 for the given line and 2 for its
    // counterpart.
    const int id = prochaine++;
    // Only 2024 is told apart: a date in any other year is filed under fiscal year 1.
    const int annee = Ligne.Date.year() == 2024 ? 2 : 1;
    inserer(QStringLiteral("TRANSFERT_COMPTA"),
        {{QStringLiteral("ID_EXERCICE"), annee}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("JOURNAL"), QStringLiteral("70")}, {QStringLiteral("DATE_PIECE"), Ligne.Date.startOfDay()},
            {QStringLiteral("DATE_ECHEANCE"), Ligne.Echeance.isNull() ? QVariant() : QVariant(Ligne.Echeance.startOfDay())},
            {QStringLiteral("CODE_COMPTE"), Ligne.Compte}, {QStringLiteral("DF_NUM"), Ligne.Piece}, {QStringLiteral("NATURE"), Ligne.Nature},
            {QStringLiteral("MONTANT_DEBIT"), Ligne.Debit}, {QStringLiteral("MONTANT_CREDIT"), Ligne.Credit}, {QStringLiteral("BASE_HT"), Ligne.Base},
            {QStringLiteral("DF_TYPE_TVA"), Ligne.Code}, {QStringLiteral("ACHAT_ID"), Ligne.Achat},
            {QStringLiteral("PROVENANCE"), QStringLiteral("A")}, {QStringLiteral("CLI_CODE"), Ligne.Client},
            {QStringLiteral("FOU_CODE"), Ligne.Fournisseur}, {QStringLiteral("PER_DECLA_TVA"), 0}, {QStringLiteral("RECETTE_ID"), Ligne.Recette}});
    // The customer's side, which no report takes, balances the entry.
    inserer(QStringLiteral("TRANSFERT_COMPTA"),
        {{QStringLiteral("ID_EXERCICE"), annee}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), 2},
            {QStringLiteral("JOURNAL"), QStringLiteral("70")}, {QStringLiteral("DATE_PIECE"), Ligne.Date.startOfDay()},
            {QStringLiteral("CODE_COMPTE"), QStringLiteral("4110000000")}, {QStringLiteral("DF_NUM"), Ligne.Piece},
            {QStringLiteral("NATURE"), QStringLiteral("Tiers")}, {QStringLiteral("MONTANT_DEBIT"), Ligne.Credit},
            {QStringLiteral("MONTANT_CREDIT"), Ligne.Debit}, {QStringLiteral("ACHAT_ID"), Ligne.Achat},
            {QStringLiteral("PROVENANCE"), QStringLiteral("A")}, {QStringLiteral("PER_DECLA_TVA"), 0}});
    return id;
}

int RapportsTVAFixture::ecriture(
    const char* Compte, const char* Code, double Debit, double Credit, double Base, bool Achat, const QDate& Jour, const char* Piece)
{
    LigneCompta l;
    l.Compte = QString::fromLatin1(Compte);
    l.Code = QString::fromLatin1(Code);
    l.Debit = Debit;
    l.Credit = Credit;
    l.Base = Base;
    l.Date = l.Echeance = Jour;
    l.Piece = QString::fromLatin1(Piece);
    // A purchase ignores the Piece argument, takes ACH1, and drops the default customer C1 so that
    // the line names a supplier only.
    if (Achat) {
        l.Achat = 7;
        l.Piece = QStringLiteral("ACH1");
        l.Client.clear();
        l.Fournisseur = QStringLiteral("F1");
    }
    return ligne(l);
}

void RapportsTVAFixture::lien(int Id, const QString& Document, const QString& Type)
{
    // The link is written under fiscal year 1, so it matches an entry dated 2025 but not one of
    // 2024, which ligne files under 2.
    inserer(QStringLiteral("LIEN_FACT_ECR_COMPTA"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), Id}, {QStringLiteral("DF_NUM"), Document}, {QStringLiteral("DF_TYPE"), Type}});
}

int RapportsTVAFixture::recette(const QString& Document, const QString& Type, const QDate& Jour, double Ht, double Tva, const QString& Client)
{
    // Receipts have their own counter, so receipt 1 and entry 1 can exist together without being
    // related.
    const int id = prochaineRecette++;
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("TYPE_DF"), Type},
            {QStringLiteral("DF_NUM"), Document}, {QStringLiteral("RC_DATE"), Jour.startOfDay()}, {QStringLiteral("RC_MONTANT_HT"), Ht},
            {QStringLiteral("RC_MONTANT_TVA"), Tva}, {QStringLiteral("RC_CLI_CODE"), Client}});
    return id;
}

void RapportsTVAFixture::client(const QString& Code, const QString& Nom)
{
    inserer(QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("CLI_RAISOC"), Nom}});
}
