/*
 * Drives the deposit module directly, without its windows, on top of the database the base fixture
 * prepares. The helpers build on one another: a deposit is begun, its boxes are typed, then it is
 * declared, and only then is a payment recorded. They all act on the module's current row, so a
 * test works on one deposit at a time. Refusals come back as the error messages added during the
 * call.
 */
#include "AcompteTVAFixture.h"

#include "Abort.h"
#include "OutilsDonnees.h"

void AcompteTVAFixture::SetUp()
{
    DeclaTVAFixture::SetUp();
    acpt = std::make_unique<TMdDeclaTVA_ACPT>();
}

void AcompteTVAFixture::TearDown()
{
    // Released in the reverse order of SetUp, so that the module is gone before the base takes
    // down what it was built on.
    acpt.reset();
    DeclaTVAFixture::TearDown();
}

void AcompteTVAFixture::ca12(int Annee, double Case57, double Case52)
{
    inserer(QStringLiteral("DECLARATION_TVA_CA12"),
        {{QStringLiteral("ID"), Annee}, {QStringLiteral("DATE_DEBUT"), QDate(Annee, 1, 1).startOfDay()},
            {QStringLiteral("DATE_FIN"), QDate(Annee, 12, 31).startOfDay()}, {QStringLiteral("CASE_57"), Case57},
            {QStringLiteral("CASE_52"), Case52}});
}

void AcompteTVAFixture::nouveau(int Mois, int Annee)
{
    // Reopened first because tests also empty the table by plain SQL, which the open list would
    // not see.
    donnees::Rouvrir(acpt->TblListeDeclaTVA);
    acpt->TblListeDeclaTVA.Append();
    acpt->DebuterAcompte(Mois, Annee);
    acpt->CalculAttendu(false);
}

void AcompteTVAFixture::declarer(int Mois, int Annee, double Case01)
{
    nouveau(Mois, Annee);
    saisir({{"CASE_01", Case01}});
    acpt->TblListeDeclaTVA.FieldByName(QStringLiteral("DATE_DECLARATION")).SetAsDateTime(QDate(Annee, Mois, 10).startOfDay());
    acpt->Declarer([] { return true; });
}

QStringList AcompteTVAFixture::regler(double Montant, const QDate& Jour, bool Remboursement, const char* Mode)
{
    // Counts the errors already there: with two before and one new, mid(2) returns only the new
    // one.
    const int avant = int(messages.textsOf(Kind::Erreur).size());
    acpt->PreparerReglement(Remboursement);
    TDataSet& r = acpt->TblListeDeclaTVARglt;
    if (Jour.isValid())
        r.FieldByName(QStringLiteral("DATE_PAIEMENT")).SetAsDateTime(Jour.startOfDay());
    else
        r.FieldByName(QStringLiteral("DATE_PAIEMENT")).Clear();
    r.FieldByName(QStringLiteral("MONTANT_REGLE")).SetAsFloat(Montant);
    r.FieldByName(QStringLiteral("TYPE_PAIEMENT")).SetAsString(QString::fromLatin1(Mode));
    r.FieldByName(QStringLiteral("RBA_CODE")).SetAsString(QStringLiteral("BANQUE"));
    // A refused row is dropped, so that the next call starts from a new one.
    if (!acpt->EnregistrerReglement())
        r.Cancel();
    return messages.textsOf(Kind::Erreur).mid(avant);
}

QStringList AcompteTVAFixture::saisir(const TRemplissage& Cases)
{
    const int avant = int(messages.textsOf(Kind::Erreur).size());
    donnees::MettreEnEdition(acpt->TblDeclaAcompte);
    for (const auto& [nom, valeur] : Cases) {
        // A refused box throws EAbort. It is caught box by box, so the following ones are still
        // typed.
        try {
            acpt->TblDeclaAcompte.FieldByName(QString::fromLatin1(nom)).SetAsFloat(valeur);
        } catch (const EAbort&) {
        }
    }
    return messages.textsOf(Kind::Erreur).mid(avant);
}

double AcompteTVAFixture::box(const char* Nom) const
{
    return acpt->TblDeclaAcompte.FieldByName(QString::fromLatin1(Nom)).AsFloat();
}

QVariant AcompteTVAFixture::stocke(const char* Colonne)
{
    return valeur(QStringLiteral("SELECT %1 FROM DECLA_TVA_ACOMPTE").arg(QString::fromLatin1(Colonne)));
}
