/*
 * Sets up the company the contacts' tests run on and writes its customers and contacts with plain
 * inserts. SetUp fixes the program's clock, lets the base class open the company, then turns two
 * confirmations off; TearDown undoes this in reverse. Rows from client() and contact() are tied by
 * CLI_CODE, and contacts() counts them in the table itself, past any dataset a window holds.
 */
#include "ContactsFixture.h"

#include "Horloge.h"

#include <QCoreApplication>

namespace {

const QDate Jour(2026, 6, 15);

} // namespace

void ContactsFixture::lignesDeDepart()
{
    inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DT_DEB_EX"), QDate(Jour.year(), 1, 1)},
            {QStringLiteral("DT_FIN_EX"), QDate(Jour.year(), 12, 31)}, {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")},
            {QStringLiteral("EX_DEFAULT"), QStringLiteral("T")}});
}

void ContactsFixture::SetUp()
{
    // The clock must be fixed before the base opens the company, so that the opening falls in the
    // year lignesDeDepart() inserts. The lambda keeps its own copy of moment, as it is called
    // after SetUp has returned.
    const QDateTime moment(Jour, QTime(10, 0));
    HorlogeProgramme = [moment] { return moment; };
    OpenedCompanyFixture::SetUp();
    // A fatal failure in the base only leaves the base's SetUp, so it is tested here before
    // ParamGeneraux is used.
    if (HasFatalFailure())
        return;
    ParamGeneraux->SetOpeConfSupp(false);
    ParamGeneraux->SetConfAnnulation(false);
}

void ContactsFixture::TearDown()
{
    // Objects handed to deleteLater are destroyed by this event, here for every receiver, while
    // the company is still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OpenedCompanyFixture::TearDown();
    HorlogeProgramme = nullptr;
}

void ContactsFixture::client(const QString& Code, const QString& Nom, const QString& Actif)
{
    inserer(QStringLiteral("CLIENT"),
        {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("COD_CIV"), QStringLiteral("SARL")}, {QStringLiteral("CLI_RAISOC"), Nom},
            {QStringLiteral("ACTIF"), Actif}});
    inserer(QStringLiteral("CLI_ADR_SIEGE"),
        {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("CLI_CP"), QStringLiteral("74000")},
            {QStringLiteral("CLI_VILLE"), QStringLiteral("ANNECY")}});
    inserer(QStringLiteral("CLI_ADR"),
        {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("CLI_ADR1"), QStringLiteral("12, rue des Lilas")},
            {QStringLiteral("CLI_ADR2"), QStringLiteral("Bâtiment B")}, {QStringLiteral("CLI_LIEU_DIT"), QStringLiteral("Les Prés")},
            {QStringLiteral("CLI_BP"), QStringLiteral("BP 7")}, {QStringLiteral("CLI_CP"), QStringLiteral("74000")},
            {QStringLiteral("CLI_VILLE"), QStringLiteral("ANNECY")}, {QStringLiteral("CLI_PAYS"), QStringLiteral("France")}});
    inserer(QStringLiteral("CLI_TEL"),
        {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("CLI_PREF_TEL"), QStringLiteral("+33")},
            {QStringLiteral("CLI_TEL_FIXE"), QStringLiteral("450000000")}, {QStringLiteral("CLI_PREF_FAX"), QStringLiteral("+33")},
            {QStringLiteral("CLI_FAX"), QStringLiteral("450000001")}, {QStringLiteral("CLI_PREF_PORT"), QStringLiteral("+33")},
            {QStringLiteral("CLI_PORT"), QStringLiteral("612345678")}});
}

void ContactsFixture::contact(const QString& Code, const QString& Nom, const QString& Mail, const QString& PrefTel, const QString& Tel, int Civilite)
{
    // Fax and mobile stay null, which lets the export tests see which numbers come from the
    // customer instead.
    inserer(QStringLiteral("CONTACT_CLIENT"),
        {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("CLI_INTERLOCUTEUR"), Nom}, {QStringLiteral("CLI_FONCTION"), QStringLiteral("Gérant")},
            {QStringLiteral("CLI_MAIL"), Mail}, {QStringLiteral("CLI_PREF_TEL"), PrefTel}, {QStringLiteral("CLI_TEL"), Tel},
            {QStringLiteral("CLI_FAX"), QString()}, {QStringLiteral("CLI_PREF_PORT"), QString()}, {QStringLiteral("CLI_PORT"), QString()},
            {QStringLiteral("CLI_CIVILITE"), Civilite}, {QStringLiteral("ENVOI_FACT"), QStringLiteral("F")}});
}

int ContactsFixture::contacts(const QString& Code, const QString& Nom)
{
    return valeur(QStringLiteral("Select Count(*) From CONTACT_CLIENT Where CLI_CODE = :C And CLI_INTERLOCUTEUR = :N"),
        {{QStringLiteral("C"), Code}, {QStringLiteral("N"), Nom}})
        .toInt();
}
