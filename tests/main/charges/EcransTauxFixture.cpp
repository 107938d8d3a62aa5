/*
 * Puts a company, its parameters and a fixed clock in place for the tests of the rate screens, and
 * reads the rate sets back from the database. The two confirmations are switched off in SetUp and
 * again each time entreprise reloads the parameters. The clock set by horloge is a program global
 * and lasts until TearDown clears it. VerifierForcageSansClic uses none of this state: it drives
 * an open entry form through the names of its controls.
 */
#include "EcransTauxFixture.h"

#include "Horloge.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

void EcransTaux::SetUp()
{
    ParametersFixture::SetUp();
    // The lines below use ParamGeneraux, so a failed base setup has to stop here.
    if (HasFatalFailure())
        return;
    ParamGeneraux->SetOpeConfSupp(false);
    ParamGeneraux->SetConfAnnulation(false);
    horloge(QDate(2026, 6, 15));
}

void EcransTaux::TearDown()
{
    HorlogeProgramme = nullptr;
    ParametersFixture::TearDown();
}

void EcransTaux::entreprise(int Activite, const QString& Caisse, const QDate& Debut, bool Dom, const QString& CipavPrinc)
{
    sql(QStringLiteral("DELETE FROM ENTREPRISE"));
    // One date fills both start columns, and its year fills ANNEE_SSI: the default 1 June 2020
    // gives 2020.
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Essai")}, {QStringLiteral("ACTIVITE"), Activite}, {QStringLiteral("ENT_CAISSE"), Caisse},
            {QStringLiteral("ENT_DOM"), Dom ? QStringLiteral("T") : QStringLiteral("F")}, {QStringLiteral("ENT_CIPAV_PRINC"), CipavPrinc},
            {QStringLiteral("ACCRE"), QStringLiteral("T")}, {QStringLiteral("DT_DEBUT_ACT"), Debut}, {QStringLiteral("DATE_DEB_ACCRE"), Debut},
            {QStringLiteral("ENT_ALSACE"), QStringLiteral("F")}, {QStringLiteral("ENT_MOSELLE"), QStringLiteral("F")},
            {QStringLiteral("SSI"), QStringLiteral("T")}, {QStringLiteral("ANNEE_SSI"), Debut.year()}});
    relireParametres();
    // Repeated after the reload, since a confirmation left on would stop a test with a question it
    // does not expect.
    ParamGeneraux->SetOpeConfSupp(false);
    ParamGeneraux->SetConfAnnulation(false);
}

void EcransTaux::devis(const QDate& Jour)
{
    // The number is made from the date: 2 January 2030 gives DV20300102, so two quotes of one day
    // would share it.
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("DV%1").arg(Jour.toString(QStringLiteral("yyyyMMdd")))},
            {QStringLiteral("DF_TYPE"), QStringLiteral("DV")}, {QStringLiteral("DF_DATE"), Jour}});
}

QVariant EcransTaux::periode(int Annee, const char* Colonne)
{
    return valeur(
        QStringLiteral("SELECT %1 FROM PERIODES WHERE ANNEE = :ANNEE").arg(QString::fromLatin1(Colonne)), {{QStringLiteral("ANNEE"), Annee}});
}

void EcransTaux::horloge(const QDate& Jour, const QTime& Heure)
{
    const QDateTime moment(Jour, Heure);
    HorlogeProgramme = [moment] { return moment; };
}

void VerifierForcageSansClic(QWidget* Saisie, const QString& Taux)
{
    auto* taux = Control<QLineEdit>(Saisie, Taux);
    auto* forcer = Control<QCheckBox>(Saisie, QStringLiteral("CbxForcerTaux"));
    // The edit has to start locked, or unlocking it would prove nothing. setChecked changes the
    // state without emitting clicked, so the form passes only if it follows the state of the box.
    ASSERT_FALSE(taux->isEnabled());
    forcer->setChecked(true);
    EXPECT_TRUE(taux->isEnabled());
    forcer->setChecked(false);
    EXPECT_FALSE(taux->isEnabled());
    ClickButton(Saisie, QStringLiteral("BtnFermer"));
}
