/*
 * Prepares CA3 returns for tests and runs the module's own computation on them. A test may store
 * earlier returns with declaration, then has one computed by calculerDebit or
 * calculerEncaissement, and reads its boxes with champ or tries to save it with poster. All of
 * these but declaration work on the module created in SetUp.
 */
#include "DeclaTVAFixture.h"

#include "OutilsDonnees.h"

LigneTVA LigneSur(const char* Compte, const char* Code, double Debit, double Credit)
{
    LigneTVA ligne;
    ligne.Compte = QString::fromLatin1(Compte);
    ligne.Code = QString::fromLatin1(Code);
    ligne.Debit = Debit;
    ligne.Credit = Credit;
    ligne.Base = 100;
    return ligne;
}

void DeclaTVAFixture::SetUp()
{
    LignesTVAFixture::SetUp();
    md = std::make_unique<TMdDeclaTVA>();
}

void DeclaTVAFixture::TearDown()
{
    // The module goes before the base fixture is taken down, the reverse of SetUp.
    md.reset();
    LignesTVAFixture::TearDown();
}

void DeclaTVAFixture::declaration(int Id, const QDate& Debut, const QDate& Fin, const TCases& Cases)
{
    inserer(QStringLiteral("DECLA_TVA"),
        {{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), Debut.startOfDay()}, {QStringLiteral("DATE_FIN"), Fin.startOfDay()},
            {QStringLiteral("ETAT"), QStringLiteral("Déclarée")}});
    ParametresSql colonnes{
        {QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), Debut.startOfDay()}, {QStringLiteral("DATE_FIN"), Fin.startOfDay()}};
    // The keys of Cases are used as column names as they stand.
    for (auto c = Cases.cbegin(); c != Cases.cend(); ++c)
        colonnes.push_back({c.key(), c.value()});
    inserer(QStringLiteral("DECLARATION_TVA_CA3"), colonnes);
}

void DeclaTVAFixture::calculerDebit(int Id, const QDate& Debut, const QDate& Fin)
{
    // Opened on that ID, then appended with it: the computation fills the record in insert, which
    // stays unposted here.
    donnees::Rouvrir(md->TblDeclaTVA, {{"ID", Id}});
    md->TblDeclaTVA.Append();
    md->TblDeclaTVA.FieldByName(QStringLiteral("ID")).SetAsInteger(Id);
    md->CalculCasesDebit(Debut, Fin);
}

void DeclaTVAFixture::calculerEncaissement(int Id, const QDate& Debut, const QDate& Fin)
{
    donnees::Rouvrir(md->TblDeclaTVA, {{"ID", Id}});
    md->TblDeclaTVA.Append();
    md->TblDeclaTVA.FieldByName(QStringLiteral("ID")).SetAsInteger(Id);
    md->CalculCasesEncaissement(Debut, Fin);
}

double DeclaTVAFixture::champ(const char* Nom) const
{
    return md->TblDeclaTVA.FieldByName(QString::fromLatin1(Nom)).AsFloat();
}

QStringList DeclaTVAFixture::poster(TDataSet& Enregistrement)
{
    // Counting the errors already there lets the result hold those of this Post alone. An EAbort
    // is taken as a refusal; other exceptions go through to the test.
    const int avant = int(messages.textsOf(Kind::Erreur).size());
    try {
        Enregistrement.Post();
    } catch (const EAbort&) {
    }
    return messages.textsOf(Kind::Erreur).mid(avant);
}
