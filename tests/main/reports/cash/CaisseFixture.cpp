/*
 * Sets up a small company with a fixed clock and writes its cash movements straight into the
 * tables, so that a test can state its bookings in one line each. SetUp fixes the clock, lets the
 * base class open the company, then adds accounts, customers and payment modes; TearDown gives the
 * clock back. The booking methods number their rows with counters kept in the fixture and take the
 * fiscal year from the date through Exercice. The contributions alone go through a stored
 * procedure.
 */
#include "CaisseFixture.h"

#include "Globales.h"
#include "Horloge.h"
#include "UClassesParam.h"

#include <QDateTime>

void CaisseFixture::lignesDeDepart()
{
    // The ids must stay those that Exercice returns, 1 for 2026 and 2 for 2025, or movements would
    // be booked in the wrong year.
    exercice(1, 2026, ParDefaut);
    exercice(2, 2025);
}

void CaisseFixture::SetUp()
{
    // Set before the company opens, so that whatever the opening reads from the clock already
    // falls in 2026.
    HorlogeProgramme = [] { return QDateTime(Jour, QTime(10, 30)); };
    OpenedCompanyFixture::SetUp();
    if (HasFatalFailure())
        return;
    Entreprise->SetAssujettiTVA(false);
    Entreprise->SetEntRaisoc(QStringLiteral("Atelier Lenoir"));
    // Both accounts open at 0, so a balance read by a test comes from its own movements.
    for (const auto& [code, defaut] : {std::pair{"BQ1", "T"}, std::pair{"CAISSE", "F"}})
        inserer(QStringLiteral("BANQUE"),
            {{QStringLiteral("RBA_NOM"), QString::fromLatin1(code)},
                {QStringLiteral("RBA_LIB"), QStringLiteral("Compte ") + QString::fromLatin1(code)},
                {QStringLiteral("RBA_DEFAUT"), QString::fromLatin1(defaut)}, {QStringLiteral("SOLDE_INITIAL"), 0.0},
                {QStringLiteral("CODE_COMPTA"), QStringLiteral("5121000000")}, {QStringLiteral("JOURNAL"), QStringLiteral("BQ")}});
    inserer(QStringLiteral("CLIENT"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("C00001")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand SARL")}});
    inserer(
        QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), QStringLiteral("C00002")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Martin")}});
    // The labels have accents and are read as UTF-8; read as Latin-1, "Chèque" would be garbled.
    // The codes are plain ASCII, for which both give the same text.
    for (const auto& [code, libelle] : {std::pair{"CHQ", "Chèque"}, std::pair{"ESP", "Espèces"}})
        inserer(QStringLiteral("TYPE_PAIEMENT"),
            {{QStringLiteral("CODE"), QString::fromLatin1(code)}, {QStringLiteral("LIBELLE"), QString::fromUtf8(libelle)}});
    // Leaves a test with only the messages that it causes itself.
    messages.clear();
}

void CaisseFixture::TearDown()
{
    // The clock is a global hook, so it must be released or tests of other fixtures would run on
    // 15 June 2026.
    HorlogeProgramme = nullptr;
    OpenedCompanyFixture::TearDown();
}

// Any year but 2025 gives 1: a date in 2024 or 2027 would be booked in the fiscal year 2026.
int CaisseFixture::Exercice(const QDate& Date)
{
    return Date.year() == 2025 ? 2 : 1;
}

// A negative Ht stands for "not given" and is replaced by the amount: 100 alone gives 100 before
// VAT and no VAT. Nothing checks that Ht and Tva add up to Montant. The hour, 15:30, puts receipts
// after the expenses (9:00) and transfers (11:00) of the same day.
void CaisseFixture::recette(const TRecette& R)
{
    ++recettes_;
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), Exercice(R.Date)}, {QStringLiteral("ID"), recettes_}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("RC_CLI_CODE"), R.Client}, {QStringLiteral("RC_MONTANT"), R.Montant},
            {QStringLiteral("RC_MONTANT_HT"), R.Ht < 0 ? R.Montant : R.Ht}, {QStringLiteral("RC_MONTANT_TVA"), R.Tva},
            {QStringLiteral("RC_PAIEMENT"), R.Mode}, {QStringLiteral("RC_DATE"), QDateTime(R.Date, QTime(15, 30))},
            {QStringLiteral("RBA_NOM"), R.Compte}, {QStringLiteral("RC_TYP_REC"), R.Type},
            {QStringLiteral("DF_NUM"), R.Document.isEmpty() ? QVariant() : QVariant(R.Document)},
            {QStringLiteral("RC_NATURE"), QStringLiteral("Recette %1").arg(recettes_)},
            {QStringLiteral("DF_DEBOURS"), R.Debours ? QStringLiteral("T") : QStringLiteral("F")},
            {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
}

