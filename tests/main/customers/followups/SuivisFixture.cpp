/*
 * Prepares an open company for the follow-up and note tests: the program clock is tied to a member
 * that a test can move, and confirmations are switched off once the base has opened the company.
 * Teardown empties pending window deletions, closes the company and only then releases the clock.
 */
#include "SuivisFixture.h"

#include "Horloge.h"
#include "UClassesParam.h"

#include <QCoreApplication>

void SuivisFixture::lignesDeDepart()
{
    inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DT_DEB_EX"), QDate(2026, 1, 1)}, {QStringLiteral("DT_FIN_EX"), QDate(2026, 12, 31)},
            {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("T")}});
}

void SuivisFixture::SetUp()
{
    // Installed before the company opens, so that the opening already reads the test's date. The
    // lambda reads the member at each call, so a test changes the time by assigning maintenant.
    HorlogeProgramme = [this] { return maintenant; };
    OpenedCompanyFixture::SetUp();
    if (HasFatalFailure())
        return;
    // ParamGeneraux is used only after the base SetUp has succeeded.
    ParamGeneraux->SetOpeConfSupp(false);
    ParamGeneraux->SetConfAnnulation(false);
}

void SuivisFixture::TearDown()
{
    // Windows released with deleteLater wait for the event loop; they are destroyed here while the
    // company is still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OpenedCompanyFixture::TearDown();
    // The clock's lambda holds this fixture's address and must not outlive it.
    HorlogeProgramme = nullptr;
}

void SuivisFixture::client(const QString& Code, const QString& Nom)
{
    inserer(QStringLiteral("CLIENT"),
        {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("COD_CIV"), QStringLiteral("SARL")}, {QStringLiteral("CLI_RAISOC"), Nom},
            {QStringLiteral("ACTIF"), QStringLiteral("T")}});
    for (const char* adresse : {"CLI_ADR_SIEGE", "CLI_ADR"})
        inserer(QString::fromLatin1(adresse), {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("CLI_VILLE"), QStringLiteral("ANNECY")}});
}
