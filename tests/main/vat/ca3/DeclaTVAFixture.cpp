/*
 * Gives each test its own return module on top of the lines fixture, writes returns straight into
 * the tables and runs either box computation. A computation reopens the record on the given ID,
 * appends a row, sets its ID and lets the module fill the boxes. The row is not posted here: tests
 * read it through champ while it is in insert, and cancel it before computing again.
 */
#include "DeclaTVAFixture.h"

#include "OutilsDonnees.h"

void DeclaTVAFixture::SetUp()
{
    LignesTVAFixture::SetUp();
    md = std::make_unique<TMdDeclaTVA>();
}

void DeclaTVAFixture::TearDown()
{
    // The module is destroyed before the base fixture tears down what it was created on, in the
    // reverse order of SetUp.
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
    // The caller's boxes are inserted together with the ID and dates, so the list row and the
    // record describe the same period.
    for (auto c = Cases.cbegin(); c != Cases.cend(); ++c)
        colonnes.push_back({c.key(), c.value()});
    inserer(QStringLiteral("DECLARATION_TVA_CA3"), colonnes);
}

void DeclaTVAFixture::calculerDebit(int Id, const QDate& Debut, const QDate& Fin)
{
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