// Unlike for a receipt, an Ht left at 0 is written as 0, so an expense given by its amount alone
// counts for the accounts' balances but has no charge line.
void CaisseFixture::depense(const TDepense& D)
{
    ++depenses_;
    inserer(QStringLiteral("ACHAT"),
        {{QStringLiteral("ID_EXERCICE"), Exercice(D.Date)}, {QStringLiteral("ID"), depenses_}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("RBA_NOM"), D.Compte}, {QStringLiteral("AC_DATE"), QDateTime(D.Date, QTime(9, 0))},
            {QStringLiteral("AC_MONTANT"), D.Montant}, {QStringLiteral("AC_MONTANT_HT"), D.Ht}, {QStringLiteral("AC_MONTANT_TVA"), D.Tva},
            {QStringLiteral("AC_TYPE_DEP"), D.Type}, {QStringLiteral("AC_NATURE"), QStringLiteral("Dépense %1").arg(depenses_)},
            {QStringLiteral("DF_NUM"), D.Document.isEmpty() ? QVariant() : QVariant(D.Document)}, {QStringLiteral("DF_NUM_RBT"), D.Remboursement},
            {QStringLiteral("BASCULE_COMPTA"), QStringLiteral("F")}});
    // The detail repeats the three keys of its expense, and its total is Ht + Tva, not Montant.
    if (D.Ht != 0 || D.Tva != 0)
        inserer(QStringLiteral("ACHAT_DETAIL"),
            {{QStringLiteral("ID_EXERCICE"), Exercice(D.Date)}, {QStringLiteral("ID"), depenses_}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("COMPTE"), D.CompteCharge}, {QStringLiteral("MONTANT_HT"), D.Ht}, {QStringLiteral("MONTANT_TVA"), D.Tva},
                {QStringLiteral("MONTANT_TTC"), D.Ht + D.Tva}});
}

void CaisseFixture::virement(const QString& Debite, const QString& Credite, const QDate& Date, double Montant)
{
    ++virements_;
    inserer(QStringLiteral("VIREMENT"),
        {{QStringLiteral("ID_VIREMENT"), virements_}, {QStringLiteral("ID_EXERCICE"), Exercice(Date)},
            {QStringLiteral("DATE_VIR"), QDateTime(Date, QTime(11, 0))}, {QStringLiteral("RBA_NOM_DEB"), Debite},
            {QStringLiteral("RBA_NOM_CRED"), Credite}, {QStringLiteral("VIR_MONTANT"), Montant},
            {QStringLiteral("VIR_NATURE"), QStringLiteral("Virement %1").arg(virements_)},
            {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
}

// Du and Au are passed at midnight, since an invalid time beside a valid date means the start of
// the day; the payment is at noon.
void CaisseFixture::declarer(const QDate& Du, const QDate& Au, const QDate& Paiement, double Charges, double Formation, double Chambre)
{
    sql(QStringLiteral("EXECUTE PROCEDURE RGLT_CHRG(1, :PAIE, :DU, :AU, :C, :F, :CH, 'BQ1')"),
        {{QStringLiteral("PAIE"), QDateTime(Paiement, QTime(12, 0))}, {QStringLiteral("DU"), QDateTime(Du, QTime())},
            {QStringLiteral("AU"), QDateTime(Au, QTime())}, {QStringLiteral("C"), Charges}, {QStringLiteral("F"), Formation},
            {QStringLiteral("CH"), Chambre}});
}

void CaisseFixture::initial(int Mois, double Biens, double Depenses)
{
    // The month is part of the column name on two digits: 1 gives BIENS_01 and DEP_01. Each call
    // inserts a new row for 2026.
    const QString mois = QStringLiteral("%1").arg(Mois, 2, 10, QLatin1Char('0'));
    inserer(QStringLiteral("INIT_CA"),
        {{QStringLiteral("ANNEE"), 2026}, {QStringLiteral("BIENS_") + mois, Biens}, {QStringLiteral("DEP_") + mois, Depenses}});
}
